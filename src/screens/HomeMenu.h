#pragma once
// The home screen's menu. Until the paged home screen is built it shows the game's title, the play
// button that starts the current level and a button that opens the daily challenge page (the
// pager's page 0) over the menu; the page's back button returns to the menu. The daily button wears
// the daily tab's notification dot. The menu opens on the daily page when the data service's
// starting page says so (as it does after a daily level's end).
#include <memory>

#include "core/di/IInjectable.h"
#include "core/events/Subscription.h"
#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "ui/menus/BaseMenu.h"

namespace core {
class SignalBus;
}
namespace engine {
class GameObject;
class Transform;
} // namespace engine
namespace foundation {
class DataService;
}

namespace screens {

class DailyPage;
class PlayButtonHandler;
struct DailyLevelStatusChangedSignal;

class HomeMenu : public ui::BaseMenu, public core::IInjectable {
public:
    // The pager's pages this stand-in knows.
    static constexpr int kDailyPageIndex = 0;
    static constexpr int kMainPageIndex = 2;

    engine::ObjectRef<DailyPage> dailyPage;
    engine::ObjectRef<engine::GameObject> dailyNotification;

    void Construct(core::Optional<foundation::DataService> dataService, core::Optional<core::SignalBus> signalBus);
    void InjectFrom(core::DiContainer& container) override;

    void OpenDailyPage();
    void CloseDailyPage();

protected:
    void PreAppear() override;
    void OnDestroy() override;

private:
    void OnDailyLevelStatusChanged(const DailyLevelStatusChangedSignal& signal);

    std::shared_ptr<foundation::DataService> dataService_;
    std::shared_ptr<core::SignalBus> signalBus_;
    bool injected_ = false;
    core::Subscription dailyStatusSubscription_;
};

// An invisible home menu stretched over `parent` (a canvas), with its play button and the daily page.
HomeMenu& MakeHomeMenu(engine::Transform& parent);

// The play button of a menu made by MakeHomeMenu.
PlayButtonHandler* FindPlayButton(HomeMenu& menu);

} // namespace screens
