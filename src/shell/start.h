#pragma once

#include "application.h"

namespace bulutkus {

// Starts the program: the application object, its dialogs, `commands` as the
// only command handler, the context built on a thread of its own with 8 MiB of
// stack, then the run. Returns the exit status; start-up failures are written
// to stderr and end with 101.
int Start(Application::CommandHandler commands);

}  // namespace bulutkus
