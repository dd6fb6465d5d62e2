/*
 * Defines a common chest record and two kinds built on it, with JSON functions chosen by the
 * static type of the argument. A star chest passed as a plain ChestSettings is written without its
 * star fields.
 */
#pragma once
// The level chest and the star chest, carried as JSON text in the game configuration.
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/JsonReader.h"
#include "foundation/config/RewardSettings.h"

namespace foundation {

struct ChestSettings {
    std::string id;
    std::int32_t unlockLevel = 4;
    std::int32_t requiredAmount = 0;
    std::vector<Reward> chestRewards;

    bool operator==(const ChestSettings&) const = default;
};

struct StarChestSettings : ChestSettings {
    std::int32_t levelInterval = 3;
    std::int32_t minStarCount = 1;
    std::int32_t maxStarCount = 2;
    std::int32_t starHitPoint = 4;

    // The defaulted comparison covers the base part as well as the star fields.
    bool operator==(const StarChestSettings&) const = default;
};

// Adds no fields, but being its own type gives it its own JSON overloads.
struct LevelChestSettings : ChestSettings {
    bool operator==(const LevelChestSettings&) const = default;
};

void ReadJson(const core::JsonReader& reader, ChestSettings& value);
core::Json ToJson(const ChestSettings& value);
void ReadJson(const core::JsonReader& reader, StarChestSettings& value);
core::Json ToJson(const StarChestSettings& value);
void ReadJson(const core::JsonReader& reader, LevelChestSettings& value);
core::Json ToJson(const LevelChestSettings& value);

} // namespace foundation
