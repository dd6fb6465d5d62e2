#pragma once
// Colours written as "#RRGGBB" or "#RRGGBBAA".
#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace ui {

std::optional<engine::Color> ParseThemeColor(std::string_view text);
// For colours known to be well formed (constants); opaque white otherwise.
engine::Color ThemeColor(std::string_view text);

} // namespace ui
