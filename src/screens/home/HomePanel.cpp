/*
 * Keeps the pager, the tab buttons and the stored page index in step. StartupRoutine collects
 * pages and buttons, subscribes to clicks, scroll events and page requests, then sends the first
 * updates itself. From then on a click or request only moves the scroller, whose selection event
 * leads to OnPageChanged; that tells the pages, fires the signal, stores the index and resizes the
 * tabs. Scrolling and the active tab's width tween both end in OnScrollRectUpdated, which reports
 * position and width to listeners.
 */
#include "screens/home/HomePanel.h"

#include <algorithm>
#include <cmath>

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/data/DataService.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/ScreenSignals.h"
#include "screens/home/HomePanelButton.h"
#include "screens/home/HomePanelPage.h"
#include "screens/home/HorizontalScrollSnap.h"

namespace screens {

HomePanel::TabWidths HomePanel::ComputeTabWidths(float width, int buttonCount, float modifier) {
    TabWidths widths;
    // The width is cut to a whole number and divided as one, so 1083 over 5 tabs gives 216, just
    // as 1080 does. With no buttons the result is 0 instead of a division by zero.
    const float w = buttonCount > 0 ? static_cast<float>(static_cast<int>(width) / buttonCount) : 0.0f;
    widths.defaultWidth = w;
    widths.active = modifier * w;
    // What the active tab gains, the others give up in equal parts. With 5 tabs of 216 and a
    // modifier of 1.2, the active one gets 259.2 and the rest 205.2 each, which again adds up to
    // 1080.
    widths.inactive = buttonCount > 1 ? w - (widths.active - w) / static_cast<float>(buttonCount - 1) : w;
    return widths;
}

void HomePanel::Construct(core::Optional<core::SignalBus> signalBus,
                          core::Optional<foundation::DataService> dataService) {
    foundation::TakeIfGiven(signalBus_, signalBus);
    foundation::TakeIfGiven(dataService_, dataService);
}

void HomePanel::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

int HomePanel::CurrentPageIndex() const {
    return dataService_ ? dataService_->HomePanelPageStartingIndex() : fallbackIndex_;
}

void HomePanel::SetCurrentPageIndex(int value) {
    // While no pages are collected every value counts as invalid and the main page is stored, so
    // this must not be used to set a page before StartupRoutine has filled the list.
    const bool valid = !_pages.empty() && value >= 0 && value <= static_cast<int>(_pages.size()) - 1;
    const int stored = valid ? value : kMainPageIndex;
    if (dataService_)
        dataService_->SetHomePanelPageStartingIndex(stored);
    else
        fallbackIndex_ = stored;
}

HomePanelPage* HomePanel::GetPage(int pageIndex) const {
    if (pageIndex < 0 || pageIndex >= static_cast<int>(_pages.size())) return nullptr;
    return _pages[pageIndex].Get();
}

HomePanelButton* HomePanel::GetHomePanelButtonByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(_buttons.size())) return nullptr;
    return _buttons[index].Get();
}

HorizontalScrollSnap* HomePanel::Scroller() {
    if (!scroller_) scroller_ = GetComponent<HorizontalScrollSnap>();
    return scroller_.Get();
}

void HomePanel::GoToPage(int pageIndex) {
    if (auto* scroller = Scroller()) scroller->GoToScreen(pageIndex);
}

void HomePanel::SetScrollState(bool isActive) {
    // The state is remembered because it can be set before StartupRoutine is done, which applies
    // it again after wiring the scroller.
    scrollState_ = isActive;
    if (auto* scroller = Scroller()) scroller->setEnabled(isActive);
}

void HomePanel::OnHomePanelChangeRequested(const HomePanelPageChangeRequestedSignal& signal) {
    GoToPage(signal.TargetPageIndex);
}

void HomePanel::Initialize() {
    BasePanel::Initialize();
    // The routine waits over several frames, so Initialize returns before pages and buttons are
    // known. The task is held in a member meanwhile.
    startup_ = StartupRoutine();
}

void HomePanel::OnDestroy() {
    // The width tweens carry the tab's LayoutElement as their id, so they are stopped through it.
    for (auto& button : _buttons)
        if (auto* b = button.Get())
            if (auto* element = b->GetComponent<engine::LayoutElement>()) engine::Tween::Kill(element);
    BasePanel::OnDestroy();
}

core::Task<void> HomePanel::StartupRoutine() {
    const auto token = GetCancellationTokenOnDestroy();
    // The row's width is read after these waits, so layout done in the meantime is already in it.
    for (int i = 0; i < 3; ++i)
        co_await core::Tasks::WaitForEndOfFrame(token);
    if (!pagesParentTransform || !buttonsParentTransform) {
        core::Log::Debug("Required components are missing. Check inspector!");
        co_return;
    }
    _pages.clear();
    for (auto* page : pagesParentTransform->gameObject().GetComponentsInChildren<HomePanelPage>())
        _pages.emplace_back(page);
    _buttons.clear();
    for (auto* button : buttonsParentTransform->gameObject().GetComponentsInChildren<HomePanelButton>())
        _buttons.emplace_back(button);
    const int startIndex = CurrentPageIndex();
    // This move starts before the selection event is subscribed, so the first OnPageChanged is
    // called by hand at the end.
    GoToPage(startIndex);
    // A mismatch is only logged. Lookups by index check the range and give null for a page or
    // button that is not there.
    if (_pages.size() != _buttons.size()) core::Log::Debug("Page and button counts must be the same!");
    widths_ = ComputeTabWidths(buttonsParentTransform->rect().width, static_cast<int>(_buttons.size()),
                               activeButtonSizeModifier);
    for (int index = 0; index < static_cast<int>(_buttons.size()); ++index) {
        auto* button = _buttons[index].Get();
        if (!button) continue;
        // The index is captured by value, so each tab keeps its own page number.
        engine::ObjectRef<HomePanel> self(this);
        KeepUntilDestroyed(button->onPointerClickEvent.Add([self, index] {
            if (self) self->GoToPage(index);
        }));
    }
    auto* scroller = Scroller();
    if (scroller) {
        scroller->UpdateLayout();
        engine::ObjectRef<HomePanel> self(this);
        KeepUntilDestroyed(scroller->onSelectionPageChanged.Add([self](int page) {
            if (self) self->OnPageChanged(page);
        }));
        KeepUntilDestroyed(scroller->onValueChanged.Add([self](engine::Vector2 position) {
            if (self) self->OnScrollRectUpdated(position);
        }));
        scroller->setEnabled(scrollState_);
    }
    if (signalBus_ && signalBus_->IsDeclared<HomePanelPageChangeRequestedSignal>())
        KeepUntilDestroyed(signalBus_->Subscribe<HomePanelPageChangeRequestedSignal>(
            this, &HomePanel::OnHomePanelChangeRequested));
    built_ = true;
    // The index passed is the one already stored, so the first signal has IsSamePage set, and the
    // start page hears that it became invisible and then visible.
    OnPageChanged(startIndex);
    OnScrollRectUpdated(scroller ? scroller->normalizedPosition() : engine::Vector2{});
}

void HomePanel::OnPageChanged(int pageIndex) {
    const int previous = CurrentPageIndex();
    HomePanelPageChangedSignal signal;
    signal.IsSamePage = pageIndex == previous;
    signal.PreviousPageIndex = previous;
    signal.CurrentPageIndex = pageIndex;
    signal.CurrentPage = GetPage(pageIndex);
    // The old page is told first, then the new one, then the bus. The stored index still names the
    // old page during all three, so a listener has to take the new index from the signal.
    if (auto* page = GetPage(previous)) page->OnPageBecameInvisible(signal);
    if (auto* page = GetPage(pageIndex)) page->OnPageBecameVisible(signal);
    if (signalBus_) signalBus_->TryFire(signal);
    SetCurrentPageIndex(pageIndex);
    core::Log::InfoF("HomePanel: page {} ({}), from {}", CurrentPageIndex(),
                     signal.CurrentPage ? signal.CurrentPage->GetHeaderText() : std::string("none"), previous);
    // Must follow SetCurrentPageIndex, since it reads the stored index to find the active tab.
    AnimateButtons();
}

void HomePanel::AnimateButtons() {
    const int current = CurrentPageIndex();
    for (int index = 0; index < static_cast<int>(_buttons.size()); ++index) {
        auto* button = _buttons[index].Get();
        if (!button) continue;
        auto* element = button->GetComponent<engine::LayoutElement>();
        if (!element) continue;
        const bool active = index == current;
        const float target = active ? widths_.active : widths_.inactive;
        // Stops the tween of an earlier page change, so that two do not pull at the same width.
        // The new one starts from the width reached so far.
        engine::Tween::Kill(element);
        engine::ObjectRef<engine::LayoutElement> ref(element);
        engine::ObjectRef<HomePanelButton> buttonRef(button);
        engine::ObjectRef<HomePanel> self(this);
        engine::Tween::To([ref] { return ref ? ref->preferredWidth() : 0.0f; },
                          [ref](float width) {
                              if (ref) ref->setPreferredWidth(width);
                          },
                          target, kTabTweenSeconds)
            .SetEase(engine::Ease::InOutSine)
            .SetId(element)
            // The highlight takes the current tab's width as it grows, not only while the pages move.
            .OnUpdate([self, active] {
                // Only the active tab's tween reports, so each step sends one signal and not one
                // per tab.
                if (!self || !active) return;
                auto* scroller = self->Scroller();
                self->OnScrollRectUpdated(scroller ? scroller->normalizedPosition() : engine::Vector2{});
            })
            .OnStart([buttonRef, active] {
                if (!buttonRef) return;
                if (active)
                    buttonRef->PlayForward();
                else
                    buttonRef->PlayBackward();
            });
    }
}

void HomePanel::OnScrollRectUpdated(engine::Vector2 normalizedPosition) {
    HomePanelUpdateSignal signal;
    signal.CurrentPageIndex = CurrentPageIndex();
    signal.HorizontalNormalizedPosition = normalizedPosition.x;
    if (auto* button = GetHomePanelButtonByIndex(CurrentPageIndex())) {
        // The width the tab is being laid out to: its rectangle follows at the next layout pass.
        auto* element = button->GetComponent<engine::LayoutElement>();
        // A preferred width of 0 or less counts as not set, and the laid out width is used
        // instead. With no button at the index the signal keeps its default width.
        if (element && element->preferredWidth() > 0)
            signal.ActiveButtonWidth = element->preferredWidth();
        else if (auto* rect = button->RectTransform())
            signal.ActiveButtonWidth = rect->rect().width;
    }
    if (signalBus_) signalBus_->TryFire(signal);
}

} // namespace screens
