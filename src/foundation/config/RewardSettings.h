#pragma once
// Rewards as the chest settings carry them: a list of currency amounts.
#include <cstdint>
#include <vector>

#include "core/json/JsonReader.h"
#include "foundation/config/CurrencyID.h"

namespace foundation {

struct RewardData {
    CurrencyID currencyType = CurrencyID::GemID;
    std::uint32_t amount = 0;

    bool operator==(const RewardData&) const = default;
};

struct Reward {
    std::vector<RewardData> rewardDatas;

    bool operator==(const Reward&) const = default;
};

void ReadJson(const core::JsonReader& reader, RewardData& value);
core::Json ToJson(const RewardData& value);
void ReadJson(const core::JsonReader& reader, Reward& value);
core::Json ToJson(const Reward& value);

} // namespace foundation
