/*
 * Plays animations on numbered tracks, each holding a current entry and a chain of entries waiting
 * behind it. Update moves track time, hands over to waiting entries and calls Advance, which finds
 * the events and completions passed on the way. Callbacks are not called on the spot: they are
 * queued and delivered by Drain once the tracks are consistent, so listeners may change animations
 * freely. Apply then gives the skeleton the present animation and time of every active track.
 */
#include "engine/anim/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "core/log/Log.h"

namespace engine::skeletal {
namespace {
// Track times are sums of frame steps; the slack puts an event at exactly 1 s into the frame that
// reaches 1 s even when the sum falls a hair short.
constexpr float kSlack = 1e-5f;
// Bounds the work when a long step meets a very short loop; passes beyond the limit are dropped,
// not caught up later.
constexpr long kMaxPassesPerUpdate = 1000;
} // namespace

float TrackEntry::animationTime() const {
    const float d = animation_.duration;
    if (d <= 0) return 0;
    // A loop of 2 s at track time 5 shows 1. At an exact multiple it shows 0, the first frame,
    // whereas an entry that does not loop holds its end.
    if (loop_) return std::fmod(std::max(trackTime_, 0.0f), d);
    return IsComplete() ? d : std::clamp(trackTime_, 0.0f, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : std::make_shared<const SkeletonData>()) {}

Animation AnimationState::Find(std::string_view name) const {
    if (const Animation* a = data_->FindAnimation(name)) return *a;
    core::Log::ErrorF("Skeleton '{}': no animation named '{}'", data_->name(), name);
    // An unknown name still yields a usable entry of zero length under the requested name, so
    // callers get no null.
    return Animation{std::string(name), 0, {}};
}

// The returned reference points into tracks_ and dies when that vector grows. Callers must finish
// with it before Drain, as a callback may start an animation on a higher track.
std::shared_ptr<TrackEntry>& AnimationState::Track(int index) {
    if (index < 0) {
        core::Log::ErrorF("Skeleton '{}': track {} does not exist; using track 0", data_->name(), index);
        index = 0;
    }
    if (static_cast<std::size_t>(index) >= tracks_.size())
        tracks_.resize(static_cast<std::size_t>(index) + 1);
    return tracks_[static_cast<std::size_t>(index)];
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)];
}

void AnimationState::Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event) {
    // The queued item shares ownership, so an entry already taken off its track lives until its
    // callbacks have run.
    pending_.push_back({kind, entry, std::move(event)});
}

void AnimationState::Drain() {
    if (draining_) return; // a callback set an animation: its events join the running drain
    draining_ = true;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Copied, and looped by index, because a callback may queue more and make pending_
        // reallocate. The entry's own listeners hear each event before the state's.
        const Pending p = pending_[i];
        TrackEntry& e = *p.entry;
        switch (p.kind) {
        case Kind::Start:
            e.Start.Invoke(e), Start.Invoke(e);
            break;
        case Kind::Interrupt:
            e.Interrupt.Invoke(e), Interrupt.Invoke(e);
            break;
        case Kind::End:
            e.End.Invoke(e), End.Invoke(e);
            break;
        case Kind::Dispose:
            e.Dispose.Invoke(e), Dispose.Invoke(e);
            break;
        case Kind::Complete:
            e.Complete.Invoke(e), Complete.Invoke(e);
            break;
        case Kind::Event:
            e.Event.Invoke(e, p.event), Event.Invoke(e, p.event);
            break;
        }
    }
    pending_.clear();
    draining_ = false;
}

void AnimationState::Retire(const std::shared_ptr<TrackEntry>& entry, bool interrupted) {
    if (interrupted) Queue(Kind::Interrupt, entry);
    Queue(Kind::End, entry);
    Queue(Kind::Dispose, entry);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName,
                                                         bool loop) {
    auto& slot = Track(trackIndex);
    auto entry = std::make_shared<TrackEntry>(trackIndex < 0 ? 0 : trackIndex, Find(animationName), loop);
    if (auto old = slot) {
        // Waiting entries never started, so they get Dispose alone, without Interrupt or End.
        for (auto queued = old->next_; queued; queued = queued->next_)
            Queue(Kind::Dispose, queued);
        old->next_ = nullptr;
        Retire(old, true);
    }
    slot = entry;
    Queue(Kind::Start, entry);
    // Start has been delivered by the time the entry is returned, except when called from a
    // callback: there it waits for the running drain.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int trackIndex, std::string_view animationName,
                                                         bool loop, float delay) {
    auto& slot = Track(trackIndex);
    auto entry = std::make_shared<TrackEntry>(trackIndex < 0 ? 0 : trackIndex, Find(animationName), loop);
    if (!slot) {
        slot = entry;
        // On an empty track the delay is a wait before the entry moves, counted down by Update;
        // Start is still announced right away.
        entry->delay_ = std::max(delay, 0.0f);
        Queue(Kind::Start, entry);
        Drain();
        return entry;
    }
    TrackEntry* last = slot.get();
    while (last->next_)
        last = last->next_.get();
    // For a queued entry the delay is a moment on the previous entry's track time. Zero or less
    // counts from the end of its present pass: a 2 s loop at time 5 ends that pass at 6, so 0
    // gives 6 and -0.5 gives 5.5. A previous entry that does not loop uses its end, or its present
    // time if it is already past it.
    if (delay <= 0) {
        const float d = last->duration();
        if (d > 0) {
            if (last->loop_)
                delay += d * (1 + std::floor(last->trackTime_ / d));
            else
                delay += std::max(d, last->trackTime_);
        } else {
            delay = last->trackTime_;
        }
    }
    entry->delay_ = delay;
    last->next_ = entry;
    return entry;
}

void AnimationState::ClearTrack(int trackIndex) {
    auto current = GetCurrent(trackIndex);
    if (!current) return;
    for (auto queued = current->next_; queued; queued = queued->next_)
        Queue(Kind::Dispose, queued);
    current->next_ = nullptr;
    Retire(current, false);
    // Emptied before the drain, so that a callback sees a free track and an animation it sets
    // there is not wiped afterwards.
    tracks_[static_cast<std::size_t>(trackIndex)] = nullptr;
    Drain();
}

void AnimationState::ClearTracks() {
    const bool outer = !draining_;
    // With the flag up, the Drain inside each ClearTrack returns at once, and callbacks wait until
    // tracks_ is empty. Inside a running drain the flag is left alone and that drain delivers the
    // events.
    draining_ = true; // one drain for all tracks
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        ClearTrack(i);
    tracks_.clear();
    if (outer) {
        draining_ = false;
        Drain();
    }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float to) {
    TrackEntry& e = *entry;
    const float from = e.lastTime_;
    e.trackTime_ = to;
    // When time does not pass the furthest point reached, trackTime_ moves but lastTime_ stays, so
    // events already reported are not repeated.
    if (to <= from) return;
    e.lastTime_ = to;
    // If a sum reaches 0.999995 instead of 1, hi is 1.000005 and an event at 1 fires now. The next
    // window starts at that same value, so it does not fire twice.
    const float lo = from + kSlack, hi = to + kSlack; // the window (from, to], nudged as a whole
    const float d = e.duration();
    if (d <= 0) {
        // With no length there is no end to cross: a loop completes on every advance, any other
        // entry only while `from` is still below zero.
        if (e.loop_ || from < 0) Queue(Kind::Complete, entry);
        return;
    }
    if (!e.loop_) {
        for (const auto& ev : e.animation_.events)
            if (ev.time > lo && ev.time <= hi && ev.time <= d) Queue(Kind::Event, entry, ev);
        if (d > lo && d <= hi) Queue(Kind::Complete, entry);
        return;
    }
    // Goes through each pass the window touches: with length 1, from 0.9 to 2.1 covers passes 0 to
    // 2 and completes at 1 and 2. An event at time 0 of a pass comes after the Complete of the
    // pass before.
    const long first = from < 0 ? 0 : static_cast<long>(std::floor(lo / d));
    const long last = std::min(static_cast<long>(std::floor(hi / d)), first + kMaxPassesPerUpdate);
    for (long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * d;
        for (const auto& ev : e.animation_.events) {
            const float t = base + ev.time;
            if (t > lo && t <= hi && ev.time <= d) Queue(Kind::Event, entry, ev);
        }
        const float end = base + d;
        if (end > lo && end <= hi) Queue(Kind::Complete, entry);
    }
}

void AnimationState::Update(float delta) {
    delta *= timeScale_;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        auto entry = tracks_[i];
        if (!entry) continue;
        float left = delta;
        if (entry->delay_ > 0) {
            entry->delay_ -= left;
            if (entry->delay_ > 0) continue;
            // What is left of the step after the delay ran out is played at once, so the start
            // does not slip to the next frame.
            left = -entry->delay_;
            entry->delay_ = 0;
        }
        for (;;) {
            const float to = entry->trackTime_ + left * entry->timeScale_;
            auto next = entry->next_;
            if (!next || to < next->delay_ - kSlack) {
                Advance(entry, to);
                break;
            }
            // The queued entry takes over within this step, at the current one's `next->delay_`.
            const float switchAt = std::max(next->delay_, entry->trackTime_);
            // Converts track time back into step time. At 1.9 with the handover at 2, a step of
            // 0.3 uses 0.1 and leaves 0.2 for the next entry; at time scale 2 it uses 0.05 and
            // leaves 0.25.
            const float used =
                entry->timeScale_ > 0 ? (switchAt - entry->trackTime_) / entry->timeScale_ : 0.0f;
            // Advancing up to the handover first puts the old entry's last events and its Complete
            // ahead of Interrupt, End and Dispose.
            Advance(entry, switchAt);
            entry->next_ = nullptr;
            Retire(entry, true);
            tracks_[i] = next;
            // While waiting, delay_ was a time on the previous entry. Left set on a current entry,
            // it would be read as a wait and hold the animation back.
            next->delay_ = 0;
            Queue(Kind::Start, next);
            left = std::max(left - used, 0.0f);
            entry = next;
        }
    }
    Drain();
}

bool AnimationState::Apply(Skeleton& skeleton) const {
    std::vector<Skeleton::TrackPose> pose;
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const auto& e = tracks_[i];
        // An entry still waiting out its delay adds no pose. The rest go in ascending track order,
        // and an empty list is passed on as well.
        if (!e || e->delay_ > 0) continue;
        pose.push_back({static_cast<int>(i), e->animationName(), e->animationTime()});
    }
    const bool any = !pose.empty();
    skeleton.SetPose(std::move(pose));
    return any;
}

} // namespace engine::skeletal
