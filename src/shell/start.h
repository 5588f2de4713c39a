#pragma once

#include "application.h"

#include <span>

namespace bulutkus {

// Reads the command line: "--automation" lets a WebDriver session drive the
// window; anything else is ignored.
RunOptions ParseRunOptions(std::span<char* const> arguments);

// Starts the program: the application object, its dialogs, `commands` as the
// only command handler, the context built on a thread of its own with 8 MiB of
// stack, then the run. Returns the exit status; start-up failures are written
// to stderr and end with 101.
int Start(Application::CommandHandler commands, std::span<char* const> arguments);

}  // namespace bulutkus
