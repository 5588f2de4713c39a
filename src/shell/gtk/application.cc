#include "application.h"

#include "already_open.h"
#include "automation.h"
#include "bridge.h"
#include "call_router.h"
#include "core/data_folder.h"
#include "core/disk.h"
#include "dialogs.h"
#include "graphics.h"
#include "instance_lock.h"
#include "main_window.h"
#include "page_close.h"
#include "thread_pool.h"
#include "web_view.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bulutkus {
namespace {

// The page's own background colour: the window and the web view show it until the page draws.
constexpr const char* kPageBackground = "#dff3ff";
// How long a closing window waits for the page to hand over its last changes.
constexpr std::chrono::seconds kCloseLimit{5};
// In the per-user data folder; whoever holds its lock is the one program that writes there.
constexpr const char* kLockFile = "bulutkus.kilit";

std::string Text(std::string_view view) { return std::string(view); }

// The per-user data folder, created when missing; nothing when there is none.
std::optional<std::string> DataFolder(const AppSettings& settings, const Environment& environment, Disk& disk) {
  Result<std::string> home = DataHome(environment);
  if (!home) return std::nullopt;
  std::string folder = JoinPath(home.value(), settings.identifier);
  if (!disk.MakeDirs(folder)) return std::nullopt;
  return folder;
}

// Where the web view keeps local storage: the per-user data folder, so it
// survives restarts. Without one the run still works, with storage for the run.
gtk::WebViewSettings WebViewSettingsFor(const AppSettings& settings, const std::optional<std::string>& folder,
                                        const RunOptions& options) {
  gtk::WebViewSettings web;
  web.scheme = Text(settings.origin_scheme);
  web.host = Text(settings.origin_host);
  web.entry_url = Text(settings.origin) + "/" + Text(settings.window.page);
  web.software_only_compositing = gtk::OnlySoftwareRendering();
  web.controlled_by_automation = options.automation;
  web.background = kPageBackground;
  web.refuse_zoom = !settings.window.zoom_hotkeys;
  if (folder) {
    web.data_dir = JoinPath(*folder, "webview");
    web.cache_dir = JoinPath(JoinPath(g_get_user_cache_dir(), settings.identifier), "webview");
  }
  return web;
}

// The call's command name when `request` carries a host command in its body.
std::optional<std::string> BodyCall(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  std::string_view path = webkit_uri_scheme_request_get_path(request);
  if (method == nullptr || std::string_view(method) != "POST" || !path.starts_with(gtk::kBodyCallPrefix)) {
    return std::nullopt;
  }
  return std::string(path.substr(gtk::kBodyCallPrefix.size()));
}

gtk::SchemeAnswer Serve(const AssetBundle& bundle, WebKitURISchemeRequest* request) {
  Result<ServedAsset> served = bundle.Serve(webkit_uri_scheme_request_get_uri(request));
  if (!served) return {served.error(), "text/plain", {}};
  return {std::move(served.value().body), std::move(served.value().media_type), std::move(served.value().headers)};
}

// The one running program's window: the web view with the page, the bridge and the routes of the
// page's calls. Made when the program starts as the only one for its user.
class Lesson {
 public:
  Lesson(const AppContext& context, const App& app, Application::CommandHandler commands, gtk::Dialogs& dialogs,
         const std::optional<std::string>& folder, const RunOptions& options, std::function<void()> quit)
      : dialogs_(dialogs),
        quit_(std::move(quit)),
        // The page starts loading before the window exists, so the web process starts while GTK
        // builds and maps the window.
        view_(WebViewSettingsFor(app.settings, folder, options),
              [this, &context](WebKitURISchemeRequest* request) { return Answer(context, request); }),
        window_({Text(app.settings.window.label), Text(app.settings.product_name), app.settings.window.inner_width,
                 app.settings.window.inner_height, app.settings.window.min_inner_width,
                 app.settings.window.min_inner_height, kPageBackground}),
        routes_(app, commands, window_, view_, dialogs),
        bridge_(view_.content(), view_.traffic(), [this](gtk::BridgeCall call) { routes_.Route(std::move(call)); }) {
    view_.AddScript(gtk::Bridge::Script());
    view_.AddScript(gtk::Dialogs::NoticeScript());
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

  GtkWindow* window() const { return window_.widget(); }

  void Present() {
    const bool first = !presented_;
    presented_ = true;
    window_.Present();
    if (first) gtk_widget_grab_focus(view_.widget());
  }

  // Lets the page hand over its last changes, closes the program's dialogs, and ends the run once
  // the page's calls have all been answered (or the time is up).
  void Close() {
    if (closing_) return;
    closing_ = true;
    gtk::ClosePage(view_.view(), kCloseLimit, quit_);
    dialogs_.CloseAll();
  }

 private:
  std::optional<gtk::SchemeAnswer> Answer(const AppContext& context, WebKitURISchemeRequest* request) {
    std::optional<std::string> command = BodyCall(request);
    if (!command) return Serve(context.bundle, request);
    // Reading a body of many megabytes and running its command hold the loop: not while an answer is half read.
    g_object_ref(request);
    view_.traffic().Run([this, request, command = std::move(*command)]() mutable {
      routes_.RouteBody(std::move(command), gtk::WebView::RequestBody(request), [this, request](std::string envelope) {
        view_.Finish(request, {std::move(envelope), "application/json", {}});
        g_object_unref(request);
      });
    });
    return std::nullopt;
  }

  gtk::Dialogs& dialogs_;
  std::function<void()> quit_;
  gtk::WebView view_;
  gtk::MainWindow window_;
  gtk::CallRouter routes_;
  gtk::Bridge bridge_;
  std::optional<gtk::Automation> automation_;
  bool presented_ = false;
  bool closing_ = false;
};

// Everything one run of the application object needs between its signals.
struct RunState {
  const AppContext& context;
  const RunOptions& options;
  Application::CommandHandler commands;
  gtk::Dialogs& dialogs;
  GtkApplication* application;
  PosixDisk disk;
  gtk::ThreadPool tasks;
  std::optional<App> app;
  std::optional<InstanceLock> lock;
  std::optional<Lesson> lesson;
};

void Quit(RunState* run) { g_application_quit(G_APPLICATION(run->application)); }

// The primary instance starts up: the only program of its user on this session bus (or the only
// one at all without a bus). The lock in the data folder settles who writes there.
void OnStartup(GApplication*, RunState* run) {
  const AppSettings& settings = *run->context.settings;
  run->app.emplace(App{settings, run->disk, ProcessEnvironment(), run->dialogs, run->tasks});
  const std::optional<std::string> folder = DataFolder(settings, run->app->environment, run->disk);
  if (folder) run->lock.emplace(JoinPath(*folder, kLockFile));
  if (run->lock && run->lock->state() == InstanceLock::State::kTakenByOther) {
    // Another program writes this user's class (one without a session bus, or on another one).
    gtk_application_add_window(run->application, gtk::ShowAlreadyOpen(Text(settings.product_name)));
    return;
  }
  run->lesson.emplace(run->context, *run->app, run->commands, run->dialogs, folder, run->options,
                      [run] { Quit(run); });
  gtk_application_add_window(run->application, run->lesson->window());
  // The session ending, or Ctrl+C in a terminal: close as the window's close button does.
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    g_unix_signal_add(signal, [](gpointer data) -> gboolean {
      auto* run = static_cast<RunState*>(data);
      if (run->lesson) run->lesson->Close();
      return G_SOURCE_CONTINUE;
    }, run);
  }
}

// The first start, and every later start of the program by the same user, which ends right after.
void OnActivate(GApplication*, RunState* run) {
  if (run->lesson) run->lesson->Present();
}

void OnShutdown(GApplication*, RunState* run) {
  run->lesson.reset();
  run->dialogs.Close();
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

int Application::Run(const AppContext& context, const RunOptions& options) {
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

  GtkApplication* application = gtk_application_new(Text(settings.identifier).c_str(), G_APPLICATION_DEFAULT_FLAGS);
  RunState run{context, options, parts_->commands, dialogs, application, {}, {}, {}, {}, {}};
  g_signal_connect(application, "startup", G_CALLBACK(OnStartup), &run);
  g_signal_connect(application, "activate", G_CALLBACK(OnActivate), &run);
  g_signal_connect(application, "shutdown", G_CALLBACK(OnShutdown), &run);
  const int status = g_application_run(G_APPLICATION(application), 0, nullptr);
  g_object_unref(application);
  return status;
}

}  // namespace bulutkus
