#pragma once
// The command line of the pellum executable.
#include <chrono>
#include <optional>
#include <string>

namespace app {

struct Options {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string cacheDir;
    std::string network;      // "off", "on", ...
    std::string scenario;     // a scenario file to run
    std::string screenshot;   // the last frame, written as PNG when the run ends
    std::string outputDir;    // where a scenario's relative screenshot and dump paths go
    std::string render;       // window, offscreen, null (default: window unless headless)
    std::string audio;        // sdl, null (default: sdl unless headless)
    std::string scene;        // the first scene (default: the first of the build list)
    std::string backendFault; // a fault of the local backend stand-in (tests and demos)
    std::string cloudFault;   // a fault of the local cloud (tests and demos)
    std::string storeFault;   // a fault of the local platform store (tests and demos)
    bool devTools = false;    // the tester's tools (the billing tester) on screen
    std::string consents = "ask"; // the local backend's new players: "ask" or "answered" (see --help)
    std::string adsFault;     // a fault of the local ad network (tests and demos)
    bool devPanel = false;    // the developer panel open from the start
    std::string logLevel = "warning"; // the lowest severity printed: debug, info, warning, error
    // The wall-clock time (UTC) the run starts at, for the device and the local backend alike.
    std::optional<std::chrono::system_clock::time_point> startDate;
    bool endSeason = false;   // the local league server closes the running season at this start
};

// "YYYY-MM-DD" (that day at 12:00 UTC, so every time zone sees the same date) or
// "YYYY-MM-DDTHH:MM:SS" with or without a final "Z" (UTC); nothing for anything else.
std::optional<std::chrono::system_clock::time_point> ParseStartDate(const std::string& text);

// Parses argv; on --help or an error returns the exit code to leave with.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace app
