/*
 * Tests ParseArguments, which reads a call's JSON text into its top-level keys. Each key keeps its
 * kind and, for strings, the decoded UTF-8 text. EncodeJsonString is the reverse, for single
 * strings. The cases cover escapes and surrogate pairs, empty or null input as no arguments, the
 * last value winning for a repeated key, and lone surrogates becoming U+FFFD. They also cover
 * strict refusal of anything but a well-formed object, refusal of very deep nesting, and an
 * encode-then-parse round trip.
 */
#include "core/json.h"

#include <gtest/gtest.h>

namespace bulutkus {
namespace {

TEST(ParseArgumentsTest, KeepsKindsAndStringTexts) {
  auto parsed = ParseArguments(
      R"( { "s" : "a\"b\\c\/d\b\f\n\r\t\u00e7\ud83c\udf88", "n": -1.5e+3, "z": 0, "t": true,
            "f": false, "nul": null, "arr": [1, [2, {"x": []}], "y"], "obj": {"k": {"v": null}},
            "empty": "" } )");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const Arguments& arguments = parsed.value();
  const std::pair<const char*, JsonKind> kinds[] = {
      {"s", JsonKind::kString}, {"n", JsonKind::kNumber}, {"z", JsonKind::kNumber},
      {"t", JsonKind::kBool},   {"f", JsonKind::kBool},   {"nul", JsonKind::kNull},
      {"arr", JsonKind::kArray}, {"obj", JsonKind::kObject}, {"empty", JsonKind::kString},
  };
  for (const auto& [key, kind] : kinds) {
    ASSERT_NE(arguments.Find(key), nullptr) << key;
    EXPECT_EQ(arguments.Find(key)->kind, kind) << key;
  }
  EXPECT_EQ(arguments.Find("s")->text, "a\"b\\c/d\b\f\n\r\tç🎈");
  EXPECT_EQ(arguments.Find("empty")->text, "");
  // Only top-level keys become arguments; "x" sits inside an array and is not found.
  EXPECT_EQ(arguments.Find("x"), nullptr);  // nested members are not arguments
}

TEST(ParseArgumentsTest, EmptyTextAndNullAreNoArguments) {
  // Empty text, whitespace and a JSON null all count as an empty object.
  for (const char* json : {"", "  ", "null", "{}", " { } "}) {
    auto parsed = ParseArguments(json);
    ASSERT_TRUE(parsed.ok()) << json;
    EXPECT_TRUE(parsed.value().empty()) << json;
  }
}

TEST(ParseArgumentsTest, RepeatedKeyKeepsTheLastValue) {
  // The last value wins even when the kinds differ: "contents" ends up a number.
  auto parsed = ParseArguments(R"({"contents":"first","contents":7,"a":1,"a":"last"})");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().Find("contents")->kind, JsonKind::kNumber);
  EXPECT_EQ(parsed.value().Find("a")->text, "last");
}

TEST(ParseArgumentsTest, LoneSurrogatesBecomeReplacementCharacters) {
  // A high surrogate followed by a non-surrogate escape gives one replacement character, and the
  // following "A" is kept.
  auto parsed = ParseArguments(R"({"a":"x\ud800y","b":"\udc00","c":"\ud800\u0041"})");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().Find("a")->text, "x\xEF\xBF\xBDy");
  EXPECT_EQ(parsed.value().Find("b")->text, "\xEF\xBF\xBD");
  EXPECT_EQ(parsed.value().Find("c")->text, "\xEF\xBF\xBD" "A");
}

TEST(ParseArgumentsTest, RejectsWhatIsNotAnObjectOrNotJson) {
  // Refused: non-objects, missing values or commas, trailing commas, unquoted keys, leading zeros,
  // a bare decimal point, raw control characters, unknown or short escapes, unclosed strings,
  // trailing content and truncated literals.
  for (const char* json : {"\"text\"", "[1]", "42", "true", "{", "{\"a\"}", "{\"a\":}", "{\"a\":1,}",
                           "{a:1}", "{\"a\":01}", "{\"a\":1.}", "{\"a\":\"\x01\"}", "{\"a\":\"\\x\"}",
                           "{\"a\":\"\\u12\"}", "{\"a\":\"open}", "{} {}", "{\"a\":tru}", "nul",
                           "{\"a\":[1 2]}", "{\"a\":-}"}) {
    EXPECT_FALSE(ParseArguments(json).ok()) << json;
  }
}

TEST(ParseArgumentsTest, DeepNestingIsRefusedNotOverflowed) {
  // With 100000 nested arrays, the parser has to answer with an error rather than recurse until
  // the stack runs out.
  const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(ParseArguments(deep).ok());
}

TEST(EncodeJsonStringTest, EscapesWhatJsonNeeds) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "\"\""},
      {"plain Bulutkuş", "\"plain Bulutkuş\""},
      {"q\"b\\s/", "\"q\\\"b\\\\s/\""},
      {"\n\r\t\b\f", "\"\\n\\r\\t\\b\\f\""},
      {std::string("\x01\x1f\0", 3), "\"\\u0001\\u001f\\u0000\""},
      {"bad \xC3 byte", "\"bad \xEF\xBF\xBD byte\""},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(EncodeJsonString(text), json);
}

TEST(EncodeJsonStringTest, RoundTripsThroughTheParser) {
  // Quotes, backslashes, CRLF, DEL and a four-byte character must all survive encoding and parsing
  // unchanged.
  const std::string text = "{\"students\":[{\"name\":\"Ayşe \\\"A\\\"\"}]}\r\n\x7f🎈";
  auto parsed = ParseArguments("{\"contents\":" + EncodeJsonString(text) + "}");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(parsed.value().Find("contents")->text, text);
}

}  // namespace
}  // namespace bulutkus
