/*
 * Answers web view requests from embedded Brotli entries. Serve turns the request into a path,
 * tries a chain of keys through a linear Find, decompresses the entry anew on every call, and adds
 * Content-Type and an allow-origin header for the host's origin.
 */
#include "core/asset_bundle.h"

#include "core/brotli_decode.h"
#include "core/media_type.h"
#include "core/url.h"
#include "core/utf8.h"

namespace bulutkus {

AssetBundle::AssetBundle(std::span<const EmbeddedFile> entries, std::string origin)
    : entries_(entries), origin_(std::move(origin)) {}

std::optional<std::string> AssetBundle::Lookup(std::string_view key) const {
  const EmbeddedFile* entry = Find(key);
  if (!entry) return std::nullopt;
  return DecompressBrotli(entry->bytes);
}

Result<ServedAsset> AssetBundle::Serve(std::string_view request) const {
  const std::string path = RequestPath(request, origin_);
  // The path itself, then with ".html", then as a folder, then the entry document.
  const EmbeddedFile* entry = Find(BundleKey(path));
  if (!entry) entry = Find(BundleKey(path + ".html"));
  if (!entry) entry = Find(BundleKey(path + "/index.html"));
  if (!entry) entry = Find("/index.html");
  if (!entry) return Error{"asset not found: " + path};
  std::optional<std::string> bytes = DecompressBrotli(entry->bytes);
  if (!bytes) return Error{"asset damaged: " + std::string(entry->name)};
  ServedAsset asset;
  // The ".html" test uses the entry's name, not the requested path, so the fallback to
  // "/index.html" is also made valid UTF-8; other bytes pass unchanged.
  asset.body = entry->name.ends_with(".html") ? ToValidUtf8(*bytes) : std::move(*bytes);
  asset.media_type = MediaTypeOf(asset.body, path);
  asset.headers = {{"Content-Type", asset.media_type}, {"Access-Control-Allow-Origin", origin_}};
  return asset;
}

const EmbeddedFile* AssetBundle::Find(std::string_view key) const {
  for (const EmbeddedFile& entry : entries_)
    if (entry.name == key) return &entry;
  return nullptr;
}

}  // namespace bulutkus
