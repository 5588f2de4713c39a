#include "application.h"
#include "big_stack_thread.h"
#include "bulutkus_bundle.h"
#include "bulutkus_icons.h"
#include "context.h"

#include <cstdio>
#include <optional>

namespace {

constexpr int kStartFailure = 101;

int Fail(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  return kStartFailure;
}

}  // namespace

int main() {
  bulutkus::Application application;
  application.AddDialogs();
  application.SetCommandHandler(&bulutkus::Dispatch);

  std::optional<bulutkus::Result<bulutkus::AppContext>> built;
  const bool ran = bulutkus::RunOnThreadWithStack(bulutkus::kEightMiB, [&] {
    built.emplace(bulutkus::BuildAppContext(bulutkus::BulutkusSettings(), bulutkus::BundleFiles(),
                                            bulutkus::IconFiles()));
  });
  if (!ran) return Fail("unable to create thread with 8MiB stack");
  if (!built->ok()) {
    const std::string line = "the application context failed while it was being created: " + built->error();
    return Fail(line.c_str());
  }
  return application.Run(built->value());
}
