#pragma once
// Name-case conversions of texts (identifiers to event names, labels and back).
#include <string>
#include <string_view>

namespace framework::StringExtensions {

// "levelStart" -> "level_start": "_" between a lower-case a-z and the capital A-Z after it, then the
// whole text in lower case (current culture). A run of capitals stays whole: "getHTTPCode" -> "get_httpcode".
std::string CamelCaseToUnderlined(std::string_view value);
// The same with a space: "levelStart" -> "level start".
std::string CamelCaseToSpaced(std::string_view value);
// "level start now" -> "levelStartNow": the first word unchanged, each later word with its first
// character upper-cased and the rest lower-cased (invariant culture); empty words are dropped.
std::string SpacedToCamelCase(std::string_view spacedString);

} // namespace framework::StringExtensions

namespace framework::StringUtils {

// "LevelStart" -> "level_start": "_" before every capital A-Z that is not the first character, then
// lower case (current culture); a run of capitals is split letter by letter ("HTTPCode" -> "h_t_t_p_code").
std::string PascalCaseToSnakeCase(std::string_view value);

} // namespace framework::StringUtils
