/*
 * Tests how AssetBundle maps request URLs to bundled entries and media types, and checks the
 * helpers it relies on: RequestPath, BundleKey and MediaTypeOf. FixtureBundle encodes a few
 * entries as Brotli streams, builds EmbeddedFile views over those strings and constructs the
 * bundle over the views. Each test then serves or looks up requests against that one bundle.
 */
#include "core/asset_bundle.h"

#include <map>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "brotli_streams.h"
#include "core/media_type.h"
#include "core/url.h"
#include "core/utf8.h"

namespace bulutkus {
namespace {

using namespace std::string_literals;

// A small bundle with the shapes of the real one, plus entries for the fallbacks it never uses.
class FixtureBundle {
 public:
  // `files_` holds views into the strings of `streams_`, so every Add must finish before the views
  // are taken, and `bundle_` is made last. Members are destroyed in reverse order, so the bundle
  // goes before the views and the views before the bytes.
  FixtureBundle() {
    // The stray 0xFF byte is not valid UTF-8; it is there so the repair of served HTML can be
    // checked.
    Add("/index.html", "<!DOCTYPE html>\r\n<html lang=\"tr\"><title>Bulutkuş</title>\xFF</html>\r\n");
    Add("/KULLANIM.txt", "BULUTKUŞ - AKILLI TAHTA\r\n");
    Add("/assets/balon1.webp", Webp("balon1"));
    Add("/assets/arkaplan.webp", Webp("arkaplan"));
    Add("/sinif/index.html", "<!doctype html><p>sınıf</p>");
    Add("/style.css", "body{}");
    Add("/data.bin", "\x01\x02\x03");
    for (const auto& [key, stream] : streams_) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(stream.data());
      files_.push_back({key, {bytes, stream.size()}});
    }
    bundle_.emplace(files_, "bulutkus://app");
  }
  const AssetBundle& bundle() const { return *bundle_; }
  // Gives picture bytes a fixed leading signature followed by `name`, so each picture's body
  // differs and its type must come from its leading bytes.
  static std::string Webp(const std::string& name) { return "RIFF\x10\0\0\0WEBPVP8 "s + name; }

 private:
  void Add(const std::string& key, const std::string& bytes) {
    // Entries ending in .html or .txt go through the compressing stream, and the rest are stored,
    // so the bundle has to read both stream forms.
    const bool text = key.ends_with(".html") || key.ends_with(".txt");
    streams_[key] = *(text ? bundle::CompressedBrotliStream(bytes) : bundle::StoredBrotliStream(bytes));
  }
  std::map<std::string, std::string> streams_;
  std::vector<EmbeddedFile> files_;
  std::optional<AssetBundle> bundle_;
};

TEST(AssetBundleTest, ServesEachRequestFromTheRightEntry) {
  struct Case {
    const char* request;
    const char* entry;
    const char* media_type;
  };
  // The cases imply this order of lookup: the exact key, then the key plus ".html", then the key
  // plus "/index.html", then "/index.html" itself. For example, "/index" misses, then
  // "/index.html" hits. "/sinif" misses both as given and with ".html", then "/sinif/index.html"
  // hits. "/kullanim.txt" and "/nothing.css" reach the last step. "/data.bin" is found, but its
  // bytes and extension are both unknown, so it gets text/html.
  const Case cases[] = {
      {"bulutkus://app/", "/index.html", "text/html"},
      {"bulutkus://app", "/index.html", "text/html"},
      {"/", "/index.html", "text/html"},
      {"", "/index.html", "text/html"},
      {"bulutkus://app/index.html", "/index.html", "text/html"},
      {"bulutkus://app/?x=1", "/index.html", "text/html"},
      {"bulutkus://app/#top", "/index.html", "text/html"},
      {"bulutkus://app/index", "/index.html", "text/html"},  // the ".html" fallback
      {"bulutkus://app/assets/balon1.webp", "/assets/balon1.webp", "image/webp"},
      {"bulutkus://app/assets/balon1.webp/", "/assets/balon1.webp", "image/webp"},
      {"bulutkus://app/assets/balon1.webp?v=2#x", "/assets/balon1.webp", "image/webp"},
      {"bulutkus://app/assets/balon%31.webp", "/assets/balon1.webp", "image/webp"},
      {"bulutkus://app/assets%2Fbalon1.webp", "/assets/balon1.webp", "image/webp"},
      {"bulutkus://app/assets\\balon1.webp", "/assets/balon1.webp", "image/webp"},
      {"bulutkus://app//assets///balon1.webp", "/assets/balon1.webp", "image/webp"},
      {"/assets/arkaplan.webp", "/assets/arkaplan.webp", "image/webp"},
      {"bulutkus://app/KULLANIM.txt", "/KULLANIM.txt", "text/plain"},
      {"bulutkus://app/kullanim.txt", "/index.html", "text/html"},  // keys keep their case
      {"bulutkus://app/Index.html", "/index.html", "text/html"},    // only by the last fallback
      {"bulutkus://app/sinif", "/sinif/index.html", "text/html"},   // the "/index.html" fallback
      {"bulutkus://app/sinif/", "/sinif/index.html", "text/html"},
      {"bulutkus://app/assets/balon3.webp", "/index.html", "text/html"},
      {"bulutkus://app/nothing.css", "/index.html", "text/html"},
      {"bulutkus://app/assets", "/index.html", "text/html"},  // no directories
      {"bulutkus://app/%FF%FE", "/index.html", "text/html"},
      {"bulutkus://app/a%", "/index.html", "text/html"},
      {"bulutkus://app/style.css", "/style.css", "text/css"},  // by the extension
      {"bulutkus://app/data.bin", "/data.bin", "text/html"},   // nothing known
  };
  FixtureBundle fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    auto served = fixture.bundle().Serve(c.request);
    ASSERT_TRUE(served.ok()) << served.error();
    // Comparing with ToValidUtf8 of the raw entry lets one expectation cover both repaired HTML
    // and unchanged pictures.
    EXPECT_EQ(served.value().body, ToValidUtf8(*fixture.bundle().Lookup(c.entry)));
    EXPECT_EQ(served.value().media_type, c.media_type);
    // Every answer carries exactly these two headers, in this order, with the bundle's origin as
    // the allowed origin.
    const std::vector<std::pair<std::string, std::string>> headers = {
        {"Content-Type", c.media_type}, {"Access-Control-Allow-Origin", "bulutkus://app"}};
    EXPECT_EQ(served.value().headers, headers);
  }
}

// "/nowhere" reaches index.html by the last fallback. Its single 0xFF byte must come back as the
// three-byte UTF-8 replacement character, while the picture's bytes come back unchanged.
TEST(AssetBundleTest, HtmlIsServedAsRepairedUtf8AndPicturesAsTheyAre) {
  FixtureBundle fixture;
  const std::string raw = *fixture.bundle().Lookup("/index.html");
  ASSERT_NE(raw.find('\xFF'), std::string::npos);
  std::string repaired = raw;
  repaired.replace(raw.find('\xFF'), 1, "\xEF\xBF\xBD");
  EXPECT_EQ(fixture.bundle().Serve("/nowhere").value().body, repaired);
  EXPECT_EQ(fixture.bundle().Serve("/assets/balon1.webp").value().body, FixtureBundle::Webp("balon1"));
}

// Lookup applies none of Serve's fallbacks. It adds no leading slash, folds no case, and treats
// neither "/" nor a directory as a key.
TEST(AssetBundleTest, LookupMatchesKeysExactly) {
  FixtureBundle fixture;
  EXPECT_EQ(fixture.bundle().Lookup("/KULLANIM.txt"), "BULUTKUŞ - AKILLI TAHTA\r\n");
  for (const char* key : {"KULLANIM.txt", "/kullanim.txt", "/assets", "/assets/", "/", ""})
    EXPECT_FALSE(fixture.bundle().Lookup(key).has_value()) << key;
}

// With no entries even "/index.html" is missing, so Serve has no last fallback to use and returns
// an error.
TEST(AssetBundleTest, EmptyBundleAnswersAnError) {
  const AssetBundle empty({}, "bulutkus://app");
  EXPECT_FALSE(empty.Serve("/").ok());
}

// These cases show the rules. The scheme and host are cut from any URL, whatever its origin (so
// "apple" is not taken as "app"). The query and fragment are dropped, and slashes are trimmed at
// both ends. Percent escapes decode in either letter case. A malformed escape stays as written. An
// escape that decodes to an incomplete UTF-8 sequence becomes the replacement character.
TEST(RequestPathTest, CutsDecodesAndTrims) {
  const std::pair<const char*, const char*> cases[] = {
      {"bulutkus://app/a/b/?q#f", "a/b"},
      {"bulutkus://app//", ""},
      {"bulutkus://app/%C4%B1", "ı"},
      {"bulutkus://app/%c4%b1", "ı"},
      {"bulutkus://app/%C4", "\xEF\xBF\xBD"},
      {"bulutkus://app/%zz%4", "%zz%4"},
      {"other://host/x", "x"},
      {"bulutkus://apple/x", "x"},
      {"x?y", "x"},
  };
  for (const auto& [request, path] : cases) EXPECT_EQ(RequestPath(request, "bulutkus://app"), path) << request;
  // BundleKey turns backslashes into slashes, collapses repeated slashes, drops a trailing slash
  // and adds a leading one; "/" stays "/".
  EXPECT_EQ(BundleKey("/"), "/");
  EXPECT_EQ(BundleKey("a\\b//c/"), "/a/b/c");
}

// Leading bytes decide before the extension, but a RIFF header without the WebP mark does not
// count as a picture. A byte-order mark and whitespace may come before a doctype in any case. The
// extension is matched without regard to case, and only in the last path component, so
// "dir.d/file" has none. With nothing known, the type is text/html.
TEST(MediaTypeTest, LeadingBytesBeforeExtension) {
  struct Case {
    std::string bytes;
    const char* path;
    const char* type;
  };
  const Case cases[] = {
      {FixtureBundle::Webp("x"), "a.txt", "image/webp"},
      {"RIFF\0\0\0\0WAVE"s, "a.wav", "text/html"},
      {"\xEF\xBB\xBF \n<!DocType HTML>", "a.txt", "text/html"},
      {"<html>", "a.webp", "text/html"},
      {"\x89PNG\r\n\x1a\n....", "icon", "image/png"},
      {"plain", "notes/KULLANIM.TXT", "text/plain"},
      {"plain", "a.webp", "image/webp"},
      {"plain", "dir.d/file", "text/html"},
      {"plain", "noextension", "text/html"},
      {"", "x.js", "text/javascript"},
  };
  for (const Case& c : cases) EXPECT_EQ(MediaTypeOf(c.bytes, c.path), c.type) << c.path;
}

}  // namespace
}  // namespace bulutkus
