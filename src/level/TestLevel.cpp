#include "level/TestLevel.h"

namespace level {

core::Task<bool> TestLevel::LoadLevel(bool, LoadProgress) {
    const auto& entry = *LevelBase();
    auto details = std::make_shared<level::LevelDetails>();
    details->step = entry.MaxStep;
    details->letterCount = entry.LetterCount;
    details->targetWord = wordService_->GetTargetWord(entry.LetterCount, entry.AssistedPercent);
    details->isHardLevel = false;
    SetLevelDetails(details);
    auto loaded = co_await LoadSceneSteps();
    co_return loaded;
}

} // namespace level
