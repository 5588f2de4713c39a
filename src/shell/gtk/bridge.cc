/*
 * Connects the page's bridge script to the host: the script message handler with reply on the
 * bulutkus channel receives each call and turns it into a BridgeCall with its name, its argument
 * object and a PageReply tied to the current page generation and the answer traffic. The shared
 * generation counter lets answers for an older document be told apart from those of the current
 * one.
 */
#include "bridge.h"

#include "core/page_scripts.h"

#include <utility>

namespace bulutkus::gtk {
namespace {

constexpr const char* kChannel = "bulutkus";

// The shell's transport of the bridge script: its message handler with reply, and requests to
// the host's own origin. Both are taken as the script starts, before the page can touch them.
std::string MessageTransport() {
  // Yields a JavaScript expression that binds postMessage to the handler object when the script
  // starts, so a later change of window.webkit by the page does not reach the bound function.
  return std::string("((channel) => channel.postMessage.bind(channel))(window.webkit.messageHandlers.") + kChannel + ")";
}
constexpr std::string_view kBodyTransport = "window.fetch.bind(window)";

std::string StringProperty(JSCValue* object, const char* key) {
  JSCValue* value = jsc_value_object_get_property(object, key);
  std::string text;
  // A missing or non-string property gives an empty string, so a call without a name goes on with
  // an empty name.
  if (jsc_value_is_string(value)) {
    char* raw = jsc_value_to_string(value);
    text = raw;
    g_free(raw);
  }
  g_object_unref(value);
  return text;
}

}  // namespace

Bridge::Bridge(WebKitUserContentManager* content, AnswerTraffic traffic, CallHandler on_call)
    : content_(WEBKIT_USER_CONTENT_MANAGER(g_object_ref(content))),
      traffic_(std::move(traffic)),
      on_call_(std::move(on_call)),
      generation_(std::make_shared<std::uint64_t>(0)) {
  // The detail after :: limits the signal to messages sent on this channel.
  handler_id_ = g_signal_connect(content_, "script-message-with-reply-received::bulutkus", G_CALLBACK(OnMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, kChannel, nullptr);
}

std::string Bridge::Script(std::string_view token) { return BridgeScript(MessageTransport(), kBodyTransport, token); }

Bridge::~Bridge() {
  webkit_user_content_manager_unregister_script_message_handler(content_, kChannel);
  g_signal_handler_disconnect(content_, handler_id_);
  g_object_unref(content_);
}

gboolean Bridge::OnMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                           gpointer self) {
  auto* bridge = static_cast<Bridge*>(self);
  auto answer = std::make_shared<PageReply>(reply, jsc_value_get_context(message), bridge->generation_, bridge->traffic_);
  if (!jsc_value_is_object(message)) {
    PageReply::Send(answer, Answer::Failure("the bridge expects {name, args}"));
    return TRUE;
  }
  JSCValue* args = jsc_value_object_get_property(message, "args");
  bridge->on_call_(BridgeCall{StringProperty(message, "name"), args, std::move(answer)});
  g_object_unref(args);
  return TRUE;
}

}  // namespace bulutkus::gtk
