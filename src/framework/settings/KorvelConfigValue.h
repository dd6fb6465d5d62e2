#pragma once
// A typed view of one configuration text.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace framework {

// The error of a text that does not read as the asked-for type.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KorvelConfigValue {
public:
    explicit KorvelConfigValue(std::string value) : value_(std::move(value)) {}

    const std::string& StringValue() const { return value_; }
    // Invariant culture: optional sign, digits (and for doubles a '.' fraction and an exponent).
    // Throws FormatException when the text is not such a number.
    std::int64_t LongValue() const;
    double DoubleValue() const;
    // "1", "true", "t", "yes", "y", "on" -> true; "0", "false", "f", "no", "n", "off" and "" -> false
    // (any letter case); anything else throws FormatException.
    bool BooleanValue() const;

private:
    std::string value_;
};

} // namespace framework
