#pragma once
#include <string>

#include "level/BaseLevel.h"

namespace level {

// The save id of a calendar day's game. Month and day are zero-padded so that no two dates share an
// id (unpadded, 12 January and 2 November would both read "...112").
std::string DailySaveId(int year, int month, int day);

// A calendar day's level: the day's word, fixed in a saved game at the first start.
class DailyLevel : public BaseLevel {
public:
    using BaseLevel::BaseLevel;
    static constexpr const char* FullTypeName = "KorvelGames.LevelSystem.DailyLevel";
    static constexpr const char* TypeName = "DailyLevel";
    static constexpr std::int32_t kFallbackLetterCount = 6;

    core::Task<bool> LoadLevel(bool hardLevel, LoadProgress progress) override;

    void SetData(int year, int month, int day, bool isToday);
    int Year() const { return year_; }
    int Month() const { return month_; }
    int Day() const { return day_; }
    bool IsToday() const { return isToday_; }

private:
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    bool isToday_ = false;
};

} // namespace level
