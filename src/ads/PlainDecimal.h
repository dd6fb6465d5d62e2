#pragma once
// A number as the pacing rules print it: plain decimals, no exponent, no trailing zeros (10, 10.5).
#include <sstream>
#include <string>

namespace framework::ads {

inline std::string PlainDecimal(double value) {
    std::ostringstream out;
    out.precision(15);
    out << value;
    return out.str();
}

} // namespace framework::ads
