#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "core/disk.h"
#include "core/os_error.h"

namespace bulutkus {
namespace {

Error LastOsError() { return Error{OsErrorText(errno)}; }

// Closes the descriptor when it goes out of scope, unless Close() was called.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  Status Close() {
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0 && errno != EINTR) return LastOsError();
    return Success();
  }

 private:
  int fd_;
};

int OpenRetrying(const std::string& path, int flags, mode_t mode = 0) {
  int fd;
  do fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

FileKind KindOfMode(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kRegular;
  if (S_ISDIR(mode)) return FileKind::kFolder;
  return FileKind::kOther;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Opens `path` only when it is a regular file (or, when creating, names nothing yet). Its metadata
// is checked before opening, so a device is never opened, and again on the open file, in case the
// path was replaced in between; O_NONBLOCK keeps a FIFO from holding the open itself.
Result<FileDescriptor> OpenRegularFile(const std::string& path, int flags, mode_t mode = 0) {
  struct stat info;
  if (::stat(path.c_str(), &info) == 0) {
    if (Status regular = RequireRegularFile(KindOfMode(info.st_mode)); !regular) return Error{regular.error()};
  }
  FileDescriptor file(OpenRetrying(path, flags | O_NONBLOCK | O_NOCTTY, mode));
  if (!file.valid()) return LastOsError();
  if (::fstat(file.get(), &info) != 0) return LastOsError();
  if (Status regular = RequireRegularFile(KindOfMode(info.st_mode)); !regular) return Error{regular.error()};
  const int status = ::fcntl(file.get(), F_GETFL);
  if (status < 0 || ::fcntl(file.get(), F_SETFL, status & ~O_NONBLOCK) != 0) return LastOsError();
  return file;
}

}  // namespace

Status PosixDisk::MakeDirs(const std::string& path) {
  // Try the folder itself first and go up only when a parent is missing, so the error reported
  // is the one of the deepest component that fails.
  const std::string folder = WithoutTrailingSlashes(path);
  if (folder.empty() || ::mkdir(folder.c_str(), 0777) == 0) return Success();
  int code = errno;
  if (code == ENOENT) {
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0) {
      if (auto parent = MakeDirs(folder.substr(0, slash)); !parent) return parent;
      if (::mkdir(folder.c_str(), 0777) == 0) return Success();
      code = errno;
    }
  }
  if (IsFolder(folder)) return Success();
  return Error{OsErrorText(code)};
}

FileKind PosixDisk::KindOf(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return FileKind::kMissing;
  return KindOfMode(info.st_mode);
}

Result<std::string> PosixDisk::ReadFile(const std::string& path) {
  Result<FileDescriptor> file = OpenRegularFile(path, O_RDONLY);
  if (!file) return Error{file.error()};
  const int fd = file.value().get();
  std::string contents;
  struct stat info;
  if (::fstat(fd, &info) == 0 && info.st_size > 0) contents.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      return LastOsError();
    }
    if (got == 0) break;
    contents.append(buffer, static_cast<std::size_t>(got));
  }
  return contents;
}

Status PosixDisk::WriteFile(const std::string& path, std::string_view contents, Flush flush) {
  Result<FileDescriptor> opened = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (!opened) return Error{opened.error()};
  FileDescriptor& file = opened.value();
  while (!contents.empty()) {
    const ssize_t wrote = ::write(file.get(), contents.data(), contents.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return LastOsError();
    }
    contents.remove_prefix(static_cast<std::size_t>(wrote));
  }
  if (flush == Flush::kYes && ::fsync(file.get()) != 0) return LastOsError();
  return file.Close();
}

Status PosixDisk::Rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return LastOsError();
  return Success();
}

Result<bool> PosixDisk::RenameIfFree(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) return LastOsError();
  // A file system that can't refuse to replace in the rename itself: look first.
  struct stat info;
  if (::lstat(to.c_str(), &info) == 0) return false;
  if (::rename(from.c_str(), to.c_str()) != 0) return LastOsError();
  return true;
}

Status PosixDisk::SyncFolder(const std::string& path) {
  FileDescriptor folder(OpenRetrying(path, O_RDONLY | O_DIRECTORY));
  if (!folder.valid()) return LastOsError();
  if (::fsync(folder.get()) != 0) return LastOsError();
  return folder.Close();
}

}  // namespace bulutkus
