/*
 * Tests PathFromFileUrl, which turns file URLs into local paths, and ExportClassFile, which asks a
 * TestApp's save dialog for a target and writes the class text there. The dialog can answer with a
 * plain path, a file URL, a cancel or an error. The result is ok(true) when the file was written
 * and ok(false) on cancel. Otherwise it is an error whose text is the system message, the URL
 * converter's message or the dialog's own text.
 */
#include "core/class_file.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "test_support.h"

namespace bulutkus {
namespace {

using testing::ReadBytes;
using testing::TestApp;
using testing::WriteBytes;

TEST(PathFromFileUrlTest, TurnsLocalFileUrlsIntoPaths) {
  // The scheme is matched without regard to case, and the host may be empty or "localhost".
  // Percent escapes decode as UTF-8 bytes, and %25 yields a literal percent sign.
  const std::pair<const char*, const char*> cases[] = {
      {"file:///home/öğretmen/3-A.sinif", "/home/öğretmen/3-A.sinif"},
      {"file:///home/a%20b/S%C4%B1n%C4%B1f.sinif", "/home/a b/Sınıf.sinif"},
      {"file://localhost/tmp/x.sinif", "/tmp/x.sinif"},
      {"FILE:///tmp/x.sinif", "/tmp/x.sinif"},
      {"file:///tmp/100%25.sinif", "/tmp/100%.sinif"},
  };
  for (const auto& [url, path] : cases) {
    auto converted = PathFromFileUrl(url);
    ASSERT_TRUE(converted.ok()) << url;
    EXPECT_EQ(converted.value(), path);
  }
}

TEST(PathFromFileUrlTest, RejectsWhatNamesNoLocalFile) {
  // Other schemes, remote hosts, bare paths, a scheme with no path, and an escape that decodes to
  // a NUL byte all give the same single error text.
  for (const char* url : {"https://example.org/a.sinif", "file://server/share/a.sinif", "file:",
                          "file://", "/tmp/a.sinif", "file:///tmp/a%00b.sinif", ""}) {
    auto converted = PathFromFileUrl(url);
    ASSERT_FALSE(converted.ok()) << url;
    EXPECT_EQ(converted.error(), "URL is not a valid path");
  }
}

TEST(ExportClassFileTest, AsksTheDialogWithTheSuggestedNameAndOneFilter) {
  TestApp t;
  // The suggested name reaches the dialog unchanged, with one filter whose extension is given
  // without a dot.
  ASSERT_TRUE(ExportClassFile(t.app(), "3-A Sınıfı.sinif", "{}").ok());
  ASSERT_EQ(t.dialog.requests.size(), 1u);
  EXPECT_EQ(t.dialog.requests[0].suggested_name, "3-A Sınıfı.sinif");
  EXPECT_EQ(t.dialog.requests[0].filter_label, "Bulutkuş sınıf dosyası");
  EXPECT_EQ(t.dialog.requests[0].extension, "sinif");
}

TEST(ExportClassFileTest, CancelWritesNothing) {
  TestApp t;
  // With no choice set, the dialog cancels. Cancel is ok(false), not an error, and the disk
  // records no steps at all.
  auto written = ExportClassFile(t.app(), "a.sinif", "{}");
  ASSERT_TRUE(written.ok());
  EXPECT_FALSE(written.value());
  EXPECT_TRUE(t.disk.steps().empty());
}

TEST(ExportClassFileTest, WritesExactlyTheBytesAndReplacesAnExistingFile) {
  TestApp t;
  const std::string path = t.folder / "Sınıf 3-A.sinif";
  // 5000 bytes is longer than the new contents, so a write that did not truncate would leave '#'
  // bytes behind.
  WriteBytes(path, std::string(5000, '#'));  // longer than the new text: nothing may remain
  // CRLF, a lone LF, non-ASCII letters and trailing BOM bytes must all be written exactly as
  // given.
  const std::string contents = "{\r\n  \"app\": \"Bulutkuş\"\n}\xEF\xBB\xBF";
  // Both answers name the same file: the URL spells "Sınıf 3-A.sinif" with percent escapes, so the
  // second pass overwrites the first with identical contents.
  for (const auto& choice : {SaveDialogChoice{SaveDialogChoice::Kind::kPath, path},
                             SaveDialogChoice{SaveDialogChoice::Kind::kUrl,
                                              "file://" + (t.folder / "S%C4%B1n%C4%B1f%203-A.sinif")}}) {
    t.dialog.choice = choice;
    // The dialog's choice decides the target; the suggested name only seeds the dialog.
    auto written = ExportClassFile(t.app(), "ignored.sinif", contents);
    ASSERT_TRUE(written.ok()) << written.error();
    EXPECT_TRUE(written.value());
    EXPECT_EQ(ReadBytes(path), contents);
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".sinif"));  // no extension added
}

TEST(ExportClassFileTest, ReportsFailuresAsTheirText) {
  TestApp t;
  const std::string folder = t.folder / "a-folder";
  std::filesystem::create_directory(folder);
  struct Case {
    Result<SaveDialogChoice> choice;
    std::string error;
  };
  // A folder as target gives EISDIR text and a missing parent gives ENOENT text. A non-file URL
  // gives the converter's text, and a dialog error is passed through as it is.
  const Case cases[] = {
      {SaveDialogChoice{SaveDialogChoice::Kind::kPath, folder}, "Is a directory (os error 21)"},
      {SaveDialogChoice{SaveDialogChoice::Kind::kPath, folder + "/none/a.sinif"},
       "No such file or directory (os error 2)"},
      {SaveDialogChoice{SaveDialogChoice::Kind::kUrl, "smb://server/a.sinif"}, "URL is not a valid path"},
      {Error{"the dialog could not be shown"}, "the dialog could not be shown"},
  };
  for (const Case& c : cases) {
    t.dialog.choice = c.choice;
    auto written = ExportClassFile(t.app(), "a.sinif", "{}");
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), c.error);
  }
}

}  // namespace
}  // namespace bulutkus
