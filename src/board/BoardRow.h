#pragma once
// One guess row of the board: its cells left to right, centred on the row, and the cell that takes
// the next typed letter.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "level/TileDefinition.h"

namespace board {

class BoardTile;
class BoardTilePool;
enum class RowTextChange;

class BoardRow : public engine::Component {
public:
    // Gap between cells, world units.
    static constexpr float kMargin = 0.02f;
    static constexpr float kShowDelayStep = 0.05f;
    static constexpr float kFlipDelayStep = 0.05f;

    void Construct(BoardTilePool* pool) { pool_ = pool; }

    // `history` (may be null) gives the cells' letters and states; `forceTween` shows them one by one.
    void GenerateTiles(std::int32_t letterCount, const std::vector<level::TileDefinition>* history,
                       bool forceTween);
    // Shows the typed row: its letters in CurrentRow, the cell after them Selected (the last cell stays
    // the current one once the row is full), the rest empty; pops the cell the change touched.
    void ShowTypedText(std::u16string_view text, RowTextChange change);
    void ShakeLastTile();
    void ShakeFirstTile();
    void ShakeAllTiles();
    void SetTileSelected();
    void ActivateRow() { SetTileSelected(); }
    // Flips every cell whose letter matches its definition's to that definition's state.
    void UpdateTextTiles(const std::vector<level::TileDefinition>& definitions);

    float Height() const;
    BoardTile* CurrentTile() const;
    std::int32_t CurrentColumn() const { return currentColumn_; }
    std::int32_t LetterCount() const { return letterCount_; }
    std::vector<BoardTile*> Tiles() const;

protected:
    void OnDestroy() override;

private:
    BoardTilePool* pool_ = nullptr;
    std::vector<engine::ObjectRef<BoardTile>> tiles_;
    std::int32_t letterCount_ = 0;
    std::int32_t currentColumn_ = 0;
};

} // namespace board
