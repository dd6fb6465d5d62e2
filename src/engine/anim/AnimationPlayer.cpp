/*
 * Keeps a list of clip states, each with its own time, speed and playing flag, and turns elapsed
 * seconds into sampled curve values. Update feeds the clock's step to Advance, which moves the
 * playing states, samples them through SampleState and gathers the names of those that ended for
 * Completed. Play, Stop and Rewind edit the same list between steps; of these, Play alone samples
 * at once.
 */
#include "engine/anim/AnimationPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/log/Log.h"
#include "engine/loop/FrameLoop.h"

namespace engine {
namespace {
// Sums of frame steps that should land on the end fall short by rounding.
constexpr float kEndSlack = 1e-5f;
} // namespace

void AnimationPlayer::setClip(std::shared_ptr<const AnimationClip> clip) {
    defaultClip_ = clip;
    if (clip && !GetState(clip->name())) AddClip(clip);
}

void AnimationPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) return;
    if (name.empty()) name = clip->name();
    // Replaced in place, so pointers from GetState stay valid; the new state is stopped, at time 0
    // and speed 1.
    if (ClipState* existing = GetState(name)) {
        *existing = ClipState(name, std::move(clip));
        return;
    }
    states_.emplace_back(std::move(name), std::move(clip));
}

void AnimationPlayer::RemoveClip(const std::string& name) {
    auto it =
        std::find_if(states_.begin(), states_.end(), [&](const ClipState& s) { return s.name_ == name; });
    // Erasing, unlike adding, may invalidate GetState pointers to other clips too. defaultClip_ is
    // not touched.
    if (it != states_.end()) states_.erase(it);
}

AnimationPlayer::ClipState* AnimationPlayer::GetState(const std::string& name) {
    for (auto& s : states_)
        if (s.name_ == name) return &s;
    return nullptr;
}

bool AnimationPlayer::Play() {
    if (!defaultClip_) return false;
    return Play(defaultClip_->name());
}

bool AnimationPlayer::Play(const std::string& name) {
    ClipState* state = GetState(name);
    if (!state) {
        core::Log::WarningF("AnimationPlayer on '{}': no clip named '{}'", gameObject().name(), name);
        return false;
    }
    for (auto& s : states_) {
        if (&s == state) continue;
        s.playing_ = false;
        s.time_ = 0;
    }
    // A clip still playing keeps completed_, so Play on one held by ClampForever does not raise
    // Completed again.
    if (!state->playing_) state->completed_ = false;
    state->playing_ = true;
    // Sampled now so the values show without waiting for Advance. A time set beforehand is the
    // start, which a clip with negative speed needs (its length, to run all the way back).
    SampleState(*state, state->time_);
    return true;
}

void AnimationPlayer::Stop() {
    for (auto& s : states_) {
        s.playing_ = false;
        s.time_ = 0;
    }
}

void AnimationPlayer::Stop(const std::string& name) {
    if (ClipState* s = GetState(name)) {
        s->playing_ = false;
        s->time_ = 0;
    }
}

// Playing flags stay as they are. Clearing completed_ lets a ClampForever clip raise Completed at
// its next end.
void AnimationPlayer::Rewind() {
    for (auto& s : states_) {
        s.time_ = 0;
        s.completed_ = false;
    }
}

void AnimationPlayer::Rewind(const std::string& name) {
    if (ClipState* s = GetState(name)) {
        s->time_ = 0;
        s->completed_ = false;
    }
}

void AnimationPlayer::Sample() {
    for (const auto& s : states_)
        if (s.playing_) SampleState(s, s.time_);
}

bool AnimationPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing_; });
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const ClipState& s) { return s.playing_ && s.name_ == name; });
}

// The state's own mode wins, then the clip's, then Once, so callers never see Default.
WrapMode AnimationPlayer::ModeOf(const ClipState& state) const {
    WrapMode mode = state.wrapMode_;
    if (mode == WrapMode::Default && state.clip_) mode = state.clip_->wrapMode();
    return mode == WrapMode::Default ? WrapMode::Once : mode;
}

void AnimationPlayer::SampleState(const ClipState& state, float time) const {
    if (!state.clip_) return;
    const float length = state.length();
    float t = time;
    switch (ModeOf(state)) {
    case WrapMode::Loop:
        // fmod by 0 gives NaN, hence the length test. With length 2, time 5 gives 1 and -0.5
        // becomes 1.5.
        if (length > 0) {
            t = std::fmod(time, length);
            if (t < 0) t += length;
        }
        break;
    case WrapMode::PingPong:
        if (length > 0) {
            // One round trip is twice the length: with length 2, time 3 stays 3 here and folds
            // back to 1.
            t = std::fmod(time, 2 * length);
            if (t < 0) t += 2 * length;
            if (t > length) t = 2 * length - t;
        }
        break;
    default:
        t = std::clamp(time, 0.0f, length);
        break;
    }
    state.clip_->SampleAnimation(bindings_, t);
}

void AnimationPlayer::Advance(float seconds) {
    std::vector<std::string> completed;
    for (auto& s : states_) {
        if (!s.playing_) continue;
        s.time_ += seconds * s.speed_;
        const float length = s.length();
        // The end depends on direction: the length going forward, 0 going backwards. With length
        // 1, a time of 0.999995 already counts.
        const bool atEnd = s.speed_ >= 0 ? s.time_ >= length - kEndSlack : s.time_ <= kEndSlack;
        const WrapMode mode = ModeOf(s);
        if (mode == WrapMode::Loop || mode == WrapMode::PingPong) {
            SampleState(s, s.time_);
            continue;
        }
        if (!atEnd) {
            SampleState(s, s.time_);
            continue;
        }
        const float end = s.speed_ >= 0 ? length : 0.0f;
        SampleState(s, end);
        if (mode == WrapMode::ClampForever) {
            // Held at the end so the time does not grow past it; a later switch to negative speed
            // then moves off the end at once.
            s.time_ = end;
            if (!s.completed_) completed.push_back(s.name_);
            s.completed_ = true;
        } else {
            s.playing_ = false;
            s.time_ = 0;
            completed.push_back(s.name_);
        }
    }
    // After the pass: a handler may play or remove clips.
    for (const auto& name : completed)
        Completed.Invoke(name);
}

void AnimationPlayer::OnEnable() {
    if (playAutomatically_ && defaultClip_) Play();
}

void AnimationPlayer::OnDisable() {
    Stop();
}

void AnimationPlayer::Update() {
    Advance(static_cast<float>(gameObject().world().loop().clock().deltaTime()));
}

} // namespace engine
