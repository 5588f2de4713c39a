/*
 * Builds the host's page scripts by wrapping an embedded function expression in an immediate call.
 * BridgeScript passes the shell's message and body expressions and the JSON-quoted token as three
 * arguments; NoticeScript passes none.
 */
#include "core/page_scripts.h"

#include "bulutkus_page_script_files.h"
#include "core/json.h"

namespace bulutkus {
namespace {

// The function expression of one file of page_scripts/; the build embeds both.
std::string_view ScriptFunction(std::string_view name) {
  for (const EmbeddedFile& file : PageScriptFiles())
    if (file.name == name) return {reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size()};
  // An unknown name gives a do-nothing function, so the built script still parses and runs.
  return "(function missing() {})";
}

std::string Called(std::string_view function, std::string_view arguments) {
  // The parentheses make the function an expression before it is called: Called("f", "1") gives
  // "(f)(1);" and a newline.
  std::string script = "(";
  script += function;
  script += ")(";
  script += arguments;
  script += ");\n";
  return script;
}

}  // namespace

std::string BridgeScript(std::string_view message, std::string_view body, std::string_view token) {
  std::string arguments(message);
  arguments += ", ";
  arguments += body;
  arguments += ", ";
  arguments += EncodeJsonString(token);
  return Called(ScriptFunction("bridge.js"), arguments);
}

std::string NoticeScript() { return Called(ScriptFunction("notice.js"), ""); }

}  // namespace bulutkus
