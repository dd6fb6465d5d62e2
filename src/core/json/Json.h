#pragma once
// JSON in one form for the whole game: nlohmann's ordered object (members keep the order they were
// written in), integers and doubles kept apart (5 stays an integer, 5.0 a double), and a parser that
// reports errors as values instead of throwing them at the caller.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace core {

using Json = nlohmann::ordered_json;

struct JsonParseResult {
    std::optional<Json> value;
    // Empty on success. The parser's message may quote part of the input: do not log it for documents
    // that can hold secrets (use `errorByte`).
    std::string error;
    std::size_t errorByte = 0;

    explicit operator bool() const { return value.has_value(); }
};

JsonParseResult ParseJson(std::string_view text);

// Compact, members in their order, no spaces: {"a":1,"b":[2.5,"x"]}. Invalid UTF-8 in strings is
// written as U+FFFD rather than failing.
std::string WriteJson(const Json& value);
// The same with line breaks and `indent` spaces per level, for files people read.
std::string WriteJsonIndented(const Json& value, int indent = 2);

// "integer", "double", "string", ... for log lines.
const char* JsonTypeName(const Json& value);

// The double that prints as the float's shortest text (0.1f is written 0.1, not 0.10000000149011612)
// and still reads back as the same float.
double JsonNumberFromFloat(float value);

} // namespace core
