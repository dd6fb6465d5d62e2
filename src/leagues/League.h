#pragma once
// One league definition of "LeagueInfo/<id>": its title (a localization id), level within its tier,
// how many top places are promoted and bottom places demoted at a season's end, and the reward of
// each final place (40 slots). Also the tier (`LeaderboardType`) a league id belongs to.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/json/Json.h"

namespace services::firebase {
class DataSnapshot;
}

namespace leagues {

enum class LeaderboardType { Unranked = -1, Bronze = 0, Silver = 1, Gold = 2, Sapphire = 3, Diamond = 4 };

// 0 for id 0, otherwise the ceiling of id / 3.
LeaderboardType LeaderboardTypeOf(std::int32_t leagueId);
const char* ToString(LeaderboardType type);

class League {
public:
    static constexpr int prizedUserCount = 40;

    League() { raisingUserRewards.fill(0); }
    // Throws std::invalid_argument for a key or reward slot that is not a number, or a negative slot.
    explicit League(const services::firebase::DataSnapshot& node);
    // None (and a warning) for a missing node or one without "Title".
    static std::shared_ptr<League> LeagueCreator(const services::firebase::DataSnapshot* node);

    core::Json ToHeadlessDict() const;
    core::Json ToDict() const;
    // Slots 0 to 5: maxReward, maxReward - decrement, ...
    void SetRaisingRewards(std::int32_t maxReward, std::int32_t decrement);
    // Slots 14 onwards, interpolated from `start` to `end`, up to the last slot.
    void SetStayingRewards(std::int32_t start, std::int32_t end);
    // The localized name: the title's text in lower case, with the level after a blank when above 0.
    template <typename Localize> std::string DisplayName(const Localize& localize) const {
        std::string lower = title;
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string name = localize(lower);
        return level > 0 ? name + " " + std::to_string(level) : name;
    }
    std::int32_t LargestReward() const;

    std::int32_t id = 0;
    std::string title;
    std::int32_t raisingUserCount = 0;
    std::int32_t fallingUserCount = 0;
    std::int32_t level = 0;
    std::array<std::int32_t, prizedUserCount> raisingUserRewards{};
    bool hasRewards = false; // the node gave a rewards list
};

} // namespace leagues
