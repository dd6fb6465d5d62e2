#pragma once
// The placeholder language of localized texts: "{0}" takes an argument by position, "{name}" a
// variable of the localized text, and "{name:first|second}" picks a wording by a flag
// ("{colorBlind:orange|green}"): the first choice when the value is true (or a non-empty text), the
// second otherwise. "{0:00}" pads a whole number with zeros. Choices may hold placeholders of their own.
// A placeholder that names nothing known is kept as written, so a missing argument shows in the text
// instead of breaking it.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

class FormatValue {
public:
    using Storage = std::variant<bool, std::int64_t, double, std::string>;

    FormatValue(bool value) : value_(value) {}
    FormatValue(int value) : value_(static_cast<std::int64_t>(value)) {}
    FormatValue(long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatValue(long long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatValue(unsigned value) : value_(static_cast<std::int64_t>(value)) {}
    FormatValue(unsigned long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatValue(unsigned long long value) : value_(static_cast<std::int64_t>(value)) {}
    FormatValue(double value) : value_(value) {}
    FormatValue(float value) : value_(static_cast<double>(value)) {}
    FormatValue(std::string value) : value_(std::move(value)) {}
    FormatValue(const char* value) : value_(std::string(value ? value : "")) {}
    FormatValue(std::string_view value) : value_(std::string(value)) {}

    const Storage& value() const { return value_; }
    // The value as plain text: "true"/"false", decimal numbers, the text itself.
    std::string ToText() const;
    // The value as a choice flag.
    bool IsTruthy() const;

    friend bool operator==(const FormatValue&, const FormatValue&) = default;

private:
    Storage value_;
};

using FormatArguments = std::vector<FormatValue>;
using FormatVariables = std::map<std::string, FormatValue, std::less<>>;

std::string SmartFormat(std::string_view pattern, const FormatArguments& args,
                        const FormatVariables& variables = {});

} // namespace foundation
