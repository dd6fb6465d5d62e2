#pragma once
// Signals of the home, daily-challenge and level-end screens.
namespace screens {

// Main scene.
struct EndGamePopupShowed {};

// Game scene.
struct HomePanelPageChangedSignal {};
struct HomePanelPageChangeRequestedSignal {};
struct HomePanelUpdateSignal {};
struct DailyLevelStatusChangedSignal {};
struct OnGameLoaded {};
struct DateCellClickedSignal {};

} // namespace screens
