#pragma once
// The piggy bank's tuning, carried as JSON text in the game configuration ("PiggyBankSettings").
#include <cstdint>

#include "core/json/JsonReader.h"

namespace foundation {

struct PiggyBankSettings {
    std::int32_t unlockLevel = 0;
    std::int32_t minGemAmountToPurchase = 0;
    std::int32_t maxGemToCap = 0;
    float earnPercentageByScore = 0;
    bool isTopUpButtonActive = false;
    bool isFillBarButtonsActive = false;

    bool operator==(const PiggyBankSettings&) const = default;
};

void ReadJson(const core::JsonReader& reader, PiggyBankSettings& value);
core::Json ToJson(const PiggyBankSettings& value);

} // namespace foundation
