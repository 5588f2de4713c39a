// The little JSON the host needs: a call's argument object in, answer texts out.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/result.h"

namespace bulutkus {

enum class JsonKind { kNull, kBool, kNumber, kString, kArray, kObject };

// "null", "a number", "a string", ... for messages.
std::string_view DescribeKind(JsonKind kind);

// One member of an argument object. Only strings keep their text; other kinds keep just their kind.
struct JsonMember {
  JsonKind kind = JsonKind::kNull;
  std::string text;
};

// The argument object of one call: its members by key. A repeated key keeps its last value.
class Arguments {
 public:
  // Sets `key` to a string member with `text`.
  void SetString(std::string key, std::string text);
  // Sets `key` to a member of any kind; `text` only matters for strings.
  void Set(std::string key, JsonKind kind, std::string text = {});
  // The member under `key`, or nullptr when there is none.
  const JsonMember* Find(std::string_view key) const;
  bool empty() const { return members_.empty(); }

 private:
  std::map<std::string, JsonMember, std::less<>> members_;
};

// Parses the JSON text of an argument object. An empty text or "null" gives an empty object;
// any other value than an object, and malformed JSON, is an error.
Result<Arguments> ParseArguments(std::string_view json);

// `text` as a JSON string literal, quotes included. Ill-formed UTF-8 is repaired with U+FFFD first.
std::string EncodeJsonString(std::string_view text);

}  // namespace bulutkus
