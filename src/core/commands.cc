/*
 * Holds the table of host commands and runs the page's calls through it. Dispatch finds the entry
 * by exact name, Run pulls its string arguments from the parsed JSON in the table's key order, and
 * the entry's function calls the state store, set-aside or export code and turns its result into
 * an answer. Event-loop entries are answered before Dispatch returns; the task-pool entry moves
 * the whole call into a shared task and is answered from the worker.
 */
#include "core/commands.h"

#include <array>
#include <span>

#include "core/class_file.h"
#include "core/set_aside.h"
#include "core/state_store.h"

namespace bulutkus {
namespace {

using TextArguments = std::span<const std::string_view>;

Answer RunLoadState(const App& app, TextArguments) {
  auto loaded = LoadState(app);
  if (!loaded) return Answer::Failure(loaded.error());
  // No stored state, an empty optional, answers null rather than an empty text.
  if (!loaded.value()) return Answer::Null();
  return Answer::Text(*loaded.value());
}

Answer RunSaveState(const App& app, TextArguments arguments) {
  // arguments[0] exists because Run only calls here after finding the one key, contents, as a
  // string.
  auto saved = SaveState(app, arguments[0]);
  return saved ? Answer::Null() : Answer::Failure(saved.error());
}

Answer RunSetAsideState(const App& app, TextArguments) {
  auto aside = SetAsideState(app);
  if (!aside) return Answer::Failure(aside.error());
  if (!aside.value()) return Answer::Null();
  return Answer::Text(*aside.value());
}

Answer RunSaveBackup(const App& app, TextArguments arguments) {
  auto saved = SaveBackup(app, arguments[0]);
  return saved ? Answer::Null() : Answer::Failure(saved.error());
}

Answer RunExportClassFile(const App& app, TextArguments arguments) {
  // Arguments arrive in table order, suggested name first, then contents; a cancel answers false
  // and a finished write true.
  auto written = ExportClassFile(app, arguments[0], arguments[1]);
  return written ? Answer::Bool(written.value()) : Answer::Failure(written.error());
}

enum class RunsOn { kEventLoop, kTaskPool };

struct Command {
  std::string_view name;
  std::array<std::string_view, 2> keys;  // its text arguments, in the order they are taken
  // How many entries of keys are used; the rest stay empty and are never looked up.
  std::size_t key_count;
  // export_class_file waits in the save dialog, so it is the one entry on the task pool.
  RunsOn runs_on;
  Answer (*run)(const App& app, TextArguments arguments);
};

// Names are compared exactly, letter case included; IsHostCommand, TakesOnlyContents and Dispatch
// all read this same table.
constexpr Command kCommands[] = {
    {"load_state", {}, 0, RunsOn::kEventLoop, RunLoadState},
    {"save_state", {"contents"}, 1, RunsOn::kEventLoop, RunSaveState},
    {"export_class_file", {"suggestedName", "contents"}, 2, RunsOn::kTaskPool, RunExportClassFile},
    {"set_aside_state", {}, 0, RunsOn::kEventLoop, RunSetAsideState},
    {"save_backup", {"contents"}, 1, RunsOn::kEventLoop, RunSaveBackup},
};

const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands)
    if (command.name == name) return &command;
  return nullptr;
}

// Takes the command's arguments in table order and runs it; a missing or non-string argument
// rejects the call before the command runs. Keys the command does not take are ignored.
Answer Run(const Command& command, const Call& call) {
  // These views point into call.arguments, which lives as long as the call that Run reads from.
  std::array<std::string_view, 2> values;
  for (std::size_t i = 0; i < command.key_count; ++i) {
    const std::string_view key = command.keys[i];
    const JsonMember* member = call.arguments.Find(key);
    const auto rejection = [&](std::string_view problem) {
      return Answer::Failure("invalid argument `" + std::string(key) + "` of command `" + call.name +
                             "`: " + std::string(problem));
    };
    if (!member) return rejection("missing");
    if (member->kind != JsonKind::kString)
      return rejection("expected a string, got " + std::string(DescribeKind(member->kind)));
    values[i] = member->text;
  }
  // Only the first key_count values are passed: for load_state the span is empty.
  return command.run(call.app, TextArguments(values.data(), command.key_count));
}

}  // namespace

bool IsHostCommand(std::string_view name) { return FindCommand(name) != nullptr; }

bool TakesOnlyContents(std::string_view name) {
  const Command* command = FindCommand(name);
  // With this table true for save_state and save_backup; export_class_file also takes contents,
  // but as the second of two keys.
  return command && command->key_count == 1 && command->keys[0] == "contents";
}

bool Dispatch(Call call) {
  const Command* command = FindCommand(call.name);
  // An unknown name is answered here as well, so the responder is used exactly once on every path.
  if (!command) {
    call.responder->Answer(Answer::Failure("command " + call.name + " not found"));
    return false;
  }
  if (command->runs_on == RunsOn::kEventLoop) {
    call.responder->Answer(Run(*command, call));
    return true;
  }
  // The task owns the call, its responder included, until it has answered; the responder is
  // released on the worker right after its answer.
  auto owned = std::make_shared<Call>(std::move(call));
  owned->app.tasks.Run([owned, command] {
    const std::unique_ptr<Responder> responder = std::move(owned->responder);
    // Run reads the name and arguments from *owned, whose responder member is already empty and is
    // not touched by Run.
    responder->Answer(Run(*command, *owned));
  });
  return true;
}

}  // namespace bulutkus
