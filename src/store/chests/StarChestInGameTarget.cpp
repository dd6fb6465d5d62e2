/*
 * Keeps the level screen's star chest bar up to date and slides the chest in and out. Start sets
 * the requirement, draws the first amount and subscribes to the currency; AppearSequence and
 * Disappear are called from outside and move the chest along x. The slides carry an id made from
 * this component, so each new one, and OnDisable, can kill the one before.
 */
#include "store/chests/StarChestInGameTarget.h"

#include "core/di/DiContainer.h"
#include "economy/chests/ChestDataBase.h"
#include "economy/chests/ChestService.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "store/chests/ChestProgressBar.h"

namespace store {

void StarChestInGameTarget::Construct(core::Optional<economy::ChestService> chestService) {
    _chestDataBase = chestService ? chestService->GetData<economy::StarChestData>() : nullptr;
}

void StarChestInGameTarget::InjectFrom(core::DiContainer& container) {
    container.Inject(*this);
}

engine::Transform* StarChestInGameTarget::Target() const {
    return target.Get();
}

void StarChestInGameTarget::Start() {
    started_ = true;
    // Set once here, before the first UpdateView, which passes on only the amount.
    if (auto* bar = progressBar.Get(); bar && _chestDataBase) bar->requiredAmount = _chestDataBase->GetChestSettings().requiredAmount;
    UpdateView(0, true);
    Subscribe();
}

// Skipped before Start, which subscribes itself, so the first enable doesn't add a second handler.
void StarChestInGameTarget::OnEnable() {
    if (started_) Subscribe();
}

void StarChestInGameTarget::Subscribe() {
    auto currency = _chestDataBase ? _chestDataBase->GetCurrency() : nullptr;
    if (!currency) return;
    engine::ObjectRef<StarChestInGameTarget> self(this);
    KeepWhileEnabled(currency->OnVisibleCurrencyUpdate.Add([self](double value, bool instant) {
        if (self) self->UpdateView(value, instant);
    }));
}

void StarChestInGameTarget::OnDisable() {
    engine::Tween::Kill(engine::TweenId(this), true);
}

// The arguments are unused; the bar takes the currency's current amount, cut to a whole number.
void StarChestInGameTarget::UpdateView(double, bool) {
    auto currency = _chestDataBase ? _chestDataBase->GetCurrency() : nullptr;
    if (auto* bar = progressBar.Get(); bar && currency) bar->SetProgress(static_cast<int>(currency->Currency()));
}

void StarChestInGameTarget::AppearSequence(float duration) {
    // Without this, an old slide and the new one would both drive the chest's x.
    engine::Tween::Kill(engine::TweenId(this), true);
    auto* c = chest.Get();
    auto* t = target.Get();
    if (!c || !t) return;
    engine::DOAnchorPosX(*c, t->anchoredPosition().x, duration).SetEase(engine::Ease::OutBack).SetId(engine::TweenId(this));
}

void StarChestInGameTarget::Disappear(float duration) {
    engine::Tween::Kill(engine::TweenId(this), true);
    auto* c = chest.Get();
    if (!c) return;
    auto sequence = engine::Sequence::Create();
    // The jump ends at the position the chest has now, so it hops in place before sliding to x 0.
    // A duration of 0.5 makes 0.25 + 0.5 = 0.75 seconds in all.
    sequence.Append(engine::DOJumpAnchorPos(*c, c->anchoredPosition(), 10, 1, kJumpSeconds));
    sequence.Append(engine::DOAnchorPosX(*c, 0, duration).SetEase(engine::Ease::InBack));
    sequence.SetId(engine::TweenId(this));
}

} // namespace store
