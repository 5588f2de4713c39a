#include "application.h"

#include "already_open.h"
#include "core/data_folder.h"
#include "core/disk.h"
#include "dialogs.h"
#include "instance_lock.h"
#include "lesson.h"
#include "thread_pool.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

namespace bulutkus {
namespace {

// In the per-user data folder; whoever holds its lock is the one program that writes there.
constexpr const char* kLockFile = "bulutkus.kilit";

std::string Text(std::string_view view) { return std::string(view); }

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
  std::optional<gtk::Lesson> lesson;
};

void Quit(RunState* run) { g_application_quit(G_APPLICATION(run->application)); }

// The primary instance starts up: the only program of its user on this session bus (or the only
// one at all without a bus). The lock in the data folder settles who writes there.
void OnStartup(GApplication*, RunState* run) {
  const AppSettings& settings = *run->context.settings;
  run->app.emplace(App{settings, run->disk, ProcessEnvironment(), run->dialogs, run->tasks});
  // Nothing when there is no data folder: the run goes on without a lock or stored web data.
  std::optional<std::string> folder;
  if (Result<std::string> made = DataFolder(run->app->environment, settings.identifier, run->disk)) folder = made.value();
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
