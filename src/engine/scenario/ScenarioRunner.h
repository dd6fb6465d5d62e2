#pragma once
// Runs a parsed scenario on the frame loop. What a command does to the game goes through the host, so
// the runner stays independent of the UI, input and render layers (the app provides the host).
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scenario/Scenario.h"

namespace engine::scenario {

class IScenarioHost {
public:
    virtual ~IScenarioHost() = default;
    // Each returns an empty text on success, else what went wrong.
    virtual std::string Tap(const std::string& target) = 0;
    virtual std::string TapAt(Vector2 canvasPoint) = 0;
    // Starts a drag that takes `frames` frames; the runner waits for them.
    virtual std::string Drag(Vector2 from, Vector2 to, int frames) = 0;
    virtual std::string Key(const std::string& name) = 0;
    virtual std::string Type(const std::string& text) = 0;
    // Asked once the last key or text has had its frames: empty when something took it, else what
    // went wrong (a key or text that nothing took had no effect).
    virtual std::string KeyboardTaken() = 0;
    virtual void SetNetwork(bool on) = 0;
    // The app goes to the background (true) or comes back.
    virtual void SetBackground(bool) {}
    // The device clock jumps ahead, as when the device lies unused.
    virtual void AdvanceClock(double) {}
    virtual std::string Screenshot(const std::string& path) = 0;
    virtual std::string Dump(const std::string& path) = 0;
    // Empty when nothing of that path or name exists.
    virtual std::optional<bool> IsActive(const std::string& target) = 0;
    virtual std::optional<std::string> TextOf(const std::string& target) = 0;
    // Runs the test hook `name` with its arguments; a host without hooks knows none.
    virtual std::string Hook(const std::string& name, const std::vector<std::string>& args) {
        (void)args;
        return "no test hook '" + name + "' here";
    }
};

struct ScenarioOutcome {
    int failures = 0;
    std::vector<std::string> messages;
};

// Echoes each command with its frame time to the log; a failed command or expectation counts as a
// failure and the run goes on with the next line.
core::Task<ScenarioOutcome> RunScenario(std::vector<Command> commands, IScenarioHost* host);

} // namespace engine::scenario
