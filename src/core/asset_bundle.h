// The asset bundle: the page, its pictures and the usage note, served to the web view.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/embedded_files.h"
#include "core/result.h"

namespace bulutkus {

// One answer to a request of the web view.
struct ServedAsset {
  std::string body;        // the file bytes (an HTML entry as UTF-8 text)
  std::string media_type;  // "text/html", "image/webp", "text/plain", ...
  std::vector<std::pair<std::string, std::string>> headers;  // Content-Type, Access-Control-Allow-Origin
};

class AssetBundle {
 public:
  // `entries`: bundle keys ("/index.html", "/assets/balon1.webp") with their Brotli streams; they
  // must outlive the bundle. `origin`: the host's own origin, e.g. "bulutkus://app".
  AssetBundle(std::span<const EmbeddedFile> entries, std::string origin);

  // The decompressed bytes of the entry with exactly this key, or nullopt when there is none (or
  // its stream is damaged).
  std::optional<std::string> Lookup(std::string_view key) const;

  // The answer to a request: `request` is the full URL ("bulutkus://app/assets/x.webp?v=2") or
  // just its path ("/assets/x.webp"). Unknown paths get the entry document. Thread-safe.
  Result<ServedAsset> Serve(std::string_view request) const;

  std::span<const EmbeddedFile> entries() const { return entries_; }

 private:
  const EmbeddedFile* Find(std::string_view key) const;

  std::span<const EmbeddedFile> entries_;
  std::string origin_;
};

}  // namespace bulutkus
