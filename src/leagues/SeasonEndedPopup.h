#pragma once
// Where the player landed when a season ended: the new league's name and cup, the final place, the
// season reward and whether the player went up, down or stayed. The result is acknowledged as the
// popup starts (so it is not offered again, even when the game closes with it open), "league_end"
// goes to analytics, and the done button flies the reward to the gem counter (when one is on screen)
// and closes the popup half a second after the last piece lands.
#include <cstdint>
#include <vector>

#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "leagues/League.h"
#include "leagues/SeasonResult.h"
#include "ui/popups/BasePopup.h"

namespace cloud {
class IUserController;
}
namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
} // namespace engine
namespace foundation {
class LocalizationService;
}
namespace ui {
class FeedbackService;
}

namespace leagues {

class ILeagueController;
class ISeasonRewardFlight;

class SeasonEndedPopup final : public ui::BasePopup {
public:
    static constexpr const char* TemplateName = "Popups/SeasonEndedPopup";

    struct ProgressDetails {
        SeasonProgressState progressState = SeasonProgressState::NotChanged;
        engine::ObjectRef<engine::RectTransform> ribbon, arrow; // shown for that outcome only
    };

    engine::ObjectRef<engine::Text> leaderboardNameText, rankText, prizeText;
    engine::ObjectRef<engine::RectTransform> rankContent, prizeContent, prizeIcon;
    engine::ObjectRef<engine::Image> cupIcon;
    engine::ObjectRef<engine::Button> doneButton;
    std::vector<ProgressDetails> progressDetailsList;

    // No popup service: it keeps its open popups (see LeaderboardUserDetailPopup).
    void Construct(core::Optional<ILeagueController> leagueController,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::LocalizationService> localization,
                   core::Optional<ui::FeedbackService> feedbackService,
                   core::Optional<ISeasonRewardFlight> rewardFlight);

    SeasonProgressState ProgressState() const { return seasonProgressState_; }
    LeaderboardType CurrentLeaderboardType = LeaderboardType::Bronze;
    const core::Task<void>& SetUpTask() const { return setUp_; }
    void OnDoneButtonClicked();

protected:
    void InjectPopup(core::DiContainer& container) override;
    void Initialize() override;
    void OnDestroy() override;

private:
    core::Task<void> SetUp(core::CancellationToken token);
    core::Task<void> ReenableDone(core::CancellationToken token);
    core::Task<void> CloseAfterReward(std::int32_t reward, core::CancellationToken token);
    void SetRankText(std::int32_t lastRank);
    void SetPrizeText(std::int32_t reward);
    void SetProgressDetails(std::int32_t oldLeague, std::int32_t league);

    std::shared_ptr<ILeagueController> leagueController_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<foundation::LocalizationService> localization_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
    std::shared_ptr<ISeasonRewardFlight> rewardFlight_;
    SeasonProgressState seasonProgressState_ = SeasonProgressState::NotChanged;
    core::CancellationTokenSource cts_;
    core::Task<void> setUp_ = core::Tasks::CompletedTask();
    core::Task<void> doneWork_ = core::Tasks::CompletedTask();
    core::Task<void> reenable_ = core::Tasks::CompletedTask();
};

// Registers the season-ended popup's template unless something registered it already.
void EnsureSeasonEndedPopupTemplate();

} // namespace leagues
