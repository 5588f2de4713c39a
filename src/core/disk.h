// The file-system operations the host needs, behind an interface so tests can inject failures.
// Every failure is returned as its display text, "<system message> (os error N)" for the
// failures that the operating system reports.
#pragma once

#include <string>
#include <string_view>

#include "core/result.h"

namespace bulutkus {

enum class Flush { kNo, kYes };

// What a path names, symbolic links followed.
enum class FileKind { kMissing, kRegular, kFolder, kOther /* FIFO, device, socket */ };

// Success for a regular file; otherwise the failure that refuses it: "Is a directory (os error
// 21)" for a folder, "not a regular file" for anything else. kMissing is no failure.
Status RequireRegularFile(FileKind kind);

class Disk {
 public:
  virtual ~Disk() = default;

  // Creates the folder `path` and any missing parent; a folder that exists already is no failure.
  virtual Status MakeDirs(const std::string& path) = 0;

  // What `path` names, from its metadata alone; kMissing when that can't be read, for any reason.
  virtual FileKind KindOf(const std::string& path) = 0;

  // The whole content of the regular file `path`. Anything else is refused at once, never
  // waited on: a FIFO, device or socket with "not a regular file", a folder as the system says.
  virtual Result<std::string> ReadFile(const std::string& path) = 0;

  // Creates `path` or empties it, writes every byte of `contents` and closes it. With Flush::kYes
  // the data is forced to the disk before closing. A path that names something other than a
  // regular file is refused at once, untouched. Any failing step (open, write, flush, close) is
  // the result; the file may then be left partly written.
  virtual Status WriteFile(const std::string& path, std::string_view contents, Flush flush) = 0;

  // Renames `from` to `to`, replacing `to` in one step.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;

  // Renames `from` to `to` only when nothing is named `to`: false, with nothing changed, when
  // that name is taken. `from` may be of any kind; it is never opened.
  virtual Result<bool> RenameIfFree(const std::string& from, const std::string& to) = 0;

  // Forces the folder `path` (its entries, such as a finished rename) to the disk.
  virtual Status SyncFolder(const std::string& path) = 0;
};

// The real file system, through POSIX calls.
class PosixDisk : public Disk {
 public:
  Status MakeDirs(const std::string& path) override;
  FileKind KindOf(const std::string& path) override;
  Result<std::string> ReadFile(const std::string& path) override;
  Status WriteFile(const std::string& path, std::string_view contents, Flush flush) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Result<bool> RenameIfFree(const std::string& from, const std::string& to) override;
  Status SyncFolder(const std::string& path) override;
};

}  // namespace bulutkus
