#pragma once
// Where a panel is in its appear / disappear life cycle.
namespace ui {

enum class UIState { IsAppearing = 0, IsVisible = 1, IsDisappearing = 2, IsInvisible = 3 };

const char* ToString(UIState state);

} // namespace ui
