#pragma once
// The statistics an earlier edition of the game kept in its own key-value storage file, read once into
// the save store. Only the member "PELLUM_STATS" of that file matters: a text holding the JSON
// {"nbGamesPlayed": n, "nbGamesWonPerRound": [wins with guess 1, 2, ...]}.
#include <cstdint>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tasks/Task.h"

namespace foundation {

class LegacyImportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LegacyStatistics {
    std::int32_t nbGamesPlayed = 0;
    std::vector<std::int32_t> nbGamesWonPerRound;
};

namespace LegacyStatisticsFile {

inline constexpr const char* RelativeLocation =
    "/../Library/Application Support/com.drommel.pellum/RCTAsyncLocalStorage_V1/manifest.json";

// The persistent data folder followed directly by RelativeLocation (joined as text).
std::string FullPath(const std::string& persistentDataPath);

// The outer document, then the "PELLUM_STATS" text with every backslash removed. Throws
// LegacyImportError naming what was wrong.
LegacyStatistics Parse(std::span<const std::uint8_t> bytes);

// Reads a whole file; the task fails with LegacyImportError when it cannot.
using Reader = std::function<core::Task<std::vector<std::uint8_t>>(std::string fullPath)>;
core::Task<std::vector<std::uint8_t>> ReadFromDisk(std::string fullPath);

} // namespace LegacyStatisticsFile
} // namespace foundation
