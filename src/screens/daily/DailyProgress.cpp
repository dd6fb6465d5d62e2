/*
 * Pure functions that turn the month's won days, claimed trophies and configured thresholds into
 * what the daily page shows. WinCounts prepares the threshold list, and WinCountOf is the one
 * place that reads it, so sliders, trophies and the tab's dot agree on what a trophy needs.
 */
#include "screens/daily/DailyProgress.h"

#include <algorithm>

#include "screens/daily/DailyDates.h"

namespace screens {

std::vector<int> WinCounts(std::vector<int> daysRequiredToWin, int totalDaysInMonth) {
    daysRequiredToWin.push_back(totalDaysInMonth);
    return daysRequiredToWin;
}

int WinCountOf(const std::vector<int>& winCounts, int trophy, int totalDaysInMonth) {
    if (trophy == kTrophyCount - 1) return totalDaysInMonth;
    // The list's last entry is the month's length, hence size - 1. With {7, 30} trophy 0 needs 7,
    // while trophy 1 has no threshold of its own and needs 30.
    if (trophy >= 0 && trophy < kTrophyCount - 1 && trophy < static_cast<int>(winCounts.size()) - 1)
        return winCounts[static_cast<std::size_t>(trophy)];
    return totalDaysInMonth;
}

std::vector<SliderFill> SliderFills(const std::vector<int>& winCounts, int sliderCount, int totalCompleted,
                                    int totalDaysInMonth) {
    std::vector<SliderFill> fills;
    float previous = 0;
    for (int i = 0; i < sliderCount; ++i) {
        SliderFill fill;
        fill.min = previous;
        fill.max = static_cast<float>(WinCountOf(winCounts, i, totalDaysInMonth));
        // With limits 7, 15 and 30 and 10 days won, the values are 7 (full), 10 (within 7 to 15)
        // and 15 (empty). The inner max covers thresholds that are not ascending, as std::clamp
        // requires its lower bound not to exceed the upper.
        fill.value = std::clamp(static_cast<float>(totalCompleted), fill.min, std::max(fill.min, fill.max));
        previous = fill.max;
        fills.push_back(fill);
    }
    return fills;
}

int RewardGems(int trophy, int threshold, const std::vector<int>& claimRewards) {
    if (trophy < 0 || trophy >= static_cast<int>(claimRewards.size())) return 0;
    // For example, 2 gems per day and a threshold of 7 give 14.
    return claimRewards[static_cast<std::size_t>(trophy)] * threshold;
}

TrophyView TrophyState(int trophy, std::int32_t trophyMask, int totalCompleted, int totalDaysInMonth,
                       const std::vector<int>& winCounts, const std::vector<int>& claimRewards) {
    TrophyView view;
    view.claimed = IsBitSet(trophyMask, trophy);
    const int needed = WinCountOf(winCounts, trophy, totalDaysInMonth);
    view.claimable = !view.claimed && totalCompleted >= needed;
    view.rewardOpacity = view.claimed || view.claimable ? 1.0f : 0.4f;
    view.rewardGems = RewardGems(trophy, needed, claimRewards);
    return view;
}

DailyPlayButton PlayButtonFor(DateCellState state, bool isCurrentDay) {
    // Tested first, so a day already won gives Completed even when it is today.
    if (state == DateCellState::COMPLETED) return DailyPlayButton::Completed;
    if (state == DateCellState::CONTINUOUS || isCurrentDay) return DailyPlayButton::PlayOrContinue;
    return DailyPlayButton::Rewarded;
}

bool IsDailyAvailable(std::int64_t progressMask, int today, std::int32_t trophyMask, int totalDaysInMonth,
                      const std::vector<int>& winCounts) {
    // Day 1 is bit 0, so `today` counts from 1.
    if (!IsBitSet(progressMask, today - 1)) return true;
    const int completed = CountSetBits(progressMask);
    for (int i = 0; i < kTrophyCount; ++i)
        if (!IsBitSet(trophyMask, i) && completed >= WinCountOf(winCounts, i, totalDaysInMonth)) return true;
    return false;
}

} // namespace screens
