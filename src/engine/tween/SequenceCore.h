#pragma once
// A sequence's timeline: nested tweens and callbacks at fixed places. Nested tweens take their start
// values when the playhead first reaches them, so a tween appended after another starts from where
// that one ended.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
public:
    SequenceCore() : TweenCore(TweenKind::Sequence) {}

    // Each returns false (and changes nothing) when the sequence can no longer be built or the tween
    // cannot be nested; the reason is logged.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    bool Append(const std::shared_ptr<TweenCore>& tween) { return Insert(duration, tween); }
    bool Join(const std::shared_ptr<TweenCore>& tween) { return Insert(lastInsert_, tween); }
    bool Prepend(const std::shared_ptr<TweenCore>& tween);
    bool InsertCallback(double at, std::function<void()> callback);
    bool AppendInterval(double interval);
    bool PrependInterval(double interval);

protected:
    bool Startup() override;
    bool ApplyMove(int fromCycle, double fromPos, UpdateMode mode) override;
    void ReleaseValues() override { items_.clear(); }
    void ForEachChild(const std::function<void(TweenCore&)>& fn) override;

private:
    struct Item {
        std::shared_ptr<TweenCore> tween; // or a callback
        std::function<void()> callback;
        double start = 0;
        double end = 0;
    };

    bool CanBuild(const char* what) const;
    void Shift(double by);
    // The eased place on the timeline for a point of a cycle.
    double Timeline(int cycleIndex, double pos) const;
    // Plays the items between two timeline places; false when a target died.
    bool Run(double from, double to, UpdateMode mode, bool includeStart);
    bool StillCurrent(TweenCore& root, std::uint64_t generation) const;

    std::vector<Item> items_;
    double lastInsert_ = 0;
};

} // namespace engine::detail
