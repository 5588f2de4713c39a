/*
 * Builds the answers to the page's calls. Each factory already holds its value as JSON text, so
 * AnswerEnvelope only splices it into the ok/value or ok/error object, and a Failure also keeps
 * its raw text.
 */
#include "core/answer.h"

#include <utility>

#include "core/json.h"

namespace bulutkus {

Answer::Answer(bool is_error, std::string json, std::string error_text)
    : is_error_(is_error), json_(std::move(json)), error_text_(std::move(error_text)) {}

Answer Answer::Null() { return Answer(false, "null", {}); }
Answer Answer::Text(std::string_view text) { return Answer(false, EncodeJsonString(text), {}); }
Answer Answer::Bool(bool value) { return Answer(false, value ? "true" : "false", {}); }
// The text is encoded before it is moved into the error text; the other order would encode an
// empty string.
Answer Answer::Failure(std::string text) {
  std::string json = EncodeJsonString(text);
  return Answer(true, std::move(json), std::move(text));
}

std::string AnswerEnvelope(const Answer& answer) {
  return answer.is_error() ? R"({"ok":false,"error":)" + answer.json() + "}"
                           : R"({"ok":true,"value":)" + answer.json() + "}";
}

}  // namespace bulutkus
