/*
 * Plays commands in order as a coroutine on the task scheduler. Each one is logged, handed to the
 * host and, where its effect needs time, followed by a wait; an error text left at the end is
 * recorded as a failure. Because the coroutine is suspended between frames, everything it uses
 * must outlive those waits: it owns the commands, but only borrows the host.
 */
#include "engine/scenario/ScenarioRunner.h"

#include <fmt/format.h>

#include "core/log/Log.h"
#include "core/tasks/Scheduler.h"
#include "core/tasks/Waits.h"

namespace engine::scenario {
namespace {

// Unscaled time keeps the stamps independent of the game's time scale.
std::string Stamp() {
    const auto& clock = core::TaskScheduler::Current().clock();
    return fmt::format("[t={:.3f}s f={}]", clock.unscaledTime(), clock.frameCount());
}

// Adds one message for each failure counted, so the two stay in step.
void Fail(ScenarioOutcome& outcome, const Command& command, const std::string& why) {
    const std::string message = fmt::format("scenario line {}: {} -- FAILED: {}", command.line, command.source, why);
    core::Log::Error(message);
    outcome.messages.push_back(message);
    ++outcome.failures;
}

} // namespace

// The commands are taken by value so that the references in the loop stay valid across
// suspensions. The host is a plain pointer and must live until the task ends.
core::Task<ScenarioOutcome> RunScenario(std::vector<Command> commands, IScenarioHost* host) {
    ScenarioOutcome outcome;
    for (const Command& command : commands) {
        core::Log::InfoF("{} {}", Stamp(), command.source);
        std::string error;
        switch (command.kind) {
        case CommandKind::Tap: error = host->Tap(command.args[0]); break;
        case CommandKind::TapAt:
            error = host->TapAt({static_cast<float>(command.numbers[0]), static_cast<float>(command.numbers[1])});
            break;
        case CommandKind::Drag: {
            // Four coordinates come first, so a fifth number is the frame count; without it the
            // drag takes 10 frames.
            const int frames = command.numbers.size() > 4 ? static_cast<int>(command.numbers[4]) : 10;
            error = host->Drag({static_cast<float>(command.numbers[0]), static_cast<float>(command.numbers[1])},
                               {static_cast<float>(command.numbers[2]), static_cast<float>(command.numbers[3])},
                               frames);
            // Waits one frame longer than the drag: with 20 frames that is 21 here, plus the one
            // after the switch.
            if (error.empty()) co_await core::Tasks::DelayFrame(frames + 1);
            break;
        }
        case CommandKind::Key:
        case CommandKind::Type:
            error =
                command.kind == CommandKind::Key ? host->Key(command.args[0]) : host->Type(command.args[0]);
            // Leaves the switch with the error kept. KeyboardTaken would otherwise overwrite it,
            // judging input that was never sent.
            if (!error.empty()) break;
            // Down (or typed) in the next frame: after two, whoever takes keys has seen it.
            co_await core::Tasks::DelayFrame(2);
            error = host->KeyboardTaken();
            break;
        case CommandKind::Wait: co_await core::Tasks::Delay(command.numbers[0], true); break;
        case CommandKind::WaitFrames: co_await core::Tasks::DelayFrame(static_cast<std::int64_t>(command.numbers[0])); break;
        case CommandKind::WaitFor: {
            const double limit = command.numbers.empty() ? 10.0 : command.numbers[0];
            const std::string target = command.args[0];
            // A missing object counts as not up yet, so a scenario can wait for something that is
            // still to be created. The lambda holds its own copy of the target.
            auto isUp = [host, target] { return host->IsActive(target).value_or(false); };
            // The limit runs on unscaled time, so slowing or stopping game time does not stretch
            // it.
            const bool up = co_await core::Tasks::WaitUntil(isUp, limit, {}, core::DelayType::UnscaledDeltaTime);
            if (!up) error = fmt::format("'{}' did not become active within {} s", target, limit);
            break;
        }
        case CommandKind::Network: host->SetNetwork(command.args[0] == "on"); break;
        case CommandKind::Background:
            host->SetBackground(command.args[0] == "on");
            // With the wait after the switch, the change gets two frames before the next command.
            co_await core::Tasks::NextFrame();
            break;
        case CommandKind::AdvanceClock:
            host->AdvanceClock(command.numbers[0]);
            co_await core::Tasks::NextFrame();
            break;
        case CommandKind::Screenshot: error = host->Screenshot(command.args[0]); break;
        case CommandKind::Dump: error = host->Dump(command.args[0]); break;
        case CommandKind::ExpectActive: {
            auto active = host->IsActive(command.args[0]);
            if (!active) error = "no object '" + command.args[0] + "'";
            else if (!*active) error = "'" + command.args[0] + "' is inactive";
            break;
        }
        case CommandKind::ExpectInactive: {
            // Only an object that exists can be inactive: a misspelt path must not pass.
            auto active = host->IsActive(command.args[0]);
            if (!active) error = "no object '" + command.args[0] + "'";
            else if (*active) error = "'" + command.args[0] + "' is active";
            break;
        }
        case CommandKind::ExpectText: {
            auto text = host->TextOf(command.args[0]);
            if (!text) error = "no text on '" + command.args[0] + "'";
            else if (*text != command.args[1]) error = "text is \"" + *text + "\", expected \"" + command.args[1] + "\"";
            break;
        }
        case CommandKind::Hook:
            // The first word is the hook's name and is not passed on; "hook NAME" alone gives an
            // empty list.
            error = host->Hook(command.args[0], std::vector<std::string>(command.args.begin() + 1, command.args.end()));
            break;
        }
        if (!error.empty()) Fail(outcome, command, error);
        // Let the frame the command caused run before the next line looks at the result.
        co_await core::Tasks::NextFrame();
    }
    co_return outcome;
}

} // namespace engine::scenario
