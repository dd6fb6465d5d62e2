#pragma once
// The scenario host over the engine: taps and keys go through the real input path, screenshots through
// the renderer, and objects are found by path ("/Canvas/Panel/Play") or by name.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scenario/ScenarioRunner.h"

namespace engine {
class GameObject;
}

namespace engine::scenario {

class EngineScenarioHost final : public IScenarioHost {
public:
    // Relative screenshot and dump paths are written under `outputDir`.
    explicit EngineScenarioHost(std::string outputDir) : outputDir_(std::move(outputDir)) {}

    std::string Tap(const std::string& target) override;
    std::string TapAt(Vector2 canvasPoint) override;
    std::string Drag(Vector2 from, Vector2 to, int frames) override;
    std::string Key(const std::string& name) override;
    std::string Type(const std::string& text) override;
    std::string KeyboardTaken() override;
    void SetNetwork(bool on) override;
    // Going to the background reports the pause, then the loss of focus; coming back the focus, then the
    // resume (what is planned when the app pauses reaches the device in the same switch).
    void SetBackground(bool background) override;
    void AdvanceClock(double seconds) override;
    std::string Screenshot(const std::string& path) override;
    std::string Dump(const std::string& path) override;
    std::optional<bool> IsActive(const std::string& target) override;
    std::optional<std::string> TextOf(const std::string& target) override;

    // Test hooks the app offers to its scenarios (for what no screen reaches yet); each answers as a
    // command does: empty on success, else what went wrong. A second hook of a name replaces the first.
    using HookFunction = std::function<std::string(const std::vector<std::string>& args)>;
    void AddHook(const std::string& name, HookFunction hook) { hooks_[name] = std::move(hook); }
    std::string Hook(const std::string& name, const std::vector<std::string>& args) override;

    // The object at a path or with a name; active objects win over inactive ones of the same name.
    static GameObject* Find(const std::string& target);
    static std::string PathOf(const GameObject& object);
    // Whether PathOf(object) is `path`.
    static bool HasPath(const GameObject& object, std::string_view path);
    // The tree as text: one line per object with its path, active flag, rect, text and colour.
    static std::string DumpTree();

private:
    std::string Resolve(const std::string& path) const;
    void AwaitKeyboardUse(std::string what);

    std::string outputDir_;
    std::map<std::string, HookFunction> hooks_;
    // What the last key or text command sent, and the keyboard use count before it.
    std::string keyboardSent_;
    std::uint64_t keyboardUsesBefore_ = 0;
};

} // namespace engine::scenario
