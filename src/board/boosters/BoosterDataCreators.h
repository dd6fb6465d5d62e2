/*
 * Turns edited settings into JSON text held in jsonShowCase. Serialize builds the text from the
 * public data member, so an edit shows there only after the next call. Overload choice decides
 * which fields are written: the hint, hammer, target and skip records go through the base ToJson,
 * the arrow record through its own.
 */
#pragma once
// Authoring assets for the booster settings and the timed hint button list.
#include <vector>

#include "board/boosters/BoosterData.h"
#include "board/boosters/HintButtonData.h"
#include "foundation/config/DataCreator.h"

namespace board {

class HintButtonDataCreator : public foundation::DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(core::ToJsonValue(hintButtonDataList)); }
    std::vector<HintButtonData> hintButtonDataList;
};

class HintBoosterDataCreator : public foundation::DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(hintBoosterData)); }
    HintBoosterData hintBoosterData;
};

class ArrowBoosterDataCreator : public foundation::DataCreator {
public:
    // The exact overload wins over the base one, so arrowCount is written beside the four shared
    // fields.
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(arrowBoosterData)); }
    ArrowBoosterData arrowBoosterData;
};

class HammerBoosterDataCreator : public foundation::DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(hammerBoosterData)); }
    HammerBoosterData hammerBoosterData;
};

class TargetBoosterDataCreator : public foundation::DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(targetBoosterData)); }
    TargetBoosterData targetBoosterData;
};

class SkipBoosterDataCreator : public foundation::DataCreator {
public:
    void Serialize() override { jsonShowCase = core::WriteJson(ToJson(skipBoosterData)); }
    SkipBoosterData skipBoosterData;
};

} // namespace board
