#include "screens/home/LeagueHomePages.h"

#include "leagues/LeaguePages.h"

namespace screens {

void LeagueHomePage::OnPageBecameVisible(const HomePanelPageChangedSignal& signal) {
    HomePanelPage::OnPageBecameVisible(signal);
    if (auto* league = screen.Get()) league->Show();
}

} // namespace screens
