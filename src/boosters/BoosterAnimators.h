#pragma once
// The animations of the boosters. The handler wakes the animator of an activated booster and hands it
// the payload; the animator plays, performs the booster's effect at its moment (through the hint
// delivery) and ends with BoosterCompletedSignal, going back to sleep. The target animator waits for
// the player's pick instead.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/BoardSignals.h"
#include "boosters/BoosterSelection.h"
#include "core/di/Inject.h"
#include "core/events/Subscription.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace board {
class KeyboardHandler;
class KeyboardTextTile;
class TargetWordDemonstrator;
} // namespace board
namespace engine {
class Image;
class RectTransform;
namespace skeletal {
class SkeletonAnimation;
}
} // namespace engine
namespace ui {
class SoundService;
}

namespace boosters {

class BoosterWallet;
class HintButtonHandler;

class BoosterAnimatorBase : public engine::Component {
public:
    board::BoosterType boosterType = board::BoosterType::Arrow;

    void Construct(std::shared_ptr<core::SignalBus> signalBus, core::Optional<board::KeyboardHandler> keyboardHandler,
                   core::Optional<board::TargetWordDemonstrator> targetWordDemonstrator,
                   std::shared_ptr<HintButtonHandler> hintFlowHandler, core::Optional<ui::SoundService> soundService,
                   core::Optional<BoosterWallet> wallet);
    board::BoosterType BoosterType() const { return boosterType; }
    virtual void Init(std::shared_ptr<const board::BoosterSpecific> payload) { (void)payload; }

protected:
    // Sends the completion and goes back to sleep.
    void Complete();
    void PlaySound(const char* name);
    std::vector<KeyView> KeyViews(std::vector<board::KeyboardTextTile*>& keys) const;

    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<board::KeyboardHandler> _keyboardHandler;
    std::shared_ptr<board::TargetWordDemonstrator> _targetWordDemonstrator;
    std::shared_ptr<HintButtonHandler> _hintFlowHandler;
    std::shared_ptr<ui::SoundService> SoundService;
    std::shared_ptr<BoosterWallet> wallet_;
};

// A pooled arrow image.
class ArrowPiece : public engine::Component {};

class ArrowAnimator : public BoosterAnimatorBase {
public:
    static constexpr float kGrowSeconds = 0.4f;
    static constexpr float kFlightSeconds = 0.7f;
    static constexpr float kShrinkDelay = 0.5f;
    static constexpr float kShrinkSeconds = 0.2f;

    void Init(std::shared_ptr<const board::BoosterSpecific> payload) override;
    std::size_t ArrowsInFlight() const;
    std::int32_t arrowReachedDestinationCount = 0;

private:
    ArrowPiece& TakeArrow();
    void Reveal(std::size_t i);
    void End();

    board::BoosterButtonRect arrowButtonRect;
    std::vector<engine::ObjectRef<ArrowPiece>> arrowList;
    std::vector<engine::ObjectRef<board::KeyboardTextTile>> tilesToHit;
    std::vector<engine::ObjectRef<ArrowPiece>> _arrowPool;
};

class HammerAnimator : public BoosterAnimatorBase {
public:
    static constexpr const char* HammerHitAnimState = "hit";

    // Set by the template.
    engine::ObjectRef<engine::skeletal::SkeletonAnimation> hammerSkelAnim;
    engine::ObjectRef<engine::RectTransform> hammerRect;
    engine::ObjectRef<engine::GameObject> hammerHitParticle;

    void Init(std::shared_ptr<const board::BoosterSpecific> payload) override;
    // -1 when the hit point is near the right edge (the hammer comes mirrored from the other side).
    float Side() const { return side_; }

private:
    void Hit();
    void End();

    std::shared_ptr<const board::HammerSpecific> hammerSpecific;
    std::vector<engine::ObjectRef<board::KeyboardTextTile>> cluster_;
    float side_ = 1;
};

class TargetAnimator : public BoosterAnimatorBase {
public:
    static constexpr int kMaxSweeps = 10;

    // Set by the template.
    engine::ObjectRef<engine::RectTransform> textTransform;
    engine::ObjectRef<engine::RectTransform> handTransform;

    void Init(std::shared_ptr<const board::BoosterSpecific> payload) override;
    bool IsWaitingForPick() const { return static_cast<bool>(completed_); }

protected:
    void OnDisable() override;

private:
    core::Task<void> Run(core::CancellationToken token);
    core::Task<void> HandAnimation(core::CancellationToken token);
    core::Task<void> VisitCell(engine::Transform& cell);
    core::Task<void> Finish(std::int32_t position);
    void ResetTiles();
    void MakePickButtons();
    void StartLights();
    void KillLights();

    core::CancellationTokenSource cancellationTokenSource;
    core::Subscription completed_;
};

class HintAnimator : public BoosterAnimatorBase {
public:
    void Init(std::shared_ptr<const board::BoosterSpecific> payload) override;
};

class SkipAnimator : public BoosterAnimatorBase {
public:
    engine::ObjectRef<engine::Image> fastForwardImage;
    void Init(std::shared_ptr<const board::BoosterSpecific> payload) override;
};

// Wakes the animator of each activated booster.
class BoosterAnimationHandler : public engine::Component {
public:
    std::vector<engine::ObjectRef<BoosterAnimatorBase>> boosterAnimators;

    void Construct(std::shared_ptr<core::SignalBus> signalBus);

protected:
    void Start() override;

private:
    void OnBoosterActivated(const board::BoosterActivatedSignal& signal);
};

} // namespace boosters
