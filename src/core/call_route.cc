/*
 * Decides where one bridge call goes: a host command name goes to the command table whatever the
 * caller or page, an operation the shell serves runs only when the permission set allows it, and
 * every other name is refused with its text.
 */
#include "core/call_route.h"

#include <optional>

#include "core/commands.h"

namespace bulutkus {
namespace {

std::optional<Operation> ServedOperation(std::string_view name) {
  if (name == operation::kIsFullscreen) return Operation::kIsFullscreen;
  if (name == operation::kSetFullscreen) return Operation::kSetFullscreen;
  if (name == operation::kNotice) return Operation::kNotice;
  return std::nullopt;
}

}  // namespace

CallRoute RouteCall(const PermissionSet& permissions, std::string_view calling_window, std::string_view name,
                    bool page_is_own_origin) {
  if (IsHostCommand(name)) return {CallRoute::Kind::kCommand, {}, {}};
  const std::optional<Operation> served = ServedOperation(name);
  // A served operation without permission is refused with the same text as an unknown name, so the
  // two cases answer alike.
  if (served && permissions.Allows(calling_window, name, page_is_own_origin))
    return {CallRoute::Kind::kOperation, *served, {}};
  return {CallRoute::Kind::kRefused, {}, "not allowed: " + std::string(name)};
}

}  // namespace bulutkus
