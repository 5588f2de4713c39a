#include "application.h"

#include "bridge.h"
#include "call_router.h"
#include "core/body_call.h"
#include "core/data_folder.h"
#include "core/disk.h"
#include "dialogs.h"
#include "graphics.h"
#include "main_window.h"
#include "request_body.h"
#include "thread_pool.h"
#include "web_view.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bulutkus {
namespace {

std::string Text(std::string_view view) { return std::string(view); }

// Where the web view keeps local storage: the per-user data folder, so it
// survives restarts. Without one the run still works, with storage for the run.
gtk::WebViewSettings WebViewSettingsFor(const AppSettings& settings, const Environment& environment) {
  gtk::WebViewSettings web;
  web.scheme = Text(settings.origin_scheme);
  web.host = Text(settings.origin_host);
  web.entry_url = Text(settings.origin) + "/" + Text(settings.window.page);
  web.software_only_compositing = gtk::OnlySoftwareRendering();
  if (Result<std::string> home = DataHome(environment)) {
    const std::string folder = JoinPath(home.value(), settings.identifier);
    web.data_dir = JoinPath(folder, "webview");
    web.cache_dir = JoinPath(JoinPath(g_get_user_cache_dir(), settings.identifier), "webview");
  }
  return web;
}

gtk::SchemeAnswer Serve(const AssetBundle& bundle, WebKitURISchemeRequest* request) {
  Result<ServedAsset> served = bundle.Serve(webkit_uri_scheme_request_get_uri(request));
  if (!served) return {served.error(), "text/plain", {}};
  return {std::move(served.value().body), std::move(served.value().media_type), std::move(served.value().headers)};
}

}  // namespace

struct Application::Parts {
  std::optional<gtk::Dialogs> dialogs;
  CommandHandler commands = nullptr;
};

Application::Application() : parts_(std::make_unique<Parts>()) {}
Application::~Application() = default;

void Application::AddDialogs() { parts_->dialogs.emplace(); }

void Application::SetCommandHandler(CommandHandler handler) { parts_->commands = handler; }

int Application::Run(const AppContext& context) {
  const AppSettings& settings = *context.settings;
  if (!gtk_init_check(nullptr, nullptr)) {
    const char* display = gdk_get_display_arg_name();
    if (display == nullptr) display = g_getenv("DISPLAY");
    std::fprintf(stderr, "%s başlatılamadı: cannot open display: %s\n", Text(settings.product_name).c_str(),
                 display != nullptr ? display : "");
    return kStartFailure;
  }
  g_set_application_name(Text(settings.product_name).c_str());
  gtk::Dialogs& dialogs = *parts_->dialogs;
  dialogs.SetCaption(Text(settings.product_name));

  PosixDisk disk;
  gtk::ThreadPool tasks;
  const App app{settings, disk, ProcessEnvironment(), dialogs, tasks};

  // The page starts loading before the window exists, so the web process starts
  // while GTK builds and maps the window.
  const std::string bridge_token = NewBridgeToken();
  gtk::WebView view(WebViewSettingsFor(settings, app.environment),
                    [&](WebKitURISchemeRequest* request) -> std::optional<gtk::SchemeAnswer> {
                      const char* path = webkit_uri_scheme_request_get_path(request);
                      if (!IsBodyCallPath(path != nullptr ? path : "")) return Serve(context.bundle, request);
                      gtk::AnswerBodyRequest(request, bridge_token, app, parts_->commands);
                      return std::nullopt;
                    });
  gtk::MainWindow window({Text(settings.window.label), Text(settings.product_name), settings.window.inner_width,
                          settings.window.inner_height, settings.window.min_inner_width,
                          settings.window.min_inner_height});
  gtk::CallRouter routes(app, parts_->commands, window, view, dialogs);
  gtk::Bridge bridge(view.content(), [&](gtk::BridgeCall call) { routes.Route(std::move(call)); });
  view.AddScript(gtk::Bridge::Script(bridge_token).c_str());
  view.AddScript(gtk::Dialogs::NoticeScript());
  view.OnDocumentCommitted([&] { bridge.PageReplaced(); });
  view.LoadEntry();

  std::vector<std::string_view> icons;
  for (const EmbeddedFile& icon : context.icons) {
    icons.emplace_back(reinterpret_cast<const char*>(icon.bytes.data()), icon.bytes.size());
  }
  window.SetIcons(icons);
  dialogs.SetOwner(window.widget());
  gtk_container_add(GTK_CONTAINER(window.widget()), view.widget());
  g_signal_connect(window.widget(), "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer) -> gboolean {
                     gtk_main_quit();
                     return TRUE;
                   }),
                   nullptr);
  gtk_widget_show_all(GTK_WIDGET(window.widget()));
  gtk_window_present(window.widget());
  gtk_widget_grab_focus(view.widget());

  gtk_main();
  dialogs.Close();
  return 0;
}

}  // namespace bulutkus
