/*
 * Checks the built-in settings from BulutkusSettings: how the permission set answers for a window,
 * an operation and an origin, and that the origin and window label agree across the settings. The
 * table shows that only a few window and dialog operations pass, and only from the main window's
 * own page, while host commands pass from any window and origin.
 */
#include "core/app_settings.h"

#include <gtest/gtest.h>

namespace bulutkus {
namespace {

TEST(SettingsTest, PermissionSetGrantsTheMainWindowsOwnPageOnly) {
  const PermissionSet& permissions = BulutkusSettings().permissions;
  struct Case {
    const char* window;
    const char* operation;
    bool own_origin;
    bool allowed;
  };
  // Operations are matched case-sensitively, so Window.isFullscreen and Save_backup are refused
  // even though their lower-case forms pass.
  const Case cases[] = {
      {"main", "window.isFullscreen", true, true},
      {"main", "window.setFullscreen", true, true},
      {"main", "dialog.notice", true, true},
      {"main", "window.innerSize", true, false},  // a query the shell does not serve
      {"main", "window.setFullscreen", false, false},  // a page from elsewhere
      {"other", "window.setFullscreen", true, false},
      {"main", "window.setTitle", true, false},
      {"main", "window.setSize", true, false},
      {"main", "window.setPosition", true, false},
      {"main", "window.close", true, false},
      {"main", "dialog.save", true, false},
      {"main", "dialog.open", true, false},
      {"main", "dialog.confirm", true, false},
      {"main", "Window.isFullscreen", true, false},
      // The host commands are always let through to the command table.
      {"main", "load_state", true, true},
      {"other", "save_state", false, true},
      {"main", "export_class_file", false, true},
      {"other", "set_aside_state", false, true},
      {"main", "save_backup", true, true},
      {"main", "Save_backup", true, false},
  };
  // Each case prints its window, operation and origin flag on failure, since the table repeats
  // operations.
  for (const Case& c : cases)
    EXPECT_EQ(permissions.Allows(c.window, c.operation, c.own_origin), c.allowed)
        << c.window << " " << c.operation << " " << c.own_origin;
}

TEST(SettingsTest, OriginAndWindowAgree) {
  const AppSettings& settings = BulutkusSettings();
  // The origin must be exactly the scheme, then "://", then the host.
  EXPECT_EQ(settings.origin, std::string(settings.origin_scheme) + "://" + std::string(settings.origin_host));
  // The window the settings open must carry the label to which the permission set grants
  // operations.
  EXPECT_EQ(settings.window.label, settings.permissions.window_label);
}

}  // namespace
}  // namespace bulutkus
