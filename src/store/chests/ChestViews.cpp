/*
 * Drives the home screen's chest views: each one follows its chest's currency, switches between
 * filling and ready, and opens the matching popup on a tap. Construct looks up the chest
 * definition, Start decides whether the view stays visible, and from then on currency updates lead
 * to UpdateView. The shared logic reaches the concrete chest through the virtual Definition,
 * FindDefinition and the two popup methods. Definition lookups and currencies may be null, and the
 * methods then do nothing or hide the view.
 */
#include "store/chests/ChestViews.h"

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "economy/chests/ChestDataBase.h"
#include "economy/chests/ChestService.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "store/chests/ChestBasePopup.h"
#include "store/chests/ChestProgressBar.h"
#include "store/chests/ChestTutorialPopups.h"
#include "ui/buttons/BaseButton.h"
#include "ui/popups/PopupService.h"

namespace store {

// FindDefinition comes last because it reads chestService_. All this has to happen before Start,
// which hides a view that has no definition.
void ChestViewCommon::Construct(core::Optional<economy::ChestService> chestService,
                                core::Optional<ui::PopupService> popupService,
                                core::Optional<cloud::IUserController> userController) {
    chestService_ = chestService.Ptr();
    _popupService = popupService.Ptr();
    _userController = userController.Ptr();
    FindDefinition();
}

void ChestViewCommon::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

// Defined here because converting to the base pointer needs the complete chest types, which the
// header only declares.
template <typename T> std::shared_ptr<economy::ChestDataBase> ChestViewBase<T>::Definition() const {
    return _chestDataBase;
}

template <typename T> void ChestViewBase<T>::FindDefinition() {
    _chestDataBase = chestService_ ? chestService_->GetData<T>() : nullptr;
}

// The click handler is kept until the view is destroyed, so it is added once and doesn't need
// renewing in OnEnable as the currency handler does.
void ChestViewCommon::Awake() {
    if (auto* button = Button()) {
        engine::ObjectRef<ChestViewCommon> self(this);
        KeepUntilDestroyed(button->onPointerClickEvent.Add([self] {
            if (self) self->OpenPopup();
        }));
    }
}

ui::DefaultButton* ChestViewCommon::Button() {
    if (!_buttonController) _buttonController = gameObject().GetComponent<ui::DefaultButton>();
    return _buttonController.Get();
}

void ChestViewCommon::Start() {
    started_ = true;
    auto definition = Definition();
    const auto user = _userController ? _userController->User() : nullptr;
    // A missing user counts as level 0, so a chest with unlockLevel 5 is hidden and one with 0
    // stays.
    const int level = user ? user->currentLevelIndex : 0;
    if (!definition || level < definition->GetChestSettings().unlockLevel) {
        gameObject().SetActive(false);
        return;
    }
    Subscribe();
    UpdateView(0, false);
}

// The first enable comes before Start, which subscribes itself; the flag prevents a second handler
// from that first round. Later enables renew the subscription.
void ChestViewCommon::OnEnable() {
    if (started_) Subscribe();
}

void ChestViewCommon::Subscribe() {
    auto definition = Definition();
    auto currency = definition ? definition->GetCurrency() : nullptr;
    if (!currency) return;
    engine::ObjectRef<ChestViewCommon> self(this);
    KeepWhileEnabled(currency->OnVisibleCurrencyUpdate.Add([self](double value, bool instant) {
        if (self) self->UpdateView(value, instant);
    }));
}

void ChestViewCommon::OnDisable() {
    // The pulse loops without end, so it has to be stopped here. Its id is built from the game
    // object, the same key UpdateView uses.
    engine::Tween::Kill(engine::TweenId(&gameObject()));
}

// Ignores both arguments and reads the currency afresh, which is why Start can pass 0.
void ChestViewCommon::UpdateView(double, bool) {
    auto definition = Definition();
    auto currency = definition ? definition->GetCurrency() : nullptr;
    if (!currency) return;
    // Kill first, then reset: a pulse stopped at, say, 1.02 would otherwise leave that scale
    // behind, and the next one would swing from 1.02 instead of 1.
    engine::Tween::Kill(engine::TweenId(&gameObject()));
    transform().setLocalScale({1, 1, 1});
    const double value = currency->Currency();
    const int required = definition->GetChestSettings().requiredAmount;
    // With 20 required, 20 is ready, while 19.9 is still filling and shows as "19/20" after the
    // cast.
    if (value >= required) {
        state_ = 1;
        pulse_ = engine::DOScale(transform(), kPulseScale, kPulseSeconds)
                     .SetLoops(-1, engine::LoopType::Yoyo)
                     .SetId(engine::TweenId(&gameObject()));
        if (auto* button = Button()) button->AddTweenToPause(pulse_);
    } else {
        state_ = 0;
        if (auto* bar = progressBar.Get()) {
            bar->requiredAmount = required;
            bar->SetProgress(static_cast<int>(value));
        }
    }
    if (auto* bar = progressBar.Get()) bar->gameObject().SetActive(state_ == 0);
    if (auto* ready = readyVisual.Get()) ready->SetActive(state_ == 1);
}

// Compares the live currency rather than state_, so a tap follows the real amount even if the view
// hasn't been refreshed.
void ChestViewCommon::OpenPopup() {
    auto definition = Definition();
    auto currency = definition ? definition->GetCurrency() : nullptr;
    if (!currency) return;
    if (currency->Currency() >= definition->GetChestSettings().requiredAmount)
        OpenChestPopup().Forget();
    else
        OpenTutorialPopup().Forget();
}

namespace {
// The pointers are taken by value so the coroutine keeps them alive while it waits, even if the
// view that started it is gone. The popup gets its data before it appears.
core::Task<void> ShowChestPopup(std::shared_ptr<ui::PopupService> popups,
                                std::shared_ptr<economy::ChestDataBase> definition, std::optional<float> duration) {
    if (!popups) co_return;
    ChestBasePopup* popup = co_await popups->Create<ChestBasePopup>();
    if (!popup) co_return;
    popup->SetData(definition);
    popup->Appear(std::nullopt, duration);
}
} // namespace

core::Task<void> LevelChestView::OpenChestPopup() {
    return ShowChestPopup(_popupService, _chestDataBase, std::nullopt);
}

core::Task<void> StarChestView::OpenChestPopup() {
    return ShowChestPopup(_popupService, _chestDataBase, 0.25f);
}

core::Task<void> LevelChestView::OpenTutorialPopup() {
    // The local copy keeps the service alive across the wait; no member is read afterwards.
    auto popups = _popupService;
    if (!popups) co_return;
    auto shown = co_await popups->Show<LevelChestTutorialPopup>();
    (void)shown;
}

core::Task<void> StarChestView::OpenTutorialPopup() {
    auto popups = _popupService;
    if (!popups) co_return;
    auto shown = co_await popups->Show<StarChestTutorialPopup>();
    (void)shown;
}

// Emits the template members for both chest types, as other files see only their declarations.
template class ChestViewBase<economy::LevelChestData>;
template class ChestViewBase<economy::StarChestData>;

} // namespace store
