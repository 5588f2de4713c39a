/*
 * Tests Dispatch. It takes a Call made of a name, the parsed JSON arguments, the app and a
 * responder, and answers through that responder exactly once. Unknown names return false and
 * answer an error without touching state. Bad arguments return true and answer an error naming
 * both the key and the command before anything runs. Loading, saving, setting aside and backing up
 * answer on the calling thread; export_class_file runs on the task pool and answers from there.
 * AnswerLog records each answer with its thread, and WaitFor blocks until a count is reached.
 */
#include "core/commands.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "test_support.h"

namespace bulutkus {
namespace {

using testing::AnswerLog;
using testing::LoggingResponder;
using testing::ReadBytes;
using testing::TestApp;
using testing::WriteBytes;

// A parse failure is reported as a test failure and replaced by empty Arguments, so the calling
// test still runs to its own checks.
Arguments Parsed(std::string_view json) {
  auto parsed = ParseArguments(json);
  EXPECT_TRUE(parsed.ok()) << parsed.error();
  return parsed.ok() ? parsed.value() : Arguments{};
}

// Dispatches as the bridge does and returns whether the name was found.
bool Send(const TestApp& t, AnswerLog& log, std::string name, std::string_view json) {
  // The Call owns the responder. The log it writes to belongs to the test and outlives any answer
  // sent from a pool thread.
  return Dispatch(Call{std::move(name), Parsed(json), t.app(), std::make_unique<LoggingResponder>(log)});
}

TEST(AnswerTest, EncodesValuesAsJson) {
  EXPECT_EQ(Answer::Null().json(), "null");
  EXPECT_EQ(Answer::Bool(true).json(), "true");
  EXPECT_EQ(Answer::Bool(false).json(), "false");
  EXPECT_EQ(Answer::Text("a\"b\nç").json(), "\"a\\\"b\\nç\"");
  // An empty text is still a value, not an error.
  EXPECT_FALSE(Answer::Text("").is_error());
  // A failure encodes to the same JSON string shape as Text would. Only is_error tells them apart,
  // which is how the export case test decides its expectation.
  const Answer failure = Answer::Failure("Not a directory (os error 20)");
  EXPECT_TRUE(failure.is_error());
  EXPECT_EQ(failure.error_text(), "Not a directory (os error 20)");
  EXPECT_EQ(failure.json(), "\"Not a directory (os error 20)\"");
}

TEST(DispatchTest, UnknownNamesAreDeclinedAndRunNothing) {
  // Matching is exact, including case and trailing space. Operation names such as "dialog.notice"
  // and partial names such as "set_aside" are not commands here.
  for (const char* name :
       {"Load_state", "SAVE_STATE", "save_state ", "load", "", "dialog.notice", "set_aside", "Save_backup"}) {
    SCOPED_TRACE(name);
    TestApp t;
    AnswerLog log;
    // The arguments suit save_state and export, so only the name can cause the refusal. The single
    // answer is already there without waiting.
    EXPECT_FALSE(Send(t, log, name, R"({"contents":"x","suggestedName":"a.sinif"})"));
    ASSERT_EQ(log.answers().size(), 1u);
    EXPECT_TRUE(log.answers()[0].is_error());
    // The state folder is not even created, and no task reaches the pool.
    EXPECT_FALSE(std::filesystem::exists(t.state_folder()));
    EXPECT_EQ(t.tasks.runs(), 0);
  }
}

TEST(DispatchTest, BadArgumentsAreRejectedBeforeTheCommandRuns) {
  struct Case {
    const char* command;
    const char* arguments;
    const char* named_key;
  };
  // The contents must be a JSON string; numbers, null, objects, arrays and booleans are all
  // refused. Keys are case-sensitive, so "Contents" counts as missing.
  const Case cases[] = {
      {"save_state", "{}", "contents"},
      {"save_state", R"({"contents":42})", "contents"},
      {"save_state", R"({"contents":null})", "contents"},
      {"save_state", R"({"contents":{"a":"b"}})", "contents"},
      {"save_state", R"({"contents":["x"]})", "contents"},
      {"save_state", R"({"contents":true})", "contents"},
      {"save_state", R"({"Contents":"x"})", "contents"},
      {"save_backup", "{}", "contents"},
      {"save_backup", R"({"contents":7})", "contents"},
      {"export_class_file", "{}", "suggestedName"},
      {"export_class_file", R"({"contents":"x"})", "suggestedName"},
      {"export_class_file", R"({"suggestedName":"a.sinif"})", "contents"},
      {"export_class_file", R"({"suggestedName":1,"contents":"x"})", "suggestedName"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + c.arguments);
    TestApp t;
    // A state file written beforehand shows that a rejected save_state overwrote nothing.
    WriteBytes(t.state_file(), "old");
    AnswerLog log;
    EXPECT_TRUE(Send(t, log, c.command, c.arguments));
    ASSERT_TRUE(log.WaitFor(1));
    const Answer answer = log.answers()[0];
    EXPECT_TRUE(answer.is_error());
    EXPECT_NE(answer.error_text().find(c.named_key), std::string::npos) << answer.error_text();
    EXPECT_NE(answer.error_text().find(c.command), std::string::npos) << answer.error_text();
    EXPECT_EQ(ReadBytes(t.state_file()), "old");
    EXPECT_TRUE(t.disk.steps().empty());
    // The dialog's request list is shared with pool threads, so it is read under its mutex.
    std::lock_guard lock(t.dialog.mutex);
    EXPECT_TRUE(t.dialog.requests.empty());
  }
}

TEST(DispatchTest, LoadAndSaveAnswerInsideTheDispatch) {
  TestApp t;
  AnswerLog log;
  // With no state file, load_state answers null. Extra keys, even a wrongly typed "contents", are
  // ignored.
  EXPECT_TRUE(Send(t, log, "load_state", R"({"unused":1,"contents":5})"));  // extra keys ignored
  EXPECT_TRUE(Send(t, log, "save_state", R"({"contents":"{\"a\":1}","extra":null})"));
  // Empty argument text parses as no arguments, so load_state still runs.
  EXPECT_TRUE(Send(t, log, "load_state", ""));
  const std::vector<Answer> answers = log.answers();  // all there: nothing waited
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0].json(), "null");
  EXPECT_EQ(answers[1].json(), "null");
  EXPECT_EQ(answers[2].json(), R"("{\"a\":1}")");
  // Every answer came from the test's own thread, and none went through the task pool.
  for (const auto& thread : log.threads()) EXPECT_EQ(thread, std::this_thread::get_id());
  EXPECT_EQ(t.tasks.runs(), 0);
}

TEST(DispatchTest, SetAsideAndBackupAnswerInsideTheDispatch) {
  TestApp t;
  AnswerLog log;
  EXPECT_TRUE(Send(t, log, "save_state", R"({"contents":"{\"className\":\"1-H\"}"})"));
  EXPECT_TRUE(Send(t, log, "save_backup", R"({"contents":"yedek","extra":1})"));
  // set_aside_state ignores its arguments. It moves the state file to a new name in the state
  // folder and answers that path as a JSON string; the second call finds nothing to move.
  EXPECT_TRUE(Send(t, log, "set_aside_state", R"({"contents":"ignored"})"));
  EXPECT_TRUE(Send(t, log, "set_aside_state", "{}"));
  const std::vector<Answer> answers = log.answers();
  ASSERT_EQ(answers.size(), 4u);
  const std::string aside = t.state_folder() + "/sinif-durumu.okunamayan-20250307-090502.json";
  EXPECT_EQ(answers[0].json(), "null");
  EXPECT_EQ(answers[1].json(), "null");
  EXPECT_EQ(answers[2].json(), EncodeJsonString(aside));
  EXPECT_EQ(answers[3].json(), "null");  // nothing left to set aside
  EXPECT_EQ(ReadBytes(aside), "{\"className\":\"1-H\"}");
  EXPECT_EQ(ReadBytes(t.backup_file()), "yedek");
  // The state file is gone after being set aside, while its contents survive unchanged under the
  // new name.
  EXPECT_FALSE(std::filesystem::exists(t.state_file()));
  EXPECT_EQ(t.tasks.runs(), 0);
}

TEST(DispatchTest, CommandFailuresAnswerTheirText) {
  TestApp t;
  // A lone 0xFF byte is not valid UTF-8, so load_state fails with the reader's own text.
  WriteBytes(t.state_file(), "\xFF");
  AnswerLog log;
  Send(t, log, "load_state", "{}");
  ASSERT_EQ(log.answers().size(), 1u);
  EXPECT_TRUE(log.answers()[0].is_error());
  EXPECT_EQ(log.answers()[0].error_text(), "stream did not contain valid UTF-8");
}

// Two exports to the same target each open the dialog once, write, and answer "true" exactly once
// from a pool thread.
TEST(DispatchTest, ExportRunsOnTheTaskPoolAndAnswersOnceFromIt) {
  TestApp t;
  const std::string target = t.folder / "sinif.sinif";
  t.dialog.choice = SaveDialogChoice{SaveDialogChoice::Kind::kPath, target};
  AnswerLog log;
  EXPECT_TRUE(Send(t, log, "export_class_file", R"({"suggestedName":"3-A.sinif","contents":"{}\n"})"));
  EXPECT_TRUE(Send(t, log, "export_class_file", R"({"contents":"{}\n","suggestedName":"3-B.sinif"})"));
  ASSERT_TRUE(log.WaitFor(2));
  EXPECT_EQ(t.tasks.runs(), 2);
  for (const Answer& answer : log.answers()) EXPECT_EQ(answer.json(), "true");
  for (const auto& thread : log.threads()) EXPECT_NE(thread, std::this_thread::get_id());
  EXPECT_EQ(ReadBytes(target), "{}\n");
  {
    std::lock_guard lock(t.dialog.mutex);
    ASSERT_EQ(t.dialog.requests.size(), 2u);
  }
  // The pause gives a late duplicate answer time to show up before the count is checked again.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(log.answers().size(), 2u);  // never a second answer
}

TEST(DispatchTest, ExportAnswersCancelAndFailure) {
  struct Case {
    Result<SaveDialogChoice> choice;
    std::string json;
  };
  TestApp t;
  // Cancel answers false, not an error. An https URL and a missing folder answer their error text
  // as a JSON string, so is_error matches a leading quote.
  const Case cases[] = {
      {SaveDialogChoice{}, "false"},
      {SaveDialogChoice{SaveDialogChoice::Kind::kUrl, "https://example.org/a.sinif"},
       "\"URL is not a valid path\""},
      {SaveDialogChoice{SaveDialogChoice::Kind::kPath, t.folder / "missing/a.sinif"},
       "\"No such file or directory (os error 2)\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    t.dialog.choice = c.choice;
    AnswerLog log;
    Send(t, log, "export_class_file", R"({"suggestedName":"a.sinif","contents":"x"})");
    ASSERT_TRUE(log.WaitFor(1));
    EXPECT_EQ(log.answers()[0].json(), c.json);
    EXPECT_EQ(log.answers()[0].is_error(), c.json.front() == '"');
  }
}

}  // namespace
}  // namespace bulutkus
