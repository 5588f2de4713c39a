// Reading the bundle's Brotli streams.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace bulutkus {

// Decompresses one whole Brotli stream; nullopt when it is corrupt, truncated or followed by
// other bytes.
std::optional<std::string> DecompressBrotli(std::span<const unsigned char> stream);

// The payload of a stream made of one uncompressed meta-block and an empty last meta-block (the
// form the bundle keeps pictures in), or nullopt for a stream of any other form.
std::optional<std::span<const unsigned char>> StoredPayload(std::span<const unsigned char> stream);

}  // namespace bulutkus
