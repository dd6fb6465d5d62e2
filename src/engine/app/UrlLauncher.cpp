/*
 * Checks that a link is of a kind that may be opened, and starts a program from an argument list.
 * The two functions do not call each other: the caller must check the URL before passing it on.
 */
#include "engine/app/UrlLauncher.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <spawn.h>

#include "core/log/Log.h"

extern char** environ;

namespace engine {

std::optional<std::string> OpenableUrlScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        const auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return std::nullopt;
        scheme.push_back(static_cast<char>(std::tolower(u)));
    }
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https" || scheme == "market") {
        if (rest.size() < 3 || rest.substr(0, 2) != "//") return std::nullopt;
    } else if (scheme == "mailto") {
        if (rest.empty()) return std::nullopt;
    } else {
        return std::nullopt;
    }
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return std::nullopt;
        // strchr would also match a zero character, its terminator, but the range check above has
        // already refused that.
        if (std::strchr("\"<>\\^`{|}", c) != nullptr) return std::nullopt;
    }
    return scheme;
}

std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    std::vector<char*> args;
    // The pointers borrow from argv's strings, which outlive the spawn call; the extra slot holds
    // the closing null.
    args.reserve(argv.size() + 1);
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = ::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    // posix_spawnp returns the error code itself, so errno is not consulted.
    if (rc != 0) {
        core::Log::ErrorF("Could not start \"{}\": {}", argv[0], std::strerror(rc));
        return std::nullopt;
    }
    return pid;
}

} // namespace engine
