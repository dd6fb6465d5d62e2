/*
 * Builds a flat copy of a parameter map and leaves the input untouched: SanitizeParameters filters
 * the keys, and SanitizeValue picks a form for each value by its JSON type.
 */
#include "analytics/ParameterSanitizer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace framework::analytics {
namespace {

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

core::Json SanitizeValue(const core::Json& value) {
    switch (value.type()) {
    case core::Json::value_t::null:
        // Text rather than a JSON null, so the key still reaches the sinks with a scalar.
        return "null";
    case core::Json::value_t::string:
    case core::Json::value_t::boolean:
    case core::Json::value_t::number_integer:
        return value;
    case core::Json::value_t::number_unsigned: {
        const auto u = value.get<std::uint64_t>();
        // 9223372036854775807 still fits the signed type; 9223372036854775808 does not, so it goes
        // out as decimal text.
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::to_string(u);
        return static_cast<std::int64_t>(u);
    }
    case core::Json::value_t::number_float: {
        const double d = value.get<double>();
        // JSON has no form for NaN or infinity.
        return std::isfinite(d) ? value : core::Json(0.0);
    }
    default:
        return core::WriteJson(value);
    }
}

} // namespace

core::Json SanitizeParameters(const core::Json& parameters) {
    if (!parameters.is_object()) return nullptr;
    core::Json out = core::Json::object();
    for (auto it = parameters.begin(); it != parameters.end(); ++it) {
        if (IsBlank(it.key())) continue;
        out[it.key()] = SanitizeValue(it.value());
    }
    return out;
}

} // namespace framework::analytics
