#pragma once
// Number texts of the save file, in the form the file has always had: the shortest digits that read
// back to the same value, point as the decimal separator, and the exponent form "1E+21" / "1E-05" once
// the magnitude leaves the plain range (beyond 7 integer digits for floats, 15 for doubles, or below
// 0.0001). "NaN", "Infinity" and "-Infinity" stand for the special values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace foundation::SaveNumberText {

std::string FormatSingle(float value);
std::string FormatDouble(double value);

// Absent when the text is not a whole number token or does not fit.
std::optional<float> ParseSingle(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);

} // namespace foundation::SaveNumberText
