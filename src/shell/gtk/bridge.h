#pragma once

#include "answer_traffic.h"
#include "page_reply.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bulutkus::gtk {

// One call of the page through its bridge object.
struct BridgeCall {
  std::string name;
  JSCValue* args;  // the argument object; borrowed for the length of the handler call
  std::shared_ptr<PageReply> reply;
};

// The page's bridge object over this shell's transport: the core's bridge
// script, to run at document start, and a script message handler with reply
// that hands every call to `on_call` on the main loop's thread.
class Bridge {
 public:
  using CallHandler = std::function<void(BridgeCall call)>;

  // Answers reach the page when `traffic` is quiet: handing over a class of many megabytes holds the loop.
  Bridge(WebKitUserContentManager* content, AnswerTraffic traffic, CallHandler on_call);
  ~Bridge();

  // The bridge script, marking its request bodies with `token` (see core/body_call.h).
  static std::string Script(std::string_view token);
  Bridge(const Bridge&) = delete;
  Bridge& operator=(const Bridge&) = delete;

  // Called when the view commits a new document: answers still on their way
  // belong to the old one and are dropped.
  void PageReplaced() { ++*generation_; }

 private:
  static gboolean OnMessage(WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply,
                            gpointer self);

  WebKitUserContentManager* content_;
  AnswerTraffic traffic_;
  CallHandler on_call_;
  PageGeneration generation_;
  gulong handler_id_ = 0;
};

}  // namespace bulutkus::gtk
