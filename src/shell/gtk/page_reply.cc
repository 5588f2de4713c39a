#include "page_reply.h"

#include "main_loop.h"

#include <utility>

namespace bulutkus::gtk {

PageReply::PageReply(WebKitScriptMessageReply* reply, JSCContext* context, PageGeneration generation,
                     AnswerTraffic traffic)
    : reply_(webkit_script_message_reply_ref(reply)),
      context_(JSC_CONTEXT(g_object_ref(context))),
      generation_(std::move(generation)),
      traffic_(std::move(traffic)),
      caller_generation_(*generation_) {}

PageReply::~PageReply() {
  webkit_script_message_reply_unref(reply_);
  g_object_unref(context_);
}

void PageReply::Resolve(const std::shared_ptr<PageReply>& self, std::string json) {
  Deliver(self, true, std::move(json));
}

void PageReply::Reject(const std::shared_ptr<PageReply>& self, std::string text) {
  Deliver(self, false, std::move(text));
}

void PageReply::Deliver(const std::shared_ptr<PageReply>& self, bool ok, std::string payload) {
  if (self->answered_.exchange(true)) return;
  PostToMainLoop([self, ok, payload = std::move(payload)]() mutable {
    self->traffic_.Run([self, ok, payload = std::move(payload)] {
      if (*self->generation_ != self->caller_generation_) return;  // the page was replaced
      self->SendNow(ok, payload);
    });
  });
}

// The page receives {ok, value} or {ok, error}; its bridge script turns that into
// a resolved or rejected promise, so an error text arrives as a plain string.
void PageReply::SendNow(bool ok, const std::string& payload) {
  JSCValue* answer = jsc_value_new_object(context_, nullptr, nullptr);
  JSCValue* flag = jsc_value_new_boolean(context_, ok);
  JSCValue* body = ok ? jsc_value_new_from_json(context_, payload.c_str())
                      : jsc_value_new_string(context_, payload.c_str());
  jsc_value_object_set_property(answer, "ok", flag);
  jsc_value_object_set_property(answer, ok ? "value" : "error", body);
  webkit_script_message_reply_return_value(reply_, answer);
  g_object_unref(body);
  g_object_unref(flag);
  g_object_unref(answer);
}

}  // namespace bulutkus::gtk
