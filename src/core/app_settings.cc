/*
 * Holds the one constant settings table and the permission check for calls. Host commands always
 * pass. The three granted window and dialog operations pass only from the main window and a page
 * of the host's own origin.
 */
#include "core/app_settings.h"

#include <algorithm>
#include <array>

#include "core/commands.h"

namespace bulutkus {
namespace {

// The full-screen query and change, and the notice: the operations the shell serves.
constexpr std::array<std::string_view, 3> kGranted = {
    operation::kIsFullscreen,
    operation::kSetFullscreen,
    operation::kNotice,
};

// Being constexpr, the table lives for the whole run, so the reference from BulutkusSettings never
// dangles. Nothing derives origin from origin_scheme and origin_host; keep the three consistent by
// hand.
constexpr AppSettings kSettings = {
    .product_name = "Bulutkuş",
    .version = "1.0.1",
    .identifier = "com.bulutkus.app",
    .origin_scheme = "bulutkus",
    .origin_host = "app",
    .origin = "bulutkus://app",
    .save_filter_label = "Bulutkuş sınıf dosyası",
    .save_extension = "sinif",
    .window =
        {
            .label = "main",
            .page = "index.html",
            .inner_width = 1280,
            .inner_height = 800,
            .min_inner_width = 800,
            .min_inner_height = 560,
            .centered = true,
            .resizable = true,
            .fullscreen_at_start = false,
            .zoom_hotkeys = false,
            .persistent_storage = true,
            .background = "#dff3ff",
        },
    .permissions = {.window_label = "main", .granted = kGranted},
};

}  // namespace

bool PermissionSet::Allows(std::string_view calling_window, std::string_view operation,
                           bool page_is_own_origin) const {
  if (IsHostCommand(operation)) return true;
  // For example, window.setFullscreen from "main" on the own origin passes, but the same call from
  // another window or a foreign page fails, and a name that is not granted fails once find reaches
  // the end.
  return calling_window == window_label && page_is_own_origin &&
         std::find(granted.begin(), granted.end(), operation) != granted.end();
}

const AppSettings& BulutkusSettings() { return kSettings; }

}  // namespace bulutkus
