#pragma once

#include "bridge.h"
#include "core/app.h"
#include "core/call_route.h"
#include "core/commands.h"
#include "dialogs.h"
#include "main_window.h"
#include "web_view.h"

#include <string>

namespace bulutkus::gtk {

// Carries out the core's routing decision (core/call_route.h) for every call of
// the page: host commands go to the command table, the operations the shell
// serves (full-screen query and change, notice) run here, the rest is refused.
class CallRouter {
 public:
  using CommandHandler = bool (*)(Call call);

  CallRouter(const App& app, CommandHandler commands, MainWindow& window, WebView& view, Dialogs& dialogs)
      : app_(app), commands_(commands), window_(window), view_(view), dialogs_(dialogs) {}

  void Route(BridgeCall call);

 private:
  void RunCommand(BridgeCall& call);
  void RunOperation(Operation operation, BridgeCall& call);

  const App& app_;
  CommandHandler commands_;
  MainWindow& window_;
  WebView& view_;
  Dialogs& dialogs_;
};

}  // namespace bulutkus::gtk
