/*
 * Builds dated names for a state file that is set aside, and moves the state file to the first
 * such name not yet taken. The move uses the disk's no-replace rename, so an earlier aside file is
 * never overwritten.
 */
#include "core/set_aside.h"

#include <cstdio>

#include "core/state_store.h"

namespace bulutkus {
namespace {

// How many numbered names are tried before giving up.
constexpr int kMaxAttempts = 1000;

}  // namespace

std::string SetAsideName(const LocalTime& time, int attempt) {
  char name[96];
  // Fields are zero-padded, so month 3 and hour 9 appear as 03 and 09.
  const int length = std::snprintf(name, sizeof name, "sinif-durumu.okunamayan-%04d%02d%02d-%02d%02d%02d", time.year,
                                   time.month, time.day, time.hour, time.minute, time.second);
  std::string text(name, static_cast<std::size_t>(length));
  // Attempt 1 has no suffix, so the first name tried is the plain dated one; attempt 2 appends
  // "-2".
  if (attempt > 1) {
    text += '-';
    text += std::to_string(attempt);
  }
  text += ".json";
  return text;
}

Result<std::optional<std::string>> SetAsideState(const App& app) {
  auto folder = StateFolder(app);
  if (!folder) return Error{folder.error()};
  const std::string path = JoinPath(folder.value(), kStateFileName);
  if (app.disk.KindOf(path) == FileKind::kMissing) return std::optional<std::string>();
  // The clock is read once, so every attempt shares one timestamp and only the suffix changes.
  const LocalTime now = app.clock();
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    std::string aside = JoinPath(folder.value(), SetAsideName(now, attempt));
    auto moved = app.disk.RenameIfFree(path, aside);
    if (!moved) return Error{moved.error()};
    // false means the name is already taken, so the next number is tried.
    if (!moved.value()) continue;
    // The folder is flushed so the rename itself is on disk before the new path is reported.
    if (auto flushed = app.disk.SyncFolder(folder.value()); !flushed) return Error{flushed.error()};
    return std::optional<std::string>(std::move(aside));
  }
  return Error{"no free name to keep the state file under"};
}

}  // namespace bulutkus
