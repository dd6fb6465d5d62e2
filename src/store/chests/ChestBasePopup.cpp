/*
 * Runs the chest popup in steps driven by taps and animation events. PreAppear plays the spawn
 * animation and hands over to the closed idle; the first OpenChest gets the rewards from the chest
 * service, builds their views and starts ShowRewards, and the next one gives them out and closes.
 * Callbacks and the coroutine hold an ObjectRef and test it before touching the popup, while
 * wait_, openingEvents_ and fanOut_ let pending work be dropped.
 */
#include "store/chests/ChestBasePopup.h"

#include <algorithm>
#include <cctype>

#include "analytics/IAnalyticsProvider.h"
#include "cloud/IUserController.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "economy/chests/ChestDataBase.h"
#include "economy/chests/ChestService.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/inventory/PurchasePopup.h"
#include "engine/anim/skeletal/SkeletonGraphic.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/localization/LocalizationService.h"
#include "ui/audio/SoundService.h"
#include "ui/audio/SoundType.h"

namespace store {

void ChestBasePopup::InjectPopup(core::DiContainer& container) {
    container.Inject(*this);
}

void ChestBasePopup::Construct(core::Optional<cloud::IUserController> userController_,
                               core::Optional<economy::ChestService> chestService_,
                               core::Optional<economy::RewardViewFactory> rewardViewFactory_,
                               core::Optional<foundation::LocalizationService> localizationService,
                               core::Optional<framework::analytics::IAnalyticsProvider> analytics) {
    userController = userController_.Ptr();
    chestService = chestService_.Ptr();
    rewardViewFactory = rewardViewFactory_.Ptr();
    _localizationService = localizationService.Ptr();
    analytics_ = analytics.Ptr();
}

void ChestBasePopup::Initialize() {
    BasePopup::Initialize();
    // The tap area opens and closes the chest; the background never closes this popup.
    if (auto* area = tapArea.Get())
        if (auto* button = area->gameObject().GetComponent<engine::Button>()) {
            engine::ObjectRef<ChestBasePopup> self(this);
            KeepUntilDestroyed(button->onClick.Add([self] {
                if (self) self->OpenChest();
            }));
        }
}

void ChestBasePopup::OnDestroy() {
    StopWaits();
    fanOut_.Cancel();
    BasePopup::OnDestroy();
}

std::string ChestBasePopup::Localized(const std::string& key) const {
    return _localizationService ? _localizationService->GetLocalizedString(key, "UI") : key;
}

// Callers must test for null: without a valid graphic the popup still opens and grants, only
// without animation.
engine::skeletal::AnimationState* ChestBasePopup::State() const {
    auto* graphic = chest.Get();
    return graphic && graphic->valid() ? &graphic->animationState() : nullptr;
}

std::string ChestBasePopup::CurrentAnimation() const {
    auto* state = State();
    if (!state) return {};
    auto entry = state->GetCurrent(0);
    return entry ? entry->animationName() : std::string();
}

std::shared_ptr<economy::CurrencyScriptable> ChestBasePopup::chestCurrency() const {
    return chestData ? chestData->GetCurrency() : nullptr;
}

void ChestBasePopup::SetData(std::shared_ptr<economy::ChestDataBase> chestDataBase) {
    chestData = std::move(chestDataBase);
    // Null data is stored but leaves skin and title as they were; OpenChest then finds nothing to
    // grant.
    if (!chestData) return;
    if (auto* graphic = chest.Get(); graphic && graphic->valid()) {
        graphic->skeleton().SetSkin(chestData->skinName);
        graphic->animationState().Apply(graphic->skeleton());
    }
    if (auto* title = chestTitle.Get()) title->setText(Localized(chestData->chestTitle));
}

void ChestBasePopup::SetButtonText(const std::string& text) {
    if (auto* caption = tapToOpenText.Get()) caption->setText(text);
}

void ChestBasePopup::PreAppear() {
    BasePopup::PreAppear();
    SetButtonText(Localized("tap-to-open"));
    PlayThen(chest_spawning, &ChestBasePopup::AfterChestSpawn);
}

// Subscribes to the entry that SetAnimation returns, so the callback belongs to this one play.
// Without a valid graphic nothing plays and the callback is not called.
void ChestBasePopup::PlayThen(const char* animation, void (ChestBasePopup::*then)()) {
    auto* state = State();
    if (!state) return;
    auto entry = state->SetAnimation(0, animation, false);
    engine::ObjectRef<ChestBasePopup> self(this);
    wait_ = entry->Complete.Add([self, then](engine::skeletal::TrackEntry&) {
        if (!self) return;
        self->wait_.Reset();
        ((*self.Get()).*then)();
    });
}

void ChestBasePopup::StopWaits() {
    wait_.Reset();
}

void ChestBasePopup::AfterChestSpawn() {
    if (auto* state = State()) state->SetAnimation(0, chest_idle_closed, true);
}

void ChestBasePopup::OpenChest() {
    // Taps that arrive while the popup is disappearing are ignored; otherwise the views would be
    // told to give their rewards again and the event would be sent twice.
    if (closing_) return;
    // A tap during the spawn animation opens the chest at once; without this the end of the spawn
    // could put the closed idle over the opening.
    StopWaits();
    if (chestIsOpen) {
        closing_ = true;
        for (auto& view : _rewardViews)
            if (view) view->GiveReward();
        SendAnalyticsEvents();
        Disappear();
        return;
    }
    chestIsOpen = true;
    _rewardViews.clear();
    rewards.reset();
    // The economy of the opening (the set chosen, granted silently, the progress back to 0, the
    // opening recorded) is the chest service's; the views only show what it granted.
    if (chestService && chestData) rewards = chestService->OpenChest(chestData);
    // Also reached when the service or the data is missing; the chest still opens, empty, and the
    // next tap closes it.
    if (!rewards) core::Log::Warning("ChestBasePopup: the chest opened with nothing to grant");
    auto* anchor = rewardPosition.Get();
    if (rewards && anchor && rewardViewFactory)
        for (const auto& reward : rewards->rewardDatas) {
            auto view = rewardViewFactory->Create();
            view->transform().SetParent(anchor->parent(), false);
            view->RectTransform().setAnchoredPosition(anchor->anchoredPosition());
            view->Init(reward);
            _rewardViews.emplace_back(view.get());
        }
    // The views just added would otherwise lie above the tap area and could catch the closing tap.
    if (auto* area = tapArea.Get()) area->SetAsLastSibling();
    fanOut_.Cancel();
    fanOut_ = core::CancellationTokenSource();
    fanOutTask_ = ShowRewards(fanOut_.Token());
    SetButtonText(Localized("tap-to-close"));
    if (auto* state = State()) {
        auto entry = state->SetAnimation(0, chest_opening, false);
        engine::ObjectRef<ChestBasePopup> self(this);
        openingEvents_ = entry->Event.Add(
            [self](engine::skeletal::TrackEntry& e, const engine::skeletal::SkeletonEvent& event) {
                if (self) self->OnUserDefinedEvent(e, event);
            });
    }
    if (auto sound = soundService()) sound->Play(ui::SoundType::Common::ChestOpen);
    core::Log::InfoF("ChestBasePopup: the {} chest opened with {} rewards", chestData ? chestData->analyticsId : "",
                     _rewardViews.size());
}

void ChestBasePopup::OnUserDefinedEvent(engine::skeletal::TrackEntry&, const engine::skeletal::SkeletonEvent& event) {
    // Only the first user event of the opening counts.
    openingEvents_.Reset();
    // The spit event starts the looping open idle without waiting for the opening to end: in the
    // rig of ChestSkeletonData that is at 0.45 s of 0.9 s. If the first event has another name,
    // the opening plays on.
    if (event.name == chest_spit_event)
        if (auto* state = State()) state->SetAnimation(0, chest_idle_open_light, true);
}

// Shows one view per step: with 0.15 s steps, three views appear at about 0.15, 0.30 and 0.45 s.
// The count is read once, so the list must be filled before the call and must not shrink while
// this runs.
core::Task<void> ChestBasePopup::ShowRewards(core::CancellationToken token) {
    engine::ObjectRef<ChestBasePopup> self(this);
    const int count = static_cast<int>(_rewardViews.size());
    for (int i = 0; i < count; ++i) {
        auto wait = core::Tasks::Delay(kRewardStepSeconds, token);
        try {
            co_await wait;
        } catch (const core::OperationCanceledException&) {
            // OnDestroy cancels the token, so this is an expected end and not an error.
            co_return;
        }
        // The popup may have gone during the wait, so no member may be read before this test.
        if (!self) co_return;
        auto* graphic = chest.Get();
        auto* graphicRect = graphic ? graphic->gameObject().GetComponent<engine::RectTransform>() : nullptr;
        const auto centre = graphicRect ? graphicRect->anchoredPosition() : engine::Vector2{};
        // A view may already be gone; its place in the fan stays empty, as the offset depends only
        // on i and count.
        if (auto& view = _rewardViews[static_cast<std::size_t>(i)])
            view->Show(centre + economy::PurchasePopup::FanOffset(i, count));
    }
}

void ChestBasePopup::SendAnalyticsEvents() {
    if (!analytics_ || !chestData) return;
    std::string type = chestData->analyticsId;
    // Lower-cased so that Star and star are reported as one type. The unsigned char parameter
    // matters because tolower is undefined for most negative values.
    std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return std::tolower(c); });
    analytics_->TrackEvent("chest_open", core::Json{{"chest_type", type}});
}

} // namespace store
