#pragma once
// A scenario: a plain-text script of taps, keys, waits, network switches, going to the background and
// back, jumps of the device clock, screenshots, tree dumps, expectations and test hooks, one command per
// line ("#" starts a comment).
#include <optional>
#include <string>
#include <vector>

namespace engine::scenario {

enum class CommandKind {
    Tap,           // tap PATH-OR-NAME
    TapAt,         // tap-at X Y            (canvas point of the 1080x1920 reference, y up)
    Drag,          // drag X1 Y1 X2 Y2 [FRAMES]
    Key,           // key NAME               (Return, Backspace, Escape, A..Z, ...)
    Type,          // type TEXT
    Wait,          // wait SECONDS
    WaitFrames,    // wait-frames N
    WaitFor,       // wait-for PATH-OR-NAME [SECONDS]   (until active, default 10 s)
    Network,       // network on|off
    Background,    // background on|off   (the app goes to the background, or comes back)
    AdvanceClock,  // advance-clock SECONDS   (the device clock jumps ahead; no frames run)
    Screenshot,    // screenshot PATH
    Dump,          // dump PATH
    ExpectActive,  // expect-active PATH-OR-NAME
    ExpectInactive,// expect-inactive PATH-OR-NAME   (the object exists and is inactive)
    ExpectText,    // expect-text PATH-OR-NAME TEXT...
    Hook,          // hook NAME [ARGS...]     (a test hook the app registered; words as arguments)
};

struct Command {
    CommandKind kind;
    int line = 0;
    std::string source;           // the line as written, for the echo
    std::vector<std::string> args;
    std::vector<double> numbers;
};

struct ParseResult {
    std::vector<Command> commands;
    std::vector<std::string> errors; // "line N: ..."
};

ParseResult ParseScenario(const std::string& text);

} // namespace engine::scenario
