/*
 * Tests AnswerBodyCall, which takes a POST body from the bridge and saves it through a contents
 * command. The tests cover refusals by method, token and command, and show that a refused body is
 * never read. They check that bodies given in arbitrary pieces arrive whole, that failing,
 * ill-formed, overlong or overflowing bodies are refused with the files left unchanged, and they
 * cover the token generator, the path check and the answer envelope. ScriptedBody and EndlessBody
 * stand in for the request stream. Post runs one call and collects its single answer through a
 * LoggingResponder.
 */
#include "core/body_call.h"

#include <algorithm>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "test_support.h"

namespace bulutkus {
namespace {

using testing::AnswerLog;
using testing::LoggingResponder;
using testing::ReadBytes;
using testing::TestApp;
using testing::WriteBytes;

// Post passes this value both as the request's token and as the one expected, so a call is from
// the bridge unless a test passes another token.
constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

// A body handed out in pieces of the sizes the test chooses, failing after `fail_after` bytes if
// set. Counts its reads, so a test sees whether a body was touched at all.
class ScriptedBody : public BodyReader {
 public:
  explicit ScriptedBody(std::string bytes) : bytes_(std::move(bytes)) {}
  // A read gives the smaller of the room and the bytes left, cut further by `piece` and by the
  // bytes left before `fail_after`. Once the offset reaches `fail_after`, every read fails. For
  // example, with 10 bytes, fail_after 4 and room 8, the first read gives 4 and the second fails.
  // At the end of the bytes a read returns 0.
  Result<std::size_t> Read(std::span<char> buffer) override {
    ++reads;
    if (fail_after && offset_ >= *fail_after) return Error{"Error reading data from TLS socket"};
    std::size_t size = std::min(buffer.size(), bytes_.size() - offset_);
    if (piece) size = std::min(size, piece(buffer.size()));
    if (fail_after) size = std::min(size, *fail_after - offset_);
    std::copy_n(bytes_.data() + offset_, size, buffer.data());
    offset_ += size;
    return size;
  }

  // Gets the room offered; when unset, a read is limited only by the room and the bytes left.
  std::function<std::size_t(std::size_t room)> piece;  // how much one read gives, at most
  std::optional<std::size_t> fail_after;
  int reads = 0;

 private:
  std::string bytes_;
  std::size_t offset_ = 0;
};

// A body that never ends: it fills every room it is given (with what the room holds already).
class EndlessBody : public BodyReader {
 public:
  // It never returns 0, so only a size limit in the caller ends the reading; `handed` adds up all
  // the room offered.
  Result<std::size_t> Read(std::span<char> buffer) override {
    handed += buffer.size();
    return buffer.size();
  }
  std::size_t handed = 0;
};

Answer Post(const TestApp& t, BodyReader& body, std::string_view path = "/.bridge/save_state",
            std::string_view method = "POST", std::optional<std::string_view> token = kToken) {
  AnswerLog log;
  AnswerBodyCall(BodyRequest{method, path, token}, kToken, body, t.app(), &Dispatch,
                 std::make_unique<LoggingResponder>(log));
  EXPECT_EQ(log.answers().size(), 1u);
  // A missing answer becomes a failure answer, so the caller's checks fail instead of indexing an
  // empty log.
  return log.answers().empty() ? Answer::Failure("no answer") : log.answers()[0];
}

TEST(BodyCallTest, OnlyTheBridgesPostsOfContentsCommandsAreRead) {
  struct Case {
    const char* method;
    const char* path;
    std::optional<std::string_view> token;
    std::string error;  // empty: taken
  };
  const std::string_view other_token = "0123456789abcdef0123456789abcdee";
  // Methods and command names are matched exactly, with no case folding. An escaped "%5F" is not
  // decoded, and a trailing slash is not trimmed. A token one character off, or one character
  // short, counts as not the bridge's. Known commands that take no body are refused with a message
  // of their own.
  const Case cases[] = {
      {"POST", "/.bridge/save_state", kToken, ""},
      {"POST", "/.bridge/save_backup", kToken, ""},
      {"GET", "/.bridge/save_state", kToken, "the bridge takes a request body only by POST, not by GET"},
      {"PUT", "/.bridge/save_state", kToken, "the bridge takes a request body only by POST, not by PUT"},
      {"post", "/.bridge/save_state", kToken, "the bridge takes a request body only by POST, not by post"},
      {"", "/.bridge/save_state", kToken, "the bridge takes a request body only by POST, not by "},
      {"POST", "/.bridge/save_state", std::nullopt, "a request body is taken only from the bridge"},
      {"POST", "/.bridge/save_state", "", "a request body is taken only from the bridge"},
      {"POST", "/.bridge/save_state", other_token, "a request body is taken only from the bridge"},
      {"POST", "/.bridge/save_state", kToken.substr(1), "a request body is taken only from the bridge"},
      {"POST", "/.bridge/", kToken, "command  not found"},
      {"POST", "/.bridge/Save_state", kToken, "command Save_state not found"},
      {"POST", "/.bridge/save_state/", kToken, "command save_state/ not found"},
      {"POST", "/.bridge/save%5Fstate", kToken, "command save%5Fstate not found"},
      {"POST", "/.bridge/window.setFullscreen", kToken, "command window.setFullscreen not found"},
      {"POST", "/.bridge/load_state", kToken, "command load_state does not take its argument as a request body"},
      {"POST", "/.bridge/set_aside_state", kToken,
       "command set_aside_state does not take its argument as a request body"},
      {"POST", "/.bridge/export_class_file", kToken,
       "command export_class_file does not take its argument as a request body"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.path);
    TestApp t;
    // "old" is written first so the test can see that a refused call leaves the state file
    // untouched.
    WriteBytes(t.state_file(), "old");
    ScriptedBody body("{\"className\":\"yeni\"}");
    const Answer answer = Post(t, body, c.path, c.method, c.token);
    if (c.error.empty()) {
      EXPECT_EQ(answer.json(), "null");
      EXPECT_GT(body.reads, 0);
      continue;
    }
    EXPECT_TRUE(answer.is_error());
    EXPECT_EQ(answer.error_text(), c.error);
    EXPECT_EQ(body.reads, 0);  // a body that is not the bridge's is never touched
    EXPECT_EQ(ReadBytes(t.state_file()), "old");
    EXPECT_FALSE(std::filesystem::exists(t.backup_file()));
    // A refused call must also start no background task.
    EXPECT_EQ(t.tasks.runs(), 0);
  }
}

TEST(BodyCallTest, BodiesArriveWholeInAnyPiecesOrAreRefusedWithTheirFailure) {
  // The fixed seed makes every round the same from run to run.
  std::mt19937 random(20250307);
  const std::string samples[] = {"Ayşe", "ğüşıöçĞÜŞİÖÇ", "😀🎈", "{\"students\":[]}"};
  TestApp t;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A text of up to 300 KB: plain and multi-byte letters, sometimes an ill-formed byte among them.
    std::string text;
    // Rounds 0, 10, 20 and so on may reach 300000 bytes, large enough to need many reads; the
    // other rounds stay at 3000 or below.
    const std::size_t size = std::uniform_int_distribution<std::size_t>(0, round % 10 == 0 ? 300000 : 3000)(random);
    while (text.size() < size) {
      if (random() % 3 == 0) text += samples[random() % std::size(samples)];
      else text += static_cast<char>('a' + random() % 26);
    }
    const bool ill_formed = !text.empty() && random() % 5 == 0;
    // One byte from 0x80 to 0xBF is inserted. Such a byte can only continue a multi-byte letter,
    // so it leaves a continuation byte without a lead.
    if (ill_formed) text.insert(random() % text.size(), 1, static_cast<char>(0x80 | (random() % 0x40)));
    ScriptedBody body(text);
    const std::size_t largest_piece = std::uniform_int_distribution<std::size_t>(1, 70000)(random);
    body.piece = [&, largest_piece](std::size_t room) {
      // Each read gives between 1 byte and the smaller of the room and `largest_piece`, so the
      // pieces range from single bytes to full buffers.
      return std::uniform_int_distribution<std::size_t>(1, std::min(room, largest_piece))(random);
    };
    const bool fails = random() % 4 == 0;
    // An empty text fails on its first read. Otherwise the failure comes strictly before the last
    // byte, because the remainder is below the size, so the body never arrives whole.
    if (fails) body.fail_after = text.empty() ? 0 : random() % text.size();

    WriteBytes(t.state_file(), "old");
    // The backup is removed each round so its presence afterwards shows which command ran in this
    // round.
    std::filesystem::remove(t.backup_file());
    const Answer answer = Post(t, body, random() % 2 ? "/.bridge/save_state" : "/.bridge/save_backup");
    if (fails) {
      // A read failure is checked before the ill-formed case: the text never arrives whole, so the
      // read error is what comes back.
      EXPECT_EQ(answer.error_text(), "Error reading data from TLS socket");
    } else if (ill_formed) {
      EXPECT_EQ(answer.error_text(), "request body did not contain valid UTF-8");
    } else {
      ASSERT_FALSE(answer.is_error()) << answer.error_text();
      // save_backup writes only the backup and leaves the state file as "old"; save_state
      // overwrites the state file. The path was chosen at random, so the test infers which one ran
      // from whether the backup exists.
      const bool backup = std::filesystem::exists(t.backup_file());
      EXPECT_EQ(ReadBytes(backup ? t.backup_file() : t.state_file()), text);
      if (backup) {
        EXPECT_EQ(ReadBytes(t.state_file()), "old");
      }
      continue;
    }
    EXPECT_TRUE(answer.is_error());
    EXPECT_EQ(ReadBytes(t.state_file()), "old");
    EXPECT_FALSE(std::filesystem::exists(t.backup_file()));
    // A failed save leaves no temporary file behind.
    EXPECT_FALSE(std::filesystem::exists(t.temp_file()));
  }
}

TEST(BodyCallTest, EmptyAndOverlongBodies) {
  TestApp t;
  ScriptedBody empty("");
  // An empty body is still saved, as an empty state file, and answers null.
  EXPECT_EQ(Post(t, empty).json(), "null");
  EXPECT_EQ(ReadBytes(t.state_file()), "");

  WriteBytes(t.state_file(), "old");
  EndlessBody endless;
  const Answer answer = Post(t, endless);
  EXPECT_EQ(answer.error_text(), "the text is longer than 256 MiB");
  // Reading must stop within one buffer of the limit; 1 << 16 allows for the last buffer that took
  // the total past it.
  EXPECT_LE(endless.handed, kMaxBodyBytes + (1 << 16));  // reading stopped there
  EXPECT_EQ(ReadBytes(t.state_file()), "old");
}

TEST(BodyCallTest, ReaderThatClaimsMoreThanItsRoomIsRefused) {
  class Overflowing : public BodyReader {
   public:
    // It claims one byte more than the room it was given, which must be refused with a general
    // message. TestApp starts without a state file, so one existing afterwards would mean
    // something was saved.
    Result<std::size_t> Read(std::span<char> buffer) override { return buffer.size() + 1; }
  } body;
  TestApp t;
  EXPECT_EQ(Post(t, body).error_text(), "the request body could not be read");
  EXPECT_FALSE(std::filesystem::exists(t.state_file()));
}

TEST(BodyCallTest, BridgeTokensAreFreshHexadecimal) {
  const std::string a = NewBridgeToken();
  const std::string b = NewBridgeToken();
  EXPECT_EQ(a.size(), 32u);
  // The token is 32 lowercase hexadecimal characters, the same length as kToken.
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos) << a;
  EXPECT_NE(a, b);
}

TEST(BodyCallTest, OnlyTheBridgePrefixIsTheBodyTransport) {
  // Only paths beginning with "/.bridge/", slash included, carry a body call. The prefix inside
  // another folder, or without its leading or trailing slash, does not count.
  for (const char* path : {"/.bridge/save_state", "/.bridge/", "/.bridge/x/y"}) EXPECT_TRUE(IsBodyCallPath(path)) << path;
  for (const char* path : {"/index.html", "/.bridge", "/assets/.bridge/x", "", ".bridge/save_state"})
    EXPECT_FALSE(IsBodyCallPath(path)) << path;
}

TEST(AnswerEnvelopeTest, WrapsValuesAndErrorTexts) {
  EXPECT_EQ(AnswerEnvelope(Answer::Null()), R"({"ok":true,"value":null})");
  EXPECT_EQ(AnswerEnvelope(Answer::Text("/a/b.json")), R"({"ok":true,"value":"/a/b.json"})");
  // Errors go under "error" with "ok" false, and quotes in the error text are escaped as JSON.
  EXPECT_EQ(AnswerEnvelope(Answer::Failure("not a \"regular\" file")), R"({"ok":false,"error":"not a \"regular\" file"})");
}

}  // namespace
}  // namespace bulutkus
