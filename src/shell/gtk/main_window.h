#pragma once

#include "core/app_settings.h"

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bulutkus::gtk {

// The program's one top-level window. It follows its own full-screen state from
// the window-state events and answers a change once the window has taken it.
class MainWindow {
 public:
  using Done = std::function<void()>;

  // Made from the window's settings (size, smallest size, place, frame, full
  // screen at start, background), titled `title`; shown by Present().
  MainWindow(const WindowSettings& settings, std::string_view title);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* widget() const { return window_; }
  const std::string& label() const { return label_; }

  // PNG files; those that do not decode are skipped, none at all leaves the
  // window without an icon of its own.
  void SetIcons(const std::vector<std::string_view>& pngs);

  // Shows the window the first time; afterwards brings it to the front, also
  // when another program (a second start) asks for it.
  void Present();

  // The user asked to close the window (its close button, the window manager).
  // The window stays until the owner decides; without a callback it stays for good.
  void OnCloseRequest(std::function<void()> callback) { on_close_request_ = std::move(callback); }

  bool IsFullscreen() const { return fullscreen_; }
  // `done` runs on the main loop once the window reports the wanted state.
  void SetFullscreen(bool wanted, Done done);

 private:
  static gboolean OnStateEvent(GtkWidget*, GdkEventWindowState* event, gpointer self);
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);

  struct Waiter {
    bool wanted;
    Done done;
  };

  GtkWindow* window_;
  std::string label_;
  bool fullscreen_ = false;
  bool shown_ = false;
  std::vector<Waiter> waiters_;
  std::function<void()> on_close_request_;
};

}  // namespace bulutkus::gtk
