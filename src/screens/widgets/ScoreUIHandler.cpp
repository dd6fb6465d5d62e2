/*
 * Formats a score as culture-independent text and puts it on the label after "Score:"; with no
 * label set, nothing happens.
 */
#include "screens/widgets/ScoreUIHandler.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/text/Text.h"

namespace screens {

std::string ScoreUIHandler::InvariantNumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // The shortest round-trip digits and their decimal exponent, from the scientific form.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    const std::string scientific(buffer, end);
    const auto e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string mantissa = scientific.substr(0, e);
    // 1e15 becomes "1E+15" and 0.00001 becomes "1E-05", the exponent padded to two digits; 0.0001
    // has exponent -4 and stays in fixed form.
    if (exponent >= 15 || exponent < -4) {
        const char sign = exponent < 0 ? '-' : '+';
        return fmt::format("{}E{}{:02}", mantissa, sign, std::abs(exponent));
    }
    // Exponents are between -4 and 14 here, so the fixed form fits the buffer, which can be reused
    // because the scientific text was copied out.
    const auto fixedEnd = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, fixedEnd);
}

void ScoreUIHandler::SetScoreText(double score) {
    if (auto* text = scoreText.Get()) text->setText("Score:" + InvariantNumberText(score));
}

} // namespace screens
