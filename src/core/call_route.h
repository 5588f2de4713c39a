// Where one call of the page through the bridge goes: the command table, one of the window and
// dialog operations that the shell serves, or nowhere.
#pragma once

#include <string>
#include <string_view>

#include "core/app_settings.h"

namespace bulutkus {

// The operations the shell serves besides the host commands (names in app_settings.h).
enum class Operation { kIsFullscreen, kSetFullscreen, kNotice };

struct CallRoute {
  enum class Kind { kCommand, kOperation, kRefused };
  Kind kind = Kind::kRefused;
  Operation operation = Operation::kIsFullscreen;  // for kOperation
  std::string refusal;                             // for kRefused: the rejection's text
};

// A host command goes to the command table whoever calls it; any other name runs only when it
// is an operation the shell serves and `permissions` grant it to the calling window for its page;
// everything else is refused with "not allowed: <name>".
CallRoute RouteCall(const PermissionSet& permissions, std::string_view calling_window, std::string_view name,
                    bool page_is_own_origin);

}  // namespace bulutkus
