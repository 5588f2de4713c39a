/*
 * Tests the host's own brotli streams. StoredBrotliStream wraps bytes, uncompressed, into a stream
 * exactly five bytes longer than its input. CompressedBrotliStream really shrinks text, and
 * DecompressBrotli has to read both forms. Every stored stream is read by libbrotli's one-shot
 * decoder and by DecompressBrotli, and both must return the input unchanged. Damaged stored
 * streams must get exactly the answer libbrotli's streaming decoder gives. StoredPayload
 * recognizes only the stored form, and damaged, cut or padded streams are refused.
 */
#include "brotli_streams.h"

#include <brotli/decode.h>

#include <random>
#include <span>

#include <gtest/gtest.h>

#include "core/brotli_decode.h"

namespace bulutkus {
namespace {

// Seeding with the size makes each size give the same bytes on every run. The char cast keeps the
// low 8 bits of each 32-bit draw.
std::string RandomBytes(std::size_t size) {
  std::mt19937 random(static_cast<unsigned>(size));
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// Views the string's bytes without copying, so the span is only valid while the string lives.
// Temporaries passed straight into the call, as in AsBytes(stream.substr(...)), last until the end
// of that full expression.
std::span<const unsigned char> AsBytes(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

TEST(StoredBrotliStreamTest, IsFiveBytesLongerAndDecodesToThePicture) {
  // Sizes around the points where the length field needs another nibble.
  for (std::size_t size : {std::size_t{1}, std::size_t{100}, std::size_t{65535}, std::size_t{65536},
                           std::size_t{65537}, std::size_t{400000}, std::size_t{1} << 20,
                           (std::size_t{1} << 20) + 1, std::size_t{1} << 24}) {
    SCOPED_TRACE(size);
    const std::string picture = RandomBytes(size);
    const auto stream = bundle::StoredBrotliStream(picture);
    ASSERT_TRUE(stream.has_value());
    // The overhead does not grow with the length field. A 65536-byte picture must give a
    // 65541-byte stream, just as a 1-byte picture gives 6.
    EXPECT_EQ(stream->size(), size + 5);
    // libbrotli's one-shot decoder, with no room to spare ...
    std::string decoded(size, '\0');
    // The size is in and out: it holds the capacity going in and the bytes written coming out,
    // which are checked below.
    std::size_t decoded_size = size;
    ASSERT_EQ(BrotliDecoderDecompress(stream->size(), reinterpret_cast<const uint8_t*>(stream->data()),
                                      &decoded_size, reinterpret_cast<uint8_t*>(decoded.data())),
              BROTLI_DECODER_RESULT_SUCCESS);
    EXPECT_EQ(decoded_size, size);
    // Comparing with == inside EXPECT_TRUE reports a mismatch without printing two strings of up
    // to 16 MiB.
    EXPECT_TRUE(decoded == picture);
    // ... and the bundle's own reader.
    const auto read = DecompressBrotli(AsBytes(*stream));
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(*read == picture);
  }
}

TEST(StoredBrotliStreamTest, RefusesWhatOneMetaBlockCannotHold) {
  // Together with the sizes above, this fixes the accepted range at 1 to 2^24 bytes inclusive. An
  // empty picture and one byte past 2^24 both give nullopt.
  EXPECT_FALSE(bundle::StoredBrotliStream("").has_value());
  EXPECT_FALSE(bundle::StoredBrotliStream(std::string((std::size_t{1} << 24) + 1, 'x')).has_value());
}

TEST(CompressedBrotliStreamTest, ShrinksTextAndDecodesBack) {
  std::string text;
  // Five hundred near-identical lines with Turkish letters and CRLF endings. The repetition is
  // what lets the stream come in under a quarter of the text's size.
  for (int i = 0; i < 500; ++i) text += "<div class=\"balon\">Öğrenci " + std::to_string(i) + "</div>\r\n";
  const auto stream = bundle::CompressedBrotliStream(text);
  ASSERT_TRUE(stream.has_value());
  EXPECT_LT(stream->size(), text.size() / 4);
  EXPECT_EQ(DecompressBrotli(AsBytes(*stream)), text);
}

// libbrotli's own reading of a stream, whatever its size; nullopt when it refuses it.
std::optional<std::string> LibbrotliDecode(const std::string& stream) {
  // Drains the decoder in 64 KiB chunks for as long as it asks for more output. Streams whose
  // output does not fit one buffer are then read whole, not refused.
  BrotliDecoderState* decoder = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  const auto* next_in = reinterpret_cast<const uint8_t*>(stream.data());
  std::size_t available_in = stream.size();
  std::string out;
  BrotliDecoderResult result;
  do {
    char buffer[1 << 16];
    auto* next_out = reinterpret_cast<uint8_t*>(buffer);
    std::size_t available_out = sizeof buffer;
    result = BrotliDecoderDecompressStream(decoder, &available_in, &next_in, &available_out,
                                           &next_out, nullptr);
    out.append(buffer, sizeof buffer - available_out);
  } while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT && out.size() < (std::size_t{1} << 26));
  BrotliDecoderDestroyInstance(decoder);
  // Truncated input (needs more input) and leftover input after a finished stream are both
  // refusals. Only a complete stream with nothing after it yields text.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0) return std::nullopt;
  return out;
}

// Stored streams are read without libbrotli; whatever the bytes, the answer must be libbrotli's.
TEST(DecompressBrotliTest, StoredFormAgreesWithLibbrotliBitForBit) {
  // A size of 3 is tiny. 65536 and 70000 sit at and past a 64 KiB boundary, so the streaming
  // decoder above has to loop.
  for (std::size_t size : {std::size_t{3}, std::size_t{65536}, std::size_t{70000}}) {
    const std::string stream = *bundle::StoredBrotliStream(RandomBytes(size));
    // The first five bytes and the last, one bit at a time: 6 positions times 8 bits gives 48
    // damaged streams per size.
    std::vector<std::size_t> positions = {0, 1, 2, 3, 4, stream.size() - 1};
    for (std::size_t position : positions) {
      for (int bit = 0; bit < 8; ++bit) {
        std::string damaged = stream;
        damaged[position] = static_cast<char>(damaged[position] ^ (1 << bit));
        SCOPED_TRACE(std::to_string(size) + " byte " + std::to_string(position) + " bit " + std::to_string(bit));
        // Agreement means both refuse (two nullopts) or both return byte-equal text.
        EXPECT_TRUE(DecompressBrotli(AsBytes(damaged)) == LibbrotliDecode(damaged));
      }
    }
    // One extra zero byte after an intact stream is enough for StoredPayload to reject it, and
    // dropping the last byte makes DecompressBrotli refuse.
    EXPECT_TRUE(StoredPayload(AsBytes(stream)).has_value());
    EXPECT_FALSE(StoredPayload(AsBytes(stream + '\0')).has_value());
    EXPECT_FALSE(DecompressBrotli(AsBytes(stream.substr(0, stream.size() - 1))).has_value());
  }
  // Compressed text takes libbrotli's path.
  std::string text;
  for (int i = 0; i < 100; ++i) text += "text ";
  // 100 copies of "text " (500 bytes) compress well, so the stream is not in stored form and has
  // to be decoded by libbrotli.
  EXPECT_FALSE(StoredPayload(AsBytes(*bundle::CompressedBrotliStream(text))).has_value());
}

TEST(DecompressBrotliTest, RefusesDamagedStreams) {
  // Highly repetitive input makes a short compressed stream, so cutting one byte or adding one
  // lands inside real compressed data.
  const std::string stream = *bundle::CompressedBrotliStream(std::string(10000, 'a') + "b");
  EXPECT_FALSE(DecompressBrotli(AsBytes(stream.substr(0, stream.size() - 1))).has_value());  // cut short
  EXPECT_FALSE(DecompressBrotli(AsBytes(stream + "x")).has_value());  // trailing bytes
  EXPECT_FALSE(DecompressBrotli(AsBytes("\xFF\xFF\xFF\xFF")).has_value());
  // An empty span is refused; no zero-length stream decodes to empty text.
  EXPECT_FALSE(DecompressBrotli({}).has_value());
}

}  // namespace
}  // namespace bulutkus
