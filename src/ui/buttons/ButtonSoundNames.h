#pragma once
// The common sounds of buttons and toggles, as the sound service knows them.
namespace ui::ButtonSoundNames {

inline constexpr const char* ButtonDown = "ButtonDown";
inline constexpr const char* ButtonUp = "ButtonUp";
inline constexpr const char* ButtonTap = "ButtonTap";
inline constexpr const char* ButtonInactive = "ButtonInactive";
inline constexpr const char* ButtonEnabled = "ButtonEnabled";
inline constexpr const char* ButtonDisabled = "ButtonDisabled";

} // namespace ui::ButtonSoundNames
