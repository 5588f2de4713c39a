// The program with one addition for the start benchmark: when the page makes
// its first host call (right after it has drawn its list and started its
// animation loop), the wall-clock time in milliseconds goes to stdout.
#include "start.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <utility>

namespace {

bool DispatchAndStamp(bulutkus::Call call) {
  static std::once_flag first;
  std::call_once(first, [] {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first-call %lld\n",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
    std::fflush(stdout);
  });
  return bulutkus::Dispatch(std::move(call));
}

}  // namespace

int main() { return bulutkus::Start(&DispatchAndStamp); }
