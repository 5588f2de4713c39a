#include "core/commands.h"

#include <array>
#include <optional>
#include <vector>

#include "core/class_file.h"
#include "core/state_store.h"

namespace bulutkus {
namespace {

constexpr std::string_view kLoadState = "load_state";
constexpr std::string_view kSaveState = "save_state";
constexpr std::string_view kExportClassFile = "export_class_file";

// Takes the string arguments `keys`, in this order, or the rejection text for the first one
// that is missing or not a string.
Result<std::vector<std::string_view>> TakeStrings(const Call& call,
                                                  std::initializer_list<std::string_view> keys) {
  std::vector<std::string_view> values;
  for (const std::string_view key : keys) {
    const JsonMember* member = call.arguments.Find(key);
    const auto rejection = [&](std::string_view problem) {
      return Error{"invalid argument `" + std::string(key) + "` of command `" + call.name + "`: " +
                   std::string(problem)};
    };
    if (!member) return rejection("missing");
    if (member->kind != JsonKind::kString)
      return rejection("expected a string, got " + std::string(DescribeKind(member->kind)));
    values.push_back(member->text);
  }
  return values;
}

Answer LoadStateAnswer(const Call& call) {
  auto loaded = LoadState(call.app);
  if (!loaded) return Answer::Failure(loaded.error());
  if (!loaded.value()) return Answer::Null();
  return Answer::Text(*loaded.value());
}

Answer SaveStateAnswer(const Call& call) {
  auto taken = TakeStrings(call, {"contents"});
  if (!taken) return Answer::Failure(taken.error());
  auto saved = SaveState(call.app, taken.value()[0]);
  return saved ? Answer::Null() : Answer::Failure(saved.error());
}

Answer ExportClassFileAnswer(const Call& call) {
  auto taken = TakeStrings(call, {"suggestedName", "contents"});
  if (!taken) return Answer::Failure(taken.error());
  auto written = ExportClassFile(call.app, taken.value()[0], taken.value()[1]);
  return written ? Answer::Bool(written.value()) : Answer::Failure(written.error());
}

}  // namespace

Answer::Answer(bool is_error, std::string json, std::string error_text)
    : is_error_(is_error), json_(std::move(json)), error_text_(std::move(error_text)) {}

Answer Answer::Null() { return Answer(false, "null", {}); }
Answer Answer::Text(std::string_view text) { return Answer(false, EncodeJsonString(text), {}); }
Answer Answer::Bool(bool value) { return Answer(false, value ? "true" : "false", {}); }
Answer Answer::Failure(std::string text) {
  std::string json = EncodeJsonString(text);
  return Answer(true, std::move(json), std::move(text));
}

bool IsHostCommand(std::string_view name) {
  return name == kLoadState || name == kSaveState || name == kExportClassFile;
}

bool Dispatch(Call call) {
  Responder& responder = *call.responder;
  if (call.name == kLoadState) {
    responder.Answer(LoadStateAnswer(call));
  } else if (call.name == kSaveState) {
    responder.Answer(SaveStateAnswer(call));
  } else if (call.name == kExportClassFile) {
    // The task owns the call, its responder included, until it has answered.
    auto owned = std::make_shared<Call>(std::move(call));
    owned->app.tasks.Run([owned] {
      const std::unique_ptr<Responder> responder = std::move(owned->responder);
      responder->Answer(ExportClassFileAnswer(*owned));
    });
  } else {
    responder.Answer(Answer::Failure("command " + call.name + " not found"));
    return false;
  }
  return true;
}

}  // namespace bulutkus
