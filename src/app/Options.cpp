#include "app/Options.h"

#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

#include "app/StartScenes.h"
#include "core/log/Log.h"
#include "engine/app/NetworkReachability.h"
#include "services/firebase/LocalCloud.h"
#include "services/sondel/SondelBackendFault.h"
#include "services/store/StoreFault.h"

namespace app {
namespace {

// A count: digits only, no sign, no fraction, no exponent, and small enough to hold.
bool IsWholeNumber(const std::string& text) {
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= 0;
}

// A length of time: a plain decimal number, finite and not negative.
bool IsDuration(const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && std::isfinite(value) && value >= 0;
}

CLI::Validator Requires(bool (*accepts)(const std::string&), std::string what) {
    return CLI::Validator(
        [accepts, what](const std::string& v) { return accepts(v) ? std::string() : what + ", not '" + v + "'"; },
        "", "");
}

} // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Pellum, a word-guessing game"};
    cli.add_flag("--headless", options.headless,
                 "Run without a window, on the manual clock (1/60 s per frame)");
    long long frames = -1;
    double seconds = -1;
    auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames, then exit")
                          ->check(Requires(IsWholeNumber, "must be a whole number of frames ≥ 0"));
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
                           ->check(Requires(IsDuration, "must be a number of seconds ≥ 0"));
    framesOpt->excludes(secondsOpt);
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for persistent data (default: $XDG_DATA_HOME/pellum)");
    cli.add_option("--cache-dir", options.cacheDir, "Folder for the cache (default: $XDG_CACHE_HOME/pellum)");
    cli.add_option("--network", options.network, "Network reachability at start: on, off, wifi, carrier")
        ->check([](const std::string& v) {
            return engine::ParseNetworkReachability(v) ? std::string()
                                                       : std::string("unknown network state: " + v);
        });
    cli.add_option("--scenario", options.scenario, "Run a scenario script (see tests/e2e/*.scenario)")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG when the run ends");
    cli.add_option("--output-dir", options.outputDir, "Folder for a scenario's screenshots and dumps");
    cli.add_option("--render", options.render, "Renderer: window, offscreen or null")
        ->check(CLI::IsMember({"window", "offscreen", "null", "auto"}));
    cli.add_option("--audio", options.audio, "Audio output: sdl or null")
        ->check(CLI::IsMember({"sdl", "null", "auto"}));
    cli.add_option("--scene", options.scene, "Start in this scene: " + StartSceneNames())
        ->check([](const std::string& v) { return StartSceneError(v); });
    cli.add_option("--log-level", options.logLevel,
                   "Lowest severity the log prints: debug, info, warning (default) or error")
        ->check([](const std::string& v) {
            return core::ParseLogSeverity(v) ? std::string()
                                             : std::string("must be debug, info, warning or error, not '" + v + "'");
        });
    cli.add_option("--backend-fault", options.backendFault,
                   std::string("Make the local backend fail: ") + services::kSondelBackendFaultChoices)
        ->check([](const std::string& v) {
            return services::ParseSondelBackendFault(v) ? std::string()
                                                        : std::string("unknown backend fault: " + v);
        });
    cli.add_option("--cloud-fault", options.cloudFault,
                   "Make the local cloud fail: none, offline, slow or error")
        ->check([](const std::string& v) {
            return services::firebase::ParseCloudFault(v) ? std::string()
                                                          : std::string("unknown cloud fault: " + v);
        });
    cli.add_option("--store-fault", options.storeFault,
                   std::string("Make the local platform store fail: ") + services::store::kStoreFaultChoices)
        ->check([](const std::string& v) {
            return services::store::ParseStoreFault(v) ? std::string() : std::string("unknown store fault: " + v);
        });
#if PELLUM_DEV_BUILD
    cli.add_flag("--dev-tools", options.devTools, "Show the tester's tools (the panel button, the billing tester)");
    cli.add_flag("--dev-panel", options.devPanel, "Open the developer panel at start (implies --dev-tools)");
#endif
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
