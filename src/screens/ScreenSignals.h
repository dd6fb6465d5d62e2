#pragma once
// Signals of the home, daily-challenge and level-end screens.
#include "screens/daily/DateCellState.h"

namespace screens {

class HomePanelPage;

// Main scene.
struct EndGamePopupShowed {};

// Game scene.
// The home pager settled on a page (also once when it starts, on the page it opens on).
struct HomePanelPageChangedSignal {
    bool IsSamePage = false;
    int PreviousPageIndex = 0;
    int CurrentPageIndex = 0;
    HomePanelPage* CurrentPage = nullptr; // none when the index has no page
};
// Asks the home pager to scroll to a page.
struct HomePanelPageChangeRequestedSignal {
    int TargetPageIndex = 0;
};
// Every move of the home pager: where it stands and how wide the current tab is.
struct HomePanelUpdateSignal {
    int CurrentPageIndex = 0;
    float HorizontalNormalizedPosition = 0;
    float ActiveButtonWidth = 0;
};
// The daily tab's dot: today's level is still to win or a trophy waits to be claimed.
struct DailyLevelStatusChangedSignal {
    bool IsDailyAvailable = false;
};
struct OnGameLoaded {};
// A day selected on the daily calendar.
struct DateCellClickedSignal {
    int dayIndex = 0; // the day of the month, from 1
    DateCellState state = DateCellState::INVISIBLE;
    bool isCurrentDay = false;
};

} // namespace screens
