/*
 * Reads the body of a request to the host's origin and answers it. RequestBodyReader opens
 * WebKit's body stream on its first Read and reads it piece by piece. Describe gathers the method,
 * the path and the bridge token header. AnswerBodyRequest hands all of these to the core's
 * AnswerBodyCall together with an EnvelopeResponder. That responder holds its own reference to the
 * request and finishes it through the view on the main loop, whichever thread answers.
 */
#include "request_body.h"

#include "main_loop.h"

#include <libsoup/soup.h>

#include <functional>
#include <utility>

namespace bulutkus::gtk {
namespace {

// Finishes the request with the answer's envelope, on the main loop, whichever thread answers.
class EnvelopeResponder : public Responder {
 public:
  EnvelopeResponder(WebKitURISchemeRequest* request, const WebView& view)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), view_(view) {}
  ~EnvelopeResponder() override {
    // A responder that never answered still releases its request, on the main loop.
    if (request_ != nullptr) PostToMainLoop([request = request_] { g_object_unref(request); });
  }

  void Answer(bulutkus::Answer answer) override {
    // request_ is cleared here, so the destructor does not release the request a second time.
    PostToMainLoop([request = std::exchange(request_, nullptr), envelope = AnswerEnvelope(answer),
                    &view = view_]() mutable {
      view.Finish(request, {std::move(envelope), "application/json", {}});
      g_object_unref(request);
    });
  }

 private:
  WebKitURISchemeRequest* request_;
  const WebView& view_;
};

BodyRequest Describe(WebKitURISchemeRequest* request) {
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  const char* path = webkit_uri_scheme_request_get_path(request);
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* token =
      headers != nullptr ? soup_message_headers_get_one(headers, std::string(kBridgeTokenHeader).c_str()) : nullptr;
  // A missing method or path becomes an empty string, and the token stays unset when the header is
  // absent.
  BodyRequest described{method != nullptr ? method : "", path != nullptr ? path : "", std::nullopt};
  if (token != nullptr) described.token = token;
  return described;
}

}  // namespace

RequestBodyReader::~RequestBodyReader() {
  if (stream_ != nullptr) g_object_unref(stream_);
}

// The body the bridge posts is a string, which WebKit keeps in memory: reading it here, on the
// main loop, never waits.
Result<std::size_t> RequestBodyReader::Read(std::span<char> buffer) {
  if (!opened_) {
    opened_ = true;
    stream_ = webkit_uri_scheme_request_get_http_body(request_);
  }
  // A request without a body reads as zero bytes, which is the end.
  if (stream_ == nullptr) return std::size_t{0};
  GError* error = nullptr;
  const gssize got = g_input_stream_read(stream_, buffer.data(), buffer.size(), nullptr, &error);
  if (got < 0) {
    // A failed read becomes an Error carrying GLib's message, or a fixed text when GLib gave none.
    std::string text = error != nullptr ? error->message : "the request body could not be read";
    g_clear_error(&error);
    return Error{std::move(text)};
  }
  return static_cast<std::size_t>(got);
}

void AnswerBodyRequest(WebKitURISchemeRequest* request, std::string_view token, const App& app,
                       bool (*dispatch)(Call call), const WebView& view) {
  RequestBodyReader body(request);
  AnswerBodyCall(Describe(request), token, body, app, dispatch, std::make_unique<EnvelopeResponder>(request, view));
}

}  // namespace bulutkus::gtk
