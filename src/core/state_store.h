// The state file store: the page's classroom kept in sinif-durumu.json in the per-user data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/app.h"

namespace bulutkus {

inline constexpr std::string_view kStateFileName = "sinif-durumu.json";
inline constexpr std::string_view kStateTempFileName = "sinif-durumu.json.tmp";

// The per-user data folder, created with its parents on every call.
Result<std::string> StateFolder(const App& app);

// The state file's text; nullopt when there is none (or it can't be examined); an error when it
// can't be read or is not UTF-8 ("stream did not contain valid UTF-8").
Result<std::optional<std::string>> LoadState(const App& app);

// Replaces the state file with `contents` durably: write the temporary file, flush it, rename it
// over the state file, flush the folder. A failure at any step is the result and leaves the
// earlier state file whole; the temporary file is never deleted here.
Status SaveState(const App& app, std::string_view contents);

}  // namespace bulutkus
