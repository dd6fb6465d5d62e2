#pragma once
// The command line of the pellum executable.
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
    bool devPanel = false;    // the developer panel open from the start
    std::string logLevel = "warning"; // the lowest severity printed: debug, info, warning, error
};

// Parses argv; on --help or an error returns the exit code to leave with.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace app
