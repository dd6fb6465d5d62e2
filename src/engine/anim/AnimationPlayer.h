#pragma once
// Plays named clips on its object: each frame the playing clip's curves are written through the
// player's bindings (setters on the object's components). One clip plays at a time; Play of another
// stops the rest. A clip that does not loop ends at its last frame (values left there), rewinds and
// raises Completed with its name; ClampForever holds the last frame, stays playing and completes once;
// Loop and PingPong never complete.
#include <deque>
#include <memory>
#include <string>

#include "core/events/Event.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationPlayer : public Component {
public:
    class ClipState {
    public:
        ClipState(std::string name, std::shared_ptr<const AnimationClip> clip)
            : name_(std::move(name)), clip_(std::move(clip)) {}

        const std::string& name() const { return name_; }
        const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
        float length() const { return clip_ ? clip_->length() : 0.0f; }
        // Seconds since the start; grows past the length while looping.
        float time() const { return time_; }
        void setTime(float seconds) { time_ = seconds; }
        float normalizedTime() const { return length() > 0 ? time_ / length() : 0.0f; }
        void setNormalizedTime(float t) { time_ = t * length(); }
        float speed() const { return speed_; }
        void setSpeed(float speed) { speed_ = speed; }
        // Default takes the clip's mode.
        WrapMode wrapMode() const { return wrapMode_; }
        void setWrapMode(WrapMode mode) { wrapMode_ = mode; }
        bool playing() const { return playing_; }

    private:
        friend class AnimationPlayer;
        std::string name_;
        std::shared_ptr<const AnimationClip> clip_;
        float time_ = 0;
        float speed_ = 1;
        WrapMode wrapMode_ = WrapMode::Default;
        bool playing_ = false;
        bool completed_ = false;
    };

    // The clip Play() plays; setting one adds it when missing.
    std::shared_ptr<const AnimationClip> clip() const { return defaultClip_; }
    void setClip(std::shared_ptr<const AnimationClip> clip);
    // Plays the default clip when the player is enabled.
    bool playAutomatically() const { return playAutomatically_; }
    void setPlayAutomatically(bool value) { playAutomatically_ = value; }

    // Adds (or replaces) a clip under `name` (the clip's own name when empty).
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    ClipState* GetState(const std::string& name);
    ClipState* operator[](const std::string& name) { return GetState(name); }

    // False (with a warning for an unknown name) when nothing could play. A clip already playing
    // carries on from where it is; the others stop and rewind.
    bool Play();
    bool Play(const std::string& name);
    void Stop(); // every clip, rewound
    void Stop(const std::string& name);
    void Rewind();
    void Rewind(const std::string& name);
    // Writes the playing clips' values at their present times.
    void Sample();
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    PropertyBindings& bindings() { return bindings_; }
    void Bind(std::string property, PropertyBindings::Setter setter) {
        bindings_.Bind(std::move(property), std::move(setter));
    }

    // Moves the playing clips on by `seconds` of game time (the frame loop does this each frame).
    void Advance(float seconds);

    // The name of a clip that has played to its end.
    core::Event<const std::string&> Completed;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    WrapMode ModeOf(const ClipState& state) const;
    void SampleState(const ClipState& state, float time) const;

    std::deque<ClipState> states_;
    std::shared_ptr<const AnimationClip> defaultClip_;
    bool playAutomatically_ = true;
    PropertyBindings bindings_;
};

} // namespace engine
