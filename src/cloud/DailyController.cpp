/*
 * Turns a month's JSON file into MonthWords and remembers the last month that parsed. The file
 * name puts the month first without padding, so March 2024 is 3-2024.json. Reading another month
 * replaces the remembered one, while a cancelled, missing or unreadable read leaves it alone and
 * is tried again on the next request.
 */
#include "cloud/DailyController.h"

#include <charconv>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace cloud {

DailyController::DailyController(std::shared_ptr<foundation::ContentFolder> content)
    : folder_(content ? content->path / "cloud" / "Daily" : std::filesystem::path()) {}

// All or nothing: one bad day or word drops the whole month, so a partly read one is never kept.
std::optional<MonthWords> DailyController::Parse(int year, int month, const core::Json& document) {
    if (!document.is_object()) return std::nullopt;
    MonthWords words(year, month);
    for (auto it = document.begin(); it != document.end(); ++it) {
        const std::string& key = it.key();
        std::int32_t day = 0;
        // from_chars stops at the first non-digit without an error, so "3a" gives 3; comparing the
        // end pointer refuses such a key.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), day);
        if (error != std::errc() || end != key.data() + key.size() || !it->is_object()) return std::nullopt;
        DailyWord daily(day);
        for (auto w = it->begin(); w != it->end(); ++w) {
            if (!w->is_string()) return std::nullopt;
            daily.words.emplace_back(w.key(), w->get<std::string>());
        }
        // Days keep the document's iteration order; they are not sorted by number here.
        words.dailyWords.push_back(std::move(daily));
    }
    return words;
}

core::Task<MonthWords> DailyController::GetMonthWords(int year, int month,
                                                      core::CancellationToken cancellation) {
    // Checked before the cancellation, so a remembered month is served even to a cancelled
    // request.
    if (monthWords_ && monthWords_->year == year && monthWords_->month == month) co_return *monthWords_;
    if (cancellation.IsCancellationRequested()) co_return MonthWords(year, month);
    const auto path = folder_ / fmt::format("{}-{}.json", month, year);
    if (!engine::Files::IsFile(path)) co_return MonthWords(year, month);
    const auto text = engine::Files::ReadText(path);
    const auto parsed = text ? core::ParseJson(*text) : core::JsonParseResult{};
    auto words = parsed ? Parse(year, month, *parsed.value) : std::nullopt;
    if (!words) {
        core::Log::ErrorF("DailyController: the daily words {} could not be read; no words for that month",
                          path.string());
        co_return MonthWords(year, month);
    }
    monthWords_ = *words;
    co_return *words;
}

} // namespace cloud
