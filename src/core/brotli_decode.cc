#include "core/brotli_decode.h"

#include <brotli/decode.h>

#include <cstdint>
#include <memory>

namespace bulutkus {
namespace {

// Reads bit fields least significant bit first, as Brotli packs them.
class BitReader {
 public:
  explicit BitReader(std::span<const unsigned char> bytes) : bytes_(bytes) {}

  std::optional<std::uint32_t> Read(int bits) {
    std::uint32_t value = 0;
    for (int i = 0; i < bits; ++i, ++position_) {
      if (position_ / 8 >= bytes_.size()) return std::nullopt;
      value |= static_cast<std::uint32_t>((bytes_[position_ / 8] >> (position_ % 8)) & 1u) << i;
    }
    return value;
  }

  // Bytes used so far, counting a partly used byte.
  std::size_t ByteLength() const { return (position_ + 7) / 8; }
  // True when the rest of the current byte holds only zero bits.
  bool RestOfByteIsZero() const {
    if (position_ % 8 == 0) return true;
    return (bytes_[position_ / 8] >> (position_ % 8)) == 0;
  }

 private:
  std::span<const unsigned char> bytes_;
  std::size_t position_ = 0;
};

// Skips the window-size field; false for a code that is not valid.
bool SkipWindowBits(BitReader& bits) {
  const auto first = bits.Read(1);
  if (!first) return false;
  if (*first == 0) return true;
  const auto next = bits.Read(3);
  if (!next) return false;
  if (*next != 0) return true;
  const auto last = bits.Read(3);
  return last && *last != 1;
}

std::optional<std::string> DecompressWithLibbrotli(std::span<const unsigned char> stream) {
  const std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> decoder(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!decoder) return std::nullopt;
  std::string out;
  out.reserve(stream.size() * 4);
  const std::uint8_t* next_in = stream.data();
  std::size_t available_in = stream.size();
  while (true) {
    std::size_t available_out = 0;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, nullptr, nullptr);
    // Take what the decoder holds straight from its window: no scratch buffer.
    while (true) {
      std::size_t taken = 0;  // 0 asks for all there is
      const std::uint8_t* chunk = BrotliDecoderTakeOutput(decoder.get(), &taken);
      if (taken == 0) break;
      out.append(reinterpret_cast<const char*>(chunk), taken);
    }
    if (result == BROTLI_DECODER_RESULT_SUCCESS) {
      if (available_in != 0) return std::nullopt;
      return out;
    }
    if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) return std::nullopt;
  }
}

}  // namespace

std::optional<std::span<const unsigned char>> StoredPayload(std::span<const unsigned char> stream) {
  BitReader bits(stream);
  if (!SkipWindowBits(bits)) return std::nullopt;
  const auto is_last = bits.Read(1);
  const auto nibbles_code = bits.Read(2);
  if (!is_last || *is_last != 0 || !nibbles_code || *nibbles_code == 3) return std::nullopt;
  const int nibbles = 4 + static_cast<int>(*nibbles_code);
  const auto length_minus_one = bits.Read(4 * nibbles);
  if (!length_minus_one) return std::nullopt;
  if (nibbles > 4 && (*length_minus_one >> (4 * (nibbles - 1))) == 0) return std::nullopt;
  const auto uncompressed = bits.Read(1);
  if (!uncompressed || *uncompressed != 1 || !bits.RestOfByteIsZero()) return std::nullopt;
  const std::size_t header = bits.ByteLength();
  const std::size_t length = std::size_t{*length_minus_one} + 1;
  // Then the payload and one last byte: ISLAST, ISLASTEMPTY and zero padding.
  if (stream.size() != header + length + 1 || stream.back() != 0x03) return std::nullopt;
  return stream.subspan(header, length);
}

std::optional<std::string> DecompressBrotli(std::span<const unsigned char> stream) {
  // A picture's stored stream is its bytes behind a small header: one copy reads it.
  if (const auto payload = StoredPayload(stream))
    return std::string(reinterpret_cast<const char*>(payload->data()), payload->size());
  return DecompressWithLibbrotli(stream);
}

}  // namespace bulutkus
