/*
 * Each Serialize call rebuilds jsonShowCase from the current settings, so the text stays as it was
 * after an edit until the next call.
 */
#include "level/words/WordDataCreators.h"

#include "core/json/Json.h"

namespace level {

void TargetWordSetDataCreator::Serialize() {
    core::Json array = core::Json::array();
    for (const auto& selection : targetWordSets)
        array.push_back(foundation::ToJson(selection));
    jsonShowCase = core::WriteJson(array);
}

void HardLevelDataCreator::Serialize() {
    jsonShowCase = core::WriteJson(foundation::ToJson(hardLevelSettings));
}

} // namespace level
