/*
 * Builds the shared test fixtures: file helpers over a throwaway folder, a watchdog for calls that
 * block on FIFOs, thread-safe recorders for answers and dialog requests, and a disk that logs
 * steps and can fail them. FaultyDisk sends each PosixDisk call through Take, which appends the
 * step's name under the mutex, reports whether it is the step FailStep armed, and disarms it if
 * so. TestApp hands the App the disk, the dialog and the task pool, together with lambdas that
 * read its variables_ and now, so a test changes the environment and the clock by setting those
 * fields.
 */
#include "test_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>

#include "core/os_error.h"

namespace bulutkus::testing {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bulutkus-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in the buffer and creates the folder, so the edited pattern
  // becomes the path.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::optional<std::string> ReadBytes(const std::filesystem::path& path) {
  if (!std::filesystem::is_regular_file(path)) return std::nullopt;  // never waits on a FIFO
  std::ifstream in(path, std::ios::binary);
  // A file that exists but cannot be opened, such as one with no permissions, also gives nullopt.
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  // Creates any missing parent folders first; trunc replaces whatever the file held before.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void MakeFifo(const std::filesystem::path& path) {
  std::filesystem::create_directories(path.parent_path());
  // Mode 0600 lets only the owner open the FIFO.
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed");
}

bool FinishesWithin(std::chrono::milliseconds limit, const std::filesystem::path& fifo,
                    std::function<void()> work) {
  // A writer released that way may find the reader gone: let its write fail rather than the test.
  std::signal(SIGPIPE, SIG_IGN);
  std::promise<void> finished;
  std::future<void> done = finished.get_future();
  // The worker captures by reference; the join below keeps finished and work alive until it has
  // ended.
  std::thread worker([&] {
    work();
    finished.set_value();
  });
  // The result is decided at the limit, but the function does not return until the worker has
  // ended.
  const bool in_time = done.wait_for(limit) == std::future_status::ready;
  // Opening a FIFO for reading and writing never blocks and releases whoever waits on either side.
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    // Retries every 50 ms, since the worker may reach a further open after one release.
    if (fd >= 0) ::close(fd);
  }
  worker.join();
  return in_time;
}

void AnswerLog::Add(Answer answer) {
  std::lock_guard lock(mutex_);
  answers_.push_back(std::move(answer));
  threads_.push_back(std::this_thread::get_id());
  // Wakes WaitFor, which checks the count again under the lock.
  arrived_.notify_all();
}

bool AnswerLog::WaitFor(std::size_t count) {
  std::unique_lock lock(mutex_);
  // Gives up after ten seconds and returns whether at least count answers had arrived.
  return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return answers_.size() >= count; });
}

std::vector<Answer> AnswerLog::answers() const {
  std::lock_guard lock(mutex_);
  // Returns a copy, so callers can read it without holding the lock.
  return answers_;
}

std::vector<std::thread::id> AnswerLog::threads() const {
  std::lock_guard lock(mutex_);
  return threads_;
}

ThreadTaskPool::~ThreadTaskPool() {
  for (std::thread& thread : threads_) thread.join();
}

void ThreadTaskPool::Run(std::function<void()> task) {
  ++runs_;
  // Each task gets a thread of its own at once, and no thread is reused.
  threads_.emplace_back(std::move(task));
}

Result<SaveDialogChoice> FakeSaveDialog::ShowAndWait(const SaveDialogRequest& request) {
  std::lock_guard lock(mutex);
  requests.push_back(request);
  // Records the request under the mutex and returns the same prepared choice every time.
  return choice;
}

namespace {

// Steps are named by file name only, so the expected step strings do not depend on the temporary
// folder's path.
std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

}  // namespace

Status FaultyDisk::WriteFile(const std::string& path, std::string_view contents, Flush flush) {
  const std::string name = FileName(path);
  // A failing write puts the first half of the contents on disk unflushed and reports ENOSPC, and
  // no flush step is then logged.
  if (Take("write " + name)) {
    // The disk filled up half-way through.
    (void)PosixDisk::WriteFile(path, contents.substr(0, contents.size() / 2), Flush::kNo);
    return Error{OsErrorText(ENOSPC)};
  }
  Status written = PosixDisk::WriteFile(path, contents, flush);
  // No flush step is logged for an unflushed or failed write. A flush failure is reported only
  // after the real write and flush have completed, so the file holds the whole text.
  if (!written || flush == Flush::kNo) return written;
  if (Take("flush " + name)) return Error{OsErrorText(EIO)};
  return written;
}

Status FaultyDisk::Rename(const std::string& from, const std::string& to) {
  // A refused rename touches neither file.
  if (Take("rename " + FileName(from) + " " + FileName(to))) return Error{OsErrorText(EACCES)};
  return PosixDisk::Rename(from, to);
}

Result<bool> FaultyDisk::RenameIfFree(const std::string& from, const std::string& to) {
  if (Take("rename-if-free " + FileName(from) + " " + FileName(to))) return Error{OsErrorText(EACCES)};
  return PosixDisk::RenameIfFree(from, to);
}

Status FaultyDisk::SyncFolder(const std::string& path) {
  // The folder is named by its last component, as in "sync com.bulutkus.app".
  if (Take("sync " + FileName(path))) return Error{OsErrorText(EIO)};
  return PosixDisk::SyncFolder(path);
}

std::vector<std::string> FaultyDisk::steps() const {
  std::lock_guard lock(mutex_);
  return steps_;
}

void FaultyDisk::FailStep(std::string step) {
  std::lock_guard lock(mutex_);
  failing_ = std::move(step);
}

bool FaultyDisk::Take(std::string step) {
  std::lock_guard lock(mutex_);
  const bool fails = failing_ == step;
  // The failure is armed for one step only and is cleared once it fires.
  if (fails) failing_.reset();
  // Every step is logged, whether it fails or not.
  steps_.push_back(std::move(step));
  return fails;
}

TestApp::TestApp()
    : app_{BulutkusSettings(), disk,
           [this](std::string_view name) -> std::optional<std::string> {
             // Looks the name up in variables_, and the first match wins; a name not found gives
             // nullopt.
             for (const auto& [key, value] : variables_)
               if (key == name) return value;
             return std::nullopt;
           },
           dialog, tasks, [this] { return now; }} {
  // Points XDG_DATA_HOME at data_home() and HOME at a home folder in the temporary folder.
  SetEnvironment({{"XDG_DATA_HOME", data_home()}, {"HOME", folder / "home"}});
}

void TestApp::SetEnvironment(std::vector<std::pair<std::string, std::string>> variables) {
  variables_ = std::move(variables);
}

}  // namespace bulutkus::testing
