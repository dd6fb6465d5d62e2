/*
 * Plays the boosters' animations and applies their results. BoosterAnimationHandler hears the
 * activation signal, switches on the matching animator and calls its Init with the payload. Arrow
 * and hammer choose keys, animate towards them and have the hint handler activate them; they, hint
 * and skip then end in Complete, which fires the completion signal and switches the object off.
 * The target booster normally runs the other way round: it waits for that completion signal and
 * closes through Finish.
 */
#include "boosters/BoosterAnimators.h"

#include <cmath>
#include <numbers>
#include <string>

#include "board/TargetWordDemonstrator.h"
#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/KeyboardTile.h"
#include "boosters/BoosterWallet.h"
#include "boosters/HintDelivery.h"
#include "boosters/TargetBoosterHintButton.h"
#include "core/tasks/Waits.h"
#include "engine/anim/skeletal/SkeletonAnimation.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "ui/audio/SoundService.h"

namespace boosters {

using engine::Vector3;

namespace {

void Punch(engine::Transform& t) {
    engine::DOPunchScale(t, {-0.2f, -0.2f, -0.2f}, 0.3f, 5, 2);
}

} // namespace

// The bus and the hint handler are used later without a check, so they must be given. Keyboard,
// target row, sound and wallet may be missing, and the code that uses them tests for that.
void BoosterAnimatorBase::Construct(std::shared_ptr<core::SignalBus> signalBus,
                                    core::Optional<board::KeyboardHandler> keyboardHandler,
                                    core::Optional<board::TargetWordDemonstrator> targetWordDemonstrator,
                                    std::shared_ptr<HintButtonHandler> hintFlowHandler,
                                    core::Optional<ui::SoundService> soundService, core::Optional<BoosterWallet> wallet) {
    _signalBus = std::move(signalBus);
    _keyboardHandler = keyboardHandler;
    _targetWordDemonstrator = targetWordDemonstrator;
    _hintFlowHandler = std::move(hintFlowHandler);
    SoundService = soundService;
    wallet_ = wallet;
}

void BoosterAnimatorBase::Complete() {
    // Fired while the object is still active; the null payload means there is no further result to
    // pass on.
    _signalBus->TryFire(board::BoosterCompletedSignal{boosterType, nullptr});
    gameObject().SetActive(false);
}

void BoosterAnimatorBase::PlaySound(const char* name) {
    if (SoundService) SoundService->Play(name);
}

// Fills keys and the returned views in step, so an index chosen from the views picks the same key
// in keys. The arrow and hammer Init methods depend on this order. Without a keyboard handler both
// come back empty.
std::vector<KeyView> BoosterAnimatorBase::KeyViews(std::vector<board::KeyboardTextTile*>& keys) const {
    keys = _keyboardHandler ? _keyboardHandler->TextTiles() : std::vector<board::KeyboardTextTile*>{};
    std::vector<KeyView> views;
    for (auto* key : keys) {
        const auto p = key->transform().position();
        views.push_back(KeyView{key->Letter(), key->CurrentStatus(), {p.x, p.y}});
    }
    return views;
}

// Arrow.

ArrowPiece& ArrowAnimator::TakeArrow() {
    // An inactive arrow counts as free, so a caller must activate the one it got before asking for
    // another; otherwise the same arrow would be handed out twice.
    for (auto& ref : _arrowPool)
        if (ref && !ref->gameObject().activeSelf()) return *ref;
    auto& rt = engine::MakeUiElement("ArrowPiece", transform(), {0, 0}, {150, 60});
    auto& arrow = rt.gameObject().AddComponent<ArrowPiece>();
    // Pointing right: the flight turns it towards its key.
    auto& glyph = engine::MakeLabel("Glyph", rt, "\xE2\x9E\xB5", {0, 0}, {150, 60}, 80,
                                    engine::Color::FromBytes(0xD9, 0x5B, 0x43));
    glyph.setRaycastTarget(false);
    _arrowPool.emplace_back(&arrow);
    return arrow;
}

std::size_t ArrowAnimator::ArrowsInFlight() const {
    std::size_t n = 0;
    // Landed arrows stay in the list until End, so only the active ones count as flying.
    for (const auto& ref : arrowList)
        if (ref && ref->gameObject().activeSelf()) ++n;
    return n;
}

void ArrowAnimator::Init(std::shared_ptr<const board::BoosterSpecific> payload) {
    // A payload of another type leaves the start point as it was.
    if (auto arrow = std::dynamic_pointer_cast<const board::ArrowSpecific>(payload)) arrowButtonRect = arrow->arrowButtonRect;
    std::vector<board::KeyboardTextTile*> keys;
    const auto views = KeyViews(keys);
    const auto count = wallet_ ? wallet_->ArrowCount() : board::ArrowBoosterData{}.arrowCount;
    // Drawn in a statement of its own because C++ does not fix the order in which arguments are
    // evaluated; with both calls in the argument list the two seeds could change places between
    // compilers.
    const auto seedNone = ShuffleSeed();
    const auto chosen = SelectArrowKeys(views, count, seedNone, ShuffleSeed());
    tilesToHit.clear();
    for (auto i : chosen) tilesToHit.emplace_back(keys[i]);
    arrowList.clear();
    arrowReachedDestinationCount = 0;
    // With no arrow in flight Reveal would never run, so the booster has to be ended here.
    if (tilesToHit.empty()) {
        End();
        return;
    }
    const Vector3 start{arrowButtonRect.x, arrowButtonRect.y, 0};
    for (std::size_t i = 0; i < tilesToHit.size(); ++i) {
        auto& arrow = TakeArrow();
        auto& t = arrow.transform();
        t.setLocalScale({0, 0, 1});
        t.setPosition(start);
        const auto target = tilesToHit[i]->transform().position();
        // The angle of the key as seen from the button: a key 100 to the right and 100 up gives 45
        // degrees, one straight up gives 90. The glyph points right at 0 degrees, so this turns it
        // towards its key.
        const float degrees = std::atan2(target.y - start.y, target.x - start.x) * 180.0f / std::numbers::pi_v<float>;
        t.setRotationZ(degrees);
        arrow.gameObject().SetActive(true);
        arrowList.emplace_back(&arrow);
    }
    PlaySound("ArrowUse");
    // The flights start in a second pass, when arrowList already has its final size, because
    // Reveal compares the number of arrivals with that size.
    for (std::size_t i = 0; i < arrowList.size(); ++i) {
        auto& t = arrowList[i]->transform();
        // Growth, flight and shrinking share the arrow's transform as their id, so End can stop
        // all three with one Kill.
        engine::DOScale(t, 1.0f, kGrowSeconds).SetId(engine::TweenId(&t));
        engine::DOMove(t, tilesToHit[i]->transform().position(), kFlightSeconds)
            .SetEase(engine::Ease::InSine)
            .SetId(engine::TweenId(&t))
            .OnComplete([this, i] { Reveal(i); });
        engine::DOScale(t, 0.5f, kShrinkSeconds).SetDelay(kShrinkDelay).SetId(engine::TweenId(&t));
    }
}

void ArrowAnimator::Reveal(std::size_t i) {
    if (i < tilesToHit.size() && tilesToHit[i]) {
        _hintFlowHandler->ActivateKey(*tilesToHit[i]);
        Punch(tilesToHit[i]->transform());
    }
    if (i < arrowList.size() && arrowList[i]) arrowList[i]->gameObject().SetActive(false);
    // Counted outside both checks, so a key that has gone in the meantime does not keep the
    // booster from ending. With three arrows the first two arrivals only reveal their keys, and
    // the third plays the hit sound and ends.
    if (++arrowReachedDestinationCount == static_cast<std::int32_t>(arrowList.size())) {
        PlaySound("ArrowHit");
        End();
    }
}

void ArrowAnimator::End() {
    for (auto& arrow : arrowList)
        if (arrow) {
            // The arrow returns to the pool, so a shrink still pending must not carry over into
            // its next flight.
            engine::Tween::Kill(engine::TweenId(&arrow->transform()));
            arrow->gameObject().SetActive(false);
        }
    arrowList.clear();
    Complete();
}

// Hammer.

void HammerAnimator::Init(std::shared_ptr<const board::BoosterSpecific> payload) {
    hammerSpecific = std::dynamic_pointer_cast<const board::HammerSpecific>(payload);
    auto* hammer = hammerRect.Get();
    if (hammer) hammer->gameObject().SetActive(false);
    std::vector<board::KeyboardTextTile*> keys;
    const auto cluster = SelectHammerCluster(KeyViews(keys));
    cluster_.clear();
    // Even with nothing to hit, or no hammer to show, the booster goes through End so that its
    // completion is still signalled.
    if (!cluster || !hammer) {
        End();
        return;
    }
    // References rather than pointers are kept, since the keys are used only when the blow lands
    // and Hit skips those that have gone by then.
    cluster_.emplace_back(keys[cluster->centre]);
    for (auto k : cluster->neighbours) cluster_.emplace_back(keys[k]);
    const Vector3 hit{cluster->hitPoint.x, cluster->hitPoint.y, 0};

    // Stands in for the width when this object's transform is not a RectTransform.
    float screenWidth = 1080;
    if (auto* rt = dynamic_cast<engine::RectTransform*>(&transform())) screenWidth = rt->rect().width;
    const float rightEdge = transform().position().x + screenWidth * 0.5f;
    // A hit closer to the right edge than 15 percent of the width mirrors the hammer. With width
    // 1080 and the right edge at 540 the limit is 162: a hit at x 400 leaves 140 and gives -1, a
    // hit at x 300 leaves 240 and gives 1.
    side_ = (rightEdge - hit.x) < 0.15f * screenWidth ? -1.0f : 1.0f;
    const float f = side_;
    board::BoosterButtonRect button = hammerSpecific ? hammerSpecific->hammerButtonRect : board::BoosterButtonRect{};
    // The side changes the sign of both offsets: 1 starts at x - 60 and y + 23 from the button's
    // point, -1 at x + 60 and y - 23.
    const Vector3 startPose{button.x - 0.6f * f * 100.0f, button.y + 0.23f * f * 100.0f, 0};
    // A negative x scale mirrors the hammer; the full-size scale in the sequence uses the same
    // sign, so it does not flip over on the way.
    const Vector3 smallScale{0.2f * f, 0.2f, 1};
    auto& t = hammer->transform();
    engine::Tween::Kill(engine::TweenId(&t));
    t.setPosition(startPose);
    t.setLocalScale(smallScale);
    hammer->gameObject().SetActive(true);
    PlaySound("HammerUse");

    // Travel and growth take the first 0.5 seconds. The skeleton's hit animation starts at 0.2,
    // while the hammer is still moving, and the keys are activated at 0.6, just after it arrives.
    // After a pause it returns to the start pose, and End comes last because it hides the hammer
    // and clears the cluster that Hit needs.
    engine::Sequence::Create()
        .Append(engine::DOMove(t, hit, 0.5f).SetEase(engine::Ease::OutExpo))
        .Join(engine::DOScale(t, Vector3{f, 1, 1}, 0.5f).SetEase(engine::Ease::OutExpo))
        .InsertCallback(0.2f,
                        [this] {
                            if (auto* particle = hammerHitParticle.Get()) particle->SetActive(true);
                            if (auto* skeleton = hammerSkelAnim.Get())
                                skeleton->animationState().SetAnimation(0, HammerHitAnimState, false);
                        })
        .InsertCallback(0.6f, [this] { Hit(); })
        .AppendInterval(0.5f)
        .Append(engine::DOMove(t, startPose, 0.5f).SetEase(engine::Ease::InBack))
        .Join(engine::DOScale(t, smallScale, 0.5f).SetEase(engine::Ease::InBack))
        .AppendCallback([this] { End(); })
        .SetId(engine::TweenId(&t));
}

void HammerAnimator::Hit() {
    PlaySound("HammerHit");
    for (auto& key : cluster_)
        if (key) _hintFlowHandler->ActivateKey(*key);
    for (auto& key : cluster_)
        if (key) Punch(key->transform());
}

void HammerAnimator::End() {
    if (auto* hammer = hammerRect.Get()) hammer->gameObject().SetActive(false);
    // Switched off so that the next blow can switch the effect on anew.
    if (auto* particle = hammerHitParticle.Get()) particle->SetActive(false);
    cluster_.clear();
    Complete();
}

// Target.

void TargetAnimator::MakePickButtons() {
    // Each cell's button is built once and kept on the cell, so later uses of the booster find it
    // again. The index and the bus are set every time, for old and new buttons alike.
    for (auto* cell : _targetWordDemonstrator->TwdTiles()) {
        if (!cell->targetBoosterHintButton) {
            auto& rt = engine::StretchToParent(engine::MakeUiElement("TargetHintButton" + std::to_string(cell->Index()), *cell->RectTransform(), {0, 0}, {0, 0}));
            auto& image = rt.gameObject().AddComponent<engine::Image>();
            image.setSprite(engine::ShapeSprites::RoundedRectOutline(120, 120, 24, 8));
            image.setType(engine::Image::Type::Sliced);
            image.setColor(engine::Color::FromBytes(0x4A, 0x7F, 0xD9));
            auto& pick = rt.gameObject().AddComponent<TargetBoosterHintButton>();
            auto& light = engine::StretchToParent(engine::MakeUiElement("LightBulbOn", rt, {0, 0}, {0, 0}));
            light.setOffsetMin({-6, -6});
            light.setOffsetMax({6, 6});
            auto& glow = light.gameObject().AddComponent<engine::Image>();
            glow.setSprite(engine::ShapeSprites::RoundedRectOutline(132, 132, 30, 6));
            glow.setType(engine::Image::Type::Sliced);
            glow.setColor(engine::Color::FromBytes(0xFF, 0xD5, 0x4F));
            // The glow reaches over the button, so it must not take the touches meant for the
            // image below it.
            glow.setRaycastTarget(false);
            pick.lightBulbOn = &glow;
            auto& button = rt.gameObject().AddComponent<engine::Button>();
            // The click handler holds a reference that can be tested, so a click after the pick
            // component has gone does nothing.
            engine::ObjectRef<TargetBoosterHintButton> ref(&pick);
            // The button goes with its pick object.
            button.onClick.Add([ref] {
                if (ref) ref->Clicked();
            }).Forget();
            cell->targetBoosterHintButton = &rt.gameObject();
            // Starts hidden; StartLights passes over buttons that are inactive when it runs.
            rt.gameObject().SetActive(false);
        }
        if (auto* pick = cell->targetBoosterHintButton->GetComponent<TargetBoosterHintButton>()) {
            pick->overwrittenIndex = cell->Index();
            pick->Construct(_signalBus, nullptr, {});
        }
    }
}

void TargetAnimator::Init(std::shared_ptr<const board::BoosterSpecific> payload) {
    (void)payload;
    if (!_targetWordDemonstrator) {
        Complete();
        return;
    }
    // The first Target completion ends the subscription, so Finish runs once for each Init;
    // completions of other boosters are ignored. A signal without a TargetSpecific payload is
    // passed on as position -1.
    completed_ = _signalBus->Subscribe<board::BoosterCompletedSignal>([this](const board::BoosterCompletedSignal& signal) {
        if (signal.boosterType != board::BoosterType::Target) return;
        auto target = std::dynamic_pointer_cast<const board::TargetSpecific>(signal.boosterSpecific);
        completed_.Reset();
        Finish(target ? target->targetHintOverwrittenIndex : -1).Forget();
    });
    // Must come before the new token source is made, because ResetTiles cancels the current one;
    // in the other order the new run would begin already cancelled.
    ResetTiles();
    cancellationTokenSource = core::CancellationTokenSource();
    Run(cancellationTokenSource.Token()).Forget();
}

core::Task<void> TargetAnimator::Run(core::CancellationToken token) {
    engine::ObjectRef<TargetAnimator> self(this);
    auto row = _targetWordDemonstrator;
    // The buttons must exist before the row enables its booster states, and the lights come after
    // that because only active buttons are lit.
    MakePickButtons();
    row->SetCanvasForBooster();
    row->TryEnableTargetBoosterStates();
    StartLights();
    auto raise = row->DoTargetBoosterTween();
    co_await raise;
    // While the row was rising this object may have been destroyed or the run cancelled, so no
    // member may be used before this check.
    if (!self || token.IsCancellationRequested()) co_return;
    auto hand = HandAnimation(token);
    co_await hand;
}

// Leads the hand along the cells and back, at most kMaxSweeps times, testing after each wait that
// the animator still exists and the run still counts. With five cells one direction takes five
// steps of 0.15 seconds and a pause of 0.25, about 1 second, so a full sweep takes about 2.
core::Task<void> TargetAnimator::HandAnimation(core::CancellationToken token) {
    engine::ObjectRef<TargetAnimator> self(this);
    const auto cells = _targetWordDemonstrator->TwdTiles();
    auto* hand = handTransform.Get();
    if (cells.empty() || !hand) co_return;
    hand->setPosition(cells.front()->transform().position() + Vector3{0, -175.0f, 0});
    engine::DOScale(*hand, 1.0f, 0.2f);
    if (auto* text = textTransform.Get()) {
        text->setPosition(_targetWordDemonstrator->TwdTiles().front()->transform().parent()->position() + Vector3{0, 95, 0});
        engine::DOScale(*text, 1.0f, 0.2f);
    }
    for (int sweep = 0; sweep < kMaxSweeps && self && !token.IsCancellationRequested(); ++sweep) {
        for (std::size_t i = 0; i < cells.size() && self && !token.IsCancellationRequested(); ++i) {
            auto step = VisitCell(cells[i]->transform());
            co_await step;
        }
        if (!self || token.IsCancellationRequested()) break;
        co_await core::Tasks::Delay(0.25);
        // The test reads i before lowering it, so five cells are visited as 4 down to 0 and the
        // unsigned index is never used after it wraps.
        for (std::size_t i = cells.size(); i-- > 0 && self && !token.IsCancellationRequested();) {
            auto step = VisitCell(cells[i]->transform());
            co_await step;
        }
        if (!self || token.IsCancellationRequested()) break;
        co_await core::Tasks::Delay(0.25);
    }
    // A cancelled run also gets here, so the hand and the text still shrink away unless the
    // animator itself is gone.
    if (!self) co_return;
    if (auto* h = handTransform.Get()) engine::DOScale(*h, 0.0f, 0.2f);
    if (auto* text = textTransform.Get()) engine::DOScale(*text, 0.0f, 0.2f);
}

core::Task<void> TargetAnimator::VisitCell(engine::Transform& cell) {
    constexpr float kHandOffset = 175.0f, kPulse = 1.05f, kStep = 0.15f;
    auto* hand = handTransform.Get();
    if (!hand) co_return;
    // Two yoyo loops swell the cell and bring it back in 0.3 seconds, while only the hand's 0.15
    // second move is awaited. The next cell therefore begins to swell as this one shrinks.
    engine::DOScale(cell, kPulse, kStep).SetLoops(2, engine::LoopType::Yoyo);
    auto move = engine::DOMove(*hand, cell.position() + Vector3{0, -kHandOffset, 0}, kStep)
                    .SetEase(engine::Ease::Linear)
                    .SetId(engine::TweenId(hand))
                    .AwaitCompletion();
    co_await move;
}

core::Task<void> TargetAnimator::Finish(std::int32_t position) {
    // The row and the bus are copied to locals because the animator may be destroyed while the row
    // is lowered. The hint signals still go out in that case; only switching off the object
    // depends on self.
    engine::ObjectRef<TargetAnimator> self(this);
    auto row = _targetWordDemonstrator;
    auto bus = _signalBus;
    // Stops the hand's sweep before the row is put back, so it does not go on visiting cells that
    // are being lowered.
    cancellationTokenSource.Cancel();
    KillLights();
    row->DisableTargetBoosterStates();
    row->RevertCanvasForBooster();
    auto lower = row->ResetTargetBoosterTween();
    co_await lower;
    // Sent only after the row is down, so the hint is requested once the booster's raised view has
    // ended.
    bus->TryFire(board::HintButtonClickSignal{position});
    bus->TryFire(board::OnHintUsedSignal{});
    if (self) self->gameObject().SetActive(false);
}

void TargetAnimator::StartLights() {
    for (auto* cell : _targetWordDemonstrator->TwdTiles())
        if (auto* button = cell->targetBoosterHintButton.Get(); button && button->activeSelf())
            if (auto* pick = button->GetComponent<TargetBoosterHintButton>())
                pick->StartLightSequence(static_cast<float>(pick->overwrittenIndex) *
                                         TargetBoosterHintButton::LightDelayPerCell);
}

void TargetAnimator::KillLights() {
    for (auto* cell : _targetWordDemonstrator->TwdTiles())
        if (auto* button = cell->targetBoosterHintButton.Get())
            if (auto* pick = button->GetComponent<TargetBoosterHintButton>()) pick->KillLightSequence();
}

// Runs before each new start as well as on disabling, so it has to cope with nothing being in
// progress. Cancelling comes before the check for the row, so a run is stopped even when there is
// no row to tidy.
void TargetAnimator::ResetTiles() {
    cancellationTokenSource.Cancel();
    if (!_targetWordDemonstrator) return;
    KillLights();
    if (auto* hand = handTransform.Get()) {
        engine::Tween::Kill(engine::TweenId(hand));
        hand->setLocalScale({0, 0, 1});
    }
    if (auto* text = textTransform.Get()) {
        engine::Tween::Kill(engine::TweenId(text));
        text->setLocalScale({0, 0, 1});
    }
    for (auto* cell : _targetWordDemonstrator->TwdTiles()) cell->transform().setLocalScale({1, 1, 1});
}

void TargetAnimator::OnDisable() {
    ResetTiles();
}

// Hint and skip.

void HintAnimator::Init(std::shared_ptr<const board::BoosterSpecific> payload) {
    (void)payload;
    // The animator is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while this lambda object is gone once the statement ends; a capture would dangle
    // after the wait.
    [](engine::ObjectRef<HintAnimator> self) -> core::Task<void> {
        co_await core::Tasks::Delay(1.0);
        if (self) self->Complete();
    }(engine::ObjectRef<HintAnimator>(this))
        .Forget();
}

void SkipAnimator::Init(std::shared_ptr<const board::BoosterSpecific> payload) {
    (void)payload;
    auto* image = fastForwardImage.Get();
    if (!image) {
        Complete();
        return;
    }
    // Starting from alpha 0, the four yoyo loops below run 0 to 1, back to 0, up to 1 and back to
    // 0. That makes two flashes in 2 seconds and leaves the image invisible when Complete is
    // called.
    auto color = image->color();
    color.a = 0;
    image->setColor(color);
    engine::ObjectRef<SkipAnimator> self(this);
    engine::DOFade(*image, 1.0f, 0.5f)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(4, engine::LoopType::Yoyo)
        .OnComplete([self] {
            if (self) self->Complete();
        });
}

// Handler.

void BoosterAnimationHandler::Construct(std::shared_ptr<core::SignalBus> signalBus) {
    // The subscription lasts as long as this component, so no signal reaches a handler that has
    // been destroyed.
    KeepUntilDestroyed(signalBus->Subscribe<board::BoosterActivatedSignal>(this, &BoosterAnimationHandler::OnBoosterActivated));
}

void BoosterAnimationHandler::Start() {
    for (auto& animator : boosterAnimators)
        if (animator) animator->gameObject().SetActive(false);
}

void BoosterAnimationHandler::OnBoosterActivated(const board::BoosterActivatedSignal& signal) {
    for (auto& animator : boosterAnimators) {
        if (!animator || animator->BoosterType() != signal.boosterType) continue;
        // Switched on before Init because Init may call Complete at once, for example when there
        // is nothing to hit; activating afterwards would leave a finished animator switched on.
        // Only the first animator of the type is run.
        animator->gameObject().SetActive(true);
        animator->Init(signal.boosterSpecific);
        return;
    }
}

} // namespace boosters
