#pragma once

#include "context.h"
#include "core/commands.h"

#include <memory>

namespace bulutkus {

// The exit status of a start that failed.
inline constexpr int kStartFailure = 101;

// How this run was started.
struct RunOptions {
  // Started by WebKit's WebDriver: the web context accepts an automation
  // session, whose browsing context is the one window's web view.
  bool automation = false;
};

// The desktop application: its window, web view, dialogs and event loop. The
// platform's shell implements it (GTK here).
class Application {
 public:
  using CommandHandler = bool (*)(Call call);

  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The dialog facility: notices and the save dialog, with the page script
  // that turns the page's alert into a notice.
  void AddDialogs();
  // The only handler of the page's host commands.
  void SetCommandHandler(CommandHandler handler);

  // Opens the main window and runs the event loop until it is closed. A second
  // start for the same user brings the running window to the front and ends.
  // Returns the process's exit status; a failure to start is written to stderr.
  int Run(const AppContext& context, const RunOptions& options);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace bulutkus
