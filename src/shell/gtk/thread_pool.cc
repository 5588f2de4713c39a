/*
 * Runs each task on a GLib thread pool with no thread limit; each task is boxed on the heap and
 * deleted by the worker after it runs.
 */
#include "thread_pool.h"

#include <utility>

namespace bulutkus::gtk {

ThreadPool::ThreadPool()
    : pool_(g_thread_pool_new(
          [](gpointer data, gpointer) {
            auto* task = static_cast<std::function<void()>*>(data);
            (*task)();
            delete task;
          },
          nullptr, -1, FALSE, nullptr)) {}

ThreadPool::~ThreadPool() { g_thread_pool_free(pool_, FALSE, TRUE); }

void ThreadPool::Run(std::function<void()> task) {
  g_thread_pool_push(pool_, new std::function<void()>(std::move(task)), nullptr);
}

}  // namespace bulutkus::gtk
