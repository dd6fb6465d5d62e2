/*
 * League definitions pass through here in both directions: a database node becomes a League, and a
 * League becomes JSON again. LeagueCreator is the guarded way in: it refuses a missing node or
 * title, then lets the constructor read the rest. The constructor is strict about the league id
 * and the reward slot numbers, where bad text throws, and lenient about counts and amounts, where
 * unreadable text leaves the default. The reward setters and LargestReward work on the same array
 * of places that the constructor fills.
 */
#include "leagues/League.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/log/Log.h"
#include "services/firebase/Database.h"

namespace leagues {
namespace {

std::string TextForm(const core::Json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// The whole text must be one number that fits 32 bits, so "12a", " 5" and "3.0" are refused. For
// "12a" `out` has already become 12 when false is returned, which is why callers parse into a
// local and use it only on success.
bool ParseInt(const std::string& text, std::int32_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

std::int32_t RequireInt(const std::string& text, const char* what) {
    std::int32_t value = 0;
    if (!ParseInt(text, value)) throw std::invalid_argument(std::string("League: ") + what + " is not a number");
    return value;
}

const core::Json* ChildOf(const core::Json& node, const char* key) {
    if (!node.is_object()) return nullptr;
    const auto it = node.find(key);
    return it == node.end() || it->is_null() ? nullptr : &*it;
}

} // namespace

LeaderboardType LeaderboardTypeOf(std::int32_t leagueId) {
    if (leagueId == 0) return LeaderboardType::Bronze;
    // After Bronze, ids come three to a tier: 1 to 3 give Silver, 4 to 6 give Gold (4 / 3 is
    // rounded up to 2). Id 13 gives 5, which has no enumerator, and ToString answers "Unranked"
    // for it.
    return static_cast<LeaderboardType>(static_cast<int>(std::ceil(static_cast<double>(leagueId) / 3.0)));
}

const char* ToString(LeaderboardType type) {
    switch (type) {
    case LeaderboardType::Unranked: return "Unranked";
    case LeaderboardType::Bronze: return "Bronze";
    case LeaderboardType::Silver: return "Silver";
    case LeaderboardType::Gold: return "Gold";
    case LeaderboardType::Sapphire: return "Sapphire";
    case LeaderboardType::Diamond: return "Diamond";
    }
    return "Unranked";
}

League::League(const services::firebase::DataSnapshot& node) {
    raisingUserRewards.fill(0);
    const core::Json& value = node.Value();
    id = RequireInt(node.Key(), "the league id");
    if (const auto* t = ChildOf(value, "Title")) title = TextForm(*t);
    auto readCount = [&](const char* key, std::int32_t& field) {
        if (const auto* v = ChildOf(value, key)) {
            std::int32_t parsed = 0;
            if (ParseInt(TextForm(*v), parsed)) field = parsed;
        }
    };
    readCount("RaisingUserCount", raisingUserCount);
    readCount("FallingUserCount", fallingUserCount);
    readCount("Level", level);
    if (const auto* rewards = ChildOf(value, "RaisingUserRewards")) {
        hasRewards = true;
        auto take = [&](const std::string& key, const core::Json& reward) {
            const std::int32_t slot = RequireInt(key, "a reward slot");
            if (slot < 0) throw std::invalid_argument("League: a reward slot is negative");
            std::int32_t amount = 0;
            // A slot of 40 or more is passed over without an error. An unreadable amount, such as
            // a null entry in an array, leaves its slot at 0.
            if (slot < prizedUserCount && ParseInt(TextForm(reward), amount)) raisingUserRewards[slot] = amount;
        };
        // A list stored as an array reads as children keyed "0", "1", ...
        if (rewards->is_array())
            for (std::size_t i = 0; i < rewards->size(); ++i)
                take(std::to_string(i), (*rewards)[i]);
        else if (rewards->is_object())
            for (auto it = rewards->begin(); it != rewards->end(); ++it)
                take(it.key(), it.value());
    }
}

std::shared_ptr<League> League::LeagueCreator(const services::firebase::DataSnapshot* node) {
    if (!node) {
        core::Log::Warning("Null DataSnapshot record in UserScore.CreateScoreFromRecord.");
        return nullptr;
    }
    if (!ChildOf(node->Value(), "Title")) {
        core::Log::Warning("Invalid record format in UserScore.CreateScoreFromRecord.");
        return nullptr;
    }
    // A node with a title can still throw here, for a key or reward slot that the constructor
    // refuses, so callers have to catch.
    return std::make_shared<League>(*node);
}

core::Json League::ToHeadlessDict() const {
    core::Json rewards = core::Json::array();
    for (auto reward : raisingUserRewards)
        rewards.push_back(reward);
    return core::Json{{"id", id},
                      {"Title", title},
                      {"Level", level},
                      {"RaisingUserCount", raisingUserCount},
                      {"FallingUserCount", fallingUserCount},
                      {"RaisingUserRewards", rewards}};
}

core::Json League::ToDict() const { return core::Json{{std::to_string(id), ToHeadlessDict()}}; }

void League::SetRaisingRewards(std::int32_t maxReward, std::int32_t decrement) {
    for (int i = 0; i < 6; ++i)
        raisingUserRewards[i] = maxReward - i * decrement;
}

void League::SetStayingRewards(std::int32_t start, std::int32_t end) {
    // The walk is laid out over slots 14 to 47; the array ends at slot 39.
    for (int i = 14; i < 48 && i < prizedUserCount; ++i) {
        // The offset of 13 makes slot 14 the first step away from `start`, not `start` itself.
        // From 340 to 0, slot 14 gets 340 - 340 * 1 / 34 = 330 and slot 39 gets 340 - 340 * 26 /
        // 34 = 80. Fractions are cut off, not rounded.
        const auto value = static_cast<std::int32_t>(start + static_cast<double>(end - start) * (i - 13) / 34.0);
        core::Log::Debug("lerp value: " + std::to_string(value));
        raisingUserRewards[i] = value;
    }
}

std::int32_t League::LargestReward() const {
    if (!hasRewards) throw std::logic_error("League: no rewards list");
    return *std::max_element(raisingUserRewards.begin(), raisingUserRewards.end());
}

} // namespace leagues
