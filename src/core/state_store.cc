#include "core/state_store.h"

#include "core/utf8.h"

namespace bulutkus {
namespace {

// Replaces `name` in the data folder with `contents`. The new text reaches the disk before the
// rename can make it the file, and the rename itself is flushed with the folder: a power cut
// leaves the old file or the new one. Something that is not a regular file is never replaced.
Status ReplaceDurably(const App& app, std::string_view name, std::string_view contents) {
  auto folder = StateFolder(app);
  if (!folder) return Error{folder.error()};
  const std::string path = JoinPath(folder.value(), name);
  const std::string temp_path = path + std::string(kTempSuffix);
  if (auto regular = RequireRegularFile(app.disk.KindOf(path)); !regular) return regular;
  if (auto written = app.disk.WriteFile(temp_path, contents, Flush::kYes); !written) return written;
  if (auto renamed = app.disk.Rename(temp_path, path); !renamed) return renamed;
  return app.disk.SyncFolder(folder.value());
}

}  // namespace

Result<std::string> StateFolder(const App& app) {
  return DataFolder(app.environment, app.settings.identifier, app.disk);
}

Result<std::optional<std::string>> LoadState(const App& app) {
  auto folder = StateFolder(app);
  if (!folder) return Error{folder.error()};
  const std::string path = JoinPath(folder.value(), kStateFileName);
  if (app.disk.KindOf(path) == FileKind::kMissing) return std::optional<std::string>();
  auto text = app.disk.ReadFile(path);
  if (!text) return Error{text.error()};
  if (!IsValidUtf8(text.value())) return Error{"stream did not contain valid UTF-8"};
  return std::optional<std::string>(std::move(text).value());
}

Status SaveState(const App& app, std::string_view contents) {
  return ReplaceDurably(app, kStateFileName, contents);
}

Status SaveBackup(const App& app, std::string_view contents) {
  return ReplaceDurably(app, kBackupFileName, contents);
}

}  // namespace bulutkus
