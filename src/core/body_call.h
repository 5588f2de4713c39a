// The body transport of the bridge: the text argument of a command that takes only `contents`
// (save_state, save_backup) travels, far quicker than a script message for classes of many
// megabytes, as the body of a POST to the host's own origin at /.bridge/<command>. The bridge
// script marks its requests with the run's token in a header, which no other script can know:
// only their bodies are ever read.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/app.h"
#include "core/commands.h"

namespace bulutkus {

inline constexpr std::string_view kBodyCallPrefix = "/.bridge/";
inline constexpr std::string_view kBridgeTokenHeader = "X-Bulutkus-Bridge";
// The longest text taken as a body: far beyond any class, photos included.
inline constexpr std::size_t kMaxBodyBytes = std::size_t{256} << 20;

// A fresh random token for one run: 32 hexadecimal digits.
std::string NewBridgeToken();

// What the body transport looks at in a request to the host's own origin.
struct BodyRequest {
  std::string_view method;
  std::string_view path;                  // without the query
  std::optional<std::string_view> token;  // the token header's value, when there is one
};

// The body of one request, read in pieces. The shell implements it over the web view's stream;
// it must not touch the body before the first Read.
class BodyReader {
 public:
  virtual ~BodyReader() = default;
  // Copies the next bytes of the body to the front of `buffer` and returns how many, 0 at the
  // end of the body; a failed read is its error text.
  virtual Result<std::size_t> Read(std::span<char> buffer) = 0;
};

// True when `path` belongs to the body transport: such a request, whatever its method, is
// answered by AnswerBodyCall and never served from the asset bundle.
bool IsBodyCallPath(std::string_view path);

// The whole body as text. Refused with an error text when a read fails, when it grows beyond
// kMaxBodyBytes (reading stops there) or when it is not valid UTF-8.
Result<std::string> ReadBodyText(BodyReader& body);

// Answers one request of the body transport through `responder`, exactly once. Only a POST that
// carries `token` to /.bridge/<command>, for a command that takes only `contents`, has its body
// read; the call then goes to `dispatch` with the body's text as `contents`. Every other request
// is answered at once with an error text, its body untouched.
void AnswerBodyCall(const BodyRequest& request, std::string_view token, BodyReader& body, const App& app,
                    bool (*dispatch)(Call call), std::unique_ptr<Responder> responder);

}  // namespace bulutkus
