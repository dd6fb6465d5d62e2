#pragma once
// The leaderboard page (home page 3) and the account page (home page 4), and the player detail
// popup a leaderboard row opens. Until the home pager exists the home menu opens the pages by a
// button each; each page fills itself whenever it is shown. Names typed by other players are drawn
// with rich text off.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/events/Subscription.h"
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
class ScrollRect;
class Text;
class Transform;
} // namespace engine
namespace foundation {
class LocalizationService;
}
namespace ui {
class FeedbackService;
class PopupService;
} // namespace ui

namespace leagues {

class ILeagueController;
class ILeaderboardPopupRules;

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

class LeaderboardHeader;

class LeaderboardPage final : public LeagueScreen {
public:
    static std::string GetHeaderText() { return "Leaderboard"; }
    // Also listens for a change of language, which names the league and the time left anew, and
    // takes the toasts (offline at a build: "connect-to-internet").
    void InjectFrom(core::DiContainer& container) override;
    const LeaderboardRows& Rows() const { return rows_; }
    // A season result the player has not acknowledged yet is waiting in the profile.
    bool WillShowLeagueEndedPopup() const;
    void TryShowLeaguesEndedPopup();
    // The header's info button: the leagues popup.
    void OnInfoButtonClicked();
    // The header's second button: the information panel about leagues.
    void OnLeaderboardInfoButtonClicked();
    // The page becomes the current one; `isSamePage` when it was already (the list then goes back to
    // its top once it is built).
    void OnPageBecameVisible(bool isSamePage);
    // The page selected again while it is the current one.
    void OnPageReselected() { OnPageBecameVisible(true); }
    // The header view of the last build (the league's or the unranked one), or none.
    LeaderboardHeader* Header() const { return leaderboardHeader_.Get(); }
    // Moves the list so that the row sits in the middle, as far as the list reaches.
    void ScrollToView(std::size_t dataIndex);
    // A room fetch is under way (or its guard has not yet run out).
    bool IsFetching() const { return isFetching_; }

    engine::ObjectRef<engine::RectTransform> leaderboardInfoPanel;
    engine::ObjectRef<engine::RectTransform> content, leaderboardHeaderContainer;
    engine::ObjectRef<engine::ScrollRect> leaderboardScroller;
    engine::ObjectRef<engine::Text> unrankedText;
    // Shown while a room fetch runs; a fetch that fails leaves it shown.
    engine::ObjectRef<engine::Text> loading;

protected:
    core::Task<void> Fill(core::CancellationToken token) override;
    // The popup rules (season result, nickname); without them, the season-ended popup alone.
    void OnShown() override;
    void OnDestroy() override;

private:
    core::Task<void> BuildHeader(core::CancellationToken token);
    core::Task<void> SetHeaderText();
    core::Task<void> BuildContent(core::CancellationToken token);
    // One room fetch at a time: a newer start cancels the older one.
    core::Task<void> StartControlledAsync();
    core::Task<void> StartAsync(core::CancellationToken token);
    core::Task<void> ReleaseFetchGuard(std::uint64_t fetch);
    LeaderboardHeader* ReplaceHeader(LeaderboardType type);
    void BuildRows();

    std::shared_ptr<ILeaderboardPopupRules> popupRules_;
    LeaderboardRows rows_;
    std::vector<float> rowTops_; // each row's distance from the list's top
    std::string playerId_;
    std::optional<League> league_;
    bool ranked_ = false;
    bool willScrollToTop_ = false;
    bool isFetching_ = false;
    std::uint64_t fetchCount_ = 0;
    engine::ObjectRef<LeaderboardHeader> leaderboardHeader_;
    core::CancellationTokenSource listCts_, lifetimeCts_;
    core::Task<void> headerText_ = core::Tasks::CompletedTask();
    core::Task<void> release_ = core::Tasks::CompletedTask();
    core::Subscription localeSubscription_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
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
