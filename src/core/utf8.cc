/*
 * Validates and repairs UTF-8 with one table-driven decoder. Classify gives each lead byte its
 * sequence length and the allowed range of its second byte, and SequenceAt checks one sequence
 * against that. IsValidUtf8 and ToValidUtf8 both walk their input with SequenceAt. AppendUtf8
 * encodes in the other direction.
 */
#include "core/utf8.h"

#include <cstddef>
#include <cstdint>

namespace bulutkus {
namespace {

// Bounds of the second byte of a sequence, by its lead byte; later bytes are always 80..BF.
struct LeadByte {
  std::size_t length;
  std::uint8_t second_min;
  std::uint8_t second_max;
};

LeadByte Classify(std::uint8_t lead) {
  // Lead bytes 0x80..0xC1 and 0xF5..0xFF fall through to length 0.
  if (lead < 0x80) return {1, 0, 0};
  if (lead >= 0xC2 && lead <= 0xDF) return {2, 0x80, 0xBF};
  // The narrowed second-byte ranges after E0, ED, F0 and F4 are what reject overlong forms,
  // surrogates and values above U+10FFFF.
  if (lead == 0xE0) return {3, 0xA0, 0xBF};
  if (lead == 0xED) return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF) return {3, 0x80, 0xBF};
  if (lead == 0xF0) return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3) return {4, 0x80, 0xBF};
  if (lead == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// Length of the well-formed sequence at `at`, or 0 with `bad_length` set to the
// length of the maximal ill-formed subpart there (at least 1).
std::size_t SequenceAt(std::string_view bytes, std::size_t at, std::size_t& bad_length) {
  const LeadByte lead = Classify(static_cast<std::uint8_t>(bytes[at]));
  // A bad lead byte or a bad second byte makes a one-byte subpart, and each byte that passes
  // extends it.
  bad_length = 1;
  if (lead.length == 0) return 0;
  for (std::size_t k = 1; k < lead.length; ++k) {
    // Input that ends mid-sequence is ill-formed, and bad_length covers the valid prefix: E2 82 at
    // the end gives 2.
    if (at + k >= bytes.size()) return 0;
    const auto byte = static_cast<std::uint8_t>(bytes[at + k]);
    const std::uint8_t min = k == 1 ? lead.second_min : 0x80;
    const std::uint8_t max = k == 1 ? lead.second_max : 0xBF;
    if (byte < min || byte > max) return 0;
    bad_length = k + 1;
  }
  return lead.length;
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    // ASCII bytes skip the decoder.
    if (static_cast<std::uint8_t>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    std::size_t bad_length;
    const std::size_t length = SequenceAt(bytes, at, bad_length);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string ToValidUtf8(std::string_view bytes) {
  // Valid input is copied in one piece, without the sequence-by-sequence walk.
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() + 16);
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t bad_length;
    const std::size_t length = SequenceAt(bytes, at, bad_length);
    if (length == 0) {
      // One U+FFFD replaces each maximal ill-formed subpart, so E2 82 41 gives U+FFFD followed by
      // "A".
      out += "\xEF\xBF\xBD";
      at += bad_length;
    } else {
      out.append(bytes, at, length);
      at += length;
    }
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t code_point) {
  // Each branch uses the shortest form for its range: one byte below 0x80, two below 0x800, three
  // below 0x10000, else four. For example, U+00E7 gives C3 A7.
  if (code_point < 0x80) {
    out += static_cast<char>(code_point);
  } else if (code_point < 0x800) {
    out += static_cast<char>(0xC0 | (code_point >> 6));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else if (code_point < 0x10000) {
    out += static_cast<char>(0xE0 | (code_point >> 12));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code_point >> 18));
    out += static_cast<char>(0x80 | ((code_point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code_point & 0x3F));
  }
}

}  // namespace bulutkus
