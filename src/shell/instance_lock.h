#pragma once

#include <string>

namespace bulutkus {

// Keeps a second run of the program for the same user from writing that user's
// files: an advisory lock on a file in the per-user data folder, held from the
// start of the run until the process ends (the system lets go of it then, also
// after a crash).
class InstanceLock {
 public:
  enum class State {
    kHeld,           // this run holds the lock
    kTakenByOther,   // another running program holds it
    kUnavailable,    // no lock file could be opened (no writable data folder)
  };

  // Opens or creates `path` and tries to lock it without waiting.
  explicit InstanceLock(const std::string& path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
};

}  // namespace bulutkus
