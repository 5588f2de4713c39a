#pragma once

#include "bridge.h"
#include "core/app.h"
#include "core/commands.h"
#include "dialogs.h"
#include "main_window.h"
#include "web_view.h"

#include <string>

namespace bulutkus::gtk {

// The permission check and routing of every call of the page: host commands go
// to the command table; the window's full-screen query and change and the
// notice run only when the permission set grants them to the calling window
// and the page is on the host's own origin; everything else is rejected.
class CallRouter {
 public:
  using CommandHandler = bool (*)(Call call);

  CallRouter(const App& app, CommandHandler commands, MainWindow& window, WebView& view, Dialogs& dialogs)
      : app_(app), commands_(commands), window_(window), view_(view), dialogs_(dialogs) {}

  void Route(BridgeCall call);

 private:
  void RunCommand(BridgeCall& call);

  const App& app_;
  CommandHandler commands_;
  MainWindow& window_;
  WebView& view_;
  Dialogs& dialogs_;
};

}  // namespace bulutkus::gtk
