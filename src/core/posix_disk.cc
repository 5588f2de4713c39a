#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/disk.h"
#include "core/os_error.h"

namespace bulutkus {
namespace {

Error LastOsError() { return Error{OsErrorText(errno)}; }

// Closes the descriptor when it goes out of scope, unless Close() was called.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  Status Close() {
    const int fd = fd_;
    fd_ = -1;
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

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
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

bool PosixDisk::Exists(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0;
}

Result<std::string> PosixDisk::ReadFile(const std::string& path) {
  FileDescriptor file(OpenRetrying(path, O_RDONLY));
  if (!file.valid()) return LastOsError();
  std::string contents;
  struct stat info;
  if (::fstat(file.get(), &info) == 0 && info.st_size > 0)
    contents.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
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
  FileDescriptor file(OpenRetrying(path, O_WRONLY | O_CREAT | O_TRUNC, 0666));
  if (!file.valid()) return LastOsError();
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

Status PosixDisk::SyncFolder(const std::string& path) {
  FileDescriptor folder(OpenRetrying(path, O_RDONLY | O_DIRECTORY));
  if (!folder.valid()) return LastOsError();
  if (::fsync(folder.get()) != 0) return LastOsError();
  return folder.Close();
}

}  // namespace bulutkus
