/*
 * Plays tweens and callbacks from a list of items, each with a start and end on one timeline. The
 * building methods add or shift items until the sequence is locked, and Startup then sorts them by
 * start. From there ApplyMove splits a move at a cycle boundary, maps its ends through Timeline,
 * and lets Run bring the items along. Callbacks may kill the sequence in the middle of this, so
 * the root's state is checked again after each item that was played.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "core/log/Log.h"

namespace engine::detail {

bool SequenceCore::CanBuild(const char* what) const {
    if (!active) {
        core::Log::WarningF("Sequence.{} ignored: the sequence has been killed", what);
        return false;
    }
    // Insert locks the tween it takes, so a sequence placed inside another one can no longer be
    // built.
    if (locked) {
        core::Log::WarningF("Sequence.{} ignored: the sequence has already started or is nested", what);
        return false;
    }
    return true;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanBuild("Insert")) return false;
    if (!tween || !tween->active) {
        core::Log::Warning("A killed or empty tween cannot be added to a sequence");
        return false;
    }
    if (tween.get() == this || tween->IsNested() || tween->locked) {
        core::Log::Warning("A tween that has started or is already nested cannot be added to a sequence");
        return false;
    }
    // The item's end is worked out from the full length, so the number of loops must be finite.
    if (tween->loops < 0) {
        core::Log::Warning("Endless loops are not allowed inside a sequence: the nested tween plays once");
        tween->loops = 1;
    }
    if (tween->speedBased) {
        core::Log::Warning("A speed-based tween cannot be nested: its speed is taken as a duration");
        tween->speedBased = false;
    }
    at = std::max(0.0, at);
    // The nested tween's own delay becomes its place on the timeline; a following Join still starts
    // where this tween was inserted, not where its delay ends.
    const double start = at + tween->delay;
    // The delay is cleared because `start` already holds it. A tween inserted at 2 with a delay of
    // 0.5 starts at 2.5, while lastInsert_ becomes 2.
    tween->delay = 0;
    tween->elapsedDelay = 0;
    tween->parent = this;
    tween->locked = true;
    tween->playing = true;
    tween->seqStart = start;
    const double end = start + tween->FullDuration();
    items_.push_back(Item{tween, {}, start, end});
    duration = std::max(duration, end);
    lastInsert_ = at;
    return true;
}

bool SequenceCore::Prepend(const std::shared_ptr<TweenCore>& tween) {
    if (!CanBuild("Prepend")) return false;
    // Insert's refusals are tested here first, because a refused tween must not leave the timeline
    // already shifted.
    if (!tween || !tween->active || tween.get() == this || tween->IsNested() || tween->locked) {
        core::Log::Warning("A killed, started or already nested tween cannot be added to a sequence");
        return false;
    }
    // Insert will cut endless loops to one, so the room made here counts one as well; a negative
    // count would shift items the wrong way. For a 1 second tween with 2 loops and a delay of 0.5,
    // a 3 second timeline moves by 2.5 and grows to 5.5.
    const int loops = tween->loops < 0 ? 1 : tween->loops;
    const double full = tween->duration * loops + tween->delay;
    Shift(full);
    duration += full;
    return Insert(0, tween);
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (!CanBuild("InsertCallback")) return false;
    at = std::max(0.0, at);
    // A callback is an item without a tween whose start and end are equal. Placed past the current
    // end, it lengthens the timeline.
    items_.push_back(Item{nullptr, std::move(callback), at, at});
    duration = std::max(duration, at);
    lastInsert_ = at;
    return true;
}

bool SequenceCore::AppendInterval(double interval) {
    if (!CanBuild("AppendInterval")) return false;
    // No item is stored for a gap, only a longer duration. lastInsert_ marks where the gap begins,
    // so it must be read before the duration grows.
    lastInsert_ = duration;
    duration += std::max(0.0, interval);
    return true;
}

bool SequenceCore::PrependInterval(double interval) {
    if (!CanBuild("PrependInterval")) return false;
    interval = std::max(0.0, interval);
    Shift(interval);
    duration += interval;
    lastInsert_ = 0;
    return true;
}

void SequenceCore::Shift(double by) {
    for (auto& item : items_) {
        item.start += by;
        item.end += by;
        // seqStart repeats the item's start inside the tween, so the two have to move together.
        if (item.tween) item.tween->seqStart = item.start;
    }
}

bool SequenceCore::Startup() {
    // The stable sort keeps items with equal starts in the order they were added, and Run plays
    // them in that order.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const Item& a, const Item& b) { return a.start < b.start; });
    return true;
}

void SequenceCore::ForEachChild(const std::function<void(TweenCore&)>& fn) {
    for (auto& item : items_)
        if (item.tween) fn(*item.tween);
}

double SequenceCore::Timeline(int cycleIndex, double pos) const {
    const double p = CurvePosition(cycleIndex, pos);
    if (!customEase && (ease == Ease::Unset || ease == Ease::Linear)) return p;
    // Curves such as Back leave 0..1 on the way; the clamp holds the playhead on the timeline.
    return std::clamp(duration * EaseShare(p, duration), 0.0, duration);
}

bool SequenceCore::StillCurrent(TweenCore& root, std::uint64_t generation) const {
    // The generation is compared as well as the active flag, so a root that is active again under
    // another number is not taken for the one that began the move.
    return root.active && root.generation_ == generation;
}

bool SequenceCore::ApplyMove(int fromCycle, double fromPos, UpdateMode mode) {
    TweenCore& root = Root();
    const std::uint64_t gen = root.generation_;
    // The flag is used up by one move, so callbacks at the very start are not met again by the
    // next.
    const bool includeStart = cycleStart;
    cycleStart = false;
    const double fromElapsed = fromCycle * duration + fromPos;
    bool alive = true;

    if (cycle == fromCycle) {
        alive = Run(Timeline(fromCycle, fromPos), Timeline(cycle, cyclePos), mode, includeStart);
    } else if (cycle > fromCycle) {
        // Finish the cycle that was running, then enter the new one.
        alive = Run(Timeline(fromCycle, fromPos), Timeline(fromCycle, duration), mode, includeStart);
        if (alive && StillCurrent(root, gen)) {
            if (loopType == LoopType::Yoyo) {
                // The next cycle starts where this one ended and runs the other way; its first
                // callbacks were met at that turning point already.
                alive = Run(Timeline(fromCycle, duration), Timeline(cycle, 0), UpdateMode::Silent, false) &&
                        Run(Timeline(cycle, 0), Timeline(cycle, cyclePos), mode, false);
            } else {
                // The children are first taken back to 0 without callbacks, then played forward;
                // the start is included so that callbacks at 0 run again in the new cycle.
                alive = Run(Timeline(fromCycle, duration), 0, UpdateMode::Silent, false) &&
                        Run(0, Timeline(cycle, cyclePos), mode, true);
            }
        }
    } else {
        alive = Run(Timeline(fromCycle, fromPos), Timeline(cycle, cyclePos), mode, false);
    }
    // Back at the very start (a rewind): the callbacks there are due again.
    if (Elapsed() <= 0 && fromElapsed > 0) cycleStart = true;
    return alive;
}

bool SequenceCore::Run(double from, double to, UpdateMode mode, bool includeStart) {
    TweenCore& root = Root();
    const std::uint64_t gen = root.generation_;
    // Callbacks run in just these two modes. CompleteQuiet also moves the children silently.
    const bool callbacks = mode == UpdateMode::Update || mode == UpdateMode::Complete;
    const UpdateMode childMode = mode == UpdateMode::CompleteQuiet ? UpdateMode::Silent : mode;

    if (to >= from) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            const double start = items_[i].start;
            const double end = items_[i].end;
            if (start > to + kTimeEpsilon) continue;
            if (auto child = items_[i].tween) {
                if (end < from - kTimeEpsilon) continue;
                // For an item from 2.5 to 3.5 and a playhead at 3, the local time is 0.5. A
                // playhead past the end gives the full length, so a long step still finishes the
                // tween.
                const double local = std::clamp(to - start, 0.0, end - start);
                if (child->complete && local + kTimeEpsilon >= end - start) continue; // already at its end
                if (!child->GotoTotal(local, childMode)) return false;
            } else {
                // The start of the span is normally left out: with runs from 0 to 1 and from 1 to
                // 2, a callback at 1 belongs to the first only.
                const bool reached =
                    includeStart ? start >= from - kTimeEpsilon : start > from + kTimeEpsilon;
                if (!callbacks || !reached) continue;
                Invoke(items_[i].callback);
            }
            // A callback that ended the sequence stops the loop but still reports true; false is
            // kept for a child whose GotoTotal failed.
            if (!StillCurrent(root, gen)) return true;
        }
    } else {
        // Going back, items are undone from last to first, so where two tweens drive the same
        // value the earlier one has the final word.
        for (std::size_t i = items_.size(); i-- > 0;) {
            const double start = items_[i].start;
            const double end = items_[i].end;
            if (auto child = items_[i].tween) {
                // A tween that never started has nothing to undo.
                if (end < to - kTimeEpsilon || start > from + kTimeEpsilon || !child->startupDone) continue;
                const double local = std::clamp(to - start, 0.0, end - start);
                if (local <= 0 && child->Elapsed() <= 0 && !child->complete) continue; // already at its start
                if (!child->GotoTotal(local, childMode)) return false;
            } else {
                // Backwards, the point reached counts and the point left does not: from 3 to 1, a
                // callback at 1 runs and one at 3 does not.
                if (!callbacks || start < to - kTimeEpsilon || start >= from - kTimeEpsilon) continue;
                Invoke(items_[i].callback);
            }
            if (!StillCurrent(root, gen)) return true;
        }
    }
    return true;
}

} // namespace engine::detail
