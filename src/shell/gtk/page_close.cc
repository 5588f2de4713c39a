#include "page_close.h"

#include <memory>
#include <utility>

namespace bulutkus::gtk {
namespace {

constexpr const char* kCloseScript = R"JS(
window.dispatchEvent(new Event('bulutkus-close'));
const bridge = window.__BULUTKUS__;
if (bridge && bridge.core && typeof bridge.core.idle === 'function') await bridge.core.idle();
)JS";

// Whichever comes first of the page's answer, the time limit and the end of the web process.
struct Closing {
  WebKitWebView* view;
  std::function<void()> done;
  GCancellable* cancellable = g_cancellable_new();
  guint timeout = 0;
  gulong terminated = 0;

  ~Closing() { g_object_unref(cancellable); }

  static void Finish(Closing* closing) {
    if (!closing->done) return;
    std::function<void()> done = std::exchange(closing->done, nullptr);
    if (closing->timeout != 0) g_source_remove(std::exchange(closing->timeout, 0));
    if (closing->terminated != 0) g_signal_handler_disconnect(closing->view, std::exchange(closing->terminated, 0));
    g_cancellable_cancel(closing->cancellable);  // the script's callback then only releases its reference
    done();
  }
};

}  // namespace

void ClosePage(WebKitWebView* view, std::chrono::milliseconds limit, std::function<void()> done) {
  // Shared by the script's callback, the timer and the signal; the callback always comes, so it owns the last reference.
  auto* closing = new Closing{view, std::move(done)};
  closing->timeout = g_timeout_add(static_cast<guint>(limit.count()), [](gpointer data) -> gboolean {
    auto* closing = static_cast<Closing*>(data);
    closing->timeout = 0;
    Closing::Finish(closing);
    return G_SOURCE_REMOVE;
  }, closing);
  closing->terminated = g_signal_connect_swapped(view, "web-process-terminated",
                                                 G_CALLBACK(+[](Closing* closing) { Closing::Finish(closing); }), closing);
  webkit_web_view_call_async_javascript_function(
      view, kCloseScript, -1, nullptr, nullptr, nullptr, closing->cancellable,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* closing = static_cast<Closing*>(data);
        if (JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, nullptr)) {
          g_object_unref(value);
        }
        Closing::Finish(closing);
        delete closing;
      },
      closing);
}

}  // namespace bulutkus::gtk
