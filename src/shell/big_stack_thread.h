#pragma once

#include <cstddef>
#include <functional>

namespace bulutkus {

inline constexpr std::size_t kEightMiB = 8u * 1024 * 1024;

// Runs `work` on a new thread with `stack_bytes` of stack and waits for it to
// end. False when the thread cannot be created; `work` has not run then.
bool RunOnThreadWithStack(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace bulutkus
