#pragma once
// The month's progress on the daily page: the won-day thresholds of the three trophies, how the
// sliders fill one after another, what each trophy shows, which play button the selected day gets and
// whether the daily tab calls for attention.
#include <cstdint>
#include <vector>

#include "screens/daily/DateCellState.h"

namespace screens {

inline constexpr int kTrophyCount = 3;

// The thresholds as configured with the month's length appended: the last trophy needs every day.
std::vector<int> WinCounts(std::vector<int> daysRequiredToWin, int totalDaysInMonth);
// Trophy i's threshold. The last always needs the whole month; one the configuration leaves out does too,
// and thresholds beyond the trophies but the last are ignored.
int WinCountOf(const std::vector<int>& winCounts, int trophy, int totalDaysInMonth);

struct SliderFill {
    float min = 0;
    float max = 0;
    float value = 0;
};
// Slider i spans the previous slider's maximum (0 for the first) to winCounts[i].
std::vector<SliderFill> SliderFills(const std::vector<int>& winCounts, int sliderCount, int totalCompleted,
                                    int totalDaysInMonth);

struct TrophyView {
    bool claimed = false;
    bool claimable = false; // the claim button shows
    float rewardOpacity = 0.4f;
    int rewardGems = 0;
};
// `claimRewards`: the gems per threshold day of each trophy (0 for one the list leaves out).
TrophyView TrophyState(int trophy, std::int32_t trophyMask, int totalCompleted, int totalDaysInMonth,
                       const std::vector<int>& winCounts, const std::vector<int>& claimRewards);
// The gems of trophy i: its gems per day times its threshold.
int RewardGems(int trophy, int threshold, const std::vector<int>& claimRewards);

enum class DailyPlayButton {
    PlayOrContinue = 0, // today, or a day whose game is in progress
    Rewarded = 1,       // a past day not won: after a rewarded video
    Completed = 2,
};
DailyPlayButton PlayButtonFor(DateCellState state, bool isCurrentDay);

// The daily tab's dot: today is not won yet, or a trophy waits to be claimed.
bool IsDailyAvailable(std::int64_t progressMask, int today, std::int32_t trophyMask, int totalDaysInMonth,
                      const std::vector<int>& winCounts);

} // namespace screens
