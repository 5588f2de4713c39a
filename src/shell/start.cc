/*
 * Builds the application context, then runs the application with it. The application, its dialogs
 * and its command handler are set up first. The context is built on a separate thread through
 * RunOnThreadWithStack, and the main thread only reads the result afterwards. A thread that cannot
 * be made, or a context that reports an error, ends the start with a message on stderr.
 */
#include "start.h"

#include "big_stack_thread.h"
#include "bulutkus_bundle.h"
#include "bulutkus_icons.h"
#include "context.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace bulutkus {
namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  return kStartFailure;
}

}  // namespace

RunOptions ParseRunOptions(std::span<char* const> arguments) {
  RunOptions options;
  // Scanning starts at index 1 because index 0 holds the program name; a null entry is passed
  // over, not read.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (arguments[i] != nullptr && std::string_view(arguments[i]) == "--automation") options.automation = true;
  }
  return options;
}

int Start(Application::CommandHandler commands, std::span<char* const> arguments) {
  Application application;
  application.AddDialogs();
  application.SetCommandHandler(commands);

  std::optional<Result<AppContext>> built;
  const bool ran = RunOnThreadWithStack(kEightMiB, [&] {
    built.emplace(BuildAppContext(BulutkusSettings(), BundleFiles(), IconFiles()));
  });
  // The `ran` check comes before either dereference of `built`, which holds a value only once the
  // lambda has run.
  if (!ran) return Fail("unable to create thread with 8MiB stack");
  if (!built->ok()) return Fail("the application context failed while it was being created: " + built->error());
  return application.Run(built->value(), ParseRunOptions(arguments));
}

}  // namespace bulutkus
