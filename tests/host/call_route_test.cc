/*
 * Tests RouteCall against the permission set in BulutkusSettings. Each call is sorted by window,
 * name and whether the page is from the app's own origin into one of three kinds: a table command,
 * a served operation, or a refusal. A refusal's text is "not allowed: " followed by the name. The
 * case table shows that command names reach the table whatever the window or origin, that
 * operation names need the "main" window and the own origin, and that matching is exact. The
 * second test checks that every granted name routes to an operation.
 */
#include "core/call_route.h"

#include <gtest/gtest.h>

namespace bulutkus {
namespace {

TEST(CallRouteTest, CommandsGoToTheTableServedOperationsRunWhenGrantedTheRestIsRefused) {
  const PermissionSet& permissions = BulutkusSettings().permissions;
  using Kind = CallRoute::Kind;
  struct Case {
    const char* window;
    const char* name;
    bool own_origin;
    Kind kind;
    // Left as {} for the other kinds and compared only when the expected kind is kOperation.
    Operation operation;  // for kOperation
  };
  const Case cases[] = {
      {"main", "load_state", true, Kind::kCommand, {}},
      {"other", "save_backup", false, Kind::kCommand, {}},  // the table decides about its own commands
      {"main", "window.isFullscreen", true, Kind::kOperation, Operation::kIsFullscreen},
      {"main", "window.setFullscreen", true, Kind::kOperation, Operation::kSetFullscreen},
      {"main", "dialog.notice", true, Kind::kOperation, Operation::kNotice},
      {"main", "dialog.notice", false, Kind::kRefused, {}},  // a page from elsewhere
      {"other", "window.setFullscreen", true, Kind::kRefused, {}},
      {"main", "window.innerSize", true, Kind::kRefused, {}},
      {"main", "window.setTitle", true, Kind::kRefused, {}},
      {"main", "Load_state", true, Kind::kRefused, {}},
      {"main", "", true, Kind::kRefused, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.name + (c.own_origin ? "" : " elsewhere"));
    const CallRoute route = RouteCall(permissions, c.window, c.name, c.own_origin);
    EXPECT_EQ(route.kind, c.kind);
    if (c.kind == Kind::kOperation) {
      EXPECT_EQ(route.operation, c.operation);
    }
    // Only refusals carry text, for example "not allowed: window.setTitle". Commands and
    // operations must leave it empty.
    EXPECT_EQ(route.refusal, c.kind == Kind::kRefused ? "not allowed: " + std::string(c.name) : "");
  }
}

// A granted name that the shell does not serve would look allowed and still be refused.
TEST(CallRouteTest, EveryGrantedOperationIsServed) {
  const AppSettings& settings = BulutkusSettings();
  // Uses the configured window label and the own origin, so only whether the name is served can
  // make a granted name fail.
  for (std::string_view name : settings.permissions.granted) {
    EXPECT_EQ(RouteCall(settings.permissions, settings.window.label, name, true).kind, CallRoute::Kind::kOperation)
        << name;
  }
}

}  // namespace
}  // namespace bulutkus
