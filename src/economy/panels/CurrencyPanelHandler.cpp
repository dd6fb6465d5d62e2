/*
 * Keeps one counter's label in step with a currency. PreAppear writes the real balance and then
 * subscribes to visible changes, which arrive as differences and are added to shownCurrency; from
 * then on the label follows those events and not the balance. A flown piece takes a longer path:
 * the flow handler reports its arrival, the panel owning the target icon raises the currency's
 * visible-change event, and the panel's own subscription adds the amount. Construct must run
 * before PreAppear, since without a currency there is nothing to subscribe to. Disappearing or
 * being disabled undoes the subscriptions and settles a running count.
 */
#include "economy/panels/CurrencyPanelHandler.h"

#include <algorithm>

#include "core/log/Log.h"
#include "economy/currency/CurrencyScriptable.h"
#include "economy/flow/KorvelFlowHandler.h"
#include "economy/panels/CurrencyText.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"

namespace economy {

namespace {
constexpr float kBumpHeight = 8;
constexpr float kBumpSeconds = 0.15f;
} // namespace

CurrencyPanelHandler::~CurrencyPanelHandler() = default;

void CurrencyPanelHandler::Construct(std::shared_ptr<CurrencyScriptable> bindedScriptable,
                                     core::Optional<KorvelFlowHandler> flowHandler,
                                     std::shared_ptr<core::DiContainer> container) {
    flowHandler_ = flowHandler.get();
    if (bindedScriptable && container) {
        // The piece factory is looked up by the currency's ID. The container's own object under
        // that ID, when there is one, replaces the instance passed in, so the panel listens to the
        // object registered there.
        factory_ = container->TryResolve<PoolableKorvelFlowPiece::Factory>(bindedScriptable->CurrencyID);
        if (auto shared = container->TryResolve<CurrencyScriptable>(bindedScriptable->CurrencyID))
            bindedScriptable = std::move(shared);
    }
    _currencyScriptable = std::move(bindedScriptable);
    InitializeCurrency();
}

void CurrencyPanelHandler::InitializeCurrency() {
    // The flag is set only once a currency is present, so a call without one leaves a later call
    // free to register. A repeated call cannot list the panel twice.
    if (isInitialized || !_currencyScriptable) return;
    isInitialized = true;
    if (!_currencyScriptable->willTrackKorvelFlow) return;
    core::Log::Debug("Add to stack");
    _currencyScriptable->CurrencyPanelHandlers.emplace_back(this);
}

void CurrencyPanelHandler::PreAppear() {
    BasePanel::PreAppear();
    auto currency = _currencyScriptable;
    if (!currency) return;
    core::Log::Debug("Register to KorvelValue. " + currency->name);
    // An existing subscription is kept, so appearing twice without disappearing does not count
    // each arriving piece twice.
    if (auto* flow = flowHandler_.Get(); flow && !reachSubscription_) {
        // The callback holds an ObjectRef and tests it before the call, instead of capturing a
        // bare this.
        engine::ObjectRef<CurrencyPanelHandler> self(this);
        reachSubscription_ = flow->OnKorvelReach.Add([self](double amount, engine::Transform* target) {
            if (self) self->OnKorvelReach(amount, target);
        });
    }
    const double balance = currency->Currency();
    // OnCurrencyUpdate only writes the label. shownCurrency has to be set as well, because later
    // changes are added to it.
    OnCurrencyUpdate(balance);
    shownCurrency = balance;
    if (!visibleSubscription_) {
        engine::ObjectRef<CurrencyPanelHandler> self(this);
        visibleSubscription_ = currency->OnVisibleCurrencyUpdate.Add([self](double change, bool isInstant) {
            if (self) self->OnVisibleCurrencyUpdate(change, isInstant);
        });
    }
    // An icon that already has a sprite keeps it and its size; only an empty one takes the
    // currency's.
    if (auto* icon = currencyIcon.Get(); icon && !icon->sprite()) {
        if (const auto& sprite = currency->IconSprite()) {
            icon->setSprite(sprite);
            icon->SetNativeSize();
        }
    }
    // Construct has usually listed the panel already, but leaving the screen pops it, so a
    // returning panel is pushed again unless it is on top.
    if (currency->willTrackKorvelFlow && currency->TopPanel() != this)
        currency->CurrencyPanelHandlers.emplace_back(this);
    // This is the rest position that the arrival bump starts from and returns to.
    if (auto* icon = currencyIcon.Get()) initialPosition = icon->transform().localPosition();
}

void CurrencyPanelHandler::PreDisappear() {
    BasePanel::PreDisappear();
    OnDissappearOrDisable();
}

void CurrencyPanelHandler::OnDisable() {
    OnDissappearOrDisable();
}

// Reached from both PreDisappear and OnDisable, so it has to bear running twice: the second pass
// finds no count to settle.
void CurrencyPanelHandler::OnDissappearOrDisable() {
    auto currency = _currencyScriptable;
    if (!currency) return;
    visibleSubscription_.Reset();
    auto& stack = currency->CurrencyPanelHandlers;
    const bool listed = std::any_of(stack.begin(), stack.end(), [this](const auto& p) { return p.Get() == this; });
    if (currency->willTrackKorvelFlow && !stack.empty() && listed) {
        core::Log::Debug("Remove from stack " + currency->name);
        // Only the back entry is popped, so the order of the other panels in the stack does not
        // change.
        if (stack.back().Get() == this) stack.pop_back();
    }
    reachSubscription_.Reset();
    StopCountUp();
}

void CurrencyPanelHandler::OnCurrencyUpdate(double currency) {
    if (!_currencyScriptable) return;
    Write(currency);
}

// Dereferences the currency whenever there is a label, so a currency must be set before calling.
void CurrencyPanelHandler::Write(double value) {
    if (auto* label = currencyText.Get()) label->setText(CurrencyText(value, *_currencyScriptable));
}

// Books the whole pending change at once without writing the label; the caller writes the next
// value.
void CurrencyPanelHandler::StopCountUp() {
    if (!countingUp_) return;
    countingUp_ = false;
    shownCurrency += animatingCurrency;
}

void CurrencyPanelHandler::OnVisibleCurrencyUpdate(double currency, bool isInstant) {
    // Settling first keeps a change that interrupts a count. With 100 shown and +50 halfway
    // through, the label reads 125; a further +10 books 150 and then counts from 150 to 160.
    StopCountUp();
    animatingCurrency = currency;
    // An inactive object takes the change at once, as an instant one does.
    if (gameObject().activeInHierarchy() && !isInstant) {
        countingUp_ = true;
        countFrom_ = shownCurrency;
        countElapsed_ = 0;
        return;
    }
    Write(shownCurrency + currency);
    shownCurrency += currency;
}

void CurrencyPanelHandler::Update() {
    BasePanel::Update();
    if (!countingUp_) return;
    // The end is tested before time is added, so the frame that reaches one second writes the full
    // value and the next Update books it in shownCurrency.
    if (countElapsed_ >= kCountUpSeconds) {
        countingUp_ = false;
        shownCurrency = countFrom_ + animatingCurrency;
        Write(shownCurrency);
        animatingCurrency = 0;
        return;
    }
    countElapsed_ += engine::Time::deltaTime();
    Write(countFrom_ + animatingCurrency * std::min(countElapsed_ / kCountUpSeconds, 1.0));
}

void CurrencyPanelHandler::OnCurrencyUpdateKorvelFlow(double currency, engine::Vector2 from,
                                                      std::function<void()> onComplete,
                                                      std::uint32_t korvelAmountOverride, Movement settings) {
    auto* flow = flowHandler_.Get();
    auto* icon = currencyIcon.Get();
    // When a part is missing the call ends here with a logged error, and onComplete is not called.
    if (!flow || !factory_ || !icon || !_currencyScriptable) {
        core::Log::ErrorF("The {} counter cannot fly pieces: it has no {}", name(),
                          !flow ? "flow handler" : (!factory_ ? "piece factory" : "icon"));
        return;
    }
    // A nonzero override is passed on as the piece amount; zero hands over the currency's
    // korvelPerPoint and maxKorvelAmount instead.
    if (korvelAmountOverride != 0)
        flow->SpawnKorvelFlow(currency, korvelAmountOverride, from, icon->transform(), *factory_,
                              std::move(onComplete), std::move(settings));
    else
        flow->SpawnKorvelFlowDistorted(currency, _currencyScriptable->korvelPerPoint,
                                       _currencyScriptable->maxKorvelAmount, from, icon->transform(), *factory_,
                                       std::move(onComplete), std::move(settings));
}

void CurrencyPanelHandler::OnCurrencyUpdateKorvelFlow(double currency, engine::Transform& from,
                                                      std::function<void()> onComplete,
                                                      std::uint32_t korvelAmountOverride, Movement settings) {
    auto* flow = flowHandler_.Get();
    // Without a flow handler the point is a mere placeholder, as the overload called next stops
    // and logs the error.
    const engine::Vector2 point = flow ? flow->TransformToScreenPosition(from.position()) : engine::Vector2{};
    OnCurrencyUpdateKorvelFlow(currency, point, std::move(onComplete), korvelAmountOverride, std::move(settings));
}

void CurrencyPanelHandler::OnKorvelReach(double amount, engine::Transform* target) {
    auto* icon = currencyIcon.Get();
    if (!icon) {
        core::Log::Info("Currency Null");
        return;
    }
    // The reach event names only the target transform, so a panel ignores arrivals at icons other
    // than its own.
    if (target != &icon->transform() || !_currencyScriptable) return;
    // Raised on the currency and not applied directly, so other subscribers see the change too;
    // instant, because each piece carries its own share.
    _currencyScriptable->OnVisibleCurrencyUpdate.Invoke(amount, true);
    if (!_currencyScriptable->hasIconAnimationOnPeieceReach) return;
    auto& t = icon->transform();
    // The old bump is ended and the icon placed from initialPosition, 8 units up, before the
    // relative move of -8. Pieces arriving within 0.15 s of each other therefore do not push the
    // icon away from its rest place.
    engine::Tween::Kill(&t);
    t.setLocalPosition(initialPosition + engine::Vector3(0, kBumpHeight, 0));
    engine::DOLocalMoveY(t, -kBumpHeight, kBumpSeconds).SetRelative().SetEase(engine::Ease::InOutSine);
}

} // namespace economy
