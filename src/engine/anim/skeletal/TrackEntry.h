#pragma once
// One animation playing (or queued) on a track. Its callbacks run in this order over its life:
// Start when it becomes the track's current entry; Event for each user event its time passes;
// Complete each time it reaches the end of its animation (every pass while looping, once otherwise);
// Interrupt when another animation is set over it; End when it stops being current; Dispose last.
// A non-looping entry that has completed stays current, holding its last frame, until replaced.
#include <memory>
#include <string>

#include "core/events/Event.h"
#include "engine/anim/skeletal/SkeletonData.h"

namespace engine::skeletal {

class TrackEntry {
public:
    TrackEntry(int trackIndex, Animation animation, bool loop)
        : trackIndex_(trackIndex), animation_(std::move(animation)), loop_(loop) {}

    int trackIndex() const { return trackIndex_; }
    const Animation& animation() const { return animation_; }
    const std::string& animationName() const { return animation_.name; }
    float duration() const { return animation_.duration; }

    bool loop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Current: seconds before its time starts running. Queued: seconds after the previous entry
    // started at which this one takes over.
    float delay() const { return delay_; }
    void setDelay(float seconds) { delay_ = seconds; }
    // Seconds since the entry started playing (grows on past the end).
    float trackTime() const { return trackTime_; }
    void setTrackTime(float seconds) { trackTime_ = seconds; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }
    // Where in its animation the entry is: wrapped while looping, held at the end otherwise.
    float animationTime() const;
    bool IsComplete() const { return trackTime_ >= animation_.duration - 1e-5f; }
    // The entry queued to follow this one, if any.
    const std::shared_ptr<TrackEntry>& next() const { return next_; }

    core::Event<TrackEntry&> Start;
    core::Event<TrackEntry&> Interrupt;
    core::Event<TrackEntry&> End;
    core::Event<TrackEntry&> Dispose;
    core::Event<TrackEntry&> Complete;
    core::Event<TrackEntry&, const SkeletonEvent&> Event;

private:
    friend class AnimationState;
    int trackIndex_;
    Animation animation_;
    bool loop_;
    float delay_ = 0;
    float trackTime_ = 0;
    float lastTime_ = -1; // the track time events were last raised up to (-1: none yet)
    float timeScale_ = 1;
    std::shared_ptr<TrackEntry> next_;
};

} // namespace engine::skeletal
