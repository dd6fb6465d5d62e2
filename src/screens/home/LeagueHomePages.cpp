#include "screens/home/LeagueHomePages.h"

#include "leagues/LeaguePages.h"

namespace screens {

void LeagueHomePage::OnPageBecameVisible(const HomePanelPageChangedSignal& signal) {
    HomePanelPage::OnPageBecameVisible(signal);
    auto* league = screen.Get();
    if (!league) return;
    // The leaderboard goes back to its top when its tab is tapped while it is the current page.
    if (auto* leaderboard = dynamic_cast<leagues::LeaderboardPage*>(league))
        leaderboard->OnPageBecameVisible(signal.IsSamePage);
    else
        league->Show();
}

} // namespace screens
