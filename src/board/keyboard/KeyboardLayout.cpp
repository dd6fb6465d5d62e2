/*
 * The two functions run in sequence: ComputeLetterSize looks at all rows to find one letter width,
 * and FitRow then places each row with it.
 */
#include "board/keyboard/KeyboardLayout.h"

#include <algorithm>
#include <limits>

namespace board {

float ComputeLetterSize(const KeyboardSetup& setup, const KeyboardMetrics& metrics) {
    float letterSize = std::numeric_limits<float>::max();
    // With the default metrics 1040 pixels are available. Ten letters give (1040 - 90) / 10 = 95;
    // seven letters with hint and delete give (1040 - 318 - 60) / 7, about 94.6, so the latter
    // decides.
    for (const auto& row : setup.rowDetails) {
        float available = metrics.AvailableWidth();
        int n = 0;
        for (const auto& tile : row.tileDetails) {
            if (tile.tileType == KeyboardTileType::Enter) continue;
            if (tile.tileType == KeyboardTileType::Text)
                ++n;
            else
                available -= metrics.space + KeyboardMetrics::kOtherKeyWidth;
        }
        if (n > 0)
            letterSize = std::min(letterSize, (available - metrics.space * static_cast<float>(n - 1)) / n);
    }
    return letterSize;
}

void FitRow(std::vector<KeyPlacement>& keys, float letterSize, const KeyboardMetrics& metrics) {
    float s = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto& key = keys[i];
        float w = 0;
        switch (key.tileType) {
        case KeyboardTileType::Text:
            w = letterSize;
            key.width = letterSize;
            break;
        case KeyboardTileType::Delete:
        case KeyboardTileType::Hint:
            w = key.width;
            break;
        case KeyboardTileType::Enter:
            key.x = 0;
            key.width = metrics.AvailableWidth();
            // Skipping the running sum keeps s at 0 for an enter key alone in its row, so the
            // final shift leaves it centred.
            continue;
        default:
            continue;
        }
        // Two 95-pixel letters: the first sits at 0 and moves s to 47.5, the second lands at 105.
        // Shifting by half of that gives -52.5 and 52.5.
        if (i > 0) {
            s += metrics.space + w * 0.5f;
            key.x = s;
            if (i + 1 < keys.size()) s += w * 0.5f;
        } else {
            key.x = s;
            s += w * 0.5f;
        }
    }
    for (auto& key : keys)
        key.x -= s * 0.5f;
}

} // namespace board
