/*
 * Connects the public handles to the shared cores that the loop's manager runs. A creating
 * function builds a core, and Start hands it to the manager and returns a handle on it. Handle
 * methods forward to the core and have no effect when the handle is empty. The static functions
 * taking an id or target search through the manager instead, and find nothing when no loop runs.
 * The building methods of a sequence return the same handle for chaining, also when the core
 * turned the change down.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "core/log/Log.h"
#include "engine/loop/FrameLoop.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SpecialTweeners.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace detail {

namespace {
// The running loop's manager, or null when no loop runs (then there are no tweens to reach).
TweenManager* RunningManager() {
    if (!FrameLoop::HasCurrent()) return nullptr;
    return &TweenManager::ForCurrentLoop();
}
} // namespace

float TweenHandleBase::Elapsed(bool includeLoops) const {
    if (!core_) return 0;
    return static_cast<float>(includeLoops ? core_->Elapsed() : core_->cyclePos);
}

float TweenHandleBase::Duration(bool includeLoops) const {
    if (!core_) return 0;
    if (!includeLoops) return static_cast<float>(core_->duration);
    // A negative loops means the tween repeats without end, so no finite total exists.
    if (core_->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(core_->FullDuration());
}

void TweenHandleBase::Kill(bool complete) const {
    if (core_) core_->Kill(complete);
}
void TweenHandleBase::Complete(bool withCallbacks) const {
    if (core_) core_->Complete(withCallbacks);
}
void TweenHandleBase::Pause() const {
    if (core_) core_->Pause();
}
void TweenHandleBase::Play() const {
    if (core_) core_->Play();
}
void TweenHandleBase::TogglePause() const {
    if (!core_) return;
    if (core_->playing)
        core_->Pause();
    else
        core_->Play();
}
void TweenHandleBase::Restart(bool includeDelay) const {
    if (core_) core_->Restart(includeDelay);
}

// Guards the settings that shape a tween. An empty handle fails silently, while a locked core logs
// the name passed in: Foo is reported as Tween.Foo ignored.
bool TweenHandleBase::CanReshape(const char* what) const {
    if (!core_) return false;
    if (core_->locked) {
        core::Log::WarningF("Tween.{} ignored: the tween has already started or is nested in a sequence",
                            what);
        return false;
    }
    return true;
}

} // namespace detail

// Both handles share one core, so killing either ends the sequence. Tweener() is null for it,
// which makes From warn and SetSnapping do nothing.
Tween::Tween(const Sequence& sequence) : TweenSettings(sequence.core()) {}

Tween Tween::Start(std::shared_ptr<detail::TweenCore> core) {
    // Registered before the move below, which leaves core empty.
    detail::TweenManager::ForCurrentLoop().Add(core);
    return Tween(std::move(core));
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> onUpdate) {
    // The getter and setter share this float on the heap, because they outlive the call and the
    // getter must read what the setter last wrote.
    auto value = std::make_shared<float>(from);
    return To([value] { return *value; },
              [value, onUpdate = std::move(onUpdate)](float v) {
                  *value = v;
                  if (onUpdate) onUpdate(v);
              },
              to, duration);
}

Tween Tween::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_shared<detail::SequenceCore>();
    // The interval goes in first, so that the sequence's duration already equals the delay when
    // the callback is placed there. Reversed, the callback would sit at 0.
    core->AppendInterval(delay);
    core->InsertCallback(core->duration, std::move(callback));
    core->ignoreTimeScale = ignoreTimeScale;
    return Start(std::move(core));
}

Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction,
                   float duration, int vibrato, float elasticity) {
    return Start(detail::VibrationTweener::Punch(std::move(getter), std::move(setter), direction, duration,
                                                 vibrato, elasticity));
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // The swings are drawn here, once, from the manager's generator, so a restart repeats the same
    // shake.
    auto& manager = detail::TweenManager::ForCurrentLoop();
    return Start(detail::VibrationTweener::Shake(std::move(getter), std::move(setter), duration, strength,
                                                 vibrato, randomness, fadeOut, manager.random()));
}

Tween Tween::Jump(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float jumpPower, int numJumps, float duration) {
    return Start(std::make_shared<detail::JumpTweener>(std::move(getter), std::move(setter), endValue,
                                                       jumpPower, numJumps, duration));
}

Tween Tween::Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
    return Start(std::make_shared<detail::PathTweener>(std::move(getter), std::move(setter),
                                                       std::move(waypoints), duration, type, resolution));
}

// The check of kind is what makes the static_cast valid; a sequence or an empty handle gives null,
// and callers have to test for it.
detail::TweenerCore* Tween::Tweener() const {
    if (!core_ || core_->kind != detail::TweenKind::Tweener) return nullptr;
    return static_cast<detail::TweenerCore*>(core_.get());
}

Tween Tween::From(bool relative) const {
    auto* tweener = Tweener();
    // The null test comes first, so a sequence or an empty handle gets the warning too, without a
    // call through null.
    if (!tweener || !tweener->FromCurrent(relative))
        core::Log::Warning("Tween.From ignored: only value tweens can run backwards from their end value");
    return *this;
}

Tween Tween::SetSnapping(bool snapping) const {
    if (auto* tweener = Tweener()) tweener->snapping = snapping;
    return *this;
}

// ForEachMatching hands over plain TweenCore references, so sequences and single tweens are
// treated alike, here and in the functions below.
int Tween::Kill(const TweenId& idOrTarget, bool complete) {
    auto* manager = detail::RunningManager();
    if (!manager) return 0;
    return manager->ForEachMatching(idOrTarget, [complete](detail::TweenCore& t) { t.Kill(complete); });
}

int Tween::Complete(const TweenId& idOrTarget, bool withCallbacks) {
    auto* manager = detail::RunningManager();
    if (!manager) return 0;
    return manager->ForEachMatching(idOrTarget,
                                    [withCallbacks](detail::TweenCore& t) { t.Complete(withCallbacks); });
}

int Tween::Pause(const TweenId& idOrTarget) {
    auto* manager = detail::RunningManager();
    if (!manager) return 0;
    return manager->ForEachMatching(idOrTarget, [](detail::TweenCore& t) { t.Pause(); });
}

int Tween::Play(const TweenId& idOrTarget) {
    auto* manager = detail::RunningManager();
    if (!manager) return 0;
    return manager->ForEachMatching(idOrTarget, [](detail::TweenCore& t) { t.Play(); });
}

int Tween::TogglePause(const TweenId& idOrTarget) {
    auto* manager = detail::RunningManager();
    if (!manager) return 0;
    // Each match flips on its own: one playing and one paused tween under the same id swap states.
    return manager->ForEachMatching(idOrTarget, [](detail::TweenCore& t) {
        if (t.playing)
            t.Pause();
        else
            t.Play();
    });
}

int Tween::Restart(const TweenId& idOrTarget, bool includeDelay) {
    auto* manager = detail::RunningManager();
    if (!manager) return 0;
    return manager->ForEachMatching(idOrTarget,
                                    [includeDelay](detail::TweenCore& t) { t.Restart(includeDelay); });
}

bool Tween::IsTweening(const TweenId& idOrTarget, bool alsoCheckIfIsPlaying) {
    auto* manager = detail::RunningManager();
    if (!manager) return false;
    // The manager's count would include paused matches, so a flag records whether one passes the
    // filter; once true it stays true.
    bool found = false;
    manager->ForEachMatching(idOrTarget, [&](detail::TweenCore& t) {
        if (!alsoCheckIfIsPlaying || t.playing) found = true;
    });
    return found;
}

int Tween::TotalActiveTweens() {
    auto* manager = detail::RunningManager();
    return manager ? manager->ActiveCount() : 0;
}

int Tween::TotalPlayingTweens() {
    auto* manager = detail::RunningManager();
    return manager ? manager->PlayingCount() : 0;
}

void Tween::Init() {
    detail::TweenManager::ForCurrentLoop();
}

void Tween::SetTweensCapacity(int tweeners, int sequences) {
    // Negative numbers count as 0, so -5 and 50 reserve 50. Without that a negative total would
    // become a huge number in the cast to size_t.
    const int total = (tweeners > 0 ? tweeners : 0) + (sequences > 0 ? sequences : 0);
    detail::TweenManager::ForCurrentLoop().Reserve(static_cast<std::size_t>(total));
}

Sequence Sequence::Create() {
    return Sequence(Tween::Start(std::make_shared<detail::SequenceCore>()).core());
}

// Gives null for an empty handle or another kind of tween, which turns the building methods below
// into no-ops that still return the handle.
detail::SequenceCore* Sequence::Core() const {
    if (!core_ || core_->kind != detail::TweenKind::Sequence) return nullptr;
    return static_cast<detail::SequenceCore*>(core_.get());
}

Sequence Sequence::Append(const Tween& tween) const {
    // The bool result is not passed on: a refused tween is logged by the core and the chain goes
    // on.
    if (auto* s = Core()) s->Append(tween.core());
    return *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    // Starts the tween at the place of the last insertion, beside it rather than after it.
    if (auto* s = Core()) s->Join(tween.core());
    return *this;
}

Sequence Sequence::Insert(float atPosition, const Tween& tween) const {
    if (auto* s = Core()) s->Insert(atPosition, tween.core());
    return *this;
}

Sequence Sequence::Prepend(const Tween& tween) const {
    if (auto* s = Core()) s->Prepend(tween.core());
    return *this;
}

Sequence Sequence::AppendInterval(float interval) const {
    if (auto* s = Core()) s->AppendInterval(interval);
    return *this;
}

Sequence Sequence::PrependInterval(float interval) const {
    if (auto* s = Core()) s->PrependInterval(interval);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // duration is read at this moment, so the callback marks the present end and tweens appended
    // later follow it.
    if (auto* s = Core()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence Sequence::InsertCallback(float atPosition, std::function<void()> callback) const {
    if (auto* s = Core()) s->InsertCallback(atPosition, std::move(callback));
    return *this;
}

} // namespace engine
