#pragma once
// The keyboard's hand-made layout in reference pixels: one width for every letter key (the narrowest
// any row allows), and each row's keys placed left to right and centred on the row.
#include <vector>

#include "board/keyboard/KeyboardSettings.h"

namespace board {

struct KeyboardMetrics {
    // The width assumed for a key that is neither a letter nor enter.
    static constexpr float kOtherKeyWidth = 149.0f;

    float space = 10.0f;
    float leftRightPadding = 20.0f;
    int screenWidth = 1080;

    float AvailableWidth() const { return static_cast<float>(screenWidth) - 2.0f * leftRightPadding; }
};

// The smallest candidate over the rows with letters; the largest float when no row has one.
float ComputeLetterSize(const KeyboardSetup& setup, const KeyboardMetrics& metrics);

struct KeyPlacement {
    KeyboardTileType tileType = KeyboardTileType::None;
    float x = 0;     // the key's centre relative to the row's centre
    float width = 0; // in: the key's own width (delete, hint); out: its width
};

// Places a row in place. Letter, delete and hint keys follow each other `space` apart; an enter key
// spans the available width at the centre; any other key keeps its x and width.
void FitRow(std::vector<KeyPlacement>& keys, float letterSize, const KeyboardMetrics& metrics);

} // namespace board
