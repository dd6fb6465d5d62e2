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
    std::string network; // "off", "on", ...
};

// Parses argv; on --help or an error returns the exit code to leave with.
std::optional<int> ParseOptions(int argc, char** argv, Options& options);

} // namespace app
