// A cold start of the game to the level scene against reading and parsing the content that start
// opens, side by side in one run. Each start is the real binary, headless, on a fresh data folder,
// with a scenario that waits for the board and ends; its CPU time (user + system) comes from the
// kernel's accounting of the child. The content files are the ones the first start opened (watched
// with inotify); the baseline reads each whole and parses it as JSON, in this process.
// Counters: start_cpu_ms, content_cpu_ms and their ratio; start_wall_ms; content files and bytes.
// PELLUM_BENCH_GAME=path runs another build of the game (an older one, to compare side by side).
// Argument 0 starts with the null renderer (the start's own work), 1 with the offscreen renderer that
// headless runs use by default (every frame of the timed waits is drawn too).
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "core/json/Json.h"
#include "engine/files/Files.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kScenario = "wait-for LevelScene/Board/Rows/BoardRow 60\n";

// Files opened under a folder tree while alive.
class OpenWatch {
public:
    explicit OpenWatch(const fs::path& root) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ < 0) return;
        Watch(root);
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(root, ec))
            if (entry.is_directory()) Watch(entry.path());
    }
    ~OpenWatch() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }

    std::set<fs::path> Opened() {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (!(event->mask & IN_ISDIR) && event->len > 0)
                    opened_.insert(folders_[event->wd] / event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened_;
    }

private:
    void Watch(const fs::path& folder) {
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN);
        if (wd >= 0) folders_[wd] = folder;
    }

    int fd_;
    std::map<int, fs::path> folders_;
    std::set<fs::path> opened_;
};

struct StartResult {
    bool ok = false;
    double cpuMs = 0;
    double wallMs = 0;
};

// The game binary the starts run.
const char* GameBinary() {
    const char* other = std::getenv("PELLUM_BENCH_GAME");
    return other && *other ? other : PELLUM_BINARY;
}

StartResult ColdStart(const fs::path& scenario, const char* render) {
    bench::BenchFolder run("pellum-cold-start");
    const std::string data = (run.path() / "data").string();
    const std::string cache = (run.path() / "cache").string();
    const std::string log = (run.path() / "log.txt").string();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        // The scenario's result is an info line. The player has answered the privacy dialogs elsewhere
        // and no ad fills, so nothing stands between the start and the level.
        ::execl(GameBinary(), GameBinary(), "--headless", "--render", render, "--log-level", "info", "--data-dir", data.c_str(),
                "--cache-dir", cache.c_str(), "--scenario", scenario.c_str(), "--consents", "answered",
                "--ads-fault", "no-fill", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    StartResult result;
    if (pid < 0) return result;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) return result;
    result.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    result.cpuMs = (static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
                   (static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3);
    const auto text = engine::Files::ReadText(log).value_or("");
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                text.find("scenario: 0 failure(s)") != std::string::npos;
    return result;
}

double ProcessCpuMs() {
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void BM_ColdStartVsReadingContent(benchmark::State& state) {
    const char* render = state.range(0) == 0 ? "null" : "offscreen";
    bench::BenchFolder folder("pellum-cold-start");
    const fs::path scenario = folder.path() / "to-the-level.scenario";
    std::ofstream(scenario) << kScenario;

    // The first start also finds out which content files a start opens.
    std::set<fs::path> files;
    {
        OpenWatch watch(PELLUM_CONTENT_DIR);
        if (!watch.ok()) {
            state.SkipWithError("inotify is not available");
            return;
        }
        if (!ColdStart(scenario, render).ok) {
            state.SkipWithError("the game did not reach the level scene");
            return;
        }
        files = watch.Opened();
    }

    double startCpu = 0, startWall = 0, contentCpu = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const StartResult start = ColdStart(scenario, render);
        if (!start.ok) {
            state.SkipWithError("the game did not reach the level scene");
            return;
        }
        startCpu += start.cpuMs;
        startWall += start.wallMs;

        bytes = 0;
        const double before = ProcessCpuMs();
        for (const auto& file : files) {
            const auto text = engine::Files::ReadText(file);
            if (!text) continue;
            bytes += text->size();
            // Every content file the game reads is JSON.
            auto parsed = core::ParseJson(*text);
            benchmark::DoNotOptimize(parsed);
        }
        contentCpu += ProcessCpuMs() - before;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["start_cpu_ms"] = startCpu / n;
    state.counters["start_wall_ms"] = startWall / n;
    state.counters["content_cpu_ms"] = contentCpu / n;
    state.counters["ratio"] = startCpu / contentCpu;
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ColdStartVsReadingContent)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
