#pragma once

#include <gio/gio.h>

#include <chrono>
#include <functional>
#include <memory>

namespace bulutkus::gtk {

// WebKit reads each answer of the host's own scheme a piece at a time, one piece per turn of the
// main loop, and an alpha WebP that it draws before its last piece has come stays blank for the
// rest of the run (WebKitGTK 2.50; the memory cache then hands that blank picture to every later
// image of the same address). Work of ours that may hold the main loop for long (a host command
// reading or writing a class of many megabytes, the delivery of its answer) therefore waits here
// until no answer is half read, so that every answer reaches the page in one short burst.
//
// Main loop only. Copies share one record of the traffic.
class AnswerTraffic {
 public:
  // Work waits at most `patience` for answers in flight, so a stuck read never stops the saves.
  explicit AnswerTraffic(std::chrono::milliseconds patience = std::chrono::seconds(2));

  // An answer WebKit reads from `stream`: in flight until WebKit lets go of the stream.
  void Track(GInputStream* stream) const;

  // Runs `work` now when nothing is in flight or waiting, else once the answers in flight are
  // read, after the work handed in before it.
  void Run(std::function<void()> work) const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace bulutkus::gtk
