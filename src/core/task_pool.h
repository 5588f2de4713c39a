// Worker threads for background commands. The shell implements it.
#pragma once

#include <functional>

namespace bulutkus {

class TaskPool {
 public:
  virtual ~TaskPool() = default;

  // Runs `task` soon on a worker thread, never on the event-loop thread. Returns at once.
  virtual void Run(std::function<void()> task) = 0;
};

}  // namespace bulutkus
