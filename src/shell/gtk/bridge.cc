#include "bridge.h"

#include <utility>

namespace bulutkus::gtk {
namespace {

constexpr const char* kChannel = "bulutkus";

// Published before the page's own script. Answers come back as {ok, value} or
// {ok, error}; a rejection carries the host's error text as a plain string.
constexpr const char* kBridgeScript = R"JS((() => {
  'use strict';
  const channel = window.webkit.messageHandlers.bulutkus;
  const post = channel.postMessage.bind(channel);
  const request = window.fetch.bind(window);
  const settle = (answer) => (answer.ok ? answer.value : Promise.reject(answer.error));
  const failure = (error) => Promise.reject(String(error && error.message || error));
  // A text to store travels as the body of a request to the host's own origin
  // (path /.bridge/<command>): far quicker than a script message for classes
  // of many megabytes. The host reads only bodies that carry this run's token.
  const token = '@BRIDGE_TOKEN@';
  const postBody = (name, body) => request('/.bridge/' + name,
    { method: 'POST', body, headers: { 'X-Bulutkus-Bridge': token } })
    .then((response) => response.json(), failure)
    .then(settle);
  const send = (name, args) => {
    if (name === 'save_state' || name === 'save_backup') {
      const contents = args && args.contents;  // read once: a getter may answer differently
      if (typeof contents === 'string') return postBody(name, contents);
    }
    let sent;
    try {
      sent = post({ name: String(name), args: args === undefined || args === null ? {} : args });
    } catch (error) {
      return failure(error);
    }
    return sent.then(settle);
  };
  // Calls not yet answered; idle() resolves once there are none (the window waits for it before it closes).
  let inFlight = 0;
  const whenIdle = [];
  const answered = () => {
    if (--inFlight === 0) whenIdle.splice(0).forEach((resolve) => resolve());
  };
  const invoke = (name, args) => {
    const answer = send(name, args);
    inFlight++;
    answer.then(answered, answered);
    return answer;
  };
  const idle = () => (inFlight === 0 ? Promise.resolve() : new Promise((resolve) => whenIdle.push(resolve)));
  const mainWindow = Object.freeze({
    label: 'main',
    isFullscreen: () => invoke('window.isFullscreen', {}),
    setFullscreen: (fullscreen) =>
      invoke('window.setFullscreen', { fullscreen: Boolean(fullscreen) }).then(() => undefined),
  });
  Object.defineProperty(window, '__BULUTKUS__', {
    value: Object.freeze({
      core: Object.freeze({ invoke, idle }),
      window: Object.freeze({ getCurrentWindow: () => mainWindow }),
    }),
  });
})();
)JS";

std::string StringProperty(JSCValue* object, const char* key) {
  JSCValue* value = jsc_value_object_get_property(object, key);
  std::string text;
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
  handler_id_ = g_signal_connect(content_, "script-message-with-reply-received::bulutkus", G_CALLBACK(OnMessage), this);
  webkit_user_content_manager_register_script_message_handler_with_reply(content_, kChannel, nullptr);
}

std::string Bridge::Script(std::string_view token) {
  std::string script = kBridgeScript;
  constexpr std::string_view kPlaceholder = "@BRIDGE_TOKEN@";
  script.replace(script.find(kPlaceholder), kPlaceholder.size(), token);
  return script;
}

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
    PageReply::Reject(answer, "the bridge expects {name, args}");
    return TRUE;
  }
  JSCValue* args = jsc_value_object_get_property(message, "args");
  bridge->on_call_(BridgeCall{StringProperty(message, "name"), args, std::move(answer)});
  g_object_unref(args);
  return TRUE;
}

}  // namespace bulutkus::gtk
