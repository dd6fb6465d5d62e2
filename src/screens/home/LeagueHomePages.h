#pragma once
// The leaderboard page (3) and the account page (4) of the home pager: each hosts the league screen
// on its object and fills it anew whenever it becomes the current page.
#include <string>

#include "engine/scene/ObjectRef.h"
#include "screens/home/HomePanelPage.h"

namespace leagues {
class LeagueScreen;
}

namespace screens {

class ScrollToTopButtonHandler;

class LeagueHomePage : public HomePanelPage {
public:
    engine::ObjectRef<leagues::LeagueScreen> screen;
    void OnPageBecameVisible(const HomePanelPageChangedSignal& signal) override;
};

// The leaderboard page also holds the list's scroll-to-top button, which it sets up and tells of
// every move of the list.
class LeaderboardHomePage final : public LeagueHomePage {
public:
    engine::ObjectRef<ScrollToTopButtonHandler> scrollToTopButton;
    std::string GetHeaderText() const override { return "Leaderboard"; }

protected:
    void Initialize() override;
};

class AccountHomePage final : public LeagueHomePage {
public:
    std::string GetHeaderText() const override { return "Account"; }
};

} // namespace screens
