/*
 * Tests SetAsideName, which builds a set-aside file name from a local time and a number, and
 * SetAsideState, which renames whatever sits at the state file's path to such a name in the state
 * folder. The table-driven test sets up each kind of entry and runs the rename through TestApp's
 * FaultyDisk. It then checks the answer, the kind and bytes of the moved entry, the untouched
 * neighbours, and that a folder sync is the last step. A final test covers an unusable data home
 * and an empty environment.
 */
#include "core/set_aside.h"

#include <filesystem>
#include <functional>
#include <map>

#include <gtest/gtest.h>

#include "test_support.h"

namespace bulutkus {
namespace {

namespace fs = std::filesystem;
using testing::MakeFifo;
using testing::ReadBytes;
using testing::TestApp;
using testing::WriteBytes;

TEST(SetAsideNameTest, CarriesTheLocalDateAndTimeAndThenANumber) {
  const LocalTime time{2025, 1, 9, 7, 3, 0};
  // Date and time fields are zero-padded to two digits (month 1 gives 01, minute 3 gives 03).
  // Number 1 adds no suffix, and from 2 on the number follows a dash unpadded, so 12 gives -12.
  EXPECT_EQ(SetAsideName(time, 1), "sinif-durumu.okunamayan-20250109-070300.json");
  EXPECT_EQ(SetAsideName(time, 2), "sinif-durumu.okunamayan-20250109-070300-2.json");
  EXPECT_EQ(SetAsideName(time, 12), "sinif-durumu.okunamayan-20250109-070300-12.json");
}

TEST(SetAsideStateTest, RenamesWhateverTheStateFileIsWithoutOpeningIt) {
  struct Case {
    const char* what;
    std::function<void(TestApp& t)> make;
    std::optional<std::string> aside_name;  // nullopt: no state file, the answer is null
    std::string error;                      // when the answer is an error instead
  };
  // The name that TestApp's fixed clock gives with number 1.
  const std::string first = "sinif-durumu.okunamayan-20250307-090502.json";
  const Case cases[] = {
      {"regular file", [](TestApp& t) { WriteBytes(t.state_file(), "{\"students\":[]}"); }, first, ""},
      {"FIFO", [](TestApp& t) { MakeFifo(t.state_file()); }, first, ""},
      {"directory", [](TestApp& t) { fs::create_directories(t.state_file() + "/x"); }, first, ""},
      {"unreadable file",
       [](TestApp& t) {
         WriteBytes(t.state_file(), "gizli");
         // With every permission bit removed the file cannot be read, so a success here shows the
         // entry is moved by renaming alone.
         fs::permissions(t.state_file(), fs::perms::none);
       },
       first, ""},
      {"no state file", [](TestApp&) {}, std::nullopt, ""},
      {"leftover temporary file only", [](TestApp& t) { WriteBytes(t.temp_file(), "{}"); }, std::nullopt, ""},
      {"name already taken",
       [&](TestApp& t) {
         WriteBytes(t.state_file(), "yeni");
         WriteBytes(t.state_folder() + "/" + first, "eski");
         // With the first name and its -2 variant taken, the rename goes on to -3, and the taken
         // files must keep their bytes.
         WriteBytes(t.state_folder() + "/sinif-durumu.okunamayan-20250307-090502-2.json", "daha eski");
       },
       "sinif-durumu.okunamayan-20250307-090502-3.json", ""},
      {"rename failing",
       [](TestApp& t) {
         WriteBytes(t.state_file(), "kalır");
         // Fails the rename-if-free onto the first free name, so the error surfaces and the file
         // must still be at the state path.
         t.disk.FailStep("rename-if-free sinif-durumu.json sinif-durumu.okunamayan-20250307-090502.json");
       },
       std::nullopt, "Permission denied (os error 13)"},
      {"folder flush failing",
       [](TestApp& t) {
         WriteBytes(t.state_file(), "{}");
         // Fails the folder sync after a successful rename; the entry is then under its new name,
         // which is why the error check below accepts either place.
         t.disk.FailStep("sync com.bulutkus.app");
       },
       std::nullopt, "Input/output error (os error 5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp t;
    fs::create_directories(t.state_folder());
    c.make(t);
    // symlink_status records the entry's own kind without following links, so the moved entry can
    // be compared with it.
    const fs::file_type kind = fs::symlink_status(t.state_file()).type();
    // ReadBytes gives nullopt for the FIFO, the directory and the unreadable file, so for those
    // only the kind is compared.
    const std::optional<std::string> bytes = ReadBytes(t.state_file());
    // Snapshots every other entry in the folder before the call, so that afterwards none can be
    // found overwritten or changed.
    const auto others_before = [&] {
      std::map<std::string, std::optional<std::string>> files;
      for (const auto& entry : fs::directory_iterator(t.state_folder()))
        if (entry.path() != t.state_file()) files[entry.path().filename()] = ReadBytes(entry.path());
      return files;
    }();

    auto aside = SetAsideState(t.app());
    if (!c.error.empty()) {
      ASSERT_FALSE(aside.ok());
      EXPECT_EQ(aside.error(), c.error);
      // Nothing is lost: the file is still the state file, or already under its new name.
      EXPECT_TRUE(ReadBytes(t.state_file()) == bytes || ReadBytes(t.state_folder() + "/" + first) == bytes);
      continue;
    }
    ASSERT_TRUE(aside.ok()) << aside.error();
    if (!c.aside_name) {
      EXPECT_FALSE(aside.value().has_value());
      // With no state file to begin with, nothing must appear at the path afterwards either.
      EXPECT_FALSE(fs::exists(fs::symlink_status(t.state_file())));
      continue;
    }
    ASSERT_TRUE(aside.value().has_value());
    EXPECT_EQ(*aside.value(), t.state_folder() + "/" + *c.aside_name);
    EXPECT_FALSE(fs::exists(fs::symlink_status(t.state_file())));
    // The moved entry keeps its kind: a FIFO stays a FIFO and a directory stays a directory.
    EXPECT_EQ(fs::symlink_status(*aside.value()).type(), kind);
    EXPECT_EQ(ReadBytes(*aside.value()), bytes);
    for (const auto& [name, content] : others_before) EXPECT_EQ(ReadBytes(t.state_folder() + "/" + name), content) << name;
    const std::vector<std::string> steps = t.disk.steps();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.back(), "sync com.bulutkus.app");  // the new name is on the disk before the answer
  }
}

TEST(SetAsideStateTest, FailsWithTheFolderError) {
  TestApp t;
  // A regular file where the data home should be makes the folder step fail with the system's "Not
  // a directory" text.
  WriteBytes(t.data_home(), "a file where the data home should be");
  EXPECT_EQ(SetAsideState(t.app()).error(), "Not a directory (os error 20)");
  // An empty environment leaves no data home to find, which gives "unknown path".
  t.SetEnvironment({});
  EXPECT_EQ(SetAsideState(t.app()).error(), "unknown path");
}

}  // namespace
}  // namespace bulutkus
