#pragma once
#include <string_view>

namespace level {

// The kind of a level. Only Default and Daily entries of the level set become playable levels.
enum class LevelType { Default = 0, Daily = 1, Tutorial = 2, Test = 3 };

std::string_view ToString(LevelType type);

} // namespace level
