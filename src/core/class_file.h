// Writing a class file where the user chose in the save dialog.
#pragma once

#include <string>
#include <string_view>

#include "core/app.h"

namespace bulutkus {

// The local path named by a file:// URL, percent-escapes decoded; "URL is not a valid path" for
// any other URL (another scheme, a remote host, a relative path, an escaped NUL).
Result<std::string> PathFromFileUrl(std::string_view url);

// Asks the save dialog where to save and writes exactly `contents` there (create or truncate).
// true: written; false: the user cancelled and nothing was written; an error: its display text.
// Blocks while the dialog is open: run it on a worker thread.
Result<bool> ExportClassFile(const App& app, std::string_view suggested_name,
                             std::string_view contents);

}  // namespace bulutkus
