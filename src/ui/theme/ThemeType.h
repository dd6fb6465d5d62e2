#pragma once

namespace ui {

enum class ThemeType { Light = 0, Dark = 1 };

} // namespace ui
