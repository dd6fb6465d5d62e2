/*
 * Turns failed reads into warnings and builds the dotted paths those warnings name, so a nested
 * field appears in the log with its full place in the document.
 */
#include "core/json/JsonReader.h"

#include "core/log/Log.h"

namespace core::json_detail {

// Only names and types are logged: values may be tokens or other secrets.
void LogWrongType(std::string_view path, const Json& value, std::string_view expected) {
    Log::WarningF("JSON: \"{}\" has type {}, expected {}; keeping the default", path, JsonTypeName(value),
                  expected);
}

void LogOutOfRange(std::string_view path, std::string_view expected) {
    Log::WarningF("JSON: \"{}\" does not fit the {} it is read into; keeping the default", path, expected);
}

// With no context the name stands alone, without a leading dot.
std::string Join(std::string_view context, std::string_view name) {
    if (context.empty()) return std::string(name);
    std::string path;
    path.reserve(context.size() + 1 + name.size());
    path.append(context).append(".").append(name);
    return path;
}

// The path "Level.rows" and index 2 give "Level.rows[2]".
std::string Index(std::string_view context, std::size_t index) {
    return std::string(context) + "[" + std::to_string(index) + "]";
}

} // namespace core::json_detail
