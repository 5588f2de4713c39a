// The fixed settings the application is built with: identity, main window, origin, permissions.
#pragma once

#include <span>
#include <string_view>

namespace bulutkus {

// Names of the window and dialog operations that the page may call besides the host commands,
// spelled as the bridge sends them.
namespace operation {
inline constexpr std::string_view kIsFullscreen = "window.isFullscreen";
inline constexpr std::string_view kSetFullscreen = "window.setFullscreen";
inline constexpr std::string_view kNotice = "dialog.notice";
}  // namespace operation

// Which operations the page may call through the bridge, and from where.
struct PermissionSet {
  std::string_view window_label;              // the only window granted anything
  std::span<const std::string_view> granted;  // operations granted besides the host commands

  // True when the call may run: a host command always; any other operation only when it is
  // granted, the calling window is `window_label` and the page comes from the host's own origin.
  bool Allows(std::string_view calling_window, std::string_view operation,
              bool page_is_own_origin) const;
};

// The one main window and its web view. Its title is the product name.
struct WindowSettings {
  std::string_view label;  // "main"
  std::string_view page;   // the entry document, relative to the origin
  int inner_width;         // at creation
  int inner_height;
  int min_inner_width;
  int min_inner_height;
  bool centered;             // placed in the middle of the screen at creation
  bool resizable;
  bool fullscreen_at_start;  // otherwise full screen comes only at the page's request
  bool zoom_hotkeys;         // false: the page cannot be scaled (the view's pinch zoom is refused)
  bool persistent_storage;   // the page's local storage outlives the run, in the data folder
  std::string_view background;  // CSS colour of the page's sky: window and view show it until the page draws
};

struct AppSettings {
  std::string_view product_name;    // window title, notice caption
  std::string_view version;         // major.minor.patch, told to automation sessions
  std::string_view identifier;      // names the per-user data folder
  std::string_view origin_scheme;   // the host's own URI scheme
  std::string_view origin_host;
  std::string_view origin;          // origin_scheme + "://" + origin_host
  std::string_view save_filter_label;  // the one file type of the save dialog
  std::string_view save_extension;     // without the dot
  WindowSettings window;
  PermissionSet permissions;
};

// The settings of Bulutkuş.
const AppSettings& BulutkusSettings();

}  // namespace bulutkus
