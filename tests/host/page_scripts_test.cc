/*
 * Checks the page scripts built into the host. Each embedded copy must match its source file byte
 * for byte, BridgeScript and NoticeScript must wrap a script as a call with its arguments, and the
 * bridge script's text must name the same header, prefix and body-taking commands that the host
 * side uses. Embedded is the lookup all three tests share.
 */
#include "core/page_scripts.h"

#include <gtest/gtest.h>

#include "bulutkus_page_script_files.h"
#include "core/body_call.h"
#include "core/commands.h"
#include "test_support.h"

namespace bulutkus {
namespace {

// Finds the embedded file by its exact name. An unknown name gives an empty string, so a missing
// script shows up as a failed comparison.
std::string Embedded(std::string_view name) {
  for (const EmbeddedFile& file : PageScriptFiles())
    if (file.name == name) return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
  return {};
}

TEST(PageScriptsTest, TheCompiledInScriptsAreTheSourceFiles) {
  for (const char* name : {"bridge.js", "notice.js"}) {
    SCOPED_TRACE(name);
    // Reads the source file from BULUTKUS_PAGE_SCRIPTS_DIR; the embedded bytes must equal it
    // exactly.
    const std::optional<std::string> source = testing::ReadBytes(std::string(BULUTKUS_PAGE_SCRIPTS_DIR) + "/" + name);
    ASSERT_TRUE(source.has_value());
    EXPECT_EQ(Embedded(name), *source);
  }
}

TEST(PageScriptsTest, EachScriptCallsItsFunctionWithTheShellsTransport) {
  // The first two arguments are pasted in as bare names, while the third becomes a quoted string
  // literal with its inner quote escaped, so ab"c appears in the script as "ab\"c".
  EXPECT_EQ(BridgeScript("post", "request", "ab\"c"), "(" + Embedded("bridge.js") + ")(post, request, \"ab\\\"c\");\n");
  EXPECT_EQ(NoticeScript(), "(" + Embedded("notice.js") + ")();\n");
}

// The page side of the body transport, written in the script, against the host side here.
TEST(PageScriptsTest, TheBridgeScriptPostsBodiesAsTheHostReadsThem) {
  const std::string script = Embedded("bridge.js");
  EXPECT_NE(script.find("'" + std::string(kBridgeTokenHeader) + "'"), std::string::npos);
  EXPECT_NE(script.find("'" + std::string(kBodyCallPrefix) + "'"), std::string::npos);
  const std::size_t list = script.find("const bodyCommands = [");
  ASSERT_NE(list, std::string::npos);
  // Cuts the text from the array's opening up to the first ']' after it, so names quoted elsewhere
  // in the script do not count.
  const std::string body_commands = script.substr(list, script.find(']', list) - list);
  for (const char* name : {"load_state", "save_state", "export_class_file", "set_aside_state", "save_backup"}) {
    ASSERT_TRUE(IsHostCommand(name));
    // A command must appear in the array exactly when TakesOnlyContents says so, in both
    // directions.
    EXPECT_EQ(body_commands.find("'" + std::string(name) + "'") != std::string::npos, TakesOnlyContents(name)) << name;
  }
}

}  // namespace
}  // namespace bulutkus
