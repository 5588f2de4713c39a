#pragma once

#include "context.h"
#include "core/commands.h"

#include <memory>

namespace bulutkus {

// The exit status of a start that failed.
inline constexpr int kStartFailure = 101;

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

  // Opens the main window and runs the event loop until it is closed. Returns
  // the process's exit status; a failure to start is written to stderr.
  int Run(const AppContext& context);

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace bulutkus
