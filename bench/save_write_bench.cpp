// Writing Save.dat after a change against a raw write+fsync of the same bytes, side by side in one run.
// The save keeps its atomic replace and the last good copy as the backup. Counters: save_us and raw_us
// per write and their ratio.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "foundation/save/SaveFileFormat.h"
#include "foundation/save/SaveService.h"

namespace {

using bench::BenchFolder;

bool RawWrite(const std::filesystem::path& file, const std::string& bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

void FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A player's store after some weeks of play: counters, switches, dates and the used words.
void FillLikeAPlayer(foundation::SaveService& save) {
    for (int i = 0; i < 40; ++i)
        save.Set("Korvel.DataService.Counter" + std::to_string(i), i * 37);
    for (int i = 0; i < 10; ++i)
        save.Set("Korvel.Conditions.Popup" + std::to_string(i) + ".Shown", i % 2 == 0);
    save.Set("Korvel.DataService.LastPlayDate", std::string("2026-01-04T10:22:31Z"));
    save.Set("currency_key_Gem", 1250.0);
    std::vector<std::string> used;
    for (int i = 0; i < 50; ++i)
        used.push_back("WORD" + std::to_string(i));
    save.Set("Korvel.DataService.UsedTargetWords", used);
}

void BM_SaveWriteVsRawWrite(benchmark::State& state) {
    BenchFolder folder("pellum-save-bench");
    if (folder.path().empty()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // The run's own context: the data folder chosen here goes with it, before the folder does.
    core::ProcessContext run;
    core::Log::SetConsoleThreshold(core::LogSeverity::Warning);
    engine::Paths::SetPersistentDataPath(folder.path() / "data");
    std::filesystem::create_directories(folder.path() / "data");
    const auto raw = folder.path() / "raw.dat";
    {
        foundation::SaveService save;
        FillLikeAPlayer(save);
        save.Write();
        std::chrono::nanoseconds saveTime{0};
        std::chrono::nanoseconds rawTime{0};
        std::int64_t writes = 0;
        int level = 0;
        constexpr int kBlock = 8;
        for (auto _ : state) {
            // One change per write, as a pause after a level makes it. A block of saves, then the same
            // bytes written raw; the folder is flushed at the end of the save block and that counts for
            // the saves, so a raw write never pays for metadata a save left to the next commit.
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kBlock; ++i) {
                save.Set("Korvel.LevelService.CurrentLevelNumber", ++level);
                if (!save.Write()) state.SkipWithError("the save failed");
            }
            FlushFolder(folder.path() / "data");
            const auto t1 = std::chrono::steady_clock::now();
            const std::string bytes = foundation::SaveFileFormat::Write(save.Data());
            const auto t2 = std::chrono::steady_clock::now();
            for (int i = 0; i < kBlock; ++i)
                if (!RawWrite(raw, bytes)) state.SkipWithError("the raw write failed");
            const auto t3 = std::chrono::steady_clock::now();
            saveTime += t1 - t0;
            rawTime += t3 - t2;
            writes += kBlock;
        }
        if (writes > 0) {
            const double saveUs =
                static_cast<double>(saveTime.count()) / 1000.0 / static_cast<double>(writes);
            const double rawUs = static_cast<double>(rawTime.count()) / 1000.0 / static_cast<double>(writes);
            state.counters["save_us"] = saveUs;
            state.counters["raw_us"] = rawUs;
            state.counters["ratio"] = saveUs / rawUs;
            state.counters["bytes"] =
                static_cast<double>(foundation::SaveFileFormat::Write(save.Data()).size());
        }
    }
    core::Log::SetConsoleThreshold(core::LogSeverity::Info);
}
BENCHMARK(BM_SaveWriteVsRawWrite)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
