#pragma once

#include "application.h"
#include "automation.h"
#include "bridge.h"
#include "call_router.h"
#include "core/app.h"
#include "dialogs.h"
#include "main_window.h"
#include "web_view.h"

#include <functional>
#include <optional>
#include <string>

namespace bulutkus::gtk {

// The one running program's window: the web view with the page from the bundle, the bridge and
// the routes of the page's calls. Made when the program starts as the only one for its user.
class Lesson {
 public:
  // `folder` is the per-user data folder, when there is one; `quit` ends the run.
  Lesson(const AppContext& context, const App& app, Application::CommandHandler commands, Dialogs& dialogs,
         const std::optional<std::string>& folder, const RunOptions& options, std::function<void()> quit);
  Lesson(const Lesson&) = delete;
  Lesson& operator=(const Lesson&) = delete;

  GtkWindow* window() const { return window_.widget(); }

  // Shows the window the first time, brings it to the front afterwards.
  void Present();

  // Lets the page hand over its last changes, closes the program's dialogs, and ends the run once
  // the page's calls have all been answered (or the time is up).
  void Close();

 private:
  std::optional<SchemeAnswer> Answer(const AppContext& context, WebKitURISchemeRequest* request);

  const App& app_;
  Application::CommandHandler commands_;
  Dialogs& dialogs_;
  std::function<void()> quit_;
  // Marks the bridge script's own request bodies: the only ones the host reads.
  const std::string bridge_token_;
  WebView view_;
  MainWindow window_;
  CallRouter routes_;
  Bridge bridge_;
  std::optional<Automation> automation_;
  bool presented_ = false;
  bool closing_ = false;
};

}  // namespace bulutkus::gtk
