#include "brotli_streams.h"

#include <brotli/encode.h>

#include <cstdint>

namespace bulutkus::bundle {
namespace {

// Writes bit fields least significant bit first, as Brotli packs them.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}

  void Write(std::uint32_t value, int bits) {
    for (int i = 0; i < bits; ++i) {
      if (used_ == 0) out_ += '\0';
      out_.back() = static_cast<char>(out_.back() | (((value >> i) & 1u) << used_));
      used_ = (used_ + 1) % 8;
    }
  }

  // Pads with zero bits to the next byte boundary.
  void Align() { used_ = 0; }

 private:
  std::string& out_;
  int used_ = 0;
};

}  // namespace

std::optional<std::string> StoredBrotliStream(std::string_view bytes) {
  constexpr std::size_t kMaxLength = std::size_t{1} << 24;
  if (bytes.empty() || bytes.size() > kMaxLength) return std::nullopt;
  const std::uint32_t length_minus_one = static_cast<std::uint32_t>(bytes.size() - 1);
  // MLEN-1 takes the fewest nibbles that hold it, at least 4.
  int nibbles = 4;
  while (nibbles < 6 && (length_minus_one >> (4 * nibbles)) != 0) ++nibbles;

  std::string out;
  out.reserve(bytes.size() + 5);
  BitWriter bits(out);
  // Window size: chosen by the width of its code so that the header ends up exactly 4 bytes.
  // 7-bit code 0100001 = 17 with 4 nibbles, 1-bit code 0 = 16 with 5 or 6 nibbles.
  if (nibbles == 4) {
    bits.Write(0b0000001, 7);  // first bit 1, then 000, then 000: WBITS 17
  } else {
    bits.Write(0, 1);  // WBITS 16
  }
  bits.Write(0, 1);                  // ISLAST: no
  bits.Write(static_cast<std::uint32_t>(nibbles - 4), 2);  // MNIBBLES
  bits.Write(length_minus_one, 4 * nibbles);               // MLEN - 1
  bits.Write(1, 1);                  // ISUNCOMPRESSED
  bits.Align();
  out.append(bytes);
  BitWriter last(out);
  last.Write(0b11, 2);  // ISLAST, ISLASTEMPTY
  return out;
}

std::optional<std::string> CompressedBrotliStream(std::string_view bytes) {
  std::string out(BrotliEncoderMaxCompressedSize(bytes.size()), '\0');
  std::size_t size = out.size();
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                             bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()),
                             &size, reinterpret_cast<std::uint8_t*>(out.data())))
    return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace bulutkus::bundle
