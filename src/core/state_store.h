// The state file store: the page's classroom kept in sinif-durumu.json in the per-user data
// folder, with its backup beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"

namespace bulutkus {

inline constexpr std::string_view kStateFileName = "sinif-durumu.json";
inline constexpr std::string_view kBackupFileName = "sinif-durumu.yedek.json";
// A file is replaced through this one beside it: its name with this appended.
inline constexpr std::string_view kTempSuffix = ".tmp";

// The per-user data folder, created with its parents on every call.
Result<std::string> StateFolder(const App& app);

// The state file's text; nullopt when there is none (or it can't be examined); an error when it
// can't be read, is not a regular file (answered at once) or is not UTF-8 ("stream did not
// contain valid UTF-8").
Result<std::optional<std::string>> LoadState(const App& app);

// Replaces the state file with `contents` durably: write the temporary file, flush it, rename it
// over the state file, flush the folder. A failure at any step is the result and leaves the
// earlier state file whole; the temporary file is never deleted here. A state path that names
// something other than a regular file is refused at once and left as it is.
Status SaveState(const App& app, std::string_view contents);

// Replaces the backup file, sinif-durumu.yedek.json, with `contents` exactly as SaveState
// replaces the state file.
Status SaveBackup(const App& app, std::string_view contents);

}  // namespace bulutkus
