/*
 * Turns ICU's locale data into currency symbols, price texts and culture names, and parses news
 * dates to describe their age in words. The currency lookups walk one cached list of cultures, or
 * a symbol table built from it, and the first match in list order wins, so that order decides
 * which country's style is used. Date texts go through ParseNewsDate into a wall-clock time, which
 * GetRelativeTime subtracts from a local now; both sides must be in local time.
 */
#include "framework/common/CurrencyTools.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <map>
#include <vector>

#include <fmt/format.h>
#include <unicode/currunit.h>
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>
#include <unicode/unistr.h>

#include "core/text/DecimalText.h"

namespace framework::CurrencyTools {
namespace {

struct CountryCulture {
    icu::Locale locale;
    std::string currency; // ISO code of the country's currency
};

// Every culture with a country whose currency ICU knows, in ICU's (alphabetical) order.
const std::vector<CountryCulture>& CountryCultures() {
    // A function-local static is built on the first call, once even with concurrent callers, and
    // the references handed out stay valid afterwards.
    static const std::vector<CountryCulture> cultures = [] {
        std::vector<CountryCulture> out;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            const icu::Locale& locale = locales[i];
            if (locale.getCountry()[0] == '\0') continue; // a neutral culture
            // A fresh status per locale: ICU calls return at once when handed a failed one, so a
            // single failure would otherwise drop every later culture.
            UErrorCode status = U_ZERO_ERROR;
            UChar code[8] = {};
            const int32_t length = ucurr_forLocale(locale.getName(), code, 8, &status);
            if (U_FAILURE(status) || length <= 0) continue;
            std::string currency;
            icu::UnicodeString(code, length).toUTF8String(currency);
            out.push_back({locale, std::move(currency)});
        }
        return out;
    }();
    return cultures;
}

std::string SymbolIn(const CountryCulture& culture) {
    icu::UnicodeString code = icu::UnicodeString::fromUTF8(culture.currency);
    UErrorCode status = U_ZERO_ERROR;
    UBool isChoice = false;
    int32_t length = 0;
    const UChar* name = ucurr_getName(code.getTerminatedBuffer(), culture.locale.getName(), UCURR_SYMBOL_NAME,
                                      &isChoice, &length, &status);
    // Falls back to the ISO code, so a culture without a usable name still yields a text.
    if (U_FAILURE(status) || name == nullptr) return culture.currency;
    std::string symbol;
    // The buffer belongs to ICU, so the text is copied out.
    icu::UnicodeString(name, length).toUTF8String(symbol);
    return symbol;
}

// std::less<> lets TryGetCurrencySymbol search by string_view without building a string.
const std::map<std::string, std::string, std::less<>>& SymbolTable() {
    static const std::map<std::string, std::string, std::less<>> table = [] {
        std::map<std::string, std::string, std::less<>> out;
        for (const auto& culture : CountryCultures())
            if (!out.contains(culture.currency)) out.emplace(culture.currency, SymbolIn(culture));
        return out;
    }();
    return table;
}

std::string UpperAscii(std::string_view text) {
    std::string out(text);
    // The unsigned char cast matters: std::toupper is undefined for negative char values.
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Two decimal digits at `text[pos]`.
bool TwoDigits(std::string_view text, std::size_t pos, int& value) {
    if (pos + 2 > text.size()) return false;
    const char a = text[pos], b = text[pos + 1];
    if (!std::isdigit(static_cast<unsigned char>(a)) || !std::isdigit(static_cast<unsigned char>(b)))
        return false;
    value = (a - '0') * 10 + (b - '0');
    return true;
}

struct NewsFormat {
    bool fourDigitYear;
    bool withTime;
};

std::optional<std::chrono::local_seconds> ParseWith(std::string_view text, NewsFormat format) {
    // Eight characters for dd.MM.yy or ten for dd.MM.yyyy, plus six for the space and HH:mm; once
    // the length matches, the fixed indexes below stay inside the text.
    const std::size_t length = (format.fourDigitYear ? 10u : 8u) + (format.withTime ? 6u : 0u);
    if (text.size() != length) return std::nullopt;
    int day = 0, month = 0, year = 0, hour = 0, minute = 0;
    if (!TwoDigits(text, 0, day) || text[2] != '.' || !TwoDigits(text, 3, month) || text[5] != '.')
        return std::nullopt;
    std::size_t pos = 6;
    if (format.fourDigitYear) {
        int high = 0, low = 0;
        if (!TwoDigits(text, 6, high) || !TwoDigits(text, 8, low)) return std::nullopt;
        year = high * 100 + low;
        pos = 10;
    } else {
        int yy = 0;
        if (!TwoDigits(text, 6, yy)) return std::nullopt;
        year = yy <= 29 ? 2000 + yy : 1900 + yy;
        pos = 8;
    }
    // Without a time part, hour and minute stay 0 and the result is midnight.
    if (format.withTime) {
        if (text[pos] != ' ' || !TwoDigits(text, pos + 1, hour) || text[pos + 3] != ':' ||
            !TwoDigits(text, pos + 4, minute))
            return std::nullopt;
        if (hour > 23 || minute > 59) return std::nullopt;
    }
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ok() rejects dates such as 31.02., but year 0 is valid in the chrono calendar and needs its
    // own test.
    if (year == 0 || !date.ok()) return std::nullopt;
    return local_days(date) + hours(hour) + minutes(minute);
}

std::chrono::local_seconds LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the offset east of UTC in seconds: 12:00 UTC at +7200 becomes 14:00 wall-clock
    // time.
    return std::chrono::local_seconds(std::chrono::seconds(static_cast<std::int64_t>(now) + local.tm_gmtoff));
}

} // namespace

bool TryGetCurrencySymbol(std::string_view ISOCurrencySymbol, std::string& symbol) {
    const auto& table = SymbolTable();
    const auto it = table.find(ISOCurrencySymbol);
    if (it == table.end()) return false;
    symbol = it->second;
    return true;
}

// Tries just the first culture with this currency: an ICU failure breaks out to the plain
// two-decimal text instead of moving on to the next culture.
std::string FormatCurrency(double amount, std::string_view currencyCode) {
    const std::string wanted = UpperAscii(currencyCode);
    for (const auto& culture : CountryCultures()) {
        if (UpperAscii(culture.currency) != wanted) continue;
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale locale = culture.locale;
        locale.setUnicodeKeywordValue("nu", "latn", status); // the pinned font has Latin digits only
        // Clears a failure from the keyword call, which would otherwise make the following ICU
        // calls do nothing; the price is then formatted with the locale's own digits.
        status = U_ZERO_ERROR;
        const icu::CurrencyUnit unit(icu::UnicodeString::fromUTF8(culture.currency).getTerminatedBuffer(),
                                     status);
        if (U_FAILURE(status)) break;
        const auto formatted =
            icu::number::NumberFormatter::withLocale(locale).unit(unit).formatDouble(amount, status);
        if (U_FAILURE(status)) break;
        std::string out;
        formatted.toString(status).toUTF8String(out);
        if (U_FAILURE(status)) break;
        return out;
    }
    return core::RoundToDecimal(amount, 15, 2);
}

std::optional<std::string> CultureOfCurrency(std::string_view currencyCode) {
    for (const auto& culture : CountryCultures())
        if (culture.currency == currencyCode) return std::string(culture.locale.getName());
    return std::nullopt;
}

std::string CultureEnglishName(std::string_view culture) {
    // The copy supplies the terminating zero that a string_view does not promise.
    const icu::Locale locale(std::string(culture).c_str());
    icu::UnicodeString name;
    locale.getDisplayName(icu::Locale::getEnglish(), name);
    std::string out;
    name.toUTF8String(out);
    return out;
}

std::string DecimalSeparatorOf(std::string_view culture) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(icu::Locale(std::string(culture).c_str()), status);
    if (U_FAILURE(status)) return ".";
    std::string out;
    symbols.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol).toUTF8String(out);
    return out.empty() ? "." : out;
}

double TruncateDecimal(double value, int precision) {
    if (!std::isfinite(value)) return value;
    // Outside the 20 places requested for the text below, scaling is used; a negative precision
    // cuts before the point, so 1234 at -2 gives 1200.
    if (precision < 0 || precision > 20) {
        const double scale = std::pow(10.0, precision);
        return std::trunc(value * scale) / scale;
    }
    // Cut the decimal text, so that 1.15 stays 1.15 at two places (1.15 * 100 is 114.999... in binary).
    std::string text = core::RoundToDecimal(value, 15, 20);
    const auto point = text.find('.');
    // At two places "1.159" has its point at index 1 and keeps 1 + 1 + 2 = 4 characters, "1.15";
    // at zero places the point goes too.
    if (point != std::string::npos) text.resize(precision == 0 ? point : point + 1 + precision);
    return std::strtod(text.c_str(), nullptr);
}

std::optional<std::chrono::local_seconds> ParseNewsDate(std::string_view dateStr) {
    bool blank = true;
    for (char c : dateStr)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (blank) return std::nullopt;
    // The four layouts have lengths 14, 8, 16 and 10, so at most one can match and their order
    // does not affect the result.
    for (const NewsFormat format : {NewsFormat{false, true}, NewsFormat{false, false}, NewsFormat{true, true},
                                    NewsFormat{true, false}}) {
        if (auto parsed = ParseWith(dateStr, format)) return parsed;
    }
    return std::nullopt;
}

std::string GetRelativeTime(std::string_view dateStr) {
    return GetRelativeTime(dateStr, LocalNow());
}

std::string GetRelativeTime(std::string_view dateStr, std::chrono::local_seconds now) {
    if (dateStr.empty()) return {};
    const auto date = ParseNewsDate(dateStr);
    if (!date) return {};
    const std::int64_t seconds = (now - *date).count();
    const auto count = [](std::int64_t v) { return static_cast<std::int32_t>(v); };
    // Also covers dates in the future, whose difference is negative.
    if (seconds < 60) return "just now";
    if (seconds < 60 * 60) return FormatTimeSpan(count(seconds / 60), "minute");
    if (seconds < 24 * 60 * 60) return FormatTimeSpan(count(seconds / 3600), "hour");
    // Whole units are cut, not rounded: 13 days is 1 week, 29 days is 4 weeks, 364 days is 12
    // months of 30 days.
    const std::int64_t days = seconds / 86400;
    if (days < 7) return FormatTimeSpan(count(days), "day");
    if (days < 30) return FormatTimeSpan(count(days / 7), "week");
    if (days < 365) return FormatTimeSpan(count(days / 30), "month");
    return FormatTimeSpan(count(days / 365), "year");
}

std::string FormatTimeSpan(std::int32_t value, std::string_view unit) {
    return fmt::format("{0} {1}{2} ago", value, unit, value >= 2 ? "s" : "");
}

} // namespace framework::CurrencyTools
