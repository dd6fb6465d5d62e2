/*
 * Turns the bytes of the old storage file into statistics in two JSON passes: the outer object
 * yields one text, which is cleaned and parsed again. Each failed check throws LegacyImportError
 * with a message naming the part at fault. Parse does no file access; FullPath and ReadFromDisk
 * supply the location and the bytes.
 */
#include "foundation/legacy/LegacyStatistics.h"

#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "core/json/Json.h"
#include "engine/files/Files.h"

namespace foundation::LegacyStatisticsFile {
namespace {

// Narrows a JSON number to 32 bits, throwing instead of wrapping. A value written as 3.0 is
// refused too, since it is held as a floating-point number.
std::int32_t ToInt32(const core::Json& value, std::string_view what) {
    if (!value.is_number_integer()) throw LegacyImportError(fmt::format("{} is not a whole number", what));
    // Large unsigned values are compared as unsigned: 18446744073709551615 read as a signed 64-bit
    // number would become -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw LegacyImportError(fmt::format("{} is out of range", what));
        return static_cast<std::int32_t>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw LegacyImportError(fmt::format("{} is out of range", what));
    return static_cast<std::int32_t>(v);
}

} // namespace

std::string FullPath(const std::string& persistentDataPath) {
    return persistentDataPath + RelativeLocation;
}

LegacyStatistics Parse(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    auto outer = core::ParseJson(text);
    if (!outer)
        throw LegacyImportError(fmt::format("The legacy storage file does not parse: {}", outer.error));
    if (!outer.value->is_object()) throw LegacyImportError("The legacy storage file is not a JSON object");
    auto stats = outer.value->find("PELLUM_STATS");
    if (stats == outer.value->end()) throw LegacyImportError("The legacy storage file has no PELLUM_STATS");
    if (!stats->is_string()) throw LegacyImportError("PELLUM_STATS is not a text");

    std::string inner = stats->get<std::string>();
    // The text may carry a second layer of escaping: {\"nbGamesPlayed\":3} becomes
    // {"nbGamesPlayed":3}, which the parser accepts.
    std::erase(inner, '\\');
    auto document = core::ParseJson(inner);
    if (!document) throw LegacyImportError(fmt::format("PELLUM_STATS does not parse: {}", document.error));
    if (!document.value->is_object()) throw LegacyImportError("PELLUM_STATS is not a JSON object");

    LegacyStatistics result;
    // A missing member keeps its default, 0 games or an empty list; a member that is present with
    // the wrong type throws.
    if (auto played = document.value->find("nbGamesPlayed"); played != document.value->end())
        result.nbGamesPlayed = ToInt32(*played, "nbGamesPlayed");
    if (auto won = document.value->find("nbGamesWonPerRound"); won != document.value->end()) {
        if (!won->is_array()) throw LegacyImportError("nbGamesWonPerRound is not a list");
        for (const auto& item : *won)
            result.nbGamesWonPerRound.push_back(ToInt32(item, "an entry of nbGamesWonPerRound"));
    }
    return result;
}

// The path is taken by value so that the coroutine owns its copy. The throw happens inside the
// coroutine and so reaches whoever awaits the task.
core::Task<std::vector<std::uint8_t>> ReadFromDisk(std::string fullPath) {
    auto bytes = engine::Files::ReadBytes(fullPath);
    if (!bytes)
        throw LegacyImportError(fmt::format("The legacy storage file {} could not be read", fullPath));
    co_return std::move(*bytes);
}

} // namespace foundation::LegacyStatisticsFile
