#pragma once
// The leaderboard page (home page 3) and the account page (home page 4), and the player detail
// popup a leaderboard row opens. Until the home pager exists the home menu opens the pages by a
// button each; each page fills itself whenever it is shown. Names typed by other players are drawn
// with rich text off.
#include <memory>
#include <string>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "leagues/LeaderboardRows.h"
#include "leagues/MonthlyBadges.h"
#include "ui/popups/BasePopup.h"

namespace cloud {
class IUserController;
class LeagueUserDetails;
} // namespace cloud
namespace engine {
class RectTransform;
class Text;
class Transform;
} // namespace engine
namespace foundation {
class LocalizationService;
}
namespace ui {
class PopupService;
}

namespace leagues {

class ILeagueController;

// Collaborators every league screen takes.
struct LeagueScreenServices {
    std::shared_ptr<ILeaderboardService> leaderboardService;
    std::shared_ptr<ILeagueController> leagueController;
    std::shared_ptr<cloud::IUserController> userController;
    std::shared_ptr<foundation::LocalizationService> localization;
    std::shared_ptr<ui::PopupService> popupService;
    std::shared_ptr<IMonthlyBadgeArt> badgeArt; // the daily challenge's; none draws plain badges

    std::string Localize(const std::string& key) const;
};

class LeagueScreen : public engine::Component, public core::IInjectable {
public:
    void Construct(core::Optional<ILeaderboardService> leaderboardService,
                   core::Optional<ILeagueController> leagueController,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::LocalizationService> localization,
                   core::Optional<ui::PopupService> popupService, core::Optional<IMonthlyBadgeArt> badgeArt);
    void InjectFrom(core::DiContainer& container) override;

    // The page becomes the current one: it is shown and filled anew.
    void Show();
    void Hide();
    const core::Task<void>& FillTask() const { return fill_; }

protected:
    virtual core::Task<void> Fill(core::CancellationToken token) = 0;
    // After the fill started, each time the page is shown.
    virtual void OnShown() {}
    void OnDestroy() override;
    LeagueScreenServices services_;

private:
    core::CancellationTokenSource cts_;
    core::Task<void> fill_ = core::Tasks::CompletedTask();
    bool injected_ = false;
};

class LeaderboardPage final : public LeagueScreen {
public:
    static std::string GetHeaderText() { return "Leaderboard"; }
    const LeaderboardRows& Rows() const { return rows_; }
    // A season result the player has not acknowledged yet is waiting in the profile.
    bool WillShowLeagueEndedPopup() const;
    void TryShowLeaguesEndedPopup();
    // The header's info button: the leagues popup.
    void OnInfoButtonClicked();
    // The header's second button: the information panel about leagues.
    void OnLeaderboardInfoButtonClicked();
    engine::ObjectRef<engine::RectTransform> leaderboardInfoPanel;
    engine::ObjectRef<engine::RectTransform> content;
    engine::ObjectRef<engine::Text> nameText, durationText, unrankedText;

protected:
    core::Task<void> Fill(core::CancellationToken token) override;
    // The season-ended popup, in place of the popup rules' sequence that the home screen will run.
    void OnShown() override { TryShowLeaguesEndedPopup(); }

private:
    void BuildRows();
    LeaderboardRows rows_;
    std::string playerId_;
};

class AccountPage final : public LeagueScreen {
public:
    static std::string GetHeaderText() { return "Account"; }
    engine::ObjectRef<engine::RectTransform> block;

    void InjectFrom(core::DiContainer& container) override;
    // The name field was selected: the player name popup.
    void OnTextSelected();
    // The nickname shown, as the block drew it or a name popup changed it.
    std::string ShownNickname() const;

protected:
    core::Task<void> Fill(core::CancellationToken token) override;

private:
    engine::Text* NickLabel() const;
};

// A popup that shows a statistics block: its collaborators, and one fill at a time that ends with it.
class LeagueStatisticsPopup : public ui::BasePopup {
public:
    engine::ObjectRef<engine::RectTransform> block;

    // No popup service: the service keeps its open popups, so a popup holding it would keep
    // itself (and the scene's services) alive when the game quits with it open.
    void Construct(core::Optional<ILeaderboardService> leaderboardService,
                   core::Optional<ILeagueController> leagueController,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::LocalizationService> localization,
                   core::Optional<IMonthlyBadgeArt> badgeArt);
    const core::Task<void>& FillTask() const { return fill_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void OnDestroy() override;
    // Starts `fill` in place of the one running.
    template <typename Start> void StartFill(Start&& start) {
        cts_.Cancel();
        cts_ = core::CancellationTokenSource();
        fill_ = start(cts_.Token());
    }
    LeagueScreenServices services_;

private:
    core::CancellationTokenSource cts_;
    core::Task<void> fill_ = core::Tasks::CompletedTask();
};

class LeaderboardUserDetailPopup final : public LeagueStatisticsPopup {
public:
    engine::ObjectRef<engine::Text> loadingText;

    // Fills the popup for that player of the room; returns at once.
    void Set(std::string id, std::string nick, std::int32_t cup, std::int32_t rank, std::string avatarId);

private:
    core::Task<void> Fill(std::string id, std::string nick, std::int32_t rank, core::CancellationToken token);
};

// The account block in a popup, without the chart; the account group (the nickname) can be hidden,
// as the level end's statistics button will.
class AccountPopup final : public LeagueStatisticsPopup {
public:
    void SetAccountDetailsState(bool shown);

protected:
    void PreAppear() override;

private:
    core::Task<void> Refresh(core::CancellationToken token);
    void ApplyAccountDetailsState();
    bool accountGroupShown_ = true;
};

// The small account panel of the home screen: nickname, games and wins; a tap opens AccountPopup.
class AccountDetailsHandler final : public engine::Component, public core::IInjectable {
public:
    engine::ObjectRef<engine::Text> playerNameText, gamesPlayedText, winsText;

    void Construct(core::Optional<cloud::IUserController> userController,
                   core::Optional<ui::PopupService> popupService);
    void InjectFrom(core::DiContainer& container) override;
    void SetAccountDetails();
    void OnAccountButtonClicked();

protected:
    void OnEnable() override;

private:
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<ui::PopupService> popupService_;
    bool injected_ = false;
};

LeaderboardPage& MakeLeaderboardPage(engine::Transform& parent);
AccountPage& MakeAccountPage(engine::Transform& parent);
AccountDetailsHandler& MakeAccountDetails(engine::Transform& parent, engine::Vector2 position);
// Registers "Popups/LeaderboardUserDetailPopup" and "Popups/AccountPopup" unless registered already.
void EnsureLeaguePopupTemplates();

} // namespace leagues
