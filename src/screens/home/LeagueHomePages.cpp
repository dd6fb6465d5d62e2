/*
 * Forwards the pager's visible event to the hosted league screen and, for the leaderboard, the
 * list's scroll positions to its scroll-to-top button.
 */
#include "screens/home/LeagueHomePages.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "leagues/LeaguePages.h"
#include "screens/home/ScrollToTopButtonHandler.h"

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

void LeaderboardHomePage::Initialize() {
    LeagueHomePage::Initialize();
    auto* button = scrollToTopButton.Get();
    if (!button) return;
    // The button is set up even when no list is found below; it then hears of no scrolling.
    button->Initialize();
    auto* leaderboard = dynamic_cast<leagues::LeaderboardPage*>(screen.Get());
    auto* list = leaderboard ? leaderboard->leaderboardScroller.Get() : nullptr;
    if (!list) return;
    // The handler keeps a reference and not the raw pointer, because the subscription lasts as
    // long as this page and the button may be destroyed sooner.
    engine::ObjectRef<ScrollToTopButtonHandler> ref(button);
    KeepUntilDestroyed(list->onValueChanged.Add([ref](engine::Vector2 position) {
        if (auto* b = ref.Get()) b->OnScroll(position);
    }));
}

} // namespace screens
