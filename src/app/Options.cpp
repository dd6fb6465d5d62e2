/*
 * Turns the command line into an Options value, checking each restricted option while it is parsed
 * so that a bad value ends the run with a message instead of surfacing later. Plain options are
 * written straight into the caller's struct, while the frame count, the duration and the start
 * date go through local variables and are copied once parsing has succeeded. The small text checks
 * at the top and ParseStartDate serve as validators for those three.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

#include <CLI/CLI.hpp>

#include "app/StartScenes.h"
#include "core/log/Log.h"
#include "core/time/DateTimeText.h"
#include "engine/app/NetworkReachability.h"
#include "foundation/locator/ServerTime.h"
#include "services/ads/AdNetworkFault.h"
#include "services/firebase/LocalCloud.h"
#include "services/sondel/SondelBackendFault.h"
#include "services/store/StoreFault.h"

namespace app {
namespace {

// A count: digits only, no sign, no fraction, no exponent, and small enough to hold.
bool IsWholeNumber(const std::string& text) {
    // The whole text must be consumed: "12x" stops at the x and is refused, as is "1.5" at its
    // point. A number too large for long long sets the error code instead of wrapping round, and
    // "-5" parses but fails the last test.
    long long value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= 0;
}

// A length of time: a plain decimal number, finite and not negative.
bool IsDuration(const std::string& text) {
    // The parser accepts words such as "inf" and "nan" as numbers, so the finite test is needed to
    // refuse them. It ignores the locale: "2.5" is read in full, while "2,5" stops at the comma
    // and is refused.
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && std::isfinite(value) && value >= 0;
}

// Follows the CLI library's rule that an empty result means accepted and other text is the error.
// For "-5" frames it gives "must be a whole number of frames ≥ 0, not '-5'".
CLI::Validator Requires(bool (*accepts)(const std::string&), std::string what) {
    return CLI::Validator(
        [accepts, what](const std::string& v) { return accepts(v) ? std::string() : what + ", not '" + v + "'"; },
        "", "");
}

} // namespace

std::optional<std::chrono::system_clock::time_point> ParseStartDate(const std::string& text) {
    // Length picks the form, and ServerTime judges the content. "2031-04-05" has 10 characters and
    // is parsed as "2031-04-05 12:00:00".
    if (text.size() == 10) {
        auto noon = foundation::ServerTime::Parse(text + " 12:00:00");
        return noon;
    }
    // "2031-04-05T08:30:00Z" has 20 characters; without the Z it has 19, so the call repeats once
    // at most and ends in the next branch or returns nothing.
    if (text.size() == 20 && text.back() == 'Z') return ParseStartDate(text.substr(0, 19));
    // The T at index 10 is required here, so the same time written with a space returns nothing.
    if (text.size() == 19 && text[10] == 'T') return foundation::ServerTime::Parse(text);
    return std::nullopt;
}

// Fields whose option is not given keep the defaults they had on entry. After an error the struct
// may be partly filled, so the caller should leave with the returned code and not use it.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Pellum, a word-guessing game"};
    cli.add_flag("--headless", options.headless,
                 "Run without a window, on the manual clock (1/60 s per frame)");
    // The -1 values never reach the caller, because these locals are copied only when their option
    // was given.
    long long frames = -1;
    double seconds = -1;
    auto* framesOpt = cli.add_option("--frames", frames, "Run this many frames, then exit")
                          ->check(Requires(IsWholeNumber, "must be a whole number of frames ≥ 0"));
    auto* secondsOpt = cli.add_option("--seconds", seconds, "Run this many seconds of game time, then exit")
                           ->check(Requires(IsDuration, "must be a number of seconds ≥ 0"));
    // Both options set the length of the run, so giving the two together is a parse error.
    framesOpt->excludes(secondsOpt);
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for persistent data (default: $XDG_DATA_HOME/pellum)");
    cli.add_option("--cache-dir", options.cacheDir, "Folder for the cache (default: $XDG_CACHE_HOME/pellum)");
    // The option keeps its text; the parse in the check serves to refuse unknown words early, and
    // its result is dropped.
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
    // StartSceneError already returns its verdict in the validator's form, so it is passed on as
    // it stands.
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
    // In other builds these flags are not registered, so the parser refuses them as unknown and
    // both fields stay false.
    cli.add_flag("--dev-tools", options.devTools, "Show the tester's tools (the panel button, the billing tester)");
    cli.add_flag("--dev-panel", options.devPanel, "Open the developer panel at start (implies --dev-tools)");
#endif
    // The environment variable counts when the option is absent from the command line; an option
    // given there wins.
    cli.add_option("--consents", options.consents,
                   "The local backend's new players: ask (the terms, age and consent dialogs appear) or answered "
                   "(as a player who answered them on another device)")
        ->envname("PELLUM_CONSENTS")
        ->check(CLI::IsMember({"ask", "answered"}));
    std::string startDate;
    auto* startDateOpt =
        cli.add_option("--date", startDate,
                       "Start the clock (device and local backend) at this UTC time, local time UTC: YYYY-MM-DD "
                       "(12:00 that day) or YYYY-MM-DDTHH:MM:SS[Z]")
            ->check([](const std::string& v) {
                return ParseStartDate(v) ? std::string()
                                         : std::string("must be YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS, not '" + v + "'");
            });
    cli.add_flag("--end-season", options.endSeason,
                 "The local league server ends the running season at this start, as if its end had passed");
    cli.add_option("--ads-fault", options.adsFault,
                   std::string("Make the local ad network fail: ") + services::ads::kAdNetworkFaultChoices)
        ->envname("PELLUM_ADS_FAULT")
        ->check([](const std::string& v) {
            return services::ads::ParseAdNetworkFault(v) ? std::string() : std::string("unknown ads fault: " + v);
        });
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help arrives here as well, since the library reports it by throwing. exit prints the
        // help or the error and returns the matching code, 0 for help.
        return cli.exit(e);
    }
    // An option tests true when it was given, so "--frames 0" stores 0, whereas leaving it out
    // keeps the field empty.
    if (*framesOpt) options.frames = frames;
    if (*secondsOpt) options.seconds = seconds;
    // The text has passed the same function as a check, so this second parse yields a value.
    if (*startDateOpt) options.startDate = ParseStartDate(startDate);
    return std::nullopt;
}

} // namespace app
