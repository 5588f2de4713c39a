// Stand-ins for the shell and the file system, shared by the host's tests.
#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/app.h"
#include "core/commands.h"

namespace bulutkus::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The bytes of the regular file `path`; nullopt for anything else.
std::optional<std::string> ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
// Makes a FIFO at `path`, its folder included.
void MakeFifo(const std::filesystem::path& path);

// Runs `work` on a thread of its own and waits up to `limit` for it. If it is still running then
// (blocked, say, in opening a FIFO), the FIFO at `fifo` is opened from the other side until
// `work` returns, so a test that would hang fails instead. True when `work` finished in time.
bool FinishesWithin(std::chrono::milliseconds limit, const std::filesystem::path& fifo,
                    std::function<void()> work);

// Every answer a responder received, and the thread it came from.
class AnswerLog {
 public:
  void Add(Answer answer);
  // Waits (up to a few seconds) until `count` answers have come in; false on time-out.
  bool WaitFor(std::size_t count);
  std::vector<Answer> answers() const;
  std::vector<std::thread::id> threads() const;

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Answer> answers_;
  std::vector<std::thread::id> threads_;
};

class LoggingResponder : public Responder {
 public:
  explicit LoggingResponder(AnswerLog& log) : log_(log) {}
  void Answer(bulutkus::Answer answer) override { log_.Add(std::move(answer)); }

 private:
  AnswerLog& log_;
};

// Runs every task on a thread of its own; waits for all of them when destroyed.
class ThreadTaskPool : public TaskPool {
 public:
  ~ThreadTaskPool() override;
  void Run(std::function<void()> task) override;
  int runs() const { return runs_; }

 private:
  std::vector<std::thread> threads_;
  int runs_ = 0;
};

// Answers with a prepared choice and counts how often it was shown.
class FakeSaveDialog : public SaveDialog {
 public:
  Result<SaveDialogChoice> ShowAndWait(const SaveDialogRequest& request) override;

  Result<SaveDialogChoice> choice = SaveDialogChoice{};
  std::vector<SaveDialogRequest> requests;  // guarded by mutex
  std::mutex mutex;
};

// The real disk, recording each step it takes; one chosen step can be made to fail the way the
// system would report it, while every other step, before and after it, runs as usual.
class FaultyDisk : public PosixDisk {
 public:
  Status WriteFile(const std::string& path, std::string_view contents, Flush flush) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Result<bool> RenameIfFree(const std::string& from, const std::string& to) override;
  Status SyncFolder(const std::string& path) override;

  // The steps taken, by file name, in the order taken: "write <name>" and, when flushed,
  // "flush <name>"; "rename <from> <to>", "rename-if-free <from> <to>", "sync <folder>".
  std::vector<std::string> steps() const;

  // Makes the next step named `step` (as steps() spells it) fail, once: a write fills the disk
  // half-way (ENOSPC), a flush fails after the whole write (EIO), a rename is refused (EACCES),
  // a folder flush fails (EIO).
  void FailStep(std::string step);

 private:
  // Records `step`; true when it is the one to fail.
  bool Take(std::string step);
  mutable std::mutex mutex_;
  std::vector<std::string> steps_;
  std::optional<std::string> failing_;
};

// An App over a temporary data home, with the stand-ins above.
class TestApp {
 public:
  TestApp();
  const App& app() const { return app_; }
  // The data home that $XDG_DATA_HOME names; the state files go below it.
  std::string data_home() const { return folder / "data"; }
  std::string state_folder() const { return data_home() + "/com.bulutkus.app"; }
  std::string state_file() const { return state_folder() + "/sinif-durumu.json"; }
  std::string temp_file() const { return state_file() + ".tmp"; }
  std::string backup_file() const { return state_folder() + "/sinif-durumu.yedek.json"; }
  // Replaces the environment the app sees.
  void SetEnvironment(std::vector<std::pair<std::string, std::string>> variables);

  TempFolder folder;
  FaultyDisk disk;
  FakeSaveDialog dialog;
  LocalTime now{2025, 3, 7, 9, 5, 2};  // what the app's clock reads

 private:
  std::vector<std::pair<std::string, std::string>> variables_;
  App app_;

 public:
  // Last, so that it is destroyed first: its threads are joined while the app still exists.
  ThreadTaskPool tasks;
};

}  // namespace bulutkus::testing
