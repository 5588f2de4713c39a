/*
 * Holds one page call's WebKit reply and JSC context by reference until it is destroyed. It posts
 * its answer through the main loop and the answer traffic, and it compares the page generation
 * captured at construction before replying.
 */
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

void PageReply::Send(const std::shared_ptr<PageReply>& self, const Answer& answer) {
  // exchange lets only the first Send go on; every later call returns here.
  if (self->answered_.exchange(true)) return;
  PostToMainLoop([self, envelope = AnswerEnvelope(answer)]() mutable {
    self->traffic_.Run([self, envelope = std::move(envelope)] {
      if (*self->generation_ != self->caller_generation_) return;  // the page was replaced
      self->SendNow(envelope);
    });
  });
}

void PageReply::SendNow(const std::string& envelope) {
  // The envelope is JSON text, turned into a JS value in the calling page's context.
  JSCValue* answer = jsc_value_new_from_json(context_, envelope.c_str());
  webkit_script_message_reply_return_value(reply_, answer);
  g_object_unref(answer);
}

}  // namespace bulutkus::gtk
