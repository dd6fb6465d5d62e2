#pragma once
// One entry of the level set: which level number it serves and how it plays.
#include <cstdint>
#include <string>

#include "core/json/Json.h"
#include "level/LevelType.h"

namespace level {

class LevelBase {
public:
    // A level made in code (stand-by, daily, test levels): a new random 36-character id.
    LevelBase(level::LevelType levelType, std::int32_t order, std::int32_t letterCount, bool isAssisted,
              float assistedPercent, std::int32_t maxStep);

    // An entry of the level-set document: `id` is the member name, `fields` its value
    // {"Order", "LevelType", "LetterCount", "IsAssisted", "AssistedPercent", "MaxStep"}. Each member may be
    // a JSON number/bool or its text form ("5", "true", "62.5"); a missing or unreadable member keeps
    // the default (0 / false / Default) and logs one line naming it.
    LevelBase(std::string id, const core::Json& fields);

    std::string Id;
    std::int32_t Order = 0;
    std::int32_t LetterCount = 0;
    bool IsAssisted = false;
    float AssistedPercent = 0.0f;
    std::int32_t MaxStep = 0;
    level::LevelType LevelType = level::LevelType::Default;
};

} // namespace level
