// Build-time tool: turns the page's files into the Brotli streams of the asset bundle.
//
//   bulutkus-make-bundle <out-folder> <key> <file> [<key> <file>]...
//
// Writes <out-folder><key>.br for each entry: text files (.html, .txt) compressed at libbrotli's
// best quality, pictures as stored meta-blocks (picture + 5 bytes). Every stream is decoded again
// and compared with its file before it is written; any failure stops the build.
#include <brotli/decode.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "brotli_streams.h"

namespace {

namespace fs = std::filesystem;

std::optional<std::string> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsText(const fs::path& path) {
  const std::string extension = path.extension().string();
  return extension == ".html" || extension == ".txt";
}

// True when `stream` decodes to exactly `original`.
bool RoundTrips(const std::string& stream, const std::string& original) {
  std::string decoded(original.size() + 1, '\0');
  std::size_t size = decoded.size();
  const auto result = BrotliDecoderDecompress(
      stream.size(), reinterpret_cast<const std::uint8_t*>(stream.data()), &size,
      reinterpret_cast<std::uint8_t*>(decoded.data()));
  return result == BROTLI_DECODER_RESULT_SUCCESS && size == original.size() &&
         decoded.compare(0, size, original) == 0;
}

bool WriteAll(const fs::path& path, const std::string& bytes) {
  std::error_code ignored;
  fs::create_directories(path.parent_path(), ignored);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

bool MakeEntry(const fs::path& out_folder, const std::string& key, const fs::path& file) {
  const auto fail = [&](const std::string& why) {
    std::cerr << "bulutkus-make-bundle: " << file.string() << ": " << why << "\n";
    return false;
  };
  if (key.empty() || key.front() != '/') return fail("key must start with '/': " + key);
  const std::optional<std::string> bytes = ReadAll(file);
  if (!bytes) return fail("cannot be read");
  const bool text = IsText(file);
  const std::optional<std::string> stream = text ? bulutkus::bundle::CompressedBrotliStream(*bytes)
                                                 : bulutkus::bundle::StoredBrotliStream(*bytes);
  if (!stream) return fail(text ? "compression failed" : "a picture must hold 1 byte to 16 MiB");
  if (!text && stream->size() != bytes->size() + 5) return fail("stored stream is not picture + 5 bytes");
  if (!RoundTrips(*stream, *bytes)) return fail("stream does not decode to the file");
  if (!WriteAll(out_folder.string() + key + ".br", *stream)) return fail("output cannot be written");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::cerr << "usage: bulutkus-make-bundle <out-folder> [<key> <file>]...\n";
    return 2;
  }
  const fs::path out_folder = argv[1];
  bool ok = true;
  for (int i = 2; i + 1 < argc; i += 2) ok = MakeEntry(out_folder, argv[i], argv[i + 1]) && ok;
  return ok ? 0 : 1;
}
