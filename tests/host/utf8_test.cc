/*
 * Checks IsValidUtf8 and ToValidUtf8 against one table of byte strings, each with its expected
 * validity and its repaired form. Repair replaces each maximal ill-formed subpart with a single
 * U+FFFD.
 */
#include "core/utf8.h"

#include <gtest/gtest.h>

namespace bulutkus {
namespace {

TEST(Utf8Test, ValidatesAndRepairsByMaximalSubparts) {
  struct Case {
    std::string bytes;
    bool valid;
    std::string repaired;
  };
  // U+FFFD, the replacement character, encoded as UTF-8.
  const std::string fffd = "\xEF\xBF\xBD";
  // Example: E2 82 is a valid start cut short by 'x', so it is one subpart and gives one FFFD. C0
  // can never begin a sequence, so C0 AF gives two.
  const Case cases[] = {
      {"", true, ""},
      {"ascii", true, "ascii"},
      {"ğüşıöç İ 🎈 \xEF\xBB\xBF", true, "ğüşıöç İ 🎈 \xEF\xBB\xBF"},
      {"\xF4\x8F\xBF\xBF", true, "\xF4\x8F\xBF\xBF"},         // U+10FFFF
      {"a\xFF" "b", false, "a" + fffd + "b"},
      {"\xC3", false, fffd},                                    // truncated at the end
      {"\xC3\x28", false, fffd + "("},
      {"\xC0\xAF", false, fffd + fffd},                         // overlong
      {"\xE0\x80\xAF", false, fffd + fffd + fffd},              // overlong, 3 bytes
      {"\xED\xA0\x80", false, fffd + fffd + fffd},              // surrogate
      {"\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd},   // above U+10FFFF
      {"\xE2\x82" "x", false, fffd + "x"},                      // one subpart of two bytes
      {"\xF0\x9F\x8E", false, fffd},
      {"\x80\xBF", false, fffd + fffd},
  };
  for (const Case& c : cases) {
    // Streaming the bytes names the failing case in the test log.
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
    EXPECT_EQ(ToValidUtf8(c.bytes), c.repaired) << c.bytes;
  }
}

}  // namespace
}  // namespace bulutkus
