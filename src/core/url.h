// Percent-escapes and the paths of the host's own origin.
#pragma once

#include <string>
#include <string_view>

namespace bulutkus {

// `text` with every "%XX" (two hex digits) replaced by its byte; other "%" stay as they are.
// The result is bytes: it may not be UTF-8.
std::string PercentDecode(std::string_view text);

// The path of a request, ready for the bundle: the part after the origin (or after any
// "scheme://authority"), cut at the first "?" or "#", percent-decoded (ill-formed UTF-8 as
// U+FFFD), one trailing "/" removed; empty becomes "index.html", else a leading "/" is removed.
std::string RequestPath(std::string_view request, std::string_view origin);

// The bundle key of a path: "/" + its segments joined with "/"; "/" and "\" both separate
// segments and empty segments are dropped.
std::string BundleKey(std::string_view path);

}  // namespace bulutkus
