#pragma once
// The level set as the "levels/<key>" document and its cache entry hold it, every level checked as one
// a board can play. The app hands it to the level service as the level's own entries.
#include <cstdint>
#include <string>
#include <vector>

namespace cloud {

struct LevelSetEntry {
    std::string Id;
    std::int32_t Order = 0;
    std::int32_t LetterCount = 0;
    bool IsAssisted = false;
    float AssistedPercent = 0.0f;
    std::int32_t MaxStep = 0;
    // The kind of level: 0 default, 1 daily, 2 tutorial, 3 test.
    std::int32_t LevelType = 0;
};

struct LevelSet {
    // Sorted by Order; equal Orders keep the document's order.
    std::vector<LevelSetEntry> Levels;
};

} // namespace cloud
