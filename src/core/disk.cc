/*
 * Maps a file kind to the refusal used before reading or writing: missing or regular passes, a
 * folder gets the system's EISDIR text.
 */
#include "core/disk.h"

#include <cerrno>

#include "core/os_error.h"

namespace bulutkus {

Status RequireRegularFile(FileKind kind) {
  switch (kind) {
    case FileKind::kMissing:
    case FileKind::kRegular:
      return Success();
    case FileKind::kFolder:
      return Error{OsErrorText(EISDIR)};
    case FileKind::kOther:
      break;
  }
  return Error{"not a regular file"};
}

}  // namespace bulutkus
