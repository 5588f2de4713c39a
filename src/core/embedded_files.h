// Files compiled into the executable by the build's embedding function.
#pragma once

#include <span>
#include <string_view>

namespace bulutkus {

struct EmbeddedFile {
  std::string_view name;                 // as given to the build
  std::span<const unsigned char> bytes;  // the file's bytes, for the whole run
};

}  // namespace bulutkus
