// Keeping a state file that the page cannot adopt, so that the next save does not replace it.
#pragma once

#include <optional>
#include <string>

#include "core/app.h"

namespace bulutkus {

// "sinif-durumu.okunamayan-<YYYYMMDD-HHMMSS>.json", and for `attempt` 2, 3, … the same name with
// "-<attempt>" before ".json".
std::string SetAsideName(const LocalTime& time, int attempt);

// Renames the state file, whatever kind of file it is and without opening it, to the first free
// SetAsideName of the clock's time in the same folder, then flushes the folder. The result is
// the new full path, or nullopt when there is no state file.
Result<std::optional<std::string>> SetAsideState(const App& app);

}  // namespace bulutkus
