#pragma once
// Editor assets that write configuration texts for the authors to copy into the remote configuration.
#include <string>
#include <vector>

#include "foundation/config/DataCreator.h"
#include "foundation/config/HardLevelSettings.h"
#include "foundation/config/TargetWordSetSelection.h"

namespace level {

class TargetWordSetDataCreator : public foundation::DataCreator {
public:
    // A JSON array of {"id", "letterCount"}.
    void Serialize() override;
    std::vector<foundation::TargetWordSetSelection> targetWordSets;
};

class HardLevelDataCreator : public foundation::DataCreator {
public:
    void Serialize() override;
    foundation::HardLevelSettings hardLevelSettings;
};

} // namespace level
