#pragma once
// Plays a rig's animations on numbered tracks. SetAnimation replaces what a track plays at once;
// AddAnimation queues behind the track's last entry: a delay above 0 starts it that many seconds
// after the previous entry started; 0 or less starts it when the previous one ends (a looping
// previous entry: at the end of the pass it is in) plus the delay. Update moves the tracks on and
// raises their callbacks, entry's own first, then the state's; callbacks may set or add animations.
// An unknown animation name is logged and played as an empty animation, which completes at once.
#include <memory>
#include <string_view>
#include <vector>

#include "core/events/Event.h"
#include "engine/anim/skeletal/Skeleton.h"
#include "engine/anim/skeletal/SkeletonData.h"
#include "engine/anim/skeletal/TrackEntry.h"

namespace engine::skeletal {

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }

    std::shared_ptr<TrackEntry> SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int trackIndex, std::string_view animationName, bool loop,
                                             float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int trackIndex) const;
    const std::vector<std::shared_ptr<TrackEntry>>& tracks() const { return tracks_; }
    void ClearTrack(int trackIndex);
    void ClearTracks();

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale; }

    // Moves every track on by `delta` seconds (times the state's and each entry's scale).
    void Update(float delta);
    // Writes the tracks' animations and times into the skeleton's pose; false when nothing plays.
    bool Apply(Skeleton& skeleton) const;

    core::Event<TrackEntry&> Start;
    core::Event<TrackEntry&> Interrupt;
    core::Event<TrackEntry&> End;
    core::Event<TrackEntry&> Dispose;
    core::Event<TrackEntry&> Complete;
    core::Event<TrackEntry&, const SkeletonEvent&> Event;

private:
    enum class Kind { Start, Interrupt, End, Dispose, Complete, Event };
    struct Pending {
        Kind kind;
        std::shared_ptr<TrackEntry> entry;
        SkeletonEvent event;
    };
    Animation Find(std::string_view name) const;
    std::shared_ptr<TrackEntry>& Track(int index);
    void Queue(Kind kind, const std::shared_ptr<TrackEntry>& entry, SkeletonEvent event = {});
    void Drain();
    void Retire(const std::shared_ptr<TrackEntry>& entry, bool interrupted);
    // Raises the events and completions of an entry whose track time moves on to `to`.
    void Advance(const std::shared_ptr<TrackEntry>& entry, float to);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    float timeScale_ = 1;
    std::vector<Pending> pending_;
    bool draining_ = false;
};

} // namespace engine::skeletal
