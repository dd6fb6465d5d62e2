#pragma once
// The main page of the home screen (page 2): the play button of the player's current level, the
// button that starts today's daily level while the daily challenge is open and today is not won yet,
// a place for the store's bundle button, and the counters. The play-button counters show while the
// main page is the current page, the home-button counters while another page is. Whenever the page
// has appeared it starts the conditional popup sequence over every rule (at most one popup).
#include <chrono>
#include <memory>
#include <vector>

#include "cloud/profile/DocumentValues.h"
#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/locator/ServerTime.h"
#include "screens/home/HomePanelPage.h"
#include "ui/buttons/BaseButton.h"

namespace cloud {
class ITimeController;
class IUserController;
} // namespace cloud
namespace core {
class SignalBus;
}
namespace engine {
class RectTransform;
}
namespace foundation {
class StandardSetupConfigs;
}
namespace ui {
class PopupService;
}

namespace screens {

class HomePanel;

// What the store's bundle button offers the main page (a component below the page's bundle slot).
class IHomeBundleButton {
public:
    virtual ~IHomeBundleButton() = default;
    virtual void TryShowBundleButton() = 0;
};

// Whether the player's date has its day won in the month masks of the profile.
bool IsDayPlayed(const cloud::DocumentMap<std::int32_t>& dailyProgress,
                 std::chrono::system_clock::time_point playerDate);

class MainPage : public HomePanelPage, public core::IInjectable {
public:
    engine::ObjectRef<engine::RectTransform> homeBundleButtonSlot;
    std::vector<engine::ObjectRef<ui::BasePanel>> playButtonCurrencyPanelHandlers;
    std::vector<engine::ObjectRef<ui::BasePanel>> homeButtonCurrencyPanelHandlers;
    engine::ObjectRef<ui::BaseButton> playButton;
    engine::ObjectRef<ui::BaseButton> dailyPlayButton;

    void Construct(core::Optional<ui::PopupService> popupService,
                   core::Optional<cloud::IUserController> userController,
                   core::Optional<cloud::ITimeController> timeController,
                   core::Optional<foundation::StandardSetupConfigs> configs);
    void InjectFrom(core::DiContainer& container) override;

    std::string GetHeaderText() const override { return "Home"; }
    void OnPageBecameVisible(const HomePanelPageChangedSignal& signal) override;
    void OnPageBecameInvisible(const HomePanelPageChangedSignal& signal) override;

    core::Task<void> CheckPlayButtons();
    core::Task<bool> IsCurrentDayPlayed();
    const core::Task<void>& CheckTask() const { return checkTask_; }

protected:
    void PreAppear() override;
    void PostAppear() override;
    void PostDisappear() override;

private:
    void ShowCounters(bool playButtonCounters);
    // The button's idle animation, when it has one: the button offered pulses, the other stands still.
    static void SetAttention(ui::BaseButton* button, bool play);

    std::shared_ptr<ui::PopupService> popupService_;
    std::shared_ptr<cloud::IUserController> userController_;
    std::shared_ptr<cloud::ITimeController> timeController_;
    std::shared_ptr<foundation::StandardSetupConfigs> configs_;
    std::shared_ptr<foundation::ServerTime> serverTime;
    bool injected_ = false;
    core::Task<void> checkTask_;
};

// The main page's daily button: starts today's level on the daily page (page 0 of the pager).
class MainPageDailyPlayButtonHandler final : public ui::BaseButton {
public:
    engine::ObjectRef<HomePanel> _homePanel;
    void OnPointerClick(engine::input::PointerEventData& eventData) override;
};

} // namespace screens
