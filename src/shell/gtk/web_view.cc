#include "web_view.h"

#include "answer_stream.h"

#include <libsoup/soup.h>

namespace bulutkus::gtk {
namespace {

// How much of an answer WebKit gets on its first read: a file's signature, too little to size or
// draw a picture. WebKit hands a picture to its decoder at the first piece and afterwards at most
// once a second until the last one, so the decoder's first real look is at the whole picture.
constexpr std::size_t kFirstPiece = 16;

// The view's own pinch gesture scales the page up to three times, on two fingers or a touchpad
// pinch; its only handlers are the view's, which do the scaling. With them blocked the gesture
// still recognises a pinch but changes nothing. (Keeping the gesture out of the events does not
// do: with its propagation phase set to none it still scales the page.)
void RefusePinchZoom(WebKitWebView* view) {
  auto* pinch = static_cast<GObject*>(g_object_get_data(G_OBJECT(view), "wk-view-zoom-gesture"));
  if (pinch != nullptr && GTK_IS_GESTURE_ZOOM(pinch)) {
    g_signal_handlers_block_matched(pinch, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, view);
  }
}

}  // namespace

WebView::WebView(const WebViewSettings& settings, Server serve) : settings_(settings), serve_(std::move(serve)) {
  data_ = settings_.data_dir.empty()
              ? webkit_website_data_manager_new_ephemeral()
              : webkit_website_data_manager_new("base-data-directory", settings_.data_dir.c_str(), "base-cache-directory",
                                          settings_.cache_dir.c_str(), nullptr);
  context_ = webkit_web_context_new_with_website_data_manager(data_);
  // Registered without the local, secure or CORS flags: a plain origin whose
  // pictures the page may draw as same-origin.
  webkit_web_context_register_uri_scheme(context_, settings_.scheme.c_str(), OnSchemeRequest, this, nullptr);

  content_ = webkit_user_content_manager_new();
  WebKitSettings* web = webkit_settings_new_with_settings("enable-developer-extras", FALSE, nullptr);
  if (settings_.software_only_compositing) {
    webkit_settings_set_hardware_acceleration_policy(web, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
  view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, "user-content-manager", content_,
                                       "settings", web, "is-controlled-by-automation",
                                       settings_.controlled_by_automation, nullptr));
  g_object_unref(web);
  g_object_ref_sink(view_);
  GdkRGBA background;
  if (!settings_.background.empty() && gdk_rgba_parse(&background, settings_.background.c_str())) {
    webkit_web_view_set_background_color(view_, &background);
  }
  if (settings_.refuse_zoom) RefusePinchZoom(view_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnWebProcessTerminated), this);
}

WebView::~WebView() {
  g_signal_handlers_disconnect_by_data(view_, this);
  g_object_unref(view_);
  g_object_unref(content_);
  g_object_unref(context_);
  g_object_unref(data_);
}

void WebView::AddScript(const char* source) {
  WebKitUserScript* script = webkit_user_script_new(source, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content_, script);
  webkit_user_script_unref(script);
}

void WebView::LoadEntry() { webkit_web_view_load_uri(view_, settings_.entry_url.c_str()); }

bool WebView::IsOwnOrigin(const char* uri) const {
  if (uri == nullptr) return false;
  GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
  if (parsed == nullptr) return false;
  const char* scheme = g_uri_get_scheme(parsed);
  const char* host = g_uri_get_host(parsed);
  bool own = scheme != nullptr && host != nullptr && settings_.scheme == scheme && settings_.host == host &&
             g_uri_get_port(parsed) == -1 && g_uri_get_userinfo(parsed) == nullptr;
  g_uri_unref(parsed);
  return own;
}

bool WebView::ShowsOwnOrigin() const { return IsOwnOrigin(webkit_web_view_get_uri(view_)); }

void WebView::OnSchemeRequest(WebKitURISchemeRequest* request, gpointer self) {
  auto* web = static_cast<WebView*>(self);
  if (std::optional<SchemeAnswer> answer = web->serve_(request)) web->Finish(request, std::move(*answer));
}

void WebView::Finish(WebKitURISchemeRequest* request, SchemeAnswer answer) const {
  const auto length = static_cast<gint64>(answer.bytes.size());
  GInputStream* stream = NewAnswerStream(std::move(answer.bytes), kFirstPiece);
  traffic_.Track(stream);
  WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, length);
  webkit_uri_scheme_response_set_content_type(response, answer.media_type.c_str());
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto& [name, value] : answer.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  webkit_uri_scheme_response_set_http_headers(response, headers);  // takes the headers
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
}

gboolean WebView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer self) {
  auto* web = static_cast<WebView*>(self);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      WebKitNavigationAction* action =
          webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (web->IsOwnOrigin(target)) {
        webkit_policy_decision_use(decision);
      } else {
        webkit_policy_decision_ignore(decision);
      }
      return TRUE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    default:
      return FALSE;
  }
}

// A web process that crashed or ran out of memory leaves a blank window; load the page again,
// which brings the class back from the stores it was saved to.
void WebView::OnWebProcessTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
  if (reason != WEBKIT_WEB_PROCESS_TERMINATED_BY_API) static_cast<WebView*>(self)->LoadEntry();
}

void WebView::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* web = static_cast<WebView*>(self);
  if (event == WEBKIT_LOAD_COMMITTED && web->on_committed_) web->on_committed_();
}

}  // namespace bulutkus::gtk
