/*
 * Compile-time strings for asking after sounds and music without spelling the names at each call.
 * They hold no state and are matched as text against the names the components carry, which
 * SoundLibrary takes from its sound bank. A constant that matches no component is therefore silent
 * rather than an error.
 */
#pragma once
// The names sounds and music tracks are found under. Each constant's value is its own name.
namespace ui {

struct SoundType {
    // The groups exist only in the C++ spelling. The service sees a flat set of names, so equal
    // text in Common and Game would mean the same sound.
    struct Common {
        static constexpr const char* ButtonDown = "ButtonDown";
        static constexpr const char* ButtonUp = "ButtonUp";
        static constexpr const char* ButtonTap = "ButtonTap";
        static constexpr const char* ButtonPop = "ButtonPop";
        static constexpr const char* ButtonInactive = "ButtonInactive";
        static constexpr const char* ButtonEnabled = "ButtonEnabled";
        static constexpr const char* ButtonDisabled = "ButtonDisabled";
        static constexpr const char* ButtonTick = "ButtonTick";
        static constexpr const char* PopupAppear = "PopupAppear";
        static constexpr const char* PopupDisappear = "PopupDisappear";
        static constexpr const char* Confetti = "Confetti";
        static constexpr const char* Swoosh = "Swoosh";
        static constexpr const char* KorvelSpawn = "KorvelSpawn";
        static constexpr const char* KorvelReach = "KorvelReach";
        static constexpr const char* Unlock = "Unlock";
        static constexpr const char* ChestOpen = "ChestOpen";
    };
    struct Game {
        static constexpr const char* ArrowUse = "ArrowUse";
        static constexpr const char* ArrowHit = "ArrowHit";
        static constexpr const char* HammerUse = "HammerUse";
        static constexpr const char* HammerHit = "HammerHit";
        static constexpr const char* HintUse = "HintUse";
        static constexpr const char* HintReach = "HintReach";
        static constexpr const char* TargetUse = "TargetUse";
    };
};

// SoundLibrary puts these on MusicComponent objects as musicName, while SoundService searches
// soundName.
struct MusicType {
    struct Common {
        static constexpr const char* Menu = "Menu";
        static constexpr const char* GamePlay = "GamePlay";
    };
};

} // namespace ui
