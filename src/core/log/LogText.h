#pragma once
// What a log line may carry: rich-text markup only where something renders it, and values of a
// bounded size (a value from outside can be any size).
#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The longest value a log line prints whole; longer ones are cut.
inline constexpr std::size_t kLogValueLimit = 200;
// The longest line the log prints whole.
inline constexpr std::size_t kLogLineLimit = 4096;

// `text` without its rich-text tags (<b>, <i>, <color=...>, <size=...> and their closing tags);
// anything else between angle brackets stays.
std::string StripMarkup(std::string_view text);

// `value` when it has at most `limit` bytes; else its first `limit` bytes (never half a UTF-8
// character) and a note of the whole size.
std::string LogValue(std::string_view value, std::size_t limit = kLogValueLimit);

} // namespace core
