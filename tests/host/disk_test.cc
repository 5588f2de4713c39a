/*
 * Tests PosixDisk, the host's file layer, and OsErrorText, which formats an errno as the system
 * message followed by "(os error N)". Each method runs against a TempFolder, and every failure is
 * checked to carry that system text. Reads and writes refuse anything that is not a regular file
 * at once, which is checked under a time limit. RenameIfFree never replaces an existing name, even
 * a dangling link, while Rename replaces its target.
 */
#include "core/disk.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/os_error.h"
#include "test_support.h"

namespace bulutkus {
namespace {

namespace fs = std::filesystem;
using testing::FinishesWithin;
using testing::MakeFifo;
using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;
using namespace std::chrono_literals;

TEST(OsErrorTextTest, IsTheSystemMessageWithItsCode) {
  // The number is the errno value itself, so these expectations hold where ENOTDIR is 20 and
  // ENOENT is 2.
  EXPECT_EQ(OsErrorText(ENOTDIR), "Not a directory (os error 20)");
  EXPECT_EQ(OsErrorText(ENOENT), "No such file or directory (os error 2)");
}

TEST(PosixDiskTest, MakeDirsCreatesParentsAndAcceptsExistingFolders) {
  TempFolder temp;
  PosixDisk disk;
  // Creating a path twice, a path with a double or trailing slash, and an existing ancestor all
  // succeed.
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
  // A regular file at the target gives EEXIST. A file used as a middle component gives ENOTDIR,
  // however deep the rest goes.
  EXPECT_EQ(disk.MakeDirs(temp / "file").error(), "File exists (os error 17)");
  EXPECT_EQ(disk.MakeDirs(temp / "file/sub").error(), "Not a directory (os error 20)");
  EXPECT_EQ(disk.MakeDirs(temp / "file/sub/deeper").error(), "Not a directory (os error 20)");
}

TEST(PosixDiskTest, WriteFileCreatesOrTruncates) {
  TempFolder temp;
  PosixDisk disk;
  const std::string path = temp / "f";
  // The contents shrink from 70000 bytes to 1 to 0, so every write must truncate, in both flush
  // modes.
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
  // Reading a folder fails with EISDIR, not with an empty result.
  EXPECT_EQ(disk.ReadFile(temp.path().string()).error(), "Is a directory (os error 21)");
  EXPECT_EQ(disk.WriteFile(temp / "missing/f", "x", Flush::kYes).error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(disk.Rename(temp / "missing", temp / "other").error(),
            "No such file or directory (os error 2)");
  EXPECT_EQ(disk.SyncFolder(temp / "missing").error(), "No such file or directory (os error 2)");
  EXPECT_EQ(disk.RenameIfFree(temp / "missing", temp / "other").error(),
            "No such file or directory (os error 2)");
}

TEST(PosixDiskTest, KindOfReadsTheMetadataOnly) {
  TempFolder temp;
  PosixDisk disk;
  WriteBytes(temp / "file", "x");
  MakeFifo(temp / "fifo");
  fs::create_directory(temp / "folder");
  fs::create_symlink(temp / "file", temp / "link");
  fs::create_symlink(temp / "missing", temp / "dangling");
  // KindOf follows symlinks: a link to a file is regular and a dangling link is missing. A path
  // below a regular file is missing rather than an error, and devices and FIFOs are other.
  const std::pair<std::string, FileKind> cases[] = {
      {temp / "missing", FileKind::kMissing}, {temp / "file", FileKind::kRegular},
      {temp / "link", FileKind::kRegular},    {temp / "dangling", FileKind::kMissing},
      {temp / "folder", FileKind::kFolder},   {temp / "fifo", FileKind::kOther},
      {"/dev/null", FileKind::kOther},        {temp / "file/below", FileKind::kMissing},
  };
  for (const auto& [path, kind] : cases) EXPECT_EQ(disk.KindOf(path), kind) << path;
}

// A FIFO without a writer used to hold the open for ever; now every path that is not a regular
// file is refused at once, and nothing is written into it.
TEST(PosixDiskTest, ReadAndWriteRefuseWhatIsNotARegularFileAtOnce) {
  TempFolder temp;
  PosixDisk disk;
  MakeFifo(temp / "fifo");
  fs::create_directory(temp / "folder");
  const std::pair<std::string, std::string> cases[] = {
      {temp / "fifo", "not a regular file"},
      {"/dev/null", "not a regular file"},
      {temp / "folder", "Is a directory (os error 21)"},
  };
  for (const auto& [path, error] : cases) {
    SCOPED_TRACE(path);
    // Both results start as successes, so the assertions below can only pass if the calls really
    // returned errors.
    Result<std::string> read = std::string();
    Status written = Success();
    // The calls run under a 5-second limit, so a blocking open fails the test instead of hanging
    // it.
    ASSERT_TRUE(FinishesWithin(5s, temp / "fifo", [&] {
      read = disk.ReadFile(path);
      written = disk.WriteFile(path, "x", Flush::kYes);
    }));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error(), error);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), error);
  }
  // The FIFO is still a FIFO and the folder is still empty: the refused writes created and wrote
  // nothing.
  EXPECT_EQ(disk.KindOf(temp / "fifo"), FileKind::kOther);
  EXPECT_TRUE(fs::is_empty(temp / "folder"));
}

TEST(PosixDiskTest, RenameIfFreeNeverReplaces) {
  TempFolder temp;
  PosixDisk disk;
  WriteBytes(temp / "a", "a");
  WriteBytes(temp / "taken", "taken");
  MakeFifo(temp / "fifo");
  fs::create_directory(temp / "folder");
  fs::create_symlink(temp / "missing", temp / "dangling");

  // A taken name is ok(false), not an error, and both files keep their bytes.
  auto moved = disk.RenameIfFree(temp / "a", temp / "taken");
  ASSERT_TRUE(moved.ok()) << moved.error();
  EXPECT_FALSE(moved.value());
  moved = disk.RenameIfFree(temp / "a", temp / "dangling");  // a dangling link is a name taken too
  ASSERT_TRUE(moved.ok()) << moved.error();
  EXPECT_FALSE(moved.value());
  EXPECT_EQ(ReadBytes(temp / "a"), "a");
  EXPECT_EQ(ReadBytes(temp / "taken"), "taken");

  // Any kind of file moves, unopened.
  for (const char* name : {"a", "fifo", "folder"}) {
    moved = disk.RenameIfFree(temp / name, temp / (std::string(name) + ".moved"));
    ASSERT_TRUE(moved.ok()) << moved.error();
    EXPECT_TRUE(moved.value());
    // symlink_status counts a leftover link as existing, so this proves the name itself is gone.
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp / name)));
  }
  EXPECT_EQ(ReadBytes(temp / "a.moved"), "a");
  EXPECT_TRUE(fs::is_fifo(temp / "fifo.moved"));
  EXPECT_TRUE(fs::is_directory(temp / "folder.moved"));
}

TEST(PosixDiskTest, RenameReplacesTheTarget) {
  TempFolder temp;
  PosixDisk disk;
  WriteBytes(temp / "new", "new");
  WriteBytes(temp / "old", "old, and longer");
  // The longer old contents are replaced completely, and the source name no longer exists.
  ASSERT_TRUE(disk.Rename(temp / "new", temp / "old").ok());
  EXPECT_EQ(ReadBytes(temp / "old"), "new");
  EXPECT_EQ(disk.KindOf(temp / "new"), FileKind::kMissing);
  EXPECT_TRUE(disk.SyncFolder(temp.path().string()).ok());
}

}  // namespace
}  // namespace bulutkus
