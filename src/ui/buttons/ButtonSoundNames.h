#pragma once
// The common sounds of buttons and toggles, as the sound service knows them.
#include "ui/audio/SoundType.h"

namespace ui::ButtonSoundNames {

inline constexpr const char* ButtonDown = SoundType::Common::ButtonDown;
inline constexpr const char* ButtonUp = SoundType::Common::ButtonUp;
inline constexpr const char* ButtonTap = SoundType::Common::ButtonTap;
inline constexpr const char* ButtonInactive = SoundType::Common::ButtonInactive;
inline constexpr const char* ButtonEnabled = SoundType::Common::ButtonEnabled;
inline constexpr const char* ButtonDisabled = SoundType::Common::ButtonDisabled;

} // namespace ui::ButtonSoundNames
