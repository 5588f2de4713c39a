#include "core/state_store.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "test_support.h"

namespace bulutkus {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TestApp;
using testing::WriteBytes;
using Fault = testing::FaultyDisk::Fault;

TEST(StateStoreTest, FirstLoadCreatesTheFolderAndFindsNoState) {
  TestApp t;
  auto loaded = LoadState(t.app());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_FALSE(loaded.value().has_value());
  EXPECT_TRUE(fs::is_directory(t.state_folder()));
  EXPECT_TRUE(fs::is_empty(t.state_folder()));
}

TEST(StateStoreTest, LoadAnswersTheFileExactly) {
  const std::string cases[] = {
      "",                                   // empty text, not "nothing"
      "\xEF\xBB\xBF{\"className\":\"3-A\"}",  // a byte-order mark stays
      "{\"className\":\"Şule'nin sınıfı\"}\r\n",
  };
  for (const std::string& text : cases) {
    TestApp t;
    WriteBytes(t.state_file(), text);
    auto loaded = LoadState(t.app());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    ASSERT_TRUE(loaded.value().has_value());
    EXPECT_EQ(*loaded.value(), text);
  }
}

TEST(StateStoreTest, LoadRejectsInvalidUtf8) {
  TestApp t;
  WriteBytes(t.state_file(), "{\"className\":\"\xC3\x28\"}");
  auto loaded = LoadState(t.app());
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(), "stream did not contain valid UTF-8");
}

TEST(StateStoreTest, UnreadableStateFileIsAnErrorNotAbsence) {
  TestApp t;
  fs::create_directories(t.state_file());  // exists, but cannot be read as a file
  auto loaded = LoadState(t.app());
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(), "Is a directory (os error 21)");
}

TEST(StateStoreTest, SaveThenLoadGivesTheSameText) {
  const std::string cases[] = {"", "not JSON at all {", std::string(300000, 'x') + "ğüşiöç"};
  TestApp t;
  for (const std::string& text : cases) {
    ASSERT_TRUE(SaveState(t.app(), text).ok());
    EXPECT_EQ(ReadBytes(t.state_file()), text);
    auto loaded = LoadState(t.app());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), text);
  }
}

TEST(StateStoreTest, SaveFlushesTheTextBeforeTheRenameAndTheFolderAfterIt) {
  TestApp t;
  ASSERT_TRUE(SaveState(t.app(), "{}").ok());
  const std::vector<std::string> expected = {
      "write sinif-durumu.json.tmp flush",
      "rename sinif-durumu.json.tmp sinif-durumu.json",
      "sync com.bulutkus.app",
  };
  EXPECT_EQ(t.disk.steps(), expected);
}

TEST(StateStoreTest, FailedSaveLeavesTheOldStateWhole) {
  struct Case {
    Fault fault;
    const char* error;
    std::optional<std::string> temp_after;  // what the temporary file holds afterwards
  };
  const std::string old_text = "{\"className\":\"eski\"}";
  const std::string new_text = "{\"className\":\"yeni\",\"students\":[]}";
  const Case cases[] = {
      {Fault::kWrite, "No space left on device (os error 28)", new_text.substr(0, new_text.size() / 2)},
      {Fault::kFlush, "Input/output error (os error 5)", new_text},
      {Fault::kRename, "Permission denied (os error 13)", new_text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    TestApp t;
    ASSERT_TRUE(SaveState(t.app(), old_text).ok());
    t.disk.fault = c.fault;
    Status saved = SaveState(t.app(), new_text);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.error);
    EXPECT_EQ(ReadBytes(t.state_file()), old_text);
    EXPECT_EQ(ReadBytes(t.temp_file()), c.temp_after);
    t.disk.fault = Fault::kNone;
    auto loaded = LoadState(t.app());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), old_text);
  }
}

TEST(StateStoreTest, FailedFolderFlushIsReportedAndLeavesAWholeFile) {
  TestApp t;
  ASSERT_TRUE(SaveState(t.app(), "old").ok());
  t.disk.fault = Fault::kSyncFolder;
  Status saved = SaveState(t.app(), "new");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Input/output error (os error 5)");
  EXPECT_EQ(ReadBytes(t.state_file()), "new");  // renamed already; its data was flushed first
}

TEST(StateStoreTest, LeftoverTemporaryFileIsIgnoredAndOverwritten) {
  TestApp t;
  WriteBytes(t.temp_file(), std::string(1000, 'z'));
  auto loaded = LoadState(t.app());
  ASSERT_TRUE(loaded.ok());
  EXPECT_FALSE(loaded.value().has_value());
  ASSERT_TRUE(SaveState(t.app(), "short").ok());
  EXPECT_EQ(ReadBytes(t.state_file()), "short");
  EXPECT_FALSE(fs::exists(t.temp_file()));  // renamed onto the state file
}

TEST(StateStoreTest, DataFolderUnderARegularFileReportsTheSystemError) {
  TestApp t;
  WriteBytes(t.data_home(), "a file where the data home should be");
  auto loaded = LoadState(t.app());
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(), "Not a directory (os error 20)");
  Status saved = SaveState(t.app(), "{}");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Not a directory (os error 20)");
}

TEST(StateStoreTest, DataHomeFollowsTheEnvironment) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> variables;
    std::optional<std::string> folder_below_temp;  // nullopt: "unknown path"
  };
  TestApp t;
  const std::string temp = t.folder.path().string();
  const Case cases[] = {
      {{{"XDG_DATA_HOME", temp + "/xdg"}, {"HOME", temp + "/home"}}, "/xdg/com.bulutkus.app"},
      {{{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", temp + "/home"}},
       "/home/.local/share/com.bulutkus.app"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", temp + "/home/"}}, "/home/.local/share/com.bulutkus.app"},
      {{{"HOME", temp + "/home"}}, "/home/.local/share/com.bulutkus.app"},
      {{{"XDG_DATA_HOME", "xdg"}}, std::nullopt},
      {{{"HOME", ""}}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const Case& c : cases) {
    t.SetEnvironment(c.variables);
    auto folder = StateFolder(t.app());
    if (c.folder_below_temp) {
      ASSERT_TRUE(folder.ok()) << folder.error();
      EXPECT_EQ(folder.value(), temp + *c.folder_below_temp);
      EXPECT_TRUE(fs::is_directory(folder.value()));
    } else {
      ASSERT_FALSE(folder.ok());
      EXPECT_EQ(folder.error(), "unknown path");
      EXPECT_EQ(SaveState(t.app(), "{}").error(), "unknown path");
      EXPECT_EQ(LoadState(t.app()).error(), "unknown path");
    }
  }
}

}  // namespace
}  // namespace bulutkus
