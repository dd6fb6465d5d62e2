/*
 * Turns marked-up UTF-8 into a flat list of characters that each carry their own style, size,
 * colour and link. Parse decodes the text to code points, then walks it once: a tag changes the
 * state in force or adds a character, and other text is stamped with that state. Colours, sizes
 * and links are stacks, so a closing tag brings back the outer value. A tag that cannot be
 * understood stays in the text as written. PlainText goes the other way and gives the characters
 * back as UTF-8 without styling.
 */
#include "engine/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "core/text/AsciiCase.h"

namespace engine {
namespace {

std::string_view Trim(std::string_view s) {
    // The cast matters: isspace is undefined for negative values, which bytes of 0x80 and up
    // become where char is signed.
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // Only a matching pair is removed, and only one; spaces inside the quotes are kept.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        s = s.substr(1, s.size() - 2);
    return s;
}

std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float v = 0;
    // from_chars ignores the locale and does not accept a leading '+', which is why that was
    // removed above. The number must also use up the whole string, so "12abc" and an empty value
    // both fail.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        value.remove_prefix(1);
        std::vector<int> digits;
        for (char c : value) {
            const int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            digits.push_back(d);
        }
        int ch[4] = {255, 255, 255, 255};
        // A short form repeats each digit, and 17 times a digit does just that: f gives 255 and 8
        // gives 136. Three or six digits leave alpha at 255.
        if (digits.size() == 3 || digits.size() == 4) {
            for (std::size_t i = 0; i < digits.size(); ++i)
                ch[i] = digits[i] * 17;
        } else if (digits.size() == 6 || digits.size() == 8) {
            for (std::size_t i = 0; i < digits.size() / 2; ++i)
                ch[i] = digits[2 * i] * 16 + digits[2 * i + 1];
        } else {
            return std::nullopt;
        }
        return Color::FromBytes(ch[0], ch[1], ch[2], ch[3]);
    }
    const std::string name = core::AsciiLower(value);
    struct Named {
        const char* name;
        Color color;
    };
    static const Named kNames[] = {
        {"black", Color::FromBytes(0, 0, 0)},       {"blue", Color::FromBytes(0, 0, 255)},
        {"green", Color::FromBytes(0, 255, 0)},     {"orange", Color::FromBytes(255, 128, 0)},
        {"purple", Color::FromBytes(160, 32, 240)}, {"red", Color::FromBytes(255, 0, 0)},
        {"white", Color::FromBytes(255, 255, 255)}, {"yellow", Color::FromBytes(255, 255, 0)},
    };
    for (const auto& n : kNames)
        if (name == n.name) return n.color;
    return std::nullopt;
}

// The new size for a <size=...> value, given the label's size and the size in force.
std::optional<float> ParseSize(std::string_view value, float base, float current) {
    // With a label size of 20 and a size in force of 30, "150%" gives 30 and "2em" gives 40, both
    // taken from the label, while "+5" gives 35 and "-5px" gives 25, both offsets from the size in
    // force. A plain "24" is used as it is. The lowered copy needs a name because `s` only views
    // it.
    std::string v = core::AsciiLower(Unquote(value));
    std::string_view s = v;
    bool relative = !s.empty() && (s.front() == '+' || s.front() == '-');
    float scale = 0; // 0: absolute units
    if (s.size() > 2 && s.substr(s.size() - 2) == "em") {
        scale = base;
        s.remove_suffix(2);
    } else if (s.size() > 1 && s.back() == '%') {
        scale = base / 100.0f;
        s.remove_suffix(1);
    } else if (s.size() > 2 && s.substr(s.size() - 2) == "px") {
        s.remove_suffix(2);
    }
    auto n = ParseFloat(s);
    if (!n) return std::nullopt;
    float amount = scale > 0 ? *n * scale : *n;
    float result = relative && scale == 0 ? current + amount : amount;
    // Written as a negated test so that NaN, which from_chars can parse, is refused along with
    // negative sizes.
    if (!(result >= 0)) return std::nullopt;
    return result;
}

} // namespace

std::u32string Utf8::Decode(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end costs one byte and one U+FFFD, and
        // decoding resumes at the next byte. A final E2 82 therefore gives two of them.
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The lead byte gives the top bits and each following byte six more: E2 82 AC goes 0x2,
        // 0x82, 0x20AC.
        char32_t code = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            code = (code << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        static const char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || code < kMin[len] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

void Utf8::Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // The reverse of Decode's three-byte case: U+20AC is split into 2, 2 and 0x2C and written
        // as E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Utf8::Encode(std::u32string_view codes) {
    std::string out;
    out.reserve(codes.size());
    for (char32_t c : codes)
        Append(out, c);
    return out;
}

RichText RichText::Parse(std::string_view utf8, float fontSize, bool richText, FontStyle baseStyle) {
    RichText result;
    const std::u32string text = Utf8::Decode(utf8);
    result.chars.reserve(text.size());
    std::vector<Color> colors;
    std::vector<float> sizes;
    std::vector<int> linkStack;
    // A count rather than a flag, so that nested bold tags end only with the outermost one.
    int bold = 0;

    auto current = [&](char32_t code) {
        RichChar c;
        c.code = code;
        // A bold base style stays bold whatever the tags do.
        c.style = bold > 0 ? FontStyle::Bold : baseStyle;
        c.size = sizes.empty() ? fontSize : sizes.back();
        if (!colors.empty()) {
            c.hasColor = true;
            c.color = colors.back();
        }
        c.link = linkStack.empty() ? -1 : linkStack.back();
        return c;
    };

    // Applies one tag; false when it is not one of ours (it is then shown as written).
    auto applyTag = [&](std::string_view body) -> bool {
        body = Trim(body);
        if (body.empty()) return false;
        const bool closing = body.front() == '/';
        if (closing) body.remove_prefix(1);
        const auto eq = body.find('=');
        const auto space = body.find(' ');
        // The name ends at the first '=' or space, or at the end of the body when both are npos.
        // "sprite index=3" gives the name "sprite" and the value "3".
        const auto nameEnd = std::min(eq, space);
        const std::string name = core::AsciiLower(Trim(body.substr(0, nameEnd)));
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        if (closing) {
            if (name == "b")
                bold = std::max(0, bold - 1);
            else if (name == "color") {
                // A closing tag with nothing open is still swallowed, not shown.
                if (!colors.empty()) colors.pop_back();
            } else if (name == "size") {
                if (!sizes.empty()) sizes.pop_back();
            } else if (name == "link") {
                if (!linkStack.empty()) linkStack.pop_back();
            } else
                return false;
            return true;
        }
        if (name == "b" && eq == std::string_view::npos) {
            ++bold;
            return true;
        }
        if (name == "br" && eq == std::string_view::npos) {
            result.chars.push_back(current(U'\n'));
            return true;
        }
        if (name == "color") {
            auto c = ParseColor(value);
            if (!c) return false;
            colors.push_back(*c);
            return true;
        }
        if (name == "size") {
            auto s = ParseSize(value, fontSize, sizes.empty() ? fontSize : sizes.back());
            if (!s) return false;
            sizes.push_back(*s);
            return true;
        }
        if (name == "sprite") {
            // <sprite=N> or <sprite index=N>
            if (eq == std::string_view::npos) return false;
            auto n = ParseFloat(Unquote(value));
            // Only whole numbers from zero up are accepted: "3" and "3.0" give 3, while "1.5"
            // leaves the tag as text.
            if (!n || *n < 0 || *n != static_cast<float>(static_cast<int>(*n))) return false;
            RichChar c = current(0);
            c.spriteIndex = static_cast<int>(*n);
            result.chars.push_back(c);
            return true;
        }
        if (name == "link") {
            result.links.emplace_back(Unquote(value));
            // Characters store an index into `links`, so a link's entry stays there after its
            // closing tag; the stack only tracks which one is in force.
            linkStack.push_back(static_cast<int>(result.links.size()) - 1);
            return true;
        }
        return false;
    };

    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t ch = text[i];
        if (richText && ch == U'<') {
            const auto close = text.find(U'>', i + 1);
            const auto reopen = text.find(U'<', i + 1);
            // A '<' opens a tag only if a '>' follows before another '<'. In "a < b <b>c" the
            // first one is therefore shown, and the second starts the bold tag.
            if (close != std::u32string::npos && (reopen == std::u32string::npos || reopen > close)) {
                // The tag parsers work on bytes, so the body goes back to UTF-8.
                std::string body;
                for (std::size_t k = i + 1; k < close; ++k)
                    Utf8::Append(body, text[k]);
                if (applyTag(body)) {
                    i = close;
                    continue;
                }
            }
        }
        // Dropped even when tags are off, so a CR LF pair gives a single line break.
        if (ch == U'\r') continue;
        result.chars.push_back(current(ch));
    }
    return result;
}

std::string RichText::PlainText() const {
    std::string out;
    // Sprites carry code 0, which would otherwise put a NUL byte in the string.
    for (const RichChar& c : chars)
        if (c.spriteIndex < 0) Utf8::Append(out, c.code);
    return out;
}

} // namespace engine
