/*
 * Joins the text line by line from an emoji, a label that the caller's localize function looks up,
 * and a figure.
 */
#include "social/ShareText.h"

#include <fmt/format.h>

namespace social {

std::string BuildShareText(const ShareStatistics& stats, const ShareEmoji& emoji,
                           const std::function<std::string(const std::string&)>& localize) {
    std::string text = localize("my-pellum-stats") + "\n";
    text += fmt::format("{} {}: {}\n", emoji.joystick, localize("played"), stats.totalGames);
    text += fmt::format("{} {}: {}\n", emoji.medal, localize("won"), stats.wins);
    // A level of zero or less keeps the space before it: "Gold" with level 0 ends in "Gold " and
    // the newline.
    text += emoji.trophy + " " + localize("league") + ": " + stats.leagueTitle + " " +
            (stats.leagueLevel > 0 ? std::to_string(stats.leagueLevel) : std::string()) + "\n";
    text += fmt::format("{} {}: {}\n", emoji.barChart, localize("rank"),
                        stats.rank ? std::to_string(*stats.rank) : std::string("-"));
    return text;
}

} // namespace social
