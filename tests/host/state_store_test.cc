/*
 * Tests LoadState, SaveState, SaveBackup and StateFolder against a TestApp whose FaultyDisk logs
 * each write, flush, rename and folder sync and can fail one of them. A load must return the
 * file's bytes unchanged, nullopt when there is no state file, and an error for invalid UTF-8 or
 * for an entry that is not a regular file. A save must go through a .tmp file that is written,
 * flushed, renamed onto the target and followed by a folder sync, so that a failure at any step
 * leaves the old file whole. The state folder comes from XDG_DATA_HOME or HOME, and each error is
 * reported with the system's own text.
 */
#include "core/state_store.h"

#include <filesystem>
#include <functional>

#include "core/set_aside.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace bulutkus {
namespace {

namespace fs = std::filesystem;
using testing::FinishesWithin;
using testing::MakeFifo;
using testing::ReadBytes;
using testing::TestApp;
using testing::WriteBytes;
using namespace std::chrono_literals;

TEST(StateStoreTest, FirstLoadCreatesTheFolderAndFindsNoState) {
  TestApp t;
  auto loaded = LoadState(t.app());
  ASSERT_TRUE(loaded.ok()) << loaded.error();
  EXPECT_FALSE(loaded.value().has_value());
  EXPECT_TRUE(fs::is_directory(t.state_folder()));
  // A first load creates the state folder but writes nothing into it.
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
    // The bytes come back exactly as written, byte-order mark and CRLF included, with nothing
    // trimmed or converted.
    EXPECT_EQ(*loaded.value(), text);
  }
}

TEST(StateStoreTest, LoadRejectsInvalidUtf8) {
  TestApp t;
  WriteBytes(t.state_file(), "{\"className\":\"\xC3\x28\"}");
  auto loaded = LoadState(t.app());
  ASSERT_FALSE(loaded.ok());
  // The error text is compared verbatim.
  EXPECT_EQ(loaded.error(), "stream did not contain valid UTF-8");
}

TEST(StateStoreTest, UnreadableStateFileIsAnErrorNotAbsence) {
  TestApp t;
  // A directory at the state path must be reported as an error, not taken as an absent state.
  fs::create_directories(t.state_file());  // exists, but cannot be read as a file
  auto loaded = LoadState(t.app());
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.error(), "Is a directory (os error 21)");
}

// What the page meets at start for each kind of state file, and how nothing of it is lost: the
// load answers at once (text or error), a save never replaces what is not a regular file, and
// set-aside keeps the file, unopened, under a name of its own, after which saving works.
TEST(StateStoreTest, StateFilesThePageCannotAdoptAreAnsweredAtOnceAndKeptAside) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::optional<std::string> text;  // load_state's text, or
    std::string error;                // its error
    bool save_refused;                // save_state refuses before anything is set aside
  };
  // The text with a byte-order mark passes the UTF-8 check and is answered unchanged.
  const std::string bom = "\xEF\xBB\xBF{\"className\":\"3-A\",\"students\":[{\"name\":\"Ayşe\"}]}";
  // This text holds a byte that fails the UTF-8 check.
  const std::string invalid = "{\"className\":\"3-A\",\"students\":[{\"name\":\"Ay\xFE" "e\"}]}";
  // This text is valid UTF-8 but not valid JSON, and the load still answers it, so loading checks
  // only the encoding.
  const std::string not_a_class = "{\"className\":\"3-A\",\"students\":[{\"name\":\"Can\"},]";
  const Case cases[] = {
      {"byte-order mark", [&](const std::string& p) { WriteBytes(p, bom); }, bom, "", false},
      {"invalid byte", [&](const std::string& p) { WriteBytes(p, invalid); }, std::nullopt,
       "stream did not contain valid UTF-8", false},
      {"not a class", [&](const std::string& p) { WriteBytes(p, not_a_class); }, not_a_class, "", false},
      {"FIFO", [](const std::string& p) { MakeFifo(p); }, std::nullopt, "not a regular file", true},
      {"directory", [](const std::string& p) { fs::create_directories(p + "/inside"); }, std::nullopt,
       "Is a directory (os error 21)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    c.make(t.state_file());
    // fs::status records the entry's kind, so the test can check that the refused save and the
    // set-aside leave it unchanged.
    const fs::file_type kind = fs::status(t.state_file()).type();
    // Only a regular file is read, so bytes stays nullopt for the FIFO and directory cases.
    const std::optional<std::string> bytes = fs::is_regular_file(t.state_file()) ? ReadBytes(t.state_file()) : std::nullopt;

    // Starting values only; the lambda overwrites them on the worker thread.
    Result<std::optional<std::string>> loaded = std::optional<std::string>();
    Status saved = Success();
    // Runs the load, and the save where it must be refused, under a five-second limit; a call
    // blocked opening the FIFO is released and fails the test instead of hanging it.
    ASSERT_TRUE(FinishesWithin(5s, t.state_file(), [&] {
      loaded = LoadState(t.app());
      if (c.save_refused) saved = SaveState(t.app(), "{}");
    }));
    if (c.text) {
      ASSERT_TRUE(loaded.ok()) << loaded.error();
      EXPECT_EQ(loaded.value(), c.text);
    } else {
      ASSERT_FALSE(loaded.ok());
      EXPECT_EQ(loaded.error(), c.error);
    }
    if (c.save_refused) {
      ASSERT_FALSE(saved.ok());
      EXPECT_EQ(saved.error(), c.error);
      // The refused save leaves an entry of the same kind at the path, so nothing was swapped in.
      EXPECT_EQ(fs::status(t.state_file()).type(), kind);
    }

    auto aside = SetAsideState(t.app());
    ASSERT_TRUE(aside.ok()) << aside.error();
    ASSERT_TRUE(aside.value().has_value());
    // Each case has a fresh TestApp with the same clock, so the name always takes number 1.
    EXPECT_EQ(*aside.value(), t.state_folder() + "/sinif-durumu.okunamayan-20250307-090502.json");
    EXPECT_EQ(fs::status(*aside.value()).type(), kind);
    if (bytes) {
      EXPECT_EQ(ReadBytes(*aside.value()), bytes);
    }

    // After the set-aside the path is free: the load finds no state, and the save writes a new
    // regular file while the moved entry keeps its kind.
    auto after = LoadState(t.app());
    ASSERT_TRUE(after.ok()) << after.error();
    EXPECT_FALSE(after.value().has_value());
    ASSERT_TRUE(SaveState(t.app(), "{}").ok());
    EXPECT_EQ(ReadBytes(t.state_file()), "{}");
    EXPECT_EQ(fs::status(*aside.value()).type(), kind);
  }
}

TEST(StateStoreTest, SaveThenLoadGivesTheSameText) {
  // Covers empty text, text that is not JSON, and a 300000-byte text ending in non-ASCII letters;
  // all cases share one TestApp, so each save replaces the one before.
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
  // The text is flushed before the rename so the file that takes the state name is already whole,
  // and the folder sync after the rename puts the new name on the disk.
  const std::vector<std::string> expected = {
      "write sinif-durumu.json.tmp",
      "flush sinif-durumu.json.tmp",
      "rename sinif-durumu.json.tmp sinif-durumu.json",
      "sync com.bulutkus.app",
  };
  EXPECT_EQ(t.disk.steps(), expected);
}

TEST(StateStoreTest, FailedSaveLeavesTheOldStateWhole) {
  struct Case {
    const char* step;  // the step that fails
    const char* error;
    std::optional<std::string> temp_after;  // what the temporary file holds afterwards
  };
  const std::string old_text = "{\"className\":\"eski\"}";
  const std::string new_text = "{\"className\":\"yeni\",\"students\":[]}";
  const Case cases[] = {
      {"write sinif-durumu.json.tmp", "No space left on device (os error 28)", new_text.substr(0, new_text.size() / 2)},
      {"flush sinif-durumu.json.tmp", "Input/output error (os error 5)", new_text},
      {"rename sinif-durumu.json.tmp sinif-durumu.json", "Permission denied (os error 13)", new_text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    TestApp t;
    ASSERT_TRUE(SaveState(t.app(), old_text).ok());
    t.disk.FailStep(c.step);
    Status saved = SaveState(t.app(), new_text);
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), c.error);
    // Whichever step fails, the state file still holds the old text, because only the rename
    // replaces it.
    EXPECT_EQ(ReadBytes(t.state_file()), old_text);
    EXPECT_EQ(ReadBytes(t.temp_file()), c.temp_after);
    auto loaded = LoadState(t.app());
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value(), old_text);
    // The next save, on a healthy disk, overwrites what the failed one left behind.
    ASSERT_TRUE(SaveState(t.app(), new_text).ok());
    EXPECT_EQ(ReadBytes(t.state_file()), new_text);
    // The successful save renames the .tmp file away, so none remains.
    EXPECT_FALSE(fs::exists(t.temp_file()));
  }
}

TEST(StateStoreTest, FailedFolderFlushIsReportedAndLeavesAWholeFile) {
  TestApp t;
  ASSERT_TRUE(SaveState(t.app(), "old").ok());
  // Fails only the sync that follows the rename.
  t.disk.FailStep("sync com.bulutkus.app");
  Status saved = SaveState(t.app(), "new");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Input/output error (os error 5)");
  EXPECT_EQ(ReadBytes(t.state_file()), "new");  // renamed already; its data was flushed first
}

TEST(StateStoreTest, LeftoverTemporaryFileIsIgnoredAndOverwritten) {
  TestApp t;
  // The 1000-byte leftover is longer than the new text, so a save that did not truncate the .tmp
  // file would leave trailing bytes in the state file.
  WriteBytes(t.temp_file(), std::string(1000, 'z'));
  auto loaded = LoadState(t.app());
  ASSERT_TRUE(loaded.ok());
  // The .tmp file is not read as state.
  EXPECT_FALSE(loaded.value().has_value());
  ASSERT_TRUE(SaveState(t.app(), "short").ok());
  EXPECT_EQ(ReadBytes(t.state_file()), "short");
  EXPECT_FALSE(fs::exists(t.temp_file()));  // renamed onto the state file
}

TEST(StateStoreTest, BackupIsReplacedDurablyBesideTheStateFile) {
  TestApp t;
  ASSERT_TRUE(SaveState(t.app(), "state").ok());
  // Empty text is also a valid backup, and each save replaces the one before.
  for (const char* text : {"{\"className\":\"2-B\"}", "", "ikinci yedek"}) {
    ASSERT_TRUE(SaveBackup(t.app(), text).ok());
    EXPECT_EQ(ReadBytes(t.backup_file()), text);
  }
  // Saving backups never touches the state file.
  EXPECT_EQ(ReadBytes(t.state_file()), "state");
  EXPECT_FALSE(fs::exists(t.backup_file() + ".tmp"));
  const std::vector<std::string> steps = t.disk.steps();
  // The last four logged steps, which belong to the final successful SaveBackup.
  const std::vector<std::string> last_steps(steps.end() - 4, steps.end());
  const std::vector<std::string> expected = {
      "write sinif-durumu.yedek.json.tmp",
      "flush sinif-durumu.yedek.json.tmp",
      "rename sinif-durumu.yedek.json.tmp sinif-durumu.yedek.json",
      "sync com.bulutkus.app",
  };
  EXPECT_EQ(last_steps, expected);

  // A refused rename keeps the previous backup, and the new text is left in the backup's .tmp
  // file.
  t.disk.FailStep("rename sinif-durumu.yedek.json.tmp sinif-durumu.yedek.json");
  Status saved = SaveBackup(t.app(), "lost");
  ASSERT_FALSE(saved.ok());
  EXPECT_EQ(saved.error(), "Permission denied (os error 13)");
  EXPECT_EQ(ReadBytes(t.backup_file()), "ikinci yedek");
  EXPECT_EQ(ReadBytes(t.backup_file() + ".tmp"), "lost");
}

TEST(StateStoreTest, SavesNeverReplaceOrWriteIntoWhatIsNotARegularFile) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> make;
    std::string error;
  };
  const Case cases[] = {
      {"FIFO", [](const std::string& p) { MakeFifo(p); }, "not a regular file"},
      {"directory", [](const std::string& p) { fs::create_directories(p); }, "Is a directory (os error 21)"},
  };
  for (const Case& c : cases) {
    // Tries every combination: the obstacle at the target or at its .tmp file, for the state and
    // for the backup.
    for (const bool temporary : {false, true}) {
      for (const bool backup : {false, true}) {
        SCOPED_TRACE(std::string(c.what) + (temporary ? " as temporary file" : "") + (backup ? " of backup" : ""));
        TestApp t;
        const std::string target = backup ? t.backup_file() : t.state_file();
        const std::string path = temporary ? target + ".tmp" : target;
        c.make(path);
        Status saved = Success();
        // Writing would block on a FIFO opened for writing, so the five-second limit turns a hang
        // into a failure.
        ASSERT_TRUE(FinishesWithin(5s, path, [&] { saved = backup ? SaveBackup(t.app(), "x") : SaveState(t.app(), "x"); }));
        ASSERT_FALSE(saved.ok());
        EXPECT_EQ(saved.error(), c.error);
        // The obstacle is neither replaced nor turned into a regular file.
        EXPECT_FALSE(fs::is_regular_file(path));
        // When the obstacle is the .tmp file, the target was never created; otherwise the target
        // is the obstacle itself and still exists.
        EXPECT_EQ(fs::exists(target), !temporary);
        EXPECT_TRUE(t.disk.steps().size() <= 1u);  // at most the refused write of the temporary file
      }
    }
  }
}

TEST(StateStoreTest, DataFolderUnderARegularFileReportsTheSystemError) {
  TestApp t;
  // A regular file in place of the data home makes creating the state folder fail, for the load
  // and for the save alike.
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
  // XDG_DATA_HOME is used only when it is absolute and not empty; otherwise HOME with .local/share
  // is used, and a trailing slash on HOME adds no doubled separator. A relative XDG_DATA_HOME with
  // no HOME, an empty HOME, or no variables at all give an unknown folder.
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
      // StateFolder also creates the folder it returns.
      EXPECT_TRUE(fs::is_directory(folder.value()));
    } else {
      ASSERT_FALSE(folder.ok());
      EXPECT_EQ(folder.error(), "unknown path");
      // Save and load hand on the same "unknown path" error.
      EXPECT_EQ(SaveState(t.app(), "{}").error(), "unknown path");
      EXPECT_EQ(LoadState(t.app()).error(), "unknown path");
    }
  }
}

}  // namespace
}  // namespace bulutkus
