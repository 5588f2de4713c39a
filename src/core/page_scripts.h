// The host's scripts in the page, run before the page's own script on every load: the bridge
// script, which publishes window.__BULUTKUS__, then the notice script. Their text is compiled in
// from page_scripts/; a shell adds only its transport.
#pragma once

#include <string>
#include <string_view>

namespace bulutkus {

// The bridge script over the shell's transport. `message` and `body` are JavaScript expressions,
// evaluated once as the script starts: `message` a function that posts {name, args} to the host
// and gives a promise of the answer's envelope (AnswerEnvelope), `body` a fetch()-like function
// for the body transport (core/body_call.h). `token` marks the bridge's request bodies.
std::string BridgeScript(std::string_view message, std::string_view body, std::string_view token);

// The notice script: the page's alert(text) becomes the notice operation, not waited for.
std::string NoticeScript();

}  // namespace bulutkus
