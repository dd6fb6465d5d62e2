#pragma once
// The paged home screen: one page per tab (0 daily, 1 store, 2 main, 3 leaderboard, 4 account) on a
// horizontal pager, and a bottom bar with one tab per page. A swipe or a tap on a tab changes the
// page; the current tab widens and plays its motion forward, the others play theirs backward; every
// move of the pager is reported (HomePanelUpdateSignal) so the tab highlight and the background follow.
// The current page is the data service's starting index, kept for the app's life: the home screen
// comes back on the page the player left. Other screens change the page through
// HomePanelPageChangeRequestedSignal.
//
// The panel builds itself three frames after it is first initialized, from the active pages and tabs
// below its two parents at that moment.
#include <memory>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/panels/BasePanel.h"

namespace core {
class SignalBus;
}
namespace engine {
class RectTransform;
}
namespace foundation {
class DataService;
}

namespace screens {

class HomePanelButton;
class HomePanelPage;
class HorizontalScrollSnap;
struct HomePanelPageChangeRequestedSignal;

class HomePanel : public ui::BasePanel, public core::IInjectable {
public:
    static constexpr int kDailyPageIndex = 0;
    static constexpr int kStorePageIndex = 1;
    static constexpr int kMainPageIndex = 2;
    static constexpr int kLeaderboardPageIndex = 3;
    static constexpr int kAccountPageIndex = 4;
    static constexpr float kTabTweenSeconds = 0.1f;

    struct TabWidths {
        float defaultWidth = 256;
        float active = 256;
        float inactive = 256;
    };
    // The tabs share `width` (whole units per tab); the active one is `modifier` times as wide and the
    // others give up what it gains, so the row keeps its width.
    static TabWidths ComputeTabWidths(float width, int buttonCount, float modifier);

    // Scene settings.
    engine::ObjectRef<engine::RectTransform> pagesParentTransform;
    engine::ObjectRef<engine::RectTransform> buttonsParentTransform;
    float activeButtonSizeModifier = 1;

    void Construct(core::Optional<core::SignalBus> signalBus, core::Optional<foundation::DataService> dataService);
    void InjectFrom(core::DiContainer& container) override;

    int CurrentPageIndex() const;
    // Stores the index when a page has it, else the main page's.
    void SetCurrentPageIndex(int value);
    HomePanelPage* CurrentPage() const { return GetPage(CurrentPageIndex()); }
    HomePanelPage* GetPage(int pageIndex) const;
    HomePanelButton* GetHomePanelButtonByIndex(int index) const;
    int PageCount() const { return static_cast<int>(_pages.size()); }
    const TabWidths& Widths() const { return widths_; }
    bool IsBuilt() const { return built_; }
    const core::Task<void>& StartupTask() const { return startup_; }

    // Scrolls to the page; the page change is reported once the pager settles there.
    void GoToPage(int pageIndex);
    // Lets the player swipe between the pages, or not.
    void SetScrollState(bool isActive);
    void OnHomePanelChangeRequested(const HomePanelPageChangeRequestedSignal& signal);

protected:
    void Initialize() override;
    void OnDestroy() override;

private:
    core::Task<void> StartupRoutine();
    HorizontalScrollSnap* Scroller();
    void OnPageChanged(int pageIndex);
    void OnScrollRectUpdated(engine::Vector2 normalizedPosition);
    void AnimateButtons();

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::DataService> dataService_;
    engine::ObjectRef<HorizontalScrollSnap> scroller_;
    std::vector<engine::ObjectRef<HomePanelPage>> _pages;
    std::vector<engine::ObjectRef<HomePanelButton>> _buttons;
    TabWidths widths_;
    int fallbackIndex_ = kMainPageIndex; // without a data service
    bool injected_ = false;
    bool built_ = false;
    bool scrollState_ = true;
    core::Task<void> startup_;
};

} // namespace screens
