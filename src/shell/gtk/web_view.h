#pragma once

#include "answer_traffic.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bulutkus::gtk {

// What the host answers for one request to its own origin.
struct SchemeAnswer {
  std::string bytes;
  std::string media_type;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct WebViewSettings {
  std::string scheme;      // the host's own origin is scheme://host
  std::string host;
  std::string entry_url;   // the page loaded at start
  std::string data_dir;    // persistent website data (local storage)
  std::string cache_dir;
  bool software_only_compositing = false;  // no accelerated compositing
  bool controlled_by_automation = false;   // a WebDriver session may drive the view
  std::string background;                  // CSS colour drawn until the page draws its own
  bool refuse_zoom = false;                // no pinch or touchpad gesture scales the page
};

// The web view and everything it needs: a persistent data manager, the host's
// own scheme answered by `serve`, and a navigation policy that never lets the
// view leave the host's origin.
class WebView {
 public:
  // Answers one request of the view to the host's own origin. A server that
  // answers later returns nothing and calls Finish itself.
  using Server = std::function<std::optional<SchemeAnswer>(WebKitURISchemeRequest* request)>;

  WebView(const WebViewSettings& settings, Server serve);
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(view_); }
  WebKitWebView* view() const { return view_; }
  WebKitWebContext* context() const { return context_; }
  WebKitUserContentManager* content() const { return content_; }

  // Runs `source` at document start of every load, after the scripts added before.
  void AddScript(const char* source);
  void LoadEntry();

  // Main loop only. Answers a request that its server kept.
  void Finish(WebKitURISchemeRequest* request, SchemeAnswer answer) const;
  // The answers WebKit is still reading; long work of ours waits for them.
  const AnswerTraffic& traffic() const { return traffic_; }
  // True when the view shows a document of the host's own origin.
  bool ShowsOwnOrigin() const;
  bool IsOwnOrigin(const char* uri) const;

  // Runs when a new document is committed (a load or reload).
  void OnDocumentCommitted(std::function<void()> callback) { on_committed_ = std::move(callback); }

 private:
  static void OnSchemeRequest(WebKitURISchemeRequest* request, gpointer self);
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self);
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
  static void OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);

  WebViewSettings settings_;
  Server serve_;
  AnswerTraffic traffic_;
  WebKitWebsiteDataManager* data_ = nullptr;
  WebKitWebContext* context_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  WebKitWebView* view_ = nullptr;
  std::function<void()> on_committed_;
};

}  // namespace bulutkus::gtk
