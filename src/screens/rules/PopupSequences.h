#pragma once
// Where the conditional popups are offered besides the main page (which asks every rule, for at
// most one popup, whenever it appears), and which rules each place asks: a level's start (the three
// offers, at most one), the leaderboard page (the season result and the nickname, at most one), and
// the level end's dry run (every rule but the nickname and the sign-in: will the home screen show a
// popup?).
#include <typeindex>
#include <vector>

#include "core/tasks/Task.h"

namespace ui {
class PopupService;
}

namespace screens {

std::vector<std::type_index> LevelStartPopupRules();
std::vector<std::type_index> LeaderboardPopupRules();
std::vector<std::type_index> LevelEndDryRunRules();

void StartLevelStartPopupSequence(ui::PopupService& popupService);
void StartLeaderboardPopupSequence(ui::PopupService& popupService);
// True when the home screen would show a popup now; counts no tries and no delays.
core::Task<bool> WillHomeShowPopup(ui::PopupService& popupService);

} // namespace screens
