/*
 * Writes numbers as localized text through ICU, using one culture that is kept in the process
 * context. Setting a culture replaces the name and locale and empties the formatter cache under
 * one mutex; the formatting functions take the same mutex, fetch or build a cached formatter and
 * run it before letting go. The mutex is not recursive, so code that holds it must not call
 * another function here that locks it.
 */
#include "foundation/utils/NumberCulture.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/unistr.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/text/Utf16.h"

namespace foundation {
namespace {
using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

// An empty name selects ICU's root locale; other names are parsed as language tags. A failed
// status or a bogus locale gives nullopt, which SetNumberCulture reports as an unknown culture.
std::optional<icu::Locale> MakeLocale(std::string_view cultureName) {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale =
        cultureName.empty()
            ? icu::Locale::getRoot()
            : icu::Locale::forLanguageTag(
                  icu::StringPiece(cultureName.data(), static_cast<int32_t>(cultureName.size())), status);
    if (U_FAILURE(status) || locale.isBogus()) return std::nullopt;
    // Pins the numbering system to Latin digits; otherwise a culture with its own default digits
    // would write those.
    locale.setUnicodeKeywordValue("nu", "latn", status);
    if (U_FAILURE(status)) return std::nullopt;
    return locale;
}

// The name, locale and formatters must change together under the mutex: GetNumberCulture reports
// the name, while the output follows the locale.
struct CultureState {
    std::mutex mutex;
    std::string name = "en-US";
    icu::Locale locale = *MakeLocale("en-US");
    // Formatters by (fraction digits, grouping); built on first use for the current culture.
    std::map<std::pair<int, bool>, LocalizedNumberFormatter> formatters;
};

CultureState& State() {
    return core::ProcessContext::Current().Get<CultureState>();
}

// Caller holds the state's mutex.
const LocalizedNumberFormatter& Formatter(CultureState& st, int fractionDigits, bool grouping) {
    // Both settings are built into a formatter, so (2, true) and (2, false) need separate entries.
    // The returned reference survives later insertions into the map but not the clear in
    // SetNumberCulture, so it may be used only while the lock is held.
    auto key = std::make_pair(fractionDigits, grouping);
    auto it = st.formatters.find(key);
    if (it == st.formatters.end()) {
        // A fixed fraction pads as well as rounds: "1.5" with two digits becomes "1.50" in en-US.
        // Halves round away from zero. The aligned grouping also separates four-digit numbers in
        // locales that would normally leave them whole.
        auto formatter = NumberFormatter::withLocale(st.locale)
                             .precision(Precision::fixedFraction(fractionDigits))
                             .roundingMode(UNUM_ROUND_HALFUP)
                             .grouping(grouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF);
        it = st.formatters.emplace(key, std::move(formatter)).first;
    }
    return it->second;
}
} // namespace

void SetNumberCulture(std::string_view cultureName) {
    auto locale = MakeLocale(cultureName);
    if (!locale) {
        // This branch has to run before the lock is taken, because GetNumberCulture locks the same
        // mutex.
        core::Log::WarningF("Unknown number culture \"{}\"; keeping \"{}\"", cultureName, GetNumberCulture());
        return;
    }
    auto& st = State();
    std::lock_guard lock(st.mutex);
    st.name = std::string(cultureName);
    st.locale = *locale;
    // Cached formatters carry the locale they were built with, so keeping them would go on writing
    // the previous culture.
    st.formatters.clear();
}

std::string GetNumberCulture() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    return st.name;
}

namespace numbertext {

std::u16string DecimalSeparator() {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(st.locale, status);
    if (U_FAILURE(status)) return u".";
    // The symbol belongs to the local `symbols` object, so its text is copied out before that goes
    // away.
    const auto& text = symbols.getConstSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol);
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::u16string FormatDecimal(std::string_view decimal, int fractionDigits, bool grouping) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    UErrorCode status = U_ZERO_ERROR;
    const auto formatted =
        Formatter(st, fractionDigits, grouping)
            .formatDecimal(icu::StringPiece(decimal.data(), static_cast<int32_t>(decimal.size())), status);
    icu::UnicodeString text = formatted.toString(status);
    // One check covers both calls, since ICU functions do nothing when handed a status that has
    // already failed. The fallback widens the input byte by byte, which suits the ASCII text of a
    // decimal number.
    if (U_FAILURE(status)) {
        core::Log::WarningF("Could not format the number {}: {}", decimal, u_errorName(status));
        return std::u16string(decimal.begin(), decimal.end());
    }
    return std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length()));
}

std::string FormatDecimalUtf8(std::string_view decimal, int fractionDigits, bool grouping) {
    return core::ToUtf8(FormatDecimal(decimal, fractionDigits, grouping));
}

std::string FormatNonFinite(double value) {
    auto& st = State();
    std::lock_guard lock(st.mutex);
    UErrorCode status = U_ZERO_ERROR;
    std::string out;
    Formatter(st, 0, false).formatDouble(value, status).toString(status).toUTF8String(out);
    // Only not-a-number differs from itself, so that test picks "NaN" before the sign is looked
    // at.
    return U_FAILURE(status) ? std::string(value != value ? "NaN" : (value < 0 ? "-Infinity" : "Infinity"))
                             : out;
}

std::string FormatInteger(std::int64_t value) {
    // Going through decimal text keeps all 64 bits exact; a double would lose units above 2^53.
    return FormatDecimalUtf8(std::to_string(value), 0, false);
}

} // namespace numbertext
} // namespace foundation
