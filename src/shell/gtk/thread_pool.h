#pragma once

#include "core/task_pool.h"

#include <glib.h>

namespace bulutkus::gtk {

// Background commands on GLib's thread pool. Each task gets a thread of its own
// when all are busy, so an export waiting for its dialog never holds up another.
class ThreadPool : public TaskPool {
 public:
  ThreadPool();
  ~ThreadPool() override;  // waits for running tasks
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void Run(std::function<void()> task) override;

 private:
  GThreadPool* pool_;
};

}  // namespace bulutkus::gtk
