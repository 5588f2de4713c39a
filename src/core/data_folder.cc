/*
 * Works out the per-user data folder from the environment: XDG_DATA_HOME when absolute, else HOME
 * with .local/share, then the identifier joined on and the folder made through the Disk interface,
 * whose failure becomes the error.
 */
#include "core/data_folder.h"

#include <cstdlib>

namespace bulutkus {
namespace {

bool IsAbsolute(const std::optional<std::string>& path) {
  // A relative or empty value counts as unset, so XDG_DATA_HOME=data falls back to HOME.
  return path && !path->empty() && path->front() == '/';
}

}  // namespace

Environment ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

Result<std::string> DataHome(const Environment& environment) {
  if (auto xdg = environment("XDG_DATA_HOME"); IsAbsolute(xdg)) return *xdg;
  if (auto home = environment("HOME"); IsAbsolute(home)) return JoinPath(*home, ".local/share");
  return Error{"unknown path"};
}

Result<std::string> DataFolder(const Environment& environment, std::string_view identifier, Disk& disk) {
  auto home = DataHome(environment);
  if (!home) return home;
  std::string folder = JoinPath(home.value(), identifier);
  if (auto made = disk.MakeDirs(folder); !made) return Error{made.error()};
  return folder;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path(folder);
  // JoinPath("/home/u/", "x") and JoinPath("/home/u", "x") both give "/home/u/x"; an empty folder
  // gives "x", and a leading "/" in name is kept.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

}  // namespace bulutkus
