/*
 * Picks a media type for a bundle answer in three tiers. SniffLeadingBytes looks at the content
 * for WebP, PNG or the start of an HTML document. ByExtension looks up the file name's last
 * extension in a fixed table, ignoring case. MediaTypeOf returns the first non-empty answer of
 * these, else text/html. Every result views a string literal, so it outlives the call.
 */
#include "core/media_type.h"

#include <array>
#include <cctype>
#include <utility>

namespace bulutkus {
namespace {

// Only the text side is lowered, so `prefix` must already be lower case, as every literal passed
// here is.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

std::string_view SniffLeadingBytes(std::string_view bytes) {
  // WebP needs at least 12 bytes: "RIFF" at offset 0 and "WEBP" at offset 8, with the four bytes
  // between them ignored.
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP")
    return "image/webp";
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return "image/png";
  std::string_view text = bytes;
  // The three-byte prefix and any leading whitespace are dropped only for the HTML test, so "
  // <HTML>" still gives text/html.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  if (StartsWithNoCase(text, "<!doctype html") || StartsWithNoCase(text, "<html"))
    return "text/html";
  return {};
}

// Keys must stay lower case because StartsWithNoCase lowers only the path's side, and the array
// size must equal the entry count.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kByExtension = {{
    {"html", "text/html"},
    {"htm", "text/html"},
    {"txt", "text/plain"},
    {"webp", "image/webp"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"svg", "image/svg+xml"},
    {"css", "text/css"},
    {"js", "text/javascript"},
    {"json", "application/json"},
    {"ico", "image/vnd.microsoft.icon"},
}};

std::string_view ByExtension(std::string_view path) {
  const std::size_t name_start = path.find_last_of("/\\") + 1;  // npos + 1 == 0
  const std::string_view name = path.substr(name_start);
  // Only the last dot counts, so "a.tar.htm" gives "htm"; a name ending in a dot yields an empty
  // extension, which matches no key.
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view extension = name.substr(dot + 1);
  for (const auto& [known, type] : kByExtension)
    if (extension.size() == known.size() && StartsWithNoCase(extension, known)) return type;
  return {};
}

}  // namespace

std::string_view MediaTypeOf(std::string_view bytes, std::string_view path) {
  if (auto sniffed = SniffLeadingBytes(bytes); !sniffed.empty()) return sniffed;
  if (auto by_extension = ByExtension(path); !by_extension.empty()) return by_extension;
  return "text/html";
}

}  // namespace bulutkus
