#include "foundation/config/PiggyBankSettings.h"

namespace foundation {

void ReadJson(const core::JsonReader& reader, PiggyBankSettings& value) {
    reader.Read("unlockLevel", value.unlockLevel);
    reader.Read("minGemAmountToPurchase", value.minGemAmountToPurchase);
    reader.Read("maxGemToCap", value.maxGemToCap);
    reader.Read("earnPercentageByScore", value.earnPercentageByScore);
    reader.Read("isTopUpButtonActive", value.isTopUpButtonActive);
    reader.Read("isFillBarButtonsActive", value.isFillBarButtonsActive);
}

core::Json ToJson(const PiggyBankSettings& value) {
    core::Json out = core::Json::object();
    out["unlockLevel"] = value.unlockLevel;
    out["minGemAmountToPurchase"] = value.minGemAmountToPurchase;
    out["maxGemToCap"] = value.maxGemToCap;
    out["earnPercentageByScore"] = core::JsonNumberFromFloat(value.earnPercentageByScore);
    out["isTopUpButtonActive"] = value.isTopUpButtonActive;
    out["isFillBarButtonsActive"] = value.isFillBarButtonsActive;
    return out;
}

} // namespace foundation
