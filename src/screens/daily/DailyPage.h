#pragma once
// The daily challenge page, the first page of the home screen: the month's calendar, how many days
// were won, the three monthly trophies with their gem rewards and the play button of the selected
// day. Today's level is free, a past day that was not won costs a rewarded video, a day with a game in
// progress continues. The page needs the network: offline it shows its offline objects and refuses to
// start a level. Below `dailyChallengePlayableAfterLevelCount` a warning covers it.
//
// The home screen's pager hosts it (page 0): it calls PreAppear through Appear and
// OnPageBecameVisible once the page shows.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/events/Subscription.h"
#include "core/di/Inject.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/locator/ServerTime.h"
#include "screens/ScreenSignals.h"
#include "screens/daily/DailyProgress.h"
#include "screens/home/HomePanelPage.h"

namespace cloud {
class ITimeController;
class IUserController;
} // namespace cloud
namespace core {
class SignalBus;
}
namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
} // namespace engine
namespace foundation {
class LocalizationService;
class StandardSetupConfigs;
struct LocaleChangedSignal;
} // namespace foundation
namespace framework::ads {
class IAdProvider;
}
namespace level {
class LevelService;
}
namespace ui {
class FeedbackService;
class MenuService;
class PopupService;
} // namespace ui

namespace screens {

class ArtIcons;
class BadgeContainerScriptable;
class CalendarController;

class DailyPage : public HomePanelPage, public core::IInjectable {
public:
    static constexpr const char* DailyLevelPlacement = "RewardVideo.DailyLevel";
    static constexpr int kLoadFrames = 5;

    struct Badge {
        engine::ObjectRef<engine::GameObject> claimedBadge;
        engine::ObjectRef<engine::GameObject> unclaimedBadge;
        engine::ObjectRef<engine::GameObject> claimObject;
        engine::ObjectRef<engine::CanvasGroup> rewardGroup;
        engine::ObjectRef<engine::Text> rewardText;
        // The pictures of the three objects.
        engine::ObjectRef<engine::Image> claimedImage;
        engine::ObjectRef<engine::Image> unclaimedImage;
        engine::ObjectRef<engine::Image> claimImage;
    };
    struct PlayButton {
        engine::ObjectRef<engine::GameObject> button;
        engine::ObjectRef<engine::Text> text;
    };
    struct ProgressBar {
        engine::ObjectRef<engine::Text> playedDayCountText;
        std::vector<engine::ObjectRef<engine::Slider>> sliders;
        std::vector<int> winCounts;
        std::vector<engine::ObjectRef<engine::Text>> winLimitTexts;
    };

    // Scene settings.
    engine::ObjectRef<CalendarController> calendar;
    std::vector<Badge> badges;                 // one per trophy
    std::vector<PlayButton> playButtons;       // DailyPlayButton order
    ProgressBar progressBar;
    std::vector<engine::ObjectRef<engine::GameObject>> onlineObjects;
    std::vector<engine::ObjectRef<engine::GameObject>> offlineObjects;
    engine::ObjectRef<engine::GameObject> loadingIndicator;
    engine::ObjectRef<engine::GameObject> dailyWarning;
    engine::ObjectRef<engine::Text> dailyWarningText;
    engine::ObjectRef<ui::BasePanel> infoPanel;
    // Where a claimed trophy flies: the home screen's tab bar.
    engine::ObjectRef<engine::RectTransform> trophyFlightTarget;

    void Construct(core::Optional<core::SignalBus> signalBus,
                   core::Optional<foundation::LocalizationService> localizationService,
                   core::Optional<cloud::ITimeController> timeController,
                   core::Optional<cloud::IUserController> userController, core::Optional<ui::PopupService> popupService,
                   core::Optional<ui::MenuService> menuService, core::Optional<level::LevelService> levelService,
                   core::Optional<ui::FeedbackService> feedbackService,
                   core::Optional<framework::ads::IAdProvider> adProvider,
                   core::Optional<foundation::StandardSetupConfigs> configs,
                   core::Optional<BadgeContainerScriptable> badgeContainer, core::Optional<ArtIcons> icons);
    void InjectFrom(core::DiContainer& container) override;

    // Page hooks.
    void OnPageBecameVisible();
    void OnPageBecameVisible(const HomePanelPageChangedSignal&) override { OnPageBecameVisible(); }
    std::string GetHeaderText() const override { return "Daily"; }
    const ProgressBar& GetProgressBar() const { return progressBar; }

    // Buttons.
    void OnDailyPlayButtonClicked();
    void OnTrophyClaimButtonClicked(int buttonIndex);
    void OnTrophyButtonClicked();
    void OnInfoButtonClicked();

    // From other screens.
    void PlayTodayInstantly();
    void AutoPlayToday();
    // The claim popup's claim: records trophy `badgeIndex` of the page's month. False when it was
    // already recorded (the gems must not be paid again).
    bool OnTrophyClaimButtonConfirmed(int badgeIndex);

    // The badge art of trophy i for the page's month, and its localized name.
    std::shared_ptr<engine::Sprite> BadgeSprite(int trophy) const;
    std::string BadgeName(int trophy) const;

    // State, for the screens around it and for tests.
    int SelectedDay() const { return selectedDay; }
    DateCellState SelectedCellState() const { return selectedCellState; }
    bool IsCurrentDay() const { return isCurrentDay; }
    int CurrentMonth() const { return currentMonth; }
    std::int32_t TrophyData() const { return trophyData; }
    int TotalCompleted() const { return totalCompleted; }
    std::chrono::system_clock::time_point UserDateTime() const { return userDateTime; }
    bool IsClicked() const { return _isClicked; }
    const core::Task<void>& RefreshTask() const { return refreshTask_; }
    const core::Task<void>& PlayTask() const { return playTask_; }
    const core::Task<void>& ClaimTask() const { return claimTask_; }

protected:
    void Initialize() override;
    void PreAppear() override;
    void OnDestroy() override;

private:
    void EnsureSubscribed();
    void OnDateCellClicked(const DateCellClickedSignal& signal);
    void OnLocaleChanged(const foundation::LocaleChangedSignal&);
    bool CheckLevelCount();
    core::Task<void> TryGenerateDailyChallengePage(core::CancellationToken token);
    core::Task<bool> CheckConnection();
    core::Task<void> GenerateDailyChallengePage();
    std::chrono::system_clock::time_point GetUserDate() const;
    void UpdateProgressBar();
    void UpdateProgressbarTexts();
    void UpdateBadges();
    void CheckDailyButtonNotification();
    void UpdateButtonTexts();
    std::vector<int> ClaimRewards() const;
    std::vector<int> DaysRequiredToWin() const;
    std::string Localized(const std::string& key) const;
    bool HasInternet() const;
    void ShowOfflineToast();
    core::Task<void> PlayAsync();
    core::Task<void> LoadGameAsync();
    core::Task<void> PlayTodayAsync();
    core::Task<void> OpenClaimPopup(int trophy);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<cloud::ITimeController> timeController_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<ui::PopupService> popupService_;
    std::shared_ptr<ui::MenuService> menuService_;
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<ui::FeedbackService> feedbackService_;
    std::shared_ptr<framework::ads::IAdProvider> adProvider_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<BadgeContainerScriptable> badgeContainer;
    std::shared_ptr<ArtIcons> icons_;

    int selectedDay = 0;
    int currentMonth = 0;
    DateCellState selectedCellState = DateCellState::INVISIBLE;
    bool isCurrentDay = false;
    std::int64_t dayDataInMonth = 0;
    std::string todaysKey;
    std::int32_t trophyData = 0;
    int totalDaysInMonth = 0;
    int totalCompleted = 0;
    bool _isClicked = false;
    bool selectionReported_ = false;
    std::chrono::system_clock::time_point userDateTime{};
    std::shared_ptr<foundation::ServerTime> serverTime;
    core::CancellationTokenSource refreshSource_;
    core::Task<void> refreshTask_;
    core::Task<void> buildTask_;
    core::Task<void> playTask_;
    core::Task<void> claimTask_;
    bool injected_ = false;
    core::Subscription dateCellSubscription_;
    core::Subscription localeSubscription_;
};

} // namespace screens
