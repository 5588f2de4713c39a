// Speed of the host core against plain baselines measured in the same run:
//  - save_state (durable: write, flush, rename, folder flush) vs the same steps written directly;
//  - taking a 20 MB request body (pieces, size limit, UTF-8 check) vs appending its pieces;
//  - serving a 400 KB picture entry vs a plain copy of its bytes from the same place;
//  - serving /index.html, which decompresses it.
// After the runs the ratios are printed. The files go to $TMPDIR (or /tmp).
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>
#include <vector>

#include "brotli_streams.h"
#include "bulutkus_bundle.h"
#include "core/app.h"
#include "core/asset_bundle.h"
#include "core/body_call.h"
#include "core/state_store.h"

namespace {

namespace fs = std::filesystem;
using namespace bulutkus;

class NoDialog : public SaveDialog {
 public:
  Result<SaveDialogChoice> ShowAndWait(const SaveDialogRequest&) override { return SaveDialogChoice{}; }
};

class NoTasks : public TaskPool {
 public:
  void Run(std::function<void()>) override {}
};

// A data home of its own under the temporary folder, removed at the end.
class BenchFolder {
 public:
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "bulutkus-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string StateText(std::size_t size) {
  // Mostly base64-like photo data, as the page's classroom JSON is.
  std::mt19937 random(7);
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text = "{\"className\":\"3-A\",\"students\":[{\"photo\":\"data:image/jpeg;base64,";
  while (text.size() < size) text += kAlphabet[random() % 64];
  text.resize(size);
  return text;
}

void SaveStateBench(benchmark::State& state) {
  BenchFolder folder;
  PosixDisk disk;
  NoDialog dialog;
  NoTasks tasks;
  const std::string home = folder.path().string();
  const App app{BulutkusSettings(), disk,
                [&](std::string_view name) -> std::optional<std::string> {
                  if (name == "XDG_DATA_HOME") return home;
                  return std::nullopt;
                },
                dialog, tasks};
  const std::string text = StateText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    if (!SaveState(app, text)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Check(bool ok, benchmark::State& state) {
  if (!ok) state.SkipWithError("a plain file call failed");
}

// The same durability written directly: write the temporary file, fsync, close, rename, fsync
// the folder.
void PlainDurableSaveBench(benchmark::State& state) {
  BenchFolder folder;
  const fs::path data = folder.path() / "com.bulutkus.app";
  fs::create_directories(data);
  const std::string temp = (data / "sinif-durumu.json.tmp").string();
  const std::string target = (data / "sinif-durumu.json").string();
  const std::string text = StateText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    Check(fd >= 0, state);
    std::size_t written = 0;
    while (written < text.size()) {
      const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
      Check(n > 0, state);
      if (n <= 0) break;
      written += static_cast<std::size_t>(n);
    }
    Check(::fsync(fd) == 0, state);
    Check(::close(fd) == 0, state);
    Check(::rename(temp.c_str(), target.c_str()) == 0, state);
    const int dir = ::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Check(dir >= 0 && ::fsync(dir) == 0, state);
    ::close(dir);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A body held in memory, handed out in the 64 KiB pieces WebKit's stream gives.
class MemoryBody : public BodyReader {
 public:
  explicit MemoryBody(std::string_view bytes) : rest_(bytes) {}
  Result<std::size_t> Read(std::span<char> buffer) override {
    const std::size_t size = std::min({buffer.size(), rest_.size(), std::size_t{1} << 16});
    std::copy_n(rest_.data(), size, buffer.data());
    rest_.remove_prefix(size);
    return size;
  }

 private:
  std::string_view rest_;
};

void ReadBodyBench(benchmark::State& state) {
  const std::string text = StateText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    MemoryBody body(text);
    Result<std::string> read = ReadBodyText(body);
    if (!read) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(read.value().data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The same pieces appended to a string, nothing checked.
void AppendBodyBench(benchmark::State& state) {
  const std::string text = StateText(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    MemoryBody body(text);
    std::string read;
    char piece[1 << 16];
    while (const std::size_t got = body.Read(piece).value()) read.append(piece, got);
    benchmark::DoNotOptimize(read.data());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

constexpr std::size_t kPictureSize = 400 * 1024;

std::string Picture() {
  std::mt19937 random(11);
  std::string picture = std::string("RIFF\0\0\0\0WEBPVP8 ", 16);
  while (picture.size() < kPictureSize) picture += static_cast<char>(random());
  return picture;
}

// The stored stream of a 400 KB picture, as the bundle holds it.
const std::string& PictureStream() {
  static const std::string stream = *bundle::StoredBrotliStream(Picture());
  return stream;
}

void ServePictureBench(benchmark::State& state) {
  const std::string& stream = PictureStream();
  const EmbeddedFile files[] = {
      {"/assets/balon1.webp", {reinterpret_cast<const unsigned char*>(stream.data()), stream.size()}}};
  const AssetBundle bundle(files, "bulutkus://app");
  for (auto _ : state) {
    auto served = bundle.Serve("bulutkus://app/assets/balon1.webp");
    benchmark::DoNotOptimize(served.value().body.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kPictureSize));
}

// The baseline copies the picture's bytes from where the bundle holds them (after the stream's
// 4-byte header), so that both sides copy between buffers of the same relative alignment, which
// alone moves a 400 KB memcpy by up to 1.5x on this machine.
void CopyPictureBench(benchmark::State& state) {
  const std::string& stream = PictureStream();
  const char* picture = stream.data() + 4;
  for (auto _ : state) {
    std::string copy(picture, kPictureSize);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kPictureSize));
}

void ServeIndexBench(benchmark::State& state) {
  const AssetBundle bundle(BundleFiles(), "bulutkus://app");
  for (auto _ : state) {
    auto served = bundle.Serve("bulutkus://app/index.html");
    benchmark::DoNotOptimize(served.value().body.data());
  }
}

// Repeated, and run interleaved (see main), so that a measurement and its baseline meet the same
// disk and machine load; the ratios compare medians.
BENCHMARK(SaveStateBench)->Name("save_state")->Arg(50 << 10)->Arg(20 << 20)->UseRealTime()
    ->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(PlainDurableSaveBench)->Name("plain_durable_save")->Arg(50 << 10)->Arg(20 << 20)
    ->UseRealTime()->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(ReadBodyBench)->Name("read_body")->Arg(20 << 20)->UseRealTime()->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(AppendBodyBench)->Name("append_body")->Arg(20 << 20)->UseRealTime()->Unit(benchmark::kMillisecond)
    ->Repetitions(5);
BENCHMARK(ServePictureBench)->Name("serve_picture_400KB")->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(CopyPictureBench)->Name("copy_picture_400KB")->Unit(benchmark::kMicrosecond)->Repetitions(9);
BENCHMARK(ServeIndexBench)->Name("serve_index_html")->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints as usual and keeps each repetition's real time per iteration, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Keyed by the name without its "/repeats:N" part; wall time for the benchmarks that ask for
  // it (disk work), CPU time for the others.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::string name = run.run_name.str();
      if (const std::size_t at = name.find("/repeats:"); at != std::string::npos)
        name.erase(at, name.find('/', at + 1) - at);
      const bool wall = !run.run_name.time_type.empty();
      seconds_[name].push_back((wall ? run.real_accumulated_time : run.cpu_accumulated_time) /
                               static_cast<double>(run.iterations));
    }
  }

  void PrintRatio(const char* label, const std::string& measured, const std::string& baseline,
                  double target) const {
    const auto a = seconds_.find(measured);
    const auto b = seconds_.find(baseline);
    if (a == seconds_.end() || b == seconds_.end()) return;
    const double ratio = Median(a->second) / Median(b->second);
    std::printf("%-34s %6.2fx  (medians %.4g s / %.4g s; target <= %.1fx: %s)\n", label, ratio,
                Median(a->second), Median(b->second), target, ratio <= target ? "met" : "NOT met");
  }

  void PrintTime(const char* label, const std::string& name) const {
    if (const auto found = seconds_.find(name); found != seconds_.end())
      std::printf("%-34s %8.1f us (median)\n", label, Median(found->second) * 1e6);
  }

 private:
  static double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  }

  std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  // Interleave the repetitions of all benchmarks unless told otherwise.
  std::vector<char*> arguments(argv, argv + argc);
  char interleave[] = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, interleave);
  argc = static_cast<int>(arguments.size());
  argv = arguments.data();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n");
  reporter.PrintRatio("save_state 50 KB / plain durable", "save_state/51200/real_time",
                      "plain_durable_save/51200/real_time", 1.2);
  reporter.PrintRatio("save_state 20 MB / plain durable", "save_state/20971520/real_time",
                      "plain_durable_save/20971520/real_time", 1.2);
  reporter.PrintRatio("read 20 MB body / plain append", "read_body/20971520/real_time",
                      "append_body/20971520/real_time", 1.2);
  reporter.PrintRatio("serve 400 KB picture / plain copy", "serve_picture_400KB",
                      "copy_picture_400KB", 1.5);
  reporter.PrintTime("serve /index.html", "serve_index_html");
  benchmark::Shutdown();
  return 0;
}
