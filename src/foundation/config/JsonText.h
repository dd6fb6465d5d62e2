#pragma once
// Configuration members that hold another record's JSON as text. They are parsed afresh at every read,
// so a returned record is the reader's own copy; a text that is empty, JSON null or unreadable gives
// nothing and the caller picks the fallback.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "core/log/Log.h"

namespace foundation {

template <typename T> std::optional<T> ParseJsonText(const std::string& text, std::string_view context) {
    if (text.empty()) return std::nullopt;
    auto parsed = core::ParseJson(text);
    if (!parsed) {
        core::Log::WarningF("{}: the configured text is not JSON (at byte {}); using the default", context,
                            parsed.errorByte);
        return std::nullopt;
    }
    if (parsed.value->is_null()) return std::nullopt;
    T out{};
    if (!core::ReadJsonValue(*parsed.value, out, context)) return std::nullopt;
    return out;
}

} // namespace foundation
