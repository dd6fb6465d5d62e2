#pragma once
// Opening links in the desktop's browser: only http, https, mailto and market links, handed to
// xdg-open as a single argument (no shell ever sees the text).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

// The scheme, lower-cased, when `url` may be opened; nothing otherwise. Besides the scheme, the text must
// be plain URL syntax: printable ASCII without spaces, quotes, angle brackets, braces, '|', '\', '^' or '`'.
std::optional<std::string> OpenableUrlScheme(std::string_view url);

// Starts `argv[0]` (looked up on PATH) with the arguments as given, without a shell, without waiting.
std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv);

} // namespace engine
