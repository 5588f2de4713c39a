#include "core/disk.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/os_error.h"
#include "test_support.h"

namespace bulutkus {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(OsErrorTextTest, IsTheSystemMessageWithItsCode) {
  EXPECT_EQ(OsErrorText(ENOTDIR), "Not a directory (os error 20)");
  EXPECT_EQ(OsErrorText(ENOENT), "No such file or directory (os error 2)");
}

TEST(PosixDiskTest, MakeDirsCreatesParentsAndAcceptsExistingFolders) {
  TempFolder temp;
  PosixDisk disk;
  for (const std::string& path : {temp / "a/b/c", temp / "a/b/c", temp / "a//d/", temp / "a"}) {
    Status made = disk.MakeDirs(path);
    ASSERT_TRUE(made.ok()) << path << ": " << made.error();
    EXPECT_TRUE(fs::is_directory(path));
  }
}

TEST(PosixDiskTest, MakeDirsReportsTheFailingComponent) {
  TempFolder temp;
  PosixDisk disk;
  WriteBytes(temp / "file", "x");
  EXPECT_EQ(disk.MakeDirs(temp / "file").error(), "File exists (os error 17)");
  EXPECT_EQ(disk.MakeDirs(temp / "file/sub").error(), "Not a directory (os error 20)");
  EXPECT_EQ(disk.MakeDirs(temp / "file/sub/deeper").error(), "Not a directory (os error 20)");
}

TEST(PosixDiskTest, WriteFileCreatesOrTruncates) {
  TempFolder temp;
  PosixDisk disk;
  const std::string path = temp / "f";
  for (const std::string& contents : {std::string(70000, 'a'), std::string("b"), std::string()}) {
    for (Flush flush : {Flush::kNo, Flush::kYes}) {
      ASSERT_TRUE(disk.WriteFile(path, contents, flush).ok());
      EXPECT_EQ(ReadBytes(path), contents);
      auto read = disk.ReadFile(path);
      ASSERT_TRUE(read.ok());
      EXPECT_EQ(read.value(), contents);
    }
  }
}

TEST(PosixDiskTest, FailuresCarryTheSystemText) {
  TempFolder temp;
  PosixDisk disk;
  EXPECT_EQ(disk.ReadFile(temp / "missing").error(), "No such file or directory (os error 2)");
  EXPECT_EQ(disk.ReadFile(temp.path().string()).error(), "Is a directory (os error 21)");
  EXPECT_EQ(disk.WriteFile(temp / "missing/f", "x", Flush::kYes).error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(disk.Rename(temp / "missing", temp / "other").error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(disk.SyncFolder(temp / "missing").error(), "No such file or directory (os error 2)");
  EXPECT_FALSE(disk.Exists(temp / "missing"));
}

TEST(PosixDiskTest, RenameReplacesTheTarget) {
  TempFolder temp;
  PosixDisk disk;
  WriteBytes(temp / "new", "new");
  WriteBytes(temp / "old", "old, and longer");
  ASSERT_TRUE(disk.Rename(temp / "new", temp / "old").ok());
  EXPECT_EQ(ReadBytes(temp / "old"), "new");
  EXPECT_FALSE(disk.Exists(temp / "new"));
  EXPECT_TRUE(disk.SyncFolder(temp.path().string()).ok());
}

}  // namespace
}  // namespace bulutkus
