#pragma once
// The saved game of a level in progress, stored as one JSON line per save id and locale.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "level/LevelDetails.h"
#include "level/TileDefinition.h"

namespace level {

// A star collectible placed on the target-word row.
struct CollectionItemDetails {
    std::int32_t currentCount = 0;
    std::int32_t maxCount = 0;
    bool isCollected = false;
    std::int32_t tileIndex = 0;
    friend bool operator==(const CollectionItemDetails&, const CollectionItemDetails&) = default;
};

// One criterion of a hard level's escaping word; `state`: True 0, False 1, WrongPlacement 2.
struct SavedFoundIndex {
    char16_t letter = 0;
    std::int32_t index = 0;
    std::int32_t state = 0;
    friend bool operator==(const SavedFoundIndex&, const SavedFoundIndex&) = default;
};

class GameLevelSaveData {
public:
    // Logs when `level` is null (the reader builds records that way too).
    explicit GameLevelSaveData(std::shared_ptr<LevelDetails> level);

    std::vector<std::vector<TileDefinition>> boardTileDefinitions;
    std::vector<TileDefinition> keyboardTileDefinitions;
    std::vector<CollectionItemDetails> collectionItemDetails;
    // Shared with the level: changes to the level's details are saved with it.
    std::shared_ptr<LevelDetails> levelDetails;
    bool secondChanceShowed = false;
    std::int32_t limitRow = 0;
    std::optional<std::vector<SavedFoundIndex>> hardLevelFoundIndicies;

    // Appends a disclosed letter to the keyboard record unless that letter is already recorded Correct
    // (a letter found elsewhere in several rows is kept once per row). Returns whether it was appended.
    bool RecordKeyboardLetter(const TileDefinition& tile);

    // One line, members in declaration order, letters as they are.
    std::string ToJsonText() const;
    // Throws std::runtime_error for text that is not a record of this shape.
    static std::shared_ptr<GameLevelSaveData> FromJsonText(const std::string& text);
};

} // namespace level
