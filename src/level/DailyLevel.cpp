/*
 * Loads the level of a calendar day: fetches its word, builds the details from it, creates a saved
 * game if there is none, then opens the scene. SetData must come first.
 */
#include "level/DailyLevel.h"

#include <fmt/format.h>

namespace level {

std::string DailySaveId(int year, int month, int day) {
    // 7 March 2024 gives "DailyLevelData.20240307".
    return fmt::format("DailyLevelData.{}{:02}{:02}", year, month, day);
}

void DailyLevel::SetData(int year, int month, int day, bool isToday) {
    year_ = year;
    month_ = month;
    day_ = day;
    isToday_ = isToday;
}

core::Task<bool> DailyLevel::LoadLevel(bool, LoadProgress) {
    auto word = co_await wordService_->GetDailyTargetWord(year_, month_, day_, kFallbackLetterCount);
    auto details = std::make_shared<level::LevelDetails>();
    details->step = LevelBase()->MaxStep;
    details->targetWord = word;
    details->letterCount = static_cast<std::int32_t>(word.size());
    details->isHardLevel = false;
    SetLevelDetails(details);

    const auto saveId = DailySaveId(year_, month_, day_);
    // An existing save is kept, so reopening a day does not wipe its progress.
    if (levelSaveService_ && !levelSaveService_->HasSavedGameData(saveId))
        levelSaveService_->SetSavedGame(saveId, std::make_shared<GameLevelSaveData>(details));
    auto loaded = co_await LoadSceneSteps();
    co_return loaded;
}

} // namespace level
