// The command table: routes the page's calls to load_state, save_state, export_class_file,
// set_aside_state and save_backup.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/answer.h"
#include "core/app.h"
#include "core/json.h"

namespace bulutkus {

// Takes the one answer of a call. Answer() is called exactly once per call, from whichever
// thread ends it (the event-loop thread or a worker); the responder is destroyed on that thread
// afterwards.
class Responder {
 public:
  virtual ~Responder() = default;
  virtual void Answer(bulutkus::Answer answer) = 0;
};

// What the bridge hands to the command table for one call of the page.
struct Call {
  std::string name;
  Arguments arguments;
  const App& app;
  std::unique_ptr<Responder> responder;
};

// Runs `call` through the command table. The name must match an entry exactly, letter case
// included; otherwise the call is declined: it is answered with a rejection text and false is
// returned. Arguments are taken by key in the table's order; a missing or non-string one rejects
// the call (text naming the key and the command) before the command runs; extra keys are ignored.
// Every command but export_class_file runs here and is answered before this returns;
// export_class_file is handed to app.tasks and answered later from the worker. Returns true when the name was found.
bool Dispatch(Call call);

// True for the commands of the command table: load_state, save_state, export_class_file,
// set_aside_state, save_backup.
bool IsHostCommand(std::string_view name);

// True for a command whose one argument is the text `contents` (save_state, save_backup): such a
// call may also arrive as a request body.
bool TakesOnlyContents(std::string_view name);

}  // namespace bulutkus
