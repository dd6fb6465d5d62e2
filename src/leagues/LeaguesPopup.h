#pragma once
// The leagues popup the leaderboard header's info button opens: every league from the highest tier
// down with its level as stars, its best season reward and a frame around the player's league; the
// list is built once the popup has appeared and scrolled so the player's league is centred.
#include <vector>

#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "leagues/LeaguesPopupRows.h"
#include "ui/popups/BasePopup.h"

namespace cloud {
class IUserController;
}
namespace engine {
class RectTransform;
class ScrollRect;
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

class LeaderboardsPopup final : public ui::BasePopup {
public:
    static constexpr const char* TemplateName = "Popups/LeaderboardsPopup";
    static constexpr float CellHeight = 226;

    engine::ObjectRef<engine::Text> titleText, subTitleText, loading;
    engine::ObjectRef<engine::ScrollRect> scroller;
    engine::ObjectRef<engine::RectTransform> content;

    void Construct(core::Optional<ILeagueController> leagueController,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<foundation::LocalizationService> localization,
                   core::Optional<ui::FeedbackService> feedbackService);
    void SetTitleText(const std::string& text);
    void SetSubTitleText(const std::string& text);
    const std::vector<LeaderboardsPopupCellData>& Data() const { return data_; }
    const core::Task<void>& BuildTask() const { return build_; }

protected:
    void InjectPopup(core::DiContainer& container) override;
    void PostAppear() override;
    void OnDestroy() override;

private:
    core::Task<void> StartAsync(core::CancellationToken token);
    void ReloadData();
    void ScrollToActiveLeaderboard();

    std::shared_ptr<ILeagueController> leagueController_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<foundation::LocalizationService> localization_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
    std::vector<LeaderboardsPopupCellData> data_;
    core::CancellationTokenSource cts_;
    core::Task<void> build_ = core::Tasks::CompletedTask();
};

void EnsureLeaguesPopupTemplate();

} // namespace leagues
