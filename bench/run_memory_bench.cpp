// Peak resident memory of the real game run headless, as the system counts it for the child process:
//   a run that saves a screenshot at its end against the same run without one (both start with a fresh
//   data folder, so both are a new player's first start into the first level), and
//   a 30 s level run against the 40 MiB it should stay within.
// Each iteration is one whole run of the pellum binary (PELLUM_BENCH_GAME=path runs another build, to
// compare side by side); counters give the figures in MiB and the ratio.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

namespace fs = std::filesystem;

constexpr double kLevelRunBudgetMiB = 40.0;

// A fresh folder for one run's data, cache and output.
fs::path FreshFolder(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("pellum-memory-bench-" + std::to_string(getpid())) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs pellum headless with `extra` arguments and returns its peak resident memory in MiB (0 when the
// run failed). Its log goes to log.txt in the run's folder.
double PeakMiB(const std::string& name, std::vector<std::string> extra) {
    const fs::path dir = FreshFolder(name);
    // A player who answered the privacy dialogs elsewhere, with no ad filling: the run reaches the level.
    const char* other = std::getenv("PELLUM_BENCH_GAME");
    std::vector<std::string> args{other && *other ? other : PELLUM_EXE, "--headless",  "--data-dir", (dir / "data").string(),
                                  "--cache-dir", (dir / "cache").string(), "--consents", "answered",
                                  "--ads-fault", "no-fill"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string log = (dir / "log.txt").string();
    const pid_t pid = fork();
    if (pid == 0) {
        if (!std::freopen(log.c_str(), "w", stderr)) _exit(127);
        if (!std::freopen("/dev/null", "w", stdout)) _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss counts KiB
}

void Report(benchmark::State& state, const char* subjectName, double subject, const char* baselineName,
            double baseline) {
    state.counters[subjectName] = subject;
    state.counters[baselineName] = baseline;
    state.counters["ratio"] = baseline > 0 ? subject / baseline : 0;
    if (subject <= 0 || baseline <= 0) state.SkipWithError("a pellum run failed; see its log.txt");
}

// Five seconds into the first level, with and without the screenshot of the last frame.
void BM_ScreenshotRunPeakVsNone(benchmark::State& state) {
    double with = 0, without = 0;
    for (auto _ : state) {
        without = PeakMiB("no-screenshot", {"--seconds", "5"});
        const fs::path shot = FreshFolder("screenshot") / "last.png";
        with = PeakMiB("screenshot", {"--seconds", "5", "--screenshot", shot.string()});
    }
    Report(state, "screenshot_MiB", with, "none_MiB", without);
}
BENCHMARK(BM_ScreenshotRunPeakVsNone)->Iterations(1)->Unit(benchmark::kSecond);

void BM_LevelRun30sPeakVsBudget(benchmark::State& state) {
    double peak = 0;
    for (auto _ : state)
        peak = PeakMiB("level-30s", {"--seconds", "30"});
    Report(state, "peak_MiB", peak, "budget_MiB", kLevelRunBudgetMiB);
}
BENCHMARK(BM_LevelRun30sPeakVsBudget)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
