#pragma once
// The settings of the five boosters, each carried as JSON text in the game configuration. Every
// record, parsed or made as a fallback, starts from these defaults.
#include <cstdint>

#include "core/json/JsonReader.h"

namespace board {

struct BoosterDataBase {
    std::int32_t unlockLevel = 0;
    std::int32_t oneBoosterPriceInGem = 40;
    std::int32_t initialValue = 0;
    std::int32_t freeBoosterAmountInOfferPopup = 1;

    virtual ~BoosterDataBase() = default;
    bool operator==(const BoosterDataBase&) const = default;
};

struct HintBoosterData : BoosterDataBase {};
struct HammerBoosterData : BoosterDataBase {};
struct TargetBoosterData : BoosterDataBase {};
struct SkipBoosterData : BoosterDataBase {};

struct ArrowBoosterData : BoosterDataBase {
    std::int32_t arrowCount = 3; // keyboard keys hit per use

    bool operator==(const ArrowBoosterData&) const = default;
};

void ReadJson(const core::JsonReader& reader, BoosterDataBase& value);
core::Json ToJson(const BoosterDataBase& value);
void ReadJson(const core::JsonReader& reader, HintBoosterData& value);
void ReadJson(const core::JsonReader& reader, HammerBoosterData& value);
void ReadJson(const core::JsonReader& reader, TargetBoosterData& value);
void ReadJson(const core::JsonReader& reader, SkipBoosterData& value);
void ReadJson(const core::JsonReader& reader, ArrowBoosterData& value);
core::Json ToJson(const ArrowBoosterData& value);

} // namespace board
