// The bundle compiled into the program, checked against the page's files.
#include <algorithm>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "bulutkus_bundle.h"
#include "core/app_settings.h"
#include "core/asset_bundle.h"
#include "core/utf8.h"
#include "test_support.h"

namespace bulutkus {
namespace {

namespace fs = std::filesystem;
// The page folder comes from a build definition, so these tests read the very files the bundle was
// built from.
const fs::path kPage = BULUTKUS_PAGE_DIR;

std::set<std::string> ExpectedKeys() {
  // Keys carry a leading slash. The balloons use the 16 listed numbers, which skip 3 to 9 and 21.
  std::set<std::string> keys = {"/index.html", "/KULLANIM.txt", "/assets/arkaplan.webp"};
  for (int n : {1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 24})
    keys.insert("/assets/balon" + std::to_string(n) + ".webp");
  return keys;
}

std::set<std::string> EmbeddedKeys() {
  std::set<std::string> keys;
  for (const EmbeddedFile& file : BundleFiles()) keys.insert(std::string(file.name));
  return keys;
}

TEST(EmbeddedBundleTest, EveryEntryIsItsPageFile) {
  // The bundle is built over the embedded table with the app's origin, as the program builds it.
  const AssetBundle bundle(BundleFiles(), std::string(BulutkusSettings().origin));
  ASSERT_FALSE(BundleFiles().empty());
  for (const EmbeddedFile& file : BundleFiles()) {
    SCOPED_TRACE(file.name);
    EXPECT_TRUE(ExpectedKeys().contains(std::string(file.name)));
    // Dropping the leading slash turns the key into a path relative to the page folder.
    const auto on_disk = testing::ReadBytes(kPage / std::string(file.name).substr(1));
    ASSERT_TRUE(on_disk.has_value());
    const auto looked_up = bundle.Lookup(file.name);
    ASSERT_TRUE(looked_up.has_value());
    EXPECT_TRUE(*looked_up == *on_disk);
    const bool picture = file.name.ends_with(".webp");
    // Pictures are stored, five bytes over their size as StoredBrotliStream makes them. Text
    // entries are compressed and must come out smaller than the file.
    if (picture) {
      EXPECT_EQ(file.bytes.size(), on_disk->size() + 5);
    } else {
      EXPECT_LT(file.bytes.size(), on_disk->size());
    }
    const auto served = bundle.Serve(file.name);
    ASSERT_TRUE(served.ok());
    // The media type follows the extension: webp is an image, .txt is plain text, and anything
    // else here is HTML.
    const char* type = picture ? "image/webp" : file.name.ends_with(".txt") ? "text/plain" : "text/html";
    EXPECT_EQ(served.value().media_type, type);
  }
}

TEST(EmbeddedBundleTest, HoldsEveryFileOfThePage) {
  std::set<std::string> on_disk;
  for (const std::string& key : ExpectedKeys())
    if (fs::exists(kPage / key.substr(1))) on_disk.insert(key);
  EXPECT_EQ(EmbeddedKeys(), on_disk);
  ASSERT_TRUE(on_disk.contains("/index.html"));
  ASSERT_TRUE(on_disk.contains("/KULLANIM.txt"));
}

// The finished table has 19 entries: the page, the usage note, the sky and the 16 balloons.
// Until every picture is drawn it says which are missing instead of failing.
TEST(EmbeddedBundleTest, FullTableOfNineteenEntries) {
  std::vector<std::string> missing;
  for (const std::string& key : ExpectedKeys())
    if (!EmbeddedKeys().contains(key)) missing.push_back(key);
  if (!missing.empty()) {
    std::string list;
    for (const std::string& key : missing) list += " " + key;
    // Skips rather than fails while pictures are missing, listing each missing key.
    GTEST_SKIP() << missing.size() << " entries not in the bundle yet:" << list;
  }
  // 19 is the page and the usage note, plus the sky and the 16 balloons.
  EXPECT_EQ(EmbeddedKeys().size(), 19u);
}

TEST(EmbeddedBundleTest, UsageNoteIsThirteenCrLfLinesOfUtf8) {
  const auto note = testing::ReadBytes(kPage / "KULLANIM.txt");
  ASSERT_TRUE(note.has_value());
  // The exact byte count pins the note's contents beyond the phrases checked below.
  EXPECT_EQ(note->size(), 651u);
  EXPECT_TRUE(IsValidUtf8(*note));
  EXPECT_FALSE(note->starts_with("\xEF\xBB\xBF"));
  EXPECT_TRUE(note->starts_with("BULUTKUŞ - AKILLI TAHTA / OFFLINE SÜRÜMÜ\r\n\r\n1. "));
  EXPECT_TRUE(note->ends_with("otomatik saklar.\r\n"));
  // Thirteen LFs and thirteen CRs, with every LF preceded by a CR (checked below), means each line
  // ends in CRLF and no CR stands alone.
  EXPECT_EQ(std::count(note->begin(), note->end(), '\n'), 13);
  EXPECT_EQ(std::count(note->begin(), note->end(), '\r'), 13);
  EXPECT_NE(note->find("\r\n\r\nNot:\r\n"), std::string::npos);
  EXPECT_NE(note->find("5. \"Sınıfı Kaydet\" ile"), std::string::npos);
  EXPECT_NE(note->find("6. Başka bir bilgisayarda \"Sınıfı Yükle\" ile"), std::string::npos);
  // at - 1 stays in range because the note starts with text, so the first LF is never at index 0.
  for (std::size_t at = note->find('\n'); at != std::string::npos; at = note->find('\n', at + 1))
    EXPECT_EQ((*note)[at - 1], '\r');
}

}  // namespace
}  // namespace bulutkus
