// Where the per-user data lives: the XDG data home joined with the application identifier.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/disk.h"
#include "core/result.h"

namespace bulutkus {

// Looks up an environment variable; tests pass their own.
using Environment = std::function<std::optional<std::string>(std::string_view name)>;

// The process's real environment.
Environment ProcessEnvironment();

// $XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share (HOME absolute), else the
// error "unknown path".
Result<std::string> DataHome(const Environment& environment);

// The per-user data folder: DataHome joined with the application's `identifier`, created with
// its parents when missing. The one place its path is worked out.
Result<std::string> DataFolder(const Environment& environment, std::string_view identifier, Disk& disk);

// `folder` + "/" + `name`, without doubling a trailing "/".
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace bulutkus
