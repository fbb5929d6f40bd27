// Whole-process costs of the game binary as a player, a script or CI starts it: `--help`, a
// headless run of one frame (an upper bound of the time to the first frame) and of 600 frames,
// and the bot's headless run of forest level 1. Each iteration spawns the binary with a fresh
// progress folder and waits for it; the time is the launch's wall time. Each run also reports
// its peak resident memory (peak_rss_mib) and the shared libraries it mapped (shared_libraries),
// each measured by one more launch of its own.
//
// PARKOUR_GAME_BINARY names another binary to measure (an older build, for before/after figures
// taken in alternating rounds); the default is the one this tree builds.
//
// The peak resident size is read through /usr/bin/time: a child's own ru_maxrss also counts the
// memory of the process that spawned it (the address space it started from before exec), so
// this benchmark's footprint would be reported as the game's. The libraries are those the
// dynamic loader reports loading (LD_DEBUG=files), at start and opened later, plus the loader
// itself: what /proc/PID/maps shows at the end of the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_once.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Launch {
  const char* name;
  std::vector<std::string> args;
  bool dataDir;  // given a fresh --data-dir
};

const Launch kLaunches[] = {
    {"help", {"--help"}, false},
    {"headless_1_frame", {"--headless", "--frames", "1"}, true},
    {"headless_600_frames", {"--headless", "--frames", "600"}, true},
    {"autoplay_forest_1", {"--headless", "--autoplay", "forest:1"}, true},
};

std::string gameBinary() {
  const char* other = std::getenv("PARKOUR_GAME_BINARY");
  return other && *other ? other : PK_GAME_BINARY;
}

fs::path scratchDir() {
  return fs::temp_directory_path() / ("pk_process_bench_" + std::to_string(::getpid()));
}

enum class Measure { Time, PeakMemory, Libraries };

constexpr const char* kTimeTool = "/usr/bin/time";

struct Result {
  bool ok = false;
  double seconds = 0.0;
  double value = 0.0;  // peak MiB or libraries, by the measure
  std::string error;
};

// Counts the objects the loader's report says it loaded.
int loadedObjects(const fs::path& report) {
  std::ifstream in(report);
  int n = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find("generating link map") != std::string::npos) ++n;
  return n;
}

Result launch(const Launch& l, Measure measure) {
  Result r;
  const fs::path scratch = scratchDir();
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  const fs::path rssFile = scratch / "peak_kib";
  const fs::path ldReport = scratch / "loader";

  std::vector<std::string> args;
  if (measure == Measure::PeakMemory) args = {kTimeTool, "-f", "%M", "-o", rssFile.string()};
  args.push_back(gameBinary());
  args.insert(args.end(), l.args.begin(), l.args.end());
  if (l.dataDir) {
    args.push_back("--data-dir");
    args.push_back((scratch / "data").string());
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string var = *e;
    if (var.rfind("LD_DEBUG", 0) != 0) env.push_back(var);
  }
  if (measure == Measure::Libraries) {
    env.push_back("LD_DEBUG=files");
    env.push_back("LD_DEBUG_OUTPUT=" + ldReport.string());
  }
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const auto t0 = Clock::now();
  const int rc = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (rc != 0) {
    r.error = std::string("cannot start ") + argv[0];
    return r;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) {
    r.error = "lost the game process";
    return r;
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    r.error = std::string("the game failed: ") + l.name + " (run it by hand to see why)";
    return r;
  }
  r.ok = true;
  if (measure == Measure::PeakMemory) {
    std::ifstream in(rssFile);
    double kib = 0.0;
    r.ok = static_cast<bool>(in >> kib);
    if (!r.ok) r.error = "the time tool reported no peak";
    r.value = kib / 1024.0;
  } else if (measure == Measure::Libraries) {
    // The report file is named after the process; the loader itself is not in it.
    const fs::path report = ldReport.string() + "." + std::to_string(pid);
    const int objects = loadedObjects(report);
    r.ok = objects > 0;
    if (!r.ok) r.error = "the loader wrote no report";
    r.value = objects + 1;
  }
  fs::remove_all(scratch);
  return r;
}

void launchBenchmark(benchmark::State& state, const Launch& l) {
  if (::access(kTimeTool, X_OK) != 0)
    return state.SkipWithError("/usr/bin/time is missing (Debian package: time)");
  // The first launch warms the page cache and checks the binary runs; the extra two measure
  // memory and libraries, each without the other's tool in the way.
  const Result peak = launch(l, Measure::PeakMemory);
  if (!peak.ok) return state.SkipWithError(peak.error.c_str());
  const Result libraries = launch(l, Measure::Libraries);
  if (!libraries.ok) return state.SkipWithError(libraries.error.c_str());
  for (auto _ : state) {
    const Result r = launch(l, Measure::Time);
    if (!r.ok) return state.SkipWithError(r.error.c_str());
    state.SetIterationTime(r.seconds);
  }
  state.counters["peak_rss_mib"] = peak.value;
  state.counters["shared_libraries"] = libraries.value;
}

// One benchmark per launch, named after it (BM_Launch/help, ...).
[[maybe_unused]] const bool kRegistered = [] {
  for (const Launch& l : kLaunches)
    benchmark::RegisterBenchmark((std::string("BM_Launch/") + l.name).c_str(), launchBenchmark, l)
        ->UseManualTime()
        ->Iterations(pk::bench::iterations(1))
        // One launch per repetition: medians, as the peer reports.
        ->Repetitions(pk::bench::repetitions(15))
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
