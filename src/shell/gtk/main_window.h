#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bulutkus::gtk {

struct WindowSettings {
  std::string label;  // "main"
  std::string title;
  int width = 0, height = 0;          // inner size at creation
  int min_width = 0, min_height = 0;  // smallest inner size
};

// The program's one top-level window. It follows its own full-screen state from
// the window-state events and answers a change once the window has taken it.
class MainWindow {
 public:
  using Done = std::function<void()>;

  explicit MainWindow(const WindowSettings& settings);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  GtkWindow* widget() const { return window_; }
  const std::string& label() const { return label_; }

  // PNG files; those that do not decode are skipped, none at all leaves the
  // window without an icon of its own.
  void SetIcons(const std::vector<std::string_view>& pngs);

  bool IsFullscreen() const { return fullscreen_; }
  // `done` runs on the main loop once the window reports the wanted state.
  void SetFullscreen(bool wanted, Done done);

 private:
  static gboolean OnStateEvent(GtkWidget*, GdkEventWindowState* event, gpointer self);

  struct Waiter {
    bool wanted;
    Done done;
  };

  GtkWindow* window_;
  std::string label_;
  bool fullscreen_ = false;
  std::vector<Waiter> waiters_;
};

}  // namespace bulutkus::gtk
