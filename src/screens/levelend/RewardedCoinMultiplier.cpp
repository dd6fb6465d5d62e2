/*
 * Lets the player multiply a reward by stopping a pointer that sweeps over a row of labels. A
 * tween moves the pointer, LateUpdate notices which label it enters, and that label reports itself
 * as the current one, which recomputes the shown amount. A press freezes the pointer and shows a
 * rewarded ad; only a completed ad fires the reward signal. SetSettings should come before the
 * sweep, as the text is refreshed only when a label is entered.
 */
#include "screens/levelend/RewardedCoinMultiplier.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <fmt/format.h>
#include <cmath>

#include "ads/IAdProvider.h"
#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/signals/SignalBus.h"
#include "engine/haptics/Haptics.h"
#include "engine/math/Rect.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"
#include "foundation/root/ContainerInjection.h"
#include "screens/ScreenSignals.h"
#include "ui/buttons/BaseButton.h"

namespace screens {

namespace {
// Takes the smallest and largest coordinates over the corners, so a rotated or mirrored rect still
// gives a proper upright box.
engine::Rect WorldRect(const engine::RectTransform& rect) {
    const auto c = rect.GetWorldCorners();
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const auto& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return engine::Rect::MinMax(xMin, yMin, xMax, yMax);
}
} // namespace

void MultiplierHolder::Init(RewardedCoinMultiplier* multiplier) {
    _rewardedCoinMultiplier = multiplier;
    _defaultScale = 1;
}

void MultiplierHolder::Highlight() {
    auto* text = tmpText.Get();
    if (!text) return;
    engine::DOScale(text->transform(), _defaultScale + ScaleAmount, 0.1f);
    // Without a text the method has already returned, so such a label never becomes the current
    // one.
    if (auto* multiplier = _rewardedCoinMultiplier.Get()) multiplier->SetCurrentMultiplier(this);
}

// Only the scale goes back. The current multiplier stays with this label until another is entered,
// so a factor remains chosen between labels.
void MultiplierHolder::StopHighlight() {
    if (auto* text = tmpText.Get()) engine::DOScale(text->transform(), _defaultScale, 0.1f);
}

// Drops the first character, whatever it is, and needs the rest to be one whole number: "x3" gives
// 3, while "3", "x2.5" and a value too large for 32 bits give 1.
std::int32_t MultiplierHolder::ParseMultiplier(const std::string& text) {
    if (text.size() < 2) return 1;
    std::string rest = text.substr(1);
    for (auto& c : rest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::int32_t value = 0;
    const auto* end = rest.data() + rest.size();
    const auto [ptr, error] = std::from_chars(rest.data(), end, value);
    return error == std::errc() && ptr == end ? value : 1;
}

std::int32_t MultiplierHolder::GetMultiplier() const {
    auto* text = tmpText.Get();
    return text ? ParseMultiplier(text->text()) : 1;
}

void RewardedCoinMultiplier::Construct(core::Optional<core::SignalBus> signalBus,
                                       core::Optional<framework::ads::IAdProvider> adProvider) {
    foundation::TakeIfGiven(_signalBus, signalBus);
    foundation::TakeIfGiven(adProvider_, adProvider);
}

void RewardedCoinMultiplier::InjectFrom(core::DiContainer& container) {
    // A second call is ignored, so the dependencies are injected once at most.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void RewardedCoinMultiplier::Start() {
    if (auto* button = rewardBtn.Get()) {
        engine::ObjectRef<RewardedCoinMultiplier> self(this);
        KeepUntilDestroyed(button->onPointerClickEvent.Add([self] {
            if (self) self->OnRewardPressed();
        }));
    }
    for (auto& holder : multiplierHolders)
        if (auto* h = holder.Get()) h->Init(this);
}

void RewardedCoinMultiplier::OnDisable() {
    // The sweep loops endlessly and would not end by itself. Enabling the object again doesn't
    // restart it; StartAnimation must be called.
    _moveTweener.Kill();
    Component::OnDisable();
}

void RewardedCoinMultiplier::SetSettings(double piggyGem, engine::Text* rewardText) {
    piggyGem_ = piggyGem;
    _rewardText = rewardText;
}

void RewardedCoinMultiplier::StartAnimation() {
    // Ends an earlier sweep first, so two tweens never pull at the pointer. The new one swings
    // between the pointer's present position and destinationPosX.
    _moveTweener.Kill();
    if (auto* p = pointer.Get())
        _moveTweener = engine::DOAnchorPosX(*p, destinationPosX, moveDuration)
                           .SetEase(engine::Ease::InOutSine)
                           .SetLoops(-1, engine::LoopType::Yoyo);
}

void RewardedCoinMultiplier::StopAnimation() { _moveTweener.Kill(); }

// The pointer and the labels overlap on screen: the label it enters becomes the current one.
void RewardedCoinMultiplier::LateUpdate() {
    auto* p = pointer.Get();
    if (!p) return;
    overlapping_.resize(multiplierHolders.size(), false);
    const auto pointerRect = WorldRect(*p);
    for (std::size_t i = 0; i < multiplierHolders.size(); ++i) {
        auto* holder = multiplierHolders[i].Get();
        auto* rect = holder ? holder->GetComponent<engine::RectTransform>() : nullptr;
        const bool now = rect && pointerRect.Overlaps(WorldRect(*rect));
        // Acts on the frame of entry only, not while the overlap lasts. If two labels are entered
        // in one frame, the later in the list becomes current.
        if (now && !overlapping_[i]) holder->Highlight();
        if (!now && overlapping_[i] && holder) holder->StopHighlight();
        overlapping_[i] = now;
    }
}

// Rounds down to whole units: 12.5 times 3 is 37.5 and shows as 37.
double RewardedCoinMultiplier::ShownAmount(double piggyGem, std::int32_t multiplier) {
    return std::floor(static_cast<float>(piggyGem) * static_cast<float>(multiplier));
}

std::int32_t RewardedCoinMultiplier::CurrentMultiplier() const {
    auto* holder = _currentMultiplierHolder.Get();
    return holder ? holder->GetMultiplier() : 1;
}

void RewardedCoinMultiplier::SetCurrentMultiplier(MultiplierHolder* holder) {
    // Must be set first, since CurrentMultiplier reads it for the amount below.
    _currentMultiplierHolder = holder;
    _rewardedCurrency = ShownAmount(piggyGem_, CurrentMultiplier());
    if (auto* text = _rewardText.Get()) text->setText(fmt::format("{}", static_cast<std::int64_t>(_rewardedCurrency)));
}

void RewardedCoinMultiplier::SetButtonActiveStatus(bool active) {
    if (auto* button = rewardBtn.Get()) button->setIsInteractable(active);
}

void RewardedCoinMultiplier::OnRewardPressed() {
    if (auto* button = rewardBtn.Get(); button && !button->IsInteractable()) return;
    // Paused on the chosen label, so the factor can't change while the ad runs; disabling the
    // button makes a second press return early.
    _moveTweener.Pause();
    SetButtonActiveStatus(false);
    engine::haptics::Haptics::Pulse(engine::haptics::HapticType::Selection);
    rewardTask_ = ShowRewardedAsync();
}

core::Task<void> RewardedCoinMultiplier::ShowRewardedAsync() {
    // The component may be destroyed during the ad, so the token is taken beforehand and checked
    // before members are used again. The local copy of the provider keeps it alive meanwhile.
    // Without a provider the result stays false.
    const auto alive = GetCancellationTokenOnDestroy();
    bool completed = false;
    if (adProvider_) {
        auto ads = adProvider_;
        completed = co_await ads->ShowRewarded(Placement, core::Json());
    }
    if (alive.IsCancellationRequested()) co_return;
    OnRewardedCompleted(completed);
}

void RewardedCoinMultiplier::OnRewardedCompleted(bool completed) {
    if (!completed) return;
    // Multiplies the base amount afresh instead of using the rounded amount on display.
    if (_signalBus) _signalBus->TryFire(RewardGainSignal{piggyGem_ * CurrentMultiplier()});
}

} // namespace screens
