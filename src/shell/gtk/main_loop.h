#pragma once

#include <functional>

namespace bulutkus::gtk {

// Runs `task` on the thread that runs the GLib main loop. Safe to call from any
// thread; from the main loop's own thread the task runs later, never inline, so
// callers may hold their own state while posting.
void PostToMainLoop(std::function<void()> task);

}  // namespace bulutkus::gtk
