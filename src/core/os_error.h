// Display texts of failures that the operating system reports.
#pragma once

#include <string>

namespace bulutkus {

// "<system message> (os error <code>)", e.g. "Not a directory (os error 20)".
std::string OsErrorText(int code);

}  // namespace bulutkus
