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

protected:
    core::Task<void> Fill(core::CancellationToken token) override;
};

class LeaderboardUserDetailPopup final : public ui::BasePopup {
public:
    engine::ObjectRef<engine::RectTransform> block;
    engine::ObjectRef<engine::Text> loadingText;

    // No popup service: the service keeps its open popups, so a popup holding it would keep
    // itself (and the scene's services) alive when the game quits with it open.
    void Construct(core::Optional<ILeaderboardService> leaderboardService,
                   core::Optional<ILeagueController> leagueController,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::LocalizationService> localization,
                   core::Optional<IMonthlyBadgeArt> badgeArt);
    // Fills the popup for that player of the room; returns at once.
    void Set(std::string id, std::string nick, std::int32_t cup, std::int32_t rank, std::string avatarId);
    const core::Task<void>& FillTask() const { return fill_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void OnDestroy() override;

private:
    core::Task<void> Fill(std::string id, std::string nick, std::int32_t rank, core::CancellationToken token);
    LeagueScreenServices services_;
    core::CancellationTokenSource cts_;
    core::Task<void> fill_ = core::Tasks::CompletedTask();
};

LeaderboardPage& MakeLeaderboardPage(engine::Transform& parent);
AccountPage& MakeAccountPage(engine::Transform& parent);
// Registers "Popups/LeaderboardUserDetailPopup" unless something registered it already.
void EnsureLeaguePopupTemplates();

} // namespace leagues
