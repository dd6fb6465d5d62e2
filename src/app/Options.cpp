#include "app/Options.h"

#include <CLI/CLI.hpp>

#include "engine/app/NetworkReachability.h"

namespace app {

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Pellum, a word-guessing game"};
    cli.add_flag("--headless", options.headless,
                 "Run without a window, on the manual clock (1/60 s per frame)");
    long long frames = -1;
    double seconds = -1;
    auto* framesOpt =
        cli.add_option("--frames", frames, "Run this many frames, then exit")->check(CLI::NonNegativeNumber);
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
                           ->check(CLI::NonNegativeNumber);
    framesOpt->excludes(secondsOpt);
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for persistent data (default: $XDG_DATA_HOME/pellum)");
    cli.add_option("--cache-dir", options.cacheDir, "Folder for the cache (default: $XDG_CACHE_HOME/pellum)");
    cli.add_option("--network", options.network, "Network reachability at start: on, off, wifi, carrier")
        ->check([](const std::string& v) {
            return engine::ParseNetworkReachability(v) ? std::string()
                                                       : std::string("unknown network state: " + v);
        });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*framesOpt) options.frames = frames;
    if (*secondsOpt) options.seconds = seconds;
    return std::nullopt;
}

} // namespace app
