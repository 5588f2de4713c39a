#pragma once

#include "core/app.h"
#include "core/body_call.h"
#include "web_view.h"

#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

namespace bulutkus::gtk {

// The body of a request to the host's own origin, opened at the first read. WebKit's
// webkit_uri_scheme_request_get_http_body ends the program (a null dereference) when the body
// holds a Blob, so only a request that the core has accepted may be read.
class RequestBodyReader : public BodyReader {
 public:
  explicit RequestBodyReader(WebKitURISchemeRequest* request) : request_(request) {}
  ~RequestBodyReader() override;
  RequestBodyReader(const RequestBodyReader&) = delete;
  RequestBodyReader& operator=(const RequestBodyReader&) = delete;

  Result<std::size_t> Read(std::span<char> buffer) override;

 private:
  WebKitURISchemeRequest* request_;
  GInputStream* stream_ = nullptr;
  bool opened_ = false;
};

// Main loop only. Answers `request`, a request of the body transport, with the answer envelope
// of its call, once the command has answered; `dispatch` is the command table, `view` the view
// that sent it and answers it.
void AnswerBodyRequest(WebKitURISchemeRequest* request, std::string_view token, const App& app,
                       bool (*dispatch)(Call call), const WebView& view);

}  // namespace bulutkus::gtk
