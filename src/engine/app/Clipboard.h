#pragma once
// The system copy buffer. In memory until the window layer installs a backend for the desktop's clipboard.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct ClipboardBackend {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;
};

class Clipboard {
public:
    static std::string GetText();
    static void SetText(std::string_view text);

    // A backend with both functions replaces the in-memory buffer; an empty one restores it.
    static void SetBackend(ClipboardBackend backend);
};

} // namespace engine
