#include "core/log/LogText.h"

#include <array>

#include <fmt/format.h>

namespace core {
namespace {

// The tag names rich text understands; a tag is "<name>", "<name=...>" or "</name>".
constexpr std::array<std::string_view, 4> kMarkupTags = {"b", "i", "color", "size"};

// The length of the markup tag that starts at `at`, or 0.
std::size_t MarkupTagAt(std::string_view text, std::size_t at) {
    if (text[at] != '<') return 0;
    const std::size_t close = text.find('>', at + 1);
    if (close == std::string_view::npos) return 0;
    std::string_view inner = text.substr(at + 1, close - at - 1);
    if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
    const std::size_t eq = inner.find('=');
    const std::string_view name = inner.substr(0, eq);
    for (const auto tag : kMarkupTags) {
        if (name != tag) continue;
        // A closing tag or a bare tag has nothing after its name.
        if (eq == std::string_view::npos || text[at + 1] != '/') return close - at + 1;
    }
    return 0;
}

} // namespace

std::string StripMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t tag = MarkupTagAt(text, i)) {
            i += tag;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string LogValue(std::string_view value, std::size_t limit) {
    if (value.size() <= limit) return std::string(value);
    std::size_t cut = limit;
    // Back to the start of a character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return fmt::format("{}… ({} bytes in all)", value.substr(0, cut), value.size());
}

} // namespace core
