// Peak memory (resident set, MB) of a fresh process: the game run headless for a set number of
// frames from its start (target: 32 MB); the game windowed, booted as the windowed ride benchmarks
// boot it, into the menus and then a free ride (target: 140 MB); and a headless free ride of the
// main scene; the SAVED RIDES page at 10 and at 1,000 saved rides. The rides and the page run this
// program again with only the ride of FrameBench.cpp or RideWindowBench.cpp, or the page of
// SavedRidesBench.cpp. Each iteration starts one process; the counter is the largest peak seen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/io/DataFolder.h"
#include "engine/window/VirtualDisplay.h"

extern char** environ;

namespace {

constexpr int cGameFrames = 600;  // ten seconds: the splash, the loading and the menus

// Runs `args` with `extraEnv` added to this process's environment; its peak resident set in MB,
// or a negative number when it did not run to a clean exit.
double PeakOfChild(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envCopy;
    for (char** e = environ; *e; ++e) envCopy.emplace_back(*e);
    envCopy.insert(envCopy.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    // The run's own report and log stay out of this program's table.
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return -1.0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB to MB
}

void Report(benchmark::State& state, const std::vector<std::string>& args,
            const std::vector<std::string>& extraEnv = {}) {
    double peak = 0.0;
    for (auto _ : state) {
        const double p = PeakOfChild(args, extraEnv);
        if (p < 0.0) {
            state.SkipWithError("the measured run did not end cleanly");
            return;
        }
        peak = p > peak ? p : peak;
    }
    state.counters["peak_MB"] = peak;
}

std::vector<std::string> HeadlessGame() {
    return {KS_GAME_EXE,  "--headless",
            "--frames",   std::to_string(cGameFrames),
            "--data-dir", eng::DataFolder::Root() + "/peak-headless"};
}

// This program run again with only the benchmark `child`.
void ReportChild(benchmark::State& state, const char* child) {
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        state.SkipWithError("this program's path is unknown");
        return;
    }
    self[n] = '\0';
    Report(state, {self, std::string("--benchmark_filter=^") + child + "(/|$)"}, {"KS_PEAK_MEMORY_CHILD=1"});
}

void BM_PeakMemoryGameHeadless(benchmark::State& state) {
    Report(state, HeadlessGame());
}
BENCHMARK(BM_PeakMemoryGameHeadless)->Iterations(3)->Unit(benchmark::kMillisecond);

// On the X display DISPLAY names when one answers there, else on this process's virtual one, which
// the child inherits through DISPLAY; under Mesa's llvmpipe the driver's own memory counts.
void BM_PeakMemoryGameWindowed(benchmark::State& state) {
    if (!eng::VirtualDisplay::GivenOrEnsure()) {
        state.SkipWithError("no X server answers at DISPLAY and none could be started");
        return;
    }
    ReportChild(state, "BM_PeakMemoryWindowedRideChild");
}
BENCHMARK(BM_PeakMemoryGameWindowed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakMemoryHeadlessRide(benchmark::State& state) {
    ReportChild(state, "BM_PeakMemoryRideChild");
}
BENCHMARK(BM_PeakMemoryHeadlessRide)->Iterations(3)->Unit(benchmark::kMillisecond);

// The SAVED RIDES page opened and scrolled to its end, with 10 saved rides and with 1,000.
void BM_PeakMemorySavedRides(benchmark::State& state) {
    const std::string child = "BM_PeakMemorySavedRidesChild/" + std::to_string(state.range(0));
    ReportChild(state, child.c_str());
}
BENCHMARK(BM_PeakMemorySavedRides)
    ->ArgName("rides")
    ->Arg(10)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
