/*
 * Takes calls whose only argument, contents, arrives as an HTTP request body. AnswerBodyCall
 * checks the method, the bridge token and the command before reading anything. It then reads 64
 * KiB pieces up to kMaxBodyBytes, checks UTF-8 and dispatches a Call that carries the responder.
 * Every refusal answers the responder with a Failure and dispatches nothing.
 */
#include "core/body_call.h"

#include <cstdio>
#include <random>

#include "core/utf8.h"

namespace bulutkus {
namespace {

constexpr std::size_t kReadPiece = std::size_t{1} << 16;

// Which command a request names, or why it is refused without reading its body.
Result<std::string> BodyCommand(const BodyRequest& request, std::string_view token) {
  if (request.method != "POST")
    return Error{"the bridge takes a request body only by POST, not by " + std::string(request.method)};
  // An empty token refuses every request, so a missing token in the request cannot match a token
  // that was never set.
  if (token.empty() || request.token != token) return Error{"a request body is taken only from the bridge"};
  // The path must begin with kBodyCallPrefix (see IsBodyCallPath); the rest is the command name.
  std::string name(request.path.substr(kBodyCallPrefix.size()));
  if (!IsHostCommand(name)) return Error{"command " + name + " not found"};
  if (!TakesOnlyContents(name)) return Error{"command " + name + " does not take its argument as a request body"};
  return name;
}

}  // namespace

std::string NewBridgeToken() {
  std::random_device random;
  std::string token;
  // Four random 32-bit values of eight hex digits each make a 32-character token.
  for (int i = 0; i < 4; ++i) {
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
    token += hex;
  }
  return token;
}

bool IsBodyCallPath(std::string_view path) { return path.starts_with(kBodyCallPrefix); }

Result<std::string> ReadBodyText(BodyReader& body) {
  std::string text;
  const auto piece = std::make_unique<char[]>(kReadPiece);
  while (true) {
    Result<std::size_t> got = body.Read(std::span<char>(piece.get(), kReadPiece));
    if (!got) return Error{got.error()};
    // Refuses a reader that claims more bytes than the buffer holds.
    if (got.value() > kReadPiece) return Error{"the request body could not be read"};
    if (got.value() == 0) break;
    // Comparing against the remaining room cannot overflow, and the check comes before the append,
    // so text never exceeds kMaxBodyBytes; a body of exactly the limit is accepted.
    if (got.value() > kMaxBodyBytes - text.size())
      return Error{"the text is longer than " + std::to_string(kMaxBodyBytes >> 20) + " MiB"};
    text.append(piece.get(), got.value());
  }
  // Checked only once the whole body is in, because a multi-byte character may be split across two
  // pieces.
  if (!IsValidUtf8(text)) return Error{"request body did not contain valid UTF-8"};
  return text;
}

void AnswerBodyCall(const BodyRequest& request, std::string_view token, BodyReader& body, const App& app,
                    bool (*dispatch)(Call call), std::unique_ptr<Responder> responder) {
  Result<std::string> name = BodyCommand(request, token);
  if (!name) {
    responder->Answer(Answer::Failure(name.error()));
    return;
  }
  Result<std::string> text = ReadBodyText(body);
  if (!text) {
    responder->Answer(Answer::Failure(text.error()));
    return;
  }
  Arguments arguments;
  arguments.SetString("contents", std::move(text).value());
  // The responder moves into the Call, so the command answers the page; dispatch's result is not
  // used.
  dispatch(Call{std::move(name).value(), std::move(arguments), app, std::move(responder)});
}

}  // namespace bulutkus
