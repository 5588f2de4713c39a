#include "lesson.h"

#include "core/body_call.h"
#include "core/data_folder.h"
#include "core/page_scripts.h"
#include "graphics.h"
#include "page_close.h"
#include "request_body.h"

#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

namespace bulutkus::gtk {
namespace {

// How long a closing window waits for the page to hand over its last changes.
constexpr std::chrono::seconds kCloseLimit{5};

std::string Text(std::string_view view) { return std::string(view); }

// Where the web view keeps local storage: the per-user data folder, so it
// survives restarts. Without one (or when storage is not to persist) the run
// still works, with storage for the run.
WebViewSettings WebViewSettingsFor(const AppSettings& settings, const std::optional<std::string>& folder,
                                   const RunOptions& options) {
  WebViewSettings web;
  web.scheme = Text(settings.origin_scheme);
  web.host = Text(settings.origin_host);
  web.entry_url = Text(settings.origin) + "/" + Text(settings.window.page);
  web.software_only_compositing = OnlySoftwareRendering();
  web.controlled_by_automation = options.automation;
  web.background = Text(settings.window.background);
  web.refuse_zoom = !settings.window.zoom_hotkeys;
  if (folder && settings.window.persistent_storage) {
    web.data_dir = JoinPath(*folder, "webview");
    web.cache_dir = JoinPath(JoinPath(g_get_user_cache_dir(), settings.identifier), "webview");
  }
  return web;
}

SchemeAnswer Serve(const AssetBundle& bundle, WebKitURISchemeRequest* request) {
  Result<ServedAsset> served = bundle.Serve(webkit_uri_scheme_request_get_uri(request));
  if (!served) return {served.error(), "text/plain", {}};
  return {std::move(served.value().body), std::move(served.value().media_type), std::move(served.value().headers)};
}

}  // namespace

Lesson::Lesson(const AppContext& context, const App& app, Application::CommandHandler commands, Dialogs& dialogs,
               const std::optional<std::string>& folder, const RunOptions& options, std::function<void()> quit)
    : app_(app),
      commands_(commands),
      dialogs_(dialogs),
      quit_(std::move(quit)),
      bridge_token_(NewBridgeToken()),
      // The page starts loading before the window exists, so the web process starts while GTK
      // builds and maps the window.
      view_(WebViewSettingsFor(app.settings, folder, options),
            [this, &context](WebKitURISchemeRequest* request) { return Answer(context, request); }),
      window_(app.settings.window, app.settings.product_name),
      routes_(app, commands, window_, view_, dialogs),
      bridge_(view_.content(), view_.traffic(), [this](BridgeCall call) { routes_.Route(std::move(call)); }) {
  view_.AddScript(Bridge::Script(bridge_token_).c_str());
  view_.AddScript(NoticeScript().c_str());
  view_.OnDocumentCommitted([this] { bridge_.PageReplaced(); });
  if (options.automation) {
    automation_.emplace(view_.context(), view_.view(), Text(app.settings.product_name), Text(app.settings.version));
  }
  view_.LoadEntry();

  std::vector<std::string_view> icons;
  for (const EmbeddedFile& icon : context.icons) {
    icons.emplace_back(reinterpret_cast<const char*>(icon.bytes.data()), icon.bytes.size());
  }
  window_.SetIcons(icons);
  dialogs_.SetOwner(window_.widget());
  gtk_container_add(GTK_CONTAINER(window_.widget()), view_.widget());
  window_.OnCloseRequest([this] { Close(); });
}

void Lesson::Present() {
  const bool first = !presented_;
  presented_ = true;
  window_.Present();
  if (first) gtk_widget_grab_focus(view_.widget());
}

void Lesson::Close() {
  if (closing_) return;
  closing_ = true;
  ClosePage(view_.view(), kCloseLimit, quit_);
  dialogs_.CloseAll();
}

std::optional<SchemeAnswer> Lesson::Answer(const AppContext& context, WebKitURISchemeRequest* request) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  if (!IsBodyCallPath(path != nullptr ? path : "")) return Serve(context.bundle, request);
  // Reading a body of many megabytes and running its command hold the loop: not while an answer is half read.
  g_object_ref(request);
  view_.traffic().Run([this, request] {
    AnswerBodyRequest(request, bridge_token_, app_, commands_, view_);
    g_object_unref(request);
  });
  return std::nullopt;
}

}  // namespace bulutkus::gtk
