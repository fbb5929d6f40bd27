// Whole-process costs of the headless game: start to the end of its first frame, and the
// peak memory of a short and of a default-length run. Each iteration spawns the game binary
// with a fresh progress folder and waits for it.
//
// The peak resident size is read through /usr/bin/time: a child's own ru_maxrss also counts the
// memory of the process that spawned it (the address space it started from before exec), so
// this benchmark's footprint would be reported as the game's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_once.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct RunResult {
  bool ok = false;
  double seconds = 0.0;
  double peakMiB = 0.0;
};

constexpr const char* kTimeTool = "/usr/bin/time";

// Runs the game; with `rssFile`, under the time tool writing the child's peak KiB there.
RunResult runGame(const std::string& frames, const fs::path& dataDir,
                  const fs::path* rssFile = nullptr) {
  RunResult r;
  fs::remove_all(dataDir);
  std::vector<std::string> args;
  if (rssFile) args = {kTimeTool, "-f", "%M", "-o", rssFile->string()};
  for (std::string a :
       {std::string(PK_GAME_BINARY), std::string("--headless"), std::string("--frames"), frames,
        std::string("--data-dir"), dataDir.string()})
    args.push_back(std::move(a));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  auto t0 = Clock::now();
  const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) return r;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return r;
  r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (r.ok && rssFile) {
    std::ifstream in(*rssFile);
    double kib = 0.0;
    r.ok = static_cast<bool>(in >> kib);
    r.peakMiB = kib / 1024.0;
  }
  return r;
}

fs::path scratchDir() {
  return fs::temp_directory_path() / ("pk_process_bench_" + std::to_string(::getpid()));
}

// Launch to exit after one headless frame (an upper bound of the time to the first frame).
// arg 0: frames to play before exiting.
void BM_HeadlessRun(benchmark::State& state) {
  const std::string frames = std::to_string(state.range(0));
  const fs::path dataDir = scratchDir();
  if (!runGame(frames, dataDir).ok)  // warms the page cache; also checks the binary runs
    return state.SkipWithError("the game binary failed (run it by hand to see why)");
  for (auto _ : state) {
    RunResult r = runGame(frames, dataDir);
    if (!r.ok) return state.SkipWithError("the game binary failed");
    state.SetIterationTime(r.seconds);
  }
  fs::remove_all(dataDir);
}
BENCHMARK(BM_HeadlessRun)
    ->ArgName("frames")
    ->Arg(1)
    ->Arg(600)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(1))
    ->Repetitions(
        pk::bench::repetitions(15))  // one launch per repetition: medians, as the peer reports
    ->Unit(benchmark::kMillisecond);

// Peak resident memory of a headless run.
void BM_PeakMemory(benchmark::State& state) {
  if (::access(kTimeTool, X_OK) != 0)
    return state.SkipWithError("/usr/bin/time is missing (Debian package: time)");
  const std::string frames = std::to_string(state.range(0));
  const fs::path dataDir = scratchDir();
  const fs::path rssFile = dataDir.string() + ".rss";
  double peak = 0.0;
  for (auto _ : state) {
    RunResult r = runGame(frames, dataDir, &rssFile);
    if (!r.ok) return state.SkipWithError("the game binary failed, or its peak was not reported");
    state.SetIterationTime(r.seconds);
    peak = std::max(peak, r.peakMiB);
  }
  fs::remove_all(dataDir);
  fs::remove(rssFile);
  state.counters["peak_rss_mib"] = peak;
}
BENCHMARK(BM_PeakMemory)
    ->ArgName("frames")
    ->Arg(1)
    ->Arg(600)
    ->UseManualTime()
    ->Iterations(pk::bench::iterations(1))
    ->Repetitions(pk::bench::repetitions(5))
    ->Unit(benchmark::kMillisecond);

}  // namespace
