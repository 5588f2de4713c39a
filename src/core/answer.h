// One answer to a call of the page, and the envelope in which it reaches the page.
#pragma once

#include <string>
#include <string_view>

namespace bulutkus {

// A success value as JSON text (null, a string, true or false), or an error text that rejects
// the call.
class Answer {
 public:
  static Answer Null();
  static Answer Text(std::string_view text);
  static Answer Bool(bool value);
  static Answer Failure(std::string text);

  bool is_error() const { return is_error_; }
  // Success: the JSON text of the value. Error: the error text encoded as a JSON string.
  const std::string& json() const { return json_; }
  // The error text itself (empty for a success).
  const std::string& error_text() const { return error_text_; }

 private:
  Answer(bool is_error, std::string json, std::string error_text);
  bool is_error_;
  std::string json_;
  std::string error_text_;
};

// The JSON text every answer reaches the page in, whichever way it travels:
// {"ok":true,"value":<JSON>} or {"ok":false,"error":"<text>"}. The bridge script settles the
// call's promise from it, so a rejection carries the error text as a plain string.
std::string AnswerEnvelope(const Answer& answer);

}  // namespace bulutkus
