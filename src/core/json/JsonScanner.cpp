/*
 * Walks JSON text once, left to right, and reports values, keys and brackets to a SAX handler as
 * it meets them. One loop alternates between reading a value and closing or continuing the
 * containers around it, with a stack of open containers in place of recursion. The steps share one
 * cursor and one text buffer, which is refilled for each string, key or fractional number. Text
 * outside the accepted grammar ends the scan as Unsure, and a handler that returns false ends it
 * as Refused. Events sent before either stop are not taken back.
 */
#include "core/json/JsonScanner.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace core {
namespace {

// SAX start events carry an element count; JSON text does not state one, and nlohmann uses this
// value to say so.
constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

class Scanner {
public:
    Scanner(std::string_view text, nlohmann::json_sax<Json>& handler) : text_(text), handler_(handler) {}

    JsonScan Run() {
        // nlohmann skips a byte order mark and reports its errors itself.
        if (!text_.empty() && static_cast<unsigned char>(text_[0]) == 0xEF) return JsonScan::Unsure;
        SkipSpace();
        for (;;) {
            // A value starts here; an object or list opened by it is followed by its first value.
            const Step step = Value();
            // For an object the first key and its colon are already consumed, so the cursor is on
            // the first member's value. Empty containers come back as Finished instead and never
            // enter open_.
            if (step == Step::Opened) continue;
            if (step != Step::Finished) return step == Step::Refused ? JsonScan::Refused : JsonScan::Unsure;
            // After a value: close what is finished, then expect the next member or item.
            for (;;) {
                SkipSpace();
                // With nothing open the root value is complete and only the space just skipped may
                // follow it, so "1 2" ends as Unsure.
                if (open_.empty()) return at_ == text_.size() ? JsonScan::Done : JsonScan::Unsure;
                if (at_ == text_.size()) return JsonScan::Unsure;
                const char c = text_[at_++];
                if (open_.back() == Open::Object) {
                    if (c == '}') {
                        open_.pop_back();
                        if (!handler_.end_object()) return JsonScan::Refused;
                        continue;
                    }
                    if (c != ',') return JsonScan::Unsure;
                    SkipSpace();
                    // A comma commits to another member: in {"a":1,} the closing brace is not a
                    // quote, so Key fails. The list branch below relies on Value in the same way,
                    // since the ] of [1,] does not start a number.
                    const JsonScan key = Key();
                    if (key != JsonScan::Done) return key;
                    break;
                }
                if (c == ']') {
                    open_.pop_back();
                    if (!handler_.end_array()) return JsonScan::Refused;
                    continue;
                }
                if (c != ',') return JsonScan::Unsure;
                SkipSpace();
                break;
            }
        }
    }

private:
    enum class Open : unsigned char { Object, Array };
    // Finished means a whole value was reported; Opened means a container was pushed on open_ and
    // its first value comes next.
    enum class Step { Finished, Opened, Refused, Unsure };
    static Step StepOf(JsonScan scan) {
        return scan == JsonScan::Done ? Step::Finished : scan == JsonScan::Refused ? Step::Refused : Step::Unsure;
    }
    static Step StepOf(bool accepted) { return accepted ? Step::Finished : Step::Refused; }

    void SkipSpace() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
            ++at_;
        }
    }

    // One value, or the opening of an object (with its first key) or a list: no recursion, so any
    // depth of nesting reads in constant stack.
    Step Value() {
        if (at_ == text_.size()) return Step::Unsure;
        const char c = text_[at_];
        switch (c) {
        case '{':
            ++at_;
            if (!handler_.start_object(kUnknownSize)) return Step::Refused;
            SkipSpace();
            if (at_ < text_.size() && text_[at_] == '}') {
                ++at_;
                // The container was not pushed yet, so the end event goes out here without
                // touching open_.
                return StepOf(handler_.end_object());
            }
            open_.push_back(Open::Object);
            if (const JsonScan key = Key(); key != JsonScan::Done) return StepOf(key);
            return Step::Opened;
        case '[':
            ++at_;
            if (!handler_.start_array(kUnknownSize)) return Step::Refused;
            SkipSpace();
            if (at_ < text_.size() && text_[at_] == ']') {
                ++at_;
                return StepOf(handler_.end_array());
            }
            open_.push_back(Open::Array);
            return Step::Opened;
        case '"':
            if (!String()) return Step::Unsure;
            // The handler takes the buffer by non-const reference and may move from it, which is
            // harmless because String clears it before the next use.
            return StepOf(handler_.string(buffer_));
        case 't':
            if (!Literal("true")) return Step::Unsure;
            return StepOf(handler_.boolean(true));
        case 'f':
            if (!Literal("false")) return Step::Unsure;
            return StepOf(handler_.boolean(false));
        case 'n':
            if (!Literal("null")) return Step::Unsure;
            return StepOf(handler_.null());
        default:
            // Any other character lands here as well; Number turns away whatever does not begin
            // with a minus or a digit.
            return StepOf(Number());
        }
    }

    // A member's name, its colon and the space before its value.
    JsonScan Key() {
        // The quote has to be checked before calling String, which steps over its first character
        // without looking at it.
        if (at_ == text_.size() || text_[at_] != '"' || !String()) return JsonScan::Unsure;
        if (!handler_.key(buffer_)) return JsonScan::Refused;
        SkipSpace();
        if (at_ == text_.size() || text_[at_] != ':') return JsonScan::Unsure;
        ++at_;
        SkipSpace();
        return JsonScan::Done;
    }

    bool Literal(std::string_view word) {
        // Near the end of the text substr returns a shorter piece, which compares unequal. What
        // follows the word is left to Run, so "truex" fails there on the x.
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool Digits() {
        const std::size_t start = at_;
        while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
            ++at_;
        return at_ > start;
    }

    // JSON's number grammar; integers as nlohmann types them (unsigned unless negative).
    JsonScan Number() {
        const std::size_t start = at_;
        const bool negative = text_[at_] == '-';
        if (negative) ++at_;
        if (at_ == text_.size()) return JsonScan::Unsure;
        // A leading zero stands alone: "01" is read as 0, and the 1 left behind makes Run answer
        // Unsure.
        if (text_[at_] == '0')
            ++at_;
        else if (text_[at_] < '1' || text_[at_] > '9' || !Digits())
            return JsonScan::Unsure;
        bool whole = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            if (!Digits()) return JsonScan::Unsure;
            whole = false;
        }
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
            if (!Digits()) return JsonScan::Unsure;
            whole = false;
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        if (whole && negative) {
            std::int64_t v = 0;
            const auto [end, ec] = std::from_chars(first, last, v);
            // The grammar is already checked, so what fails here is a value below the 64-bit
            // range. It is not turned into a double; the scan gives up instead.
            if (ec != std::errc() || end != last) return JsonScan::Unsure;
            return handler_.number_integer(v) ? JsonScan::Done : JsonScan::Refused;
        }
        if (whole) {
            std::uint64_t v = 0;
            const auto [end, ec] = std::from_chars(first, last, v);
            // The largest value that passes is 18446744073709551615; one more ends as Unsure.
            if (ec != std::errc() || end != last) return JsonScan::Unsure;
            return handler_.number_unsigned(v) ? JsonScan::Done : JsonScan::Refused;
        }
        double v = 0;
        const auto [end, ec] = std::from_chars(first, last, v);
        // Too large an exponent, as in 1e400, is out of range for a double and is not passed on as
        // infinity.
        if (ec != std::errc() || end != last || !std::isfinite(v)) return JsonScan::Unsure;
        // The handler also receives the number's source text, so the string buffer is borrowed for
        // it.
        buffer_.assign(first, last);
        return handler_.number_float(v, buffer_) ? JsonScan::Done : JsonScan::Refused;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
    bool Hex4(std::uint32_t& out) {
        // The cursor never passes the end of the text, so this subtraction cannot wrap.
        if (text_.size() - at_ < 4) return false;
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = Hex(text_[at_++]);
            if (d < 0) return false;
            // Each digit shifts the earlier ones up by four bits: "00e9" gives 0xE9.
            out = out * 16 + static_cast<std::uint32_t>(d);
        }
        return true;
    }
    // Expects a code point that is not a surrogate, which Escape ensures. For example 0xE9 becomes
    // C3 A9 and 0x20AC becomes E2 82 AC.
    void AppendUtf8(std::uint32_t cp) {
        if (cp < 0x80) {
            buffer_.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            buffer_.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            buffer_.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            buffer_.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            buffer_.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            buffer_.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            buffer_.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            buffer_.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            buffer_.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            buffer_.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    bool Escape() {
        if (at_ == text_.size()) return false;
        const char c = text_[at_++];
        switch (c) {
        case '"': buffer_.push_back('"'); return true;
        case '\\': buffer_.push_back('\\'); return true;
        case '/': buffer_.push_back('/'); return true;
        case 'b': buffer_.push_back('\b'); return true;
        case 'f': buffer_.push_back('\f'); return true;
        case 'n': buffer_.push_back('\n'); return true;
        case 'r': buffer_.push_back('\r'); return true;
        case 't': buffer_.push_back('\t'); return true;
        case 'u': break;
        default: return false;
        }
        std::uint32_t cp = 0;
        // A low surrogate cannot come first; it is only valid as the second half of a pair.
        if (!Hex4(cp) || (cp >= 0xDC00 && cp <= 0xDFFF)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            std::uint32_t low = 0;
            if (text_.substr(at_, 2) != "\\u") return false;
            at_ += 2;
            if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(cp);
        return true;
    }
    // One UTF-8 sequence of two to four bytes, the ranges RFC 3629 allows.
    bool Utf8() {
        // Does no bounds check, so the tests on left below must stay ahead of the reads they
        // guard.
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text_[at_ + i]); };
        const auto in = [](unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; };
        const unsigned char lead = byte(0);
        const std::size_t left = text_.size() - at_;
        std::size_t length = 0;
        bool ok = false;
        // C0 and C1 are left out because they could only spell ASCII in two bytes.
        if (in(lead, 0xC2, 0xDF)) {
            length = 2;
            ok = left >= 2 && in(byte(1), 0x80, 0xBF);
        } else if (in(lead, 0xE0, 0xEF)) {
            length = 3;
            // After E0 a smaller second byte would be an overlong form; after ED a larger one
            // would encode a surrogate.
            const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
            ok = left >= 3 && in(byte(1), low, high) && in(byte(2), 0x80, 0xBF);
        } else if (in(lead, 0xF0, 0xF4)) {
            length = 4;
            // After F0 a smaller second byte would be overlong; after F4 a larger one would pass
            // 0x10FFFF.
            const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
            ok = left >= 4 && in(byte(1), low, high) && in(byte(2), 0x80, 0xBF) && in(byte(3), 0x80, 0xBF);
        }
        if (!ok) return false;
        buffer_.append(text_.data() + at_, length);
        at_ += length;
        return true;
    }
    // A string from its opening quote into `buffer_`.
    bool String() {
        ++at_;
        buffer_.clear();
        for (;;) {
            // Plain ASCII is gathered as a run and appended in one go; the loop stops only at a
            // byte that needs a decision.
            const std::size_t start = at_;
            while (at_ < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[at_]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++at_;
            }
            buffer_.append(text_.data() + start, at_ - start);
            if (at_ == text_.size()) return false;
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                return true;
            }
            // Control characters must be written as escapes inside a JSON string, so a raw line
            // break ends the scan.
            if (c < 0x20) return false;
            if (c == '\\') {
                ++at_;
                if (!Escape()) return false;
            } else if (!Utf8()) {
                return false;
            }
        }
    }

    // Neither the text nor the handler is owned; both must outlive the scanner.
    std::string_view text_;
    nlohmann::json_sax<Json>& handler_;
    std::size_t at_ = 0;
    std::vector<Open> open_;
    std::string buffer_;
};

} // namespace

// After anything but Done the handler may hold part of a document, so a second reading needs a
// fresh one, as ParseJson does.
JsonScan ScanJson(std::string_view text, nlohmann::json_sax<Json>& handler) {
    return Scanner(text, handler).Run();
}

} // namespace core
