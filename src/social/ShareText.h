#pragma once
// The statistics text a share hands on: a heading and four lines, each after its emoji.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace social {

struct ShareEmoji {
    std::string joystick = "\U0001F579";
    std::string medal = "\U0001F3C5";
    std::string trophy = "\U0001F3C6";
    std::string barChart = "\U0001F4CA";
};

struct ShareStatistics {
    std::int32_t totalGames = 0;
    std::int32_t wins = 0;
    std::string leagueTitle; // as stored, not localized
    std::int32_t leagueLevel = 0;
    std::optional<std::int32_t> rank; // none outside a league room: "-"
};

// `localize` gives a key's text of table "UI" (empty for the heading when there is none).
std::string BuildShareText(const ShareStatistics& stats, const ShareEmoji& emoji,
                           const std::function<std::string(const std::string&)>& localize);

} // namespace social
