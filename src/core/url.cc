/*
 * Turns request URLs into bundle paths. AfterOrigin strips the host's origin or any scheme and
 * authority. RequestPath then cuts off the query and fragment, percent-decodes, repairs UTF-8 and
 * trims the ends. BundleKey turns such a path into a rooted key with one kind of separator.
 */
#include "core/url.h"

#include <algorithm>

#include "core/utf8.h"

namespace bulutkus {
namespace {

// -1 marks a non-hex character; PercentDecode checks for it before using any value.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The request without its origin: what follows "scheme://authority", or all of it.
std::string_view AfterOrigin(std::string_view request, std::string_view origin) {
  if (request.starts_with(origin)) {
    const std::string_view rest = request.substr(origin.size());
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return rest;
  }
  const std::size_t scheme_end = request.find("://");
  // A "/", "?" or "#" before "://" means the text is not a scheme URL, so it is returned whole.
  if (scheme_end == std::string_view::npos || request.find_first_of("/?#") < scheme_end)
    return request;
  const std::size_t path_start = request.find_first_of("/?#", scheme_end + 3);
  // A URL with only an authority has an empty path.
  return path_start == std::string_view::npos ? std::string_view() : request.substr(path_start);
}

}  // namespace

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // i + 2 < size ensures both hex digits exist; "%4" at the end is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
        HexValue(text[i + 2]) >= 0) {
      out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

std::string RequestPath(std::string_view request, std::string_view origin) {
  std::string_view raw = AfterOrigin(request, origin);
  raw = raw.substr(0, raw.find_first_of("?#"));
  std::string path = ToValidUtf8(PercentDecode(raw));
  // Only one trailing slash goes: "/a//" becomes "/a/" and then "a/".
  if (!path.empty() && path.back() == '/') path.pop_back();
  // Empty input, "/" included, maps to index.html.
  if (path.empty()) return "index.html";
  if (path.front() == '/') path.erase(0, 1);
  return path;
}

std::string BundleKey(std::string_view path) {
  std::string key;
  std::size_t start = 0;
  // start <= size lets the segment after the last separator be read, and end falls back to size
  // when no separator remains; for example, "a\b//c" gives "/a/b/c".
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
    if (end > start) {
      key += '/';
      key.append(path, start, end - start);
    }
    start = end + 1;
  }
  // An empty path, or one of separators only, gives "/".
  return key.empty() ? "/" : key;
}

}  // namespace bulutkus
