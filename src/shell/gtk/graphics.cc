/*
 * Reports software-only rendering when /dev/dri holds no renderD entry, and also when that folder
 * cannot be opened.
 */
#include "graphics.h"

#include <filesystem>
#include <string_view>

namespace bulutkus::gtk {

bool OnlySoftwareRendering() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (std::string_view(entry.path().filename().c_str()).starts_with("renderD")) return false;
  }
  return true;
}

}  // namespace bulutkus::gtk
