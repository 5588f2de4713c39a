/*
 * Runs a function on a new thread with a chosen stack size and waits for it to end, so the caller
 * sees a synchronous call that has a larger stack.
 */
#include "big_stack_thread.h"

#include <pthread.h>

namespace bulutkus {

bool RunOnThreadWithStack(std::size_t stack_bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  bool started = false;
  pthread_t thread;
  if (pthread_attr_setstacksize(&attributes, stack_bytes) == 0) {
    auto body = [](void* data) -> void* {
      (*static_cast<const std::function<void()>*>(data))();
      return nullptr;
    };
    // The captureless lambda converts to the function pointer that pthread_create takes; work
    // outlives the thread because the join below waits for it.
    started = pthread_create(&thread, &attributes, body, const_cast<std::function<void()>*>(&work)) == 0;
  }
  pthread_attr_destroy(&attributes);
  if (started) pthread_join(thread, nullptr);
  // false when the attributes, the stack size or the thread creation failed; work then never ran.
  return started;
}

}  // namespace bulutkus
