/*
 * Turns each BridgeCall into an answer to the page. Route asks the core's RouteCall, given the
 * permissions, the window label, the call name and whether the view shows its own origin, and then
 * either refuses the call, runs a shell operation at once, or parses the arguments and queues the
 * command behind the answer traffic. Commands answer through a PageResponder holding the call's
 * reply.
 */
#include "call_router.h"

#include <utility>

namespace bulutkus::gtk {
namespace {

// Hands the command table's one answer to the page.
class PageResponder : public Responder {
 public:
  explicit PageResponder(std::shared_ptr<PageReply> reply) : reply_(std::move(reply)) {}
  void Answer(bulutkus::Answer answer) override { PageReply::Send(reply_, answer); }

 private:
  std::shared_ptr<PageReply> reply_;
};

std::string ToJson(JSCValue* value) {
  // Undefined arguments give an empty text, which ParseArguments then accepts or refuses.
  if (jsc_value_is_undefined(value)) return {};
  char* raw = jsc_value_to_json(value, 0);
  std::string json = raw != nullptr ? raw : "";
  g_free(raw);
  return json;
}

// The member `key` of `object` when it is of the kind `is_kind` accepts.
template <typename Test>
JSCValue* MemberOfKind(JSCValue* object, const char* key, Test is_kind) {
  // Null when `object` is not an object or the member is missing or of another kind; a non-null
  // result is a reference the caller must unref.
  if (!jsc_value_is_object(object)) return nullptr;
  JSCValue* member = jsc_value_object_get_property(object, key);
  if (is_kind(member)) return member;
  g_object_unref(member);
  return nullptr;
}

}  // namespace

void CallRouter::Route(BridgeCall call) {
  const CallRoute route = RouteCall(app_.settings.permissions, window_.label(), call.name, view_.ShowsOwnOrigin());
  switch (route.kind) {
    case CallRoute::Kind::kCommand:
      RunCommand(call);
      return;
    case CallRoute::Kind::kRefused:
      PageReply::Send(call.reply, Answer::Failure(route.refusal));
      return;
    case CallRoute::Kind::kOperation:
      RunOperation(route.operation, call);
      return;
  }
}

void CallRouter::RunOperation(Operation operation, BridgeCall& call) {
  // Operations that finish later answer null once done; the lambda holds its own copy of the
  // reply, keeping it alive until then.
  auto answer_null = [reply = call.reply] { PageReply::Send(reply, Answer::Null()); };
  switch (operation) {
    case Operation::kIsFullscreen:
      PageReply::Send(call.reply, Answer::Bool(window_.IsFullscreen()));
      return;
    case Operation::kSetFullscreen: {
      JSCValue* wanted = MemberOfKind(call.args, "fullscreen", jsc_value_is_boolean);
      if (wanted == nullptr) {
        PageReply::Send(call.reply, Answer::Failure("missing boolean argument fullscreen for " + call.name));
        return;
      }
      // The answer comes from the window's callback once the change is done, not from here.
      window_.SetFullscreen(jsc_value_to_boolean(wanted), answer_null);
      g_object_unref(wanted);
      return;
    }
    case Operation::kNotice: {
      JSCValue* message = MemberOfKind(call.args, "message", jsc_value_is_string);
      if (message == nullptr) {
        PageReply::Send(call.reply, Answer::Failure("missing string argument message for " + call.name));
        return;
      }
      char* text = jsc_value_to_string(message);
      dialogs_.ShowNotice(text, answer_null);
      g_free(text);
      g_object_unref(message);
      return;
    }
  }
}

void CallRouter::RunCommand(BridgeCall& call) {
  Result<Arguments> arguments = ParseArguments(ToJson(call.args));  // the arguments live only during this call
  if (!arguments) {
    PageReply::Send(call.reply, Answer::Failure(arguments.error()));
    return;
  }
  // A command may read or write a class of many megabytes, holding the loop: not while an answer is half read.
  view_.traffic().Run([this, name = std::move(call.name), args = std::move(arguments).value(), reply = call.reply]() mutable {
    commands_(Call{std::move(name), std::move(args), app_, std::make_unique<PageResponder>(std::move(reply))});
  });
}

}  // namespace bulutkus::gtk
