#pragma once

#include "answer_traffic.h"
#include "core/answer.h"

#include <jsc/jsc.h>
#include <webkit2/webkit2.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace bulutkus::gtk {

// Which document of the web view is current: bumped each time a new document
// is committed. Read and written on the main loop's thread only.
using PageGeneration = std::shared_ptr<std::uint64_t>;

// The one answer to one call of the page. Send may be called once,
// from any thread; the answer travels to the main loop and reaches the page only
// when the document that made the call is still the current one. Dropping the
// last reference without answering releases the call unanswered.
class PageReply {
 public:
  PageReply(WebKitScriptMessageReply* reply, JSCContext* context, PageGeneration generation, AnswerTraffic traffic);
  ~PageReply();
  PageReply(const PageReply&) = delete;
  PageReply& operator=(const PageReply&) = delete;

  // The page receives the answer's envelope, from which its bridge script settles the call.
  static void Send(const std::shared_ptr<PageReply>& self, const Answer& answer);

 private:
  void SendNow(const std::string& envelope);

  WebKitScriptMessageReply* reply_;
  JSCContext* context_;
  PageGeneration generation_;
  AnswerTraffic traffic_;
  std::uint64_t caller_generation_;
  std::atomic_bool answered_{false};
};

}  // namespace bulutkus::gtk
