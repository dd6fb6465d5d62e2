#include "core/json/Json.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace core {

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        result.error = e.what();
        result.errorByte = e.byte;
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

std::string WriteJson(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string WriteJsonIndented(const Json& value, int indent) {
    return value.dump(indent < 0 ? 0 : indent, ' ', false, Json::error_handler_t::replace);
}

const char* JsonTypeName(const Json& value) {
    switch (value.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::object:
        return "object";
    case Json::value_t::array:
        return "list";
    case Json::value_t::string:
        return "string";
    case Json::value_t::boolean:
        return "boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "integer";
    case Json::value_t::number_float:
        return "double";
    case Json::value_t::binary:
        return "binary";
    case Json::value_t::discarded:
        return "discarded";
    }
    return "unknown";
}

double JsonNumberFromFloat(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    const std::string shortest = fmt::format("{}", value);
    const double parsed = std::strtod(shortest.c_str(), nullptr);
    // The shortest text identifies the float; the check guards the rare double-rounding case.
    return static_cast<float>(parsed) == value ? parsed : static_cast<double>(value);
}

} // namespace core
