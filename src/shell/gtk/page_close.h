#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <functional>

namespace bulutkus::gtk {

// The page's last word before the program ends: dispatches the DOM event
// "bulutkus-close" on the page's window, synchronously, so the page can hand
// its pending changes to the host, then waits until the bridge has no call in
// flight (its core.idle()). `done` runs once on the main loop: when the page is
// idle, after `limit`, or at once when the web process is gone.
void ClosePage(WebKitWebView* view, std::chrono::milliseconds limit, std::function<void()> done);

}  // namespace bulutkus::gtk
