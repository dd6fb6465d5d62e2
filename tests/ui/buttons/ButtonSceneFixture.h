#pragma once
// A touch scene with a sound service whose six button sounds are long silent sources, so a test can
// ask which of them a gesture played; and a log hook collecting the "Button clicked" lines.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log/Log.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/ui/widgets/Button.h"
#include "ui/audio/SoundService.h"
#include "ui/buttons/BaseButton.h"

namespace buttontest {

class ButtonSceneFixture : public testsupport::InputSceneFixture {
protected:
    ButtonSceneFixture() {
        sounds = std::make_shared<ui::SoundService>();
        sounds->Construct({}, {});
        for (const char* name :
             {"ButtonDown", "ButtonUp", "ButtonTap", "ButtonInactive", "ButtonEnabled", "ButtonDisabled"}) {
            auto& go = engine::GameObject::Create(name);
            auto& source = go.AddComponent<engine::AudioSource>();
            source.setPlayOnAwake(false);
            source.setClip(engine::AudioClip::Create(name, std::vector<float>(6000, 0.0f), 1, 600));
            sounds->Register(name, source);
            sources[name] = &source;
        }
        logHook = core::Log::AddHook([this](core::LogSeverity, std::string_view line) {
            if (line.find("Button clicked: ") != std::string_view::npos) clickLines.emplace_back(line);
        });
        canvas = &MakeCanvas("canvas");
    }
    ~ButtonSceneFixture() override { core::Log::RemoveHook(logHook); }

    // A button object with an engine button and T on it, services given.
    template <typename T> T& MakeButton(const std::string& name, engine::Rect rect = {100, 100, 300, 150}) {
        auto& go = MakeImage(*canvas, name, rect);
        go.AddComponent<engine::Button>();
        auto& button = go.template AddComponent<T>();
        button.ui::BaseButton::Construct(core::Optional<ui::SoundService>(sounds));
        return button;
    }

    // The sounds that are sounding, then silence for the next question.
    std::set<std::string> TakeSounds() {
        std::set<std::string> playing;
        for (auto& [name, source] : sources)
            if (source->isPlaying()) playing.insert(name);
        for (auto& [name, source] : sources)
            source->Stop();
        return playing;
    }
    std::vector<engine::haptics::HapticType> TakeHaptics() {
        auto presets = engine::haptics::Haptics::DeliveredPresets();
        engine::haptics::Haptics::ClearCalls();
        return presets;
    }

    std::shared_ptr<ui::SoundService> sounds;
    std::map<std::string, engine::AudioSource*> sources;
    std::vector<std::string> clickLines;
    int logHook = 0;
    engine::GameObject* canvas = nullptr;
};

} // namespace buttontest
