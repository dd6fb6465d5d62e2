#pragma once
// A scene on the manual clock with the loop's audio on the null backend, and helpers for silent clips
// and sources that do not play by themselves.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "support/SceneFixture.h"

namespace audiotest {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr float kTolerance = 1e-4f;

class AudioTest : public testsupport::SceneFixture {
protected:
    engine::IAudioBackend& backend() { return engine::AudioSystem::ForLoop(loop).backend(); }
    std::vector<engine::AudioVoiceState> voices() { return backend().voices(); }

    // A silent clip of `seconds` at 600 Hz (ten frames a tick of the clock).
    static std::shared_ptr<engine::AudioClip> Clip(double seconds, std::string name = "clip") {
        return engine::AudioClip::Create(
            std::move(name), std::vector<float>(static_cast<std::size_t>(seconds * 600 + 0.5), 0.0f), 1, 600);
    }

    engine::AudioSource& Source(const std::string& name = "Source",
                                std::shared_ptr<engine::AudioClip> clip = nullptr) {
        auto& go = engine::GameObject::Create(name);
        auto& source = go.AddComponent<engine::AudioSource>();
        source.setPlayOnAwake(false);
        source.setClip(clip ? std::move(clip) : Clip(1.0));
        return source;
    }
};

} // namespace audiotest
