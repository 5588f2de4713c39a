// Media types of the bundle's answers.
#pragma once

#include <string_view>

namespace bulutkus {

// The media type of `bytes`, recognised from their leading bytes (an HTML document type, the
// WebP signature, PNG, ...); failing that, from the extension of `path`; "text/html" when the
// path has no known extension.
std::string_view MediaTypeOf(std::string_view bytes, std::string_view path);

}  // namespace bulutkus
