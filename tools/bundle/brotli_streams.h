// The two ways the bundle stores its entries as Brotli streams.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bulutkus::bundle {

// Pictures are compressed already: one uncompressed meta-block and an empty last one, exactly
// 5 bytes longer than `bytes`. nullopt for an empty input or one above 16 MiB, which do not fit
// that form.
std::optional<std::string> StoredBrotliStream(std::string_view bytes);

// Text: libbrotli's encoder at its best quality. nullopt when the encoder fails.
std::optional<std::string> CompressedBrotliStream(std::string_view bytes);

}  // namespace bulutkus::bundle
