#pragma once
// The state and timeline of one tween or sequence. Public code holds these through Tween and Sequence
// handles; the per-loop TweenManager drives the top-level ones once per frame. Times are kept in
// double precision so that thousands of 1/60 s steps add up without drift.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenOptions.h"

namespace engine::detail {

class SequenceCore;

// Boundaries closer than this count as reached (sums of frame steps are never exact).
inline constexpr double kTimeEpsilon = 1e-6;

enum class TweenKind { Tweener, Sequence };

// What a move along the timeline reports.
enum class UpdateMode {
    Update,        // a frame's step: every callback
    Complete,      // a jump to the end: OnUpdate, OnComplete and the sequences' own callbacks
    CompleteQuiet, // a jump to the end: OnUpdate and OnComplete of the jumping tween only
    Silent,        // a rewind: nothing
};

// Someone waiting for a tween to end: told once, with whether it was killed before completing.
class CompletionListener {
public:
    virtual void OnTweenFinished(bool canceled) = 0;

protected:
    ~CompletionListener() = default;
};

class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    explicit TweenCore(TweenKind kind) : kind(kind) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    const TweenKind kind;

    TweenId id;
    TweenTarget target;

    // One cycle in seconds; a speed-based tweener keeps its speed here until it starts.
    double duration = 0;
    int loops = 1; // -1: for ever
    LoopType loopType = LoopType::Restart;
    double delay = 0;
    Ease ease = Ease::Unset;
    float overshoot = -1; // not given
    float period = 0;
    EaseFunction customEase;
    bool autoKill = true;
    bool relative = false;
    bool ignoreTimeScale = false;
    bool speedBased = false;

    bool active = true;    // not killed
    bool playing = true;   // not paused
    bool complete = false; // every cycle has run
    bool startupDone = false;
    bool playedOnce = false;
    bool locked = false; // started or nested: loops and delay are fixed
    double elapsedDelay = 0;
    int cycle = 0;          // the running cycle (the last one once complete)
    double cyclePos = 0;    // seconds into it
    bool cycleStart = true; // a sequence's callbacks at the very start of the cycle are still due

    SequenceCore* parent = nullptr; // the sequence this tween is nested in
    double seqStart = 0;            // where it sits in that sequence
    std::int64_t createdFrame = 0;

    std::function<void()> onStart, onPlay, onUpdate, onStepComplete, onComplete, onKill;

    bool DelayComplete() const { return elapsedDelay + kTimeEpsilon >= delay; }
    double FullDuration() const; // infinite for endless loops
    double Elapsed() const { return cycle * duration + cyclePos; }
    int CompletedLoops() const { return complete ? loops : cycle; }
    bool IsNested() const { return parent != nullptr; }

    // The manager's frame step for a top-level tween. The caller holds a reference to it.
    void Advance(double dt);
    // Moves to `to` seconds from the start (delay excluded). Returns false when a target has died; the
    // caller then kills the top-level tween quietly. The caller holds a reference to it.
    bool GotoTotal(double to, UpdateMode mode);

    void Complete(bool withCallbacks);
    void Kill(bool complete);
    void Pause();
    void Play();
    void Restart(bool includeDelay);

    void AddListener(CompletionListener* listener) { listeners_.push_back(listener); }
    void RemoveListener(CompletionListener* listener);

    // The share of the change covered at `time` seconds into a stretch of `length` seconds.
    float EaseShare(double time, double length) const;
    // Where in its own cycle the curve is: yoyo cycles run backward.
    double CurvePosition(int cycleIndex, double pos) const;
    TweenCore& Root();

    // Drops callbacks and targets so that captured handles cannot keep each other alive.
    void Release();
    // Ends a tween whose loop is going away: no callbacks, no setter.
    void Abandon();

protected:
    // Takes the start values; false when the target is gone.
    virtual bool Startup() = 0;
    // Applies the move from (fromCycle, fromPos) to the current (cycle, cyclePos).
    virtual bool ApplyMove(int fromCycle, double fromPos, UpdateMode mode) = 0;
    virtual void ReleaseValues() {}
    virtual void ForEachChild(const std::function<void(TweenCore&)>& fn) { (void)fn; }

    void Notify(bool canceled);
    // Callbacks run through this so that a tween killed inside one of its callbacks is released only
    // once nothing of it runs any more.
    template <typename F> void Guarded(F&& f) {
        ++busy_;
        f();
        if (--busy_ == 0 && releasePending_) Release();
    }
    void Invoke(const std::function<void()>& callback);

    std::uint64_t generation_ = 0;

private:
    friend class SequenceCore;
    void Deactivate(bool notify);

    std::vector<CompletionListener*> listeners_;
    int busy_ = 0;
    bool releasePending_ = false;
};

} // namespace engine::detail
