#include "core/asset_bundle.h"

#include <brotli/decode.h>

#include <memory>

#include "core/media_type.h"
#include "core/url.h"
#include "core/utf8.h"

namespace bulutkus {

std::optional<std::string> DecompressBrotli(std::span<const unsigned char> stream) {
  const std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;
  std::string out;
  // Pictures come out a little smaller than their streams; text grows.
  out.reserve(stream.size() < (1u << 20) ? stream.size() * 4 : stream.size());
  const std::uint8_t* next_in = stream.data();
  std::size_t available_in = stream.size();
  while (true) {
    std::size_t available_out = 0;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, nullptr, nullptr);
    // Take what the decoder holds straight from its window: one copy, no scratch buffer.
    while (true) {
      std::size_t taken = 0;  // 0 asks for all there is
      const std::uint8_t* chunk = BrotliDecoderTakeOutput(decoder.get(), &taken);
      if (taken == 0) break;
      out.append(reinterpret_cast<const char*>(chunk), taken);
    }
    if (result == BROTLI_DECODER_RESULT_SUCCESS) {
      if (available_in != 0) return std::nullopt;  // bytes after the end of the stream
      return out;
    }
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
  }
}

AssetBundle::AssetBundle(std::span<const EmbeddedFile> entries, std::string origin)
    : entries_(entries), origin_(std::move(origin)) {}

std::optional<std::string> AssetBundle::Lookup(std::string_view key) const {
  for (const EmbeddedFile& entry : entries_)
    if (entry.name == key) return DecompressBrotli(entry.bytes);
  return std::nullopt;
}

Result<ServedAsset> AssetBundle::Serve(std::string_view request) const {
  const std::string path = RequestPath(request, origin_);
  const std::string candidates[] = {BundleKey(path), BundleKey(path + ".html"),
                                    BundleKey(path + "/index.html"), "/index.html"};
  for (const std::string& key : candidates) {
    std::optional<std::string> bytes = Lookup(key);
    if (!bytes) continue;
    ServedAsset asset;
    asset.body = key.ends_with(".html") ? ToValidUtf8(*bytes) : std::move(*bytes);
    asset.media_type = MediaTypeOf(asset.body, path);
    asset.headers = {{"Content-Type", asset.media_type}, {"Access-Control-Allow-Origin", origin_}};
    return asset;
  }
  return Error{"asset not found: " + path};
}

}  // namespace bulutkus
