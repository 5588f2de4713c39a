/*
 * Parses the JSON arguments of a bridge call into a flat map of top-level members and encodes text
 * as JSON strings. Reader walks the whole text once with a single cursor, keeping for each
 * top-level member its kind and, for strings, the decoded text; nested values are checked for
 * syntax and dropped. The first problem met is stored and reported with the cursor's byte offset.
 * EncodeJsonString repairs invalid UTF-8 first, then escapes quotes, backslashes and control
 * bytes.
 */
#include "core/json.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "core/utf8.h"

namespace bulutkus {
namespace {

// The two-character escapes of JSON strings: the letter after the backslash and its character.
constexpr std::pair<char, char> kShortEscapes[] = {
    {'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
};

std::optional<char> UnescapeLetter(char letter) {
  for (const auto& [escape, character] : kShortEscapes)
    if (escape == letter) return character;
  return std::nullopt;
}

// '/' is never escaped on output though "\/" is read, so "a/b" encodes as "a/b".
std::optional<char> EscapeLetter(char character) {
  for (const auto& [escape, plain] : kShortEscapes)
    if (plain == character && plain != '/') return escape;
  return std::nullopt;
}

// A strict JSON reader over the whole text; it keeps strings and kinds, nothing else.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  Result<Arguments> ReadArgumentObject() {
    SkipSpace();
    // Empty or all-space text means no arguments, the same as an empty object or null.
    if (at_ == text_.size()) return Arguments{};
    Arguments arguments;
    // Only the word null stands for no arguments; "nullx" reaches the trailing-text check and
    // fails there.
    if (text_.substr(at_, 4) == "null") {
      at_ += 4;
    } else if (Peek() == '{') {
      if (!ReadObject(&arguments, 0)) return Fail();
    } else {
      JsonKind kind;
      // The value is read through before refusing it, so malformed text such as "[1," gets its
      // syntax error instead of the kind message.
      if (!ReadValue(kind, nullptr, 0)) return Fail();
      return Error{"the arguments must be a JSON object, not " + std::string(DescribeKind(kind))};
    }
    SkipSpace();
    if (at_ != text_.size()) {
      problem_ = "unexpected text after the arguments";
      return Fail();
    }
    return arguments;
  }

 private:
  static constexpr int kMaxDepth = 256;

  // problem_ is set by the step that failed, and the offset is where the cursor stopped.
  Error Fail() const {
    return Error{"invalid JSON in the arguments at byte " + std::to_string(at_) + ": " + problem_};
  }

  // Returning '\0' at the end lets every character test fail without a separate bounds check.
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  void SkipSpace() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  bool Expect(char c) {
    if (Peek() != c) {
      problem_ = std::string("expected '") + c + "'";
      return false;
    }
    ++at_;
    return true;
  }

  // Reads any value; its string text goes to `text` when that is given.
  bool ReadValue(JsonKind& kind, std::string* text, int depth) {
    SkipSpace();
    // The top object is depth 0 and each array or object adds one; a value more than 256 levels
    // below it is refused, which bounds the recursion.
    if (depth > kMaxDepth) {
      problem_ = "nested too deeply";
      return false;
    }
    switch (Peek()) {
      case '{':
        kind = JsonKind::kObject;
        return ReadObject(nullptr, depth);
      case '[':
        kind = JsonKind::kArray;
        return ReadArray(depth);
      case '"': {
        kind = JsonKind::kString;
        std::string ignored;
        return ReadString(text ? *text : ignored);
      }
      case 't':
        kind = JsonKind::kBool;
        return ReadWord("true");
      case 'f':
        kind = JsonKind::kBool;
        return ReadWord("false");
      case 'n':
        kind = JsonKind::kNull;
        return ReadWord("null");
      default:
        // Any other first character is tried as a number, so a stray one ends as "expected a
        // value".
        kind = JsonKind::kNumber;
        return ReadNumber();
    }
  }

  bool ReadWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) {
      problem_ = "unknown word";
      return false;
    }
    at_ += word.size();
    return true;
  }

  bool ReadDigits() {
    const std::size_t start = at_;
    while (Peek() >= '0' && Peek() <= '9') ++at_;
    if (at_ == start) problem_ = "expected a digit";
    return at_ > start;
  }

  bool ReadNumber() {
    if (Peek() == '-') ++at_;
    // A leading zero stands alone: in "012" the 0 is the number and "12" then fails as unexpected
    // text, as JSON forbids leading zeros.
    if (Peek() == '0') {
      ++at_;
    } else if (!ReadDigits()) {
      problem_ = "expected a value";
      return false;
    }
    if (Peek() == '.') {
      ++at_;
      // A dot or exponent needs a digit after it: "1." and "1e" fail with "expected a digit".
      if (!ReadDigits()) return false;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      if (!ReadDigits()) return false;
    }
    return true;
  }

  bool ReadHex4(char32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else {
        problem_ = "bad \\u escape";
        return false;
      }
      unit = unit * 16 + static_cast<char32_t>(digit);
      ++at_;
    }
    return true;
  }

  // After "\u": one code unit, or a surrogate pair. A lone surrogate becomes U+FFFD.
  bool ReadUnicodeEscape(std::string& out) {
    char32_t unit;
    if (!ReadHex4(unit)) return false;
    if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
      const std::size_t mark = at_;
      at_ += 2;
      char32_t low;
      if (!ReadHex4(low)) return false;
      if (low >= 0xDC00 && low <= 0xDFFF) {
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        return true;
      }
      at_ = mark;  // not a pair: the second escape is read on its own
    }
    // A lone low surrogate, or a high one not followed by a low, becomes U+FFFD so the output
    // stays valid UTF-8.
    AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? U'\uFFFD' : unit);
    return true;
  }

  bool ReadString(std::string& out) {
    if (!Expect('"')) return false;
    std::string raw;  // unescaped bytes, checked for UTF-8 at the end
    while (true) {
      const std::size_t run = at_;
      // Plain bytes are copied in runs up to the next quote, backslash or control byte; bytes 0x80
      // and up pass here and are checked at the end.
      while (at_ < text_.size() && text_[at_] != '"' && text_[at_] != '\\' &&
             static_cast<unsigned char>(text_[at_]) >= 0x20)
        ++at_;
      raw.append(text_, run, at_ - run);
      if (at_ >= text_.size()) {
        problem_ = "unterminated string";
        return false;
      }
      const char c = text_[at_];
      if (c == '"') break;
      if (c != '\\') {
        problem_ = "control character in a string";
        return false;
      }
      ++at_;
      const char escape = Peek();
      // At the end of text Peek gives '\0', which matches no escape, so a trailing backslash is
      // reported as a bad escape.
      ++at_;
      if (escape == 'u') {
        if (!ReadUnicodeEscape(raw)) return false;
      } else if (const auto character = UnescapeLetter(escape)) {
        raw += *character;
      } else {
        // Steps back so the reported offset is that of the escape letter.
        --at_;
        problem_ = "bad escape";
        return false;
      }
    }
    ++at_;
    // Bytes that are not valid UTF-8 go through ToValidUtf8 instead of refusing the string.
    out = IsValidUtf8(raw) ? std::move(raw) : ToValidUtf8(raw);
    return true;
  }

  bool ReadArray(int depth) {
    ++at_;
    SkipSpace();
    // An empty array is taken here because the loop below needs a value before every ']'; "[1,]"
    // fails with "expected a value".
    if (Peek() == ']') {
      ++at_;
      return true;
    }
    while (true) {
      JsonKind kind;
      if (!ReadValue(kind, nullptr, depth + 1)) return false;
      SkipSpace();
      if (Peek() == ']') {
        ++at_;
        return true;
      }
      if (!Expect(',')) return false;
    }
  }

  // Reads an object; its members go to `members` when that is given.
  bool ReadObject(Arguments* members, int depth) {
    ++at_;
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
      return true;
    }
    while (true) {
      SkipSpace();
      // Keys go through ReadString, so their escapes are decoded and a key that is not a string
      // fails with "expected '\"'".
      std::string key;
      if (!ReadString(key)) return false;
      SkipSpace();
      if (!Expect(':')) return false;
      JsonKind kind;
      std::string value;
      // Text is kept only for members of the top object; nested objects pass null, so their
      // strings are decoded and dropped.
      if (!ReadValue(kind, members ? &value : nullptr, depth + 1)) return false;
      // A repeated key replaces the earlier member: {"a":1,"a":"x"} keeps the string.
      if (members) members->Set(std::move(key), kind, std::move(value));
      SkipSpace();
      if (Peek() == '}') {
        ++at_;
        return true;
      }
      if (!Expect(',')) return false;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string problem_;
};

}  // namespace

std::string_view DescribeKind(JsonKind kind) {
  switch (kind) {
    case JsonKind::kNull: return "null";
    case JsonKind::kBool: return "a boolean";
    case JsonKind::kNumber: return "a number";
    case JsonKind::kString: return "a string";
    case JsonKind::kArray: return "an array";
    case JsonKind::kObject: return "an object";
  }
  return "a value";
}

void Arguments::SetString(std::string key, std::string text) {
  Set(std::move(key), JsonKind::kString, std::move(text));
}

void Arguments::Set(std::string key, JsonKind kind, std::string text) {
  members_.insert_or_assign(std::move(key), JsonMember{kind, std::move(text)});
}

const JsonMember* Arguments::Find(std::string_view key) const {
  const auto found = members_.find(key);
  return found == members_.end() ? nullptr : &found->second;
}

Result<Arguments> ParseArguments(std::string_view json) { return Reader(json).ReadArgumentObject(); }

std::string EncodeJsonString(std::string_view text) {
  // For valid input repaired stays empty and the text is encoded as given; otherwise its repaired
  // form is encoded.
  const std::string repaired = IsValidUtf8(text) ? std::string() : ToValidUtf8(text);
  const std::string_view valid = repaired.empty() ? text : std::string_view(repaired);
  std::string out;
  out.reserve(valid.size() + 2);
  out += '"';
  static constexpr char kHex[] = "0123456789abcdef";
  // run marks the first byte not yet copied; only a byte that needs escaping breaks the run.
  std::size_t run = 0;
  for (std::size_t i = 0; i < valid.size(); ++i) {
    const auto c = static_cast<unsigned char>(valid[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(valid.substr(run, i - run));
    run = i + 1;
    if (const auto letter = EscapeLetter(static_cast<char>(c))) {
      out += '\\';
      out += *letter;
    } else {
      out += "\\u00";
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  out.append(valid.substr(run));
  out += '"';
  return out;
}

}  // namespace bulutkus
