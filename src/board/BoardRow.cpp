/*
 * Lays out one row of pooled cells and renders letters and results on them. GenerateTiles has to
 * run first, since the other methods work on the cells it stores and do nothing while there are
 * none. The typed text arrives whole each time and is redrawn from scratch, so the row keeps no
 * text of its own, only the current column. Results come later through UpdateTextTiles, which
 * flips the cells one after another.
 */
#include "board/BoardRow.h"

#include <algorithm>

#include "board/BoardSignals.h"
#include "board/BoardTile.h"
#include "board/BoardTilePool.h"
#include "core/text/Utf16.h"
#include "engine/scene/GameObject.h"

namespace board {

using level::TileDefinition;
using level::TileStatus;

void BoardRow::GenerateTiles(std::int32_t letterCount, const std::vector<TileDefinition>* history,
                             bool forceTween) {
    tiles_.clear();
    letterCount_ = letterCount;
    currentColumn_ = 0;
    float rowWidth = 0;
    for (std::int32_t i = 0; i < letterCount; ++i) {
        // Without a pool the row stays empty, though letterCount_ keeps the requested number.
        if (!pool_) break;
        auto& tile = pool_->Spawn();
        const float w = tile.Width();
        // The width is known only once the first cell exists: n cells and n - 1 gaps between them.
        if (i == 0)
            rowWidth = w * static_cast<float>(letterCount) + kMargin * static_cast<float>(letterCount - 1);
        const bool saved = history && i < static_cast<std::int32_t>(history->size());
        tile.SetTileStatus(saved ? (*history)[static_cast<std::size_t>(i)].status : TileStatus::None);
        tile.SetCharacter(saved ? (*history)[static_cast<std::size_t>(i)].character : char16_t{0});
        tile.transform().SetParent(&transform(), false);
        // Centres the row on x = 0. With five cells of width 1 the row is 5.08 wide, the first
        // cell sits at 0.5 - 2.54 = -2.04, the third at 0 and the last at 2.04.
        tile.SetRestingPosition({w * 0.5f + (w + kMargin) * static_cast<float>(i) - rowWidth * 0.5f, 0, 0});
        if (forceTween) {
            tile.gameObject().SetActive(false);
            // Delays grow from left to right, so the fifth cell waits 0.2 s.
            tile.DoShowAnimation(static_cast<float>(i) * kShowDelayStep).Forget();
        }
        tiles_.emplace_back(tile);
    }
}

BoardTile* BoardRow::CurrentTile() const {
    if (currentColumn_ < 0 || currentColumn_ >= static_cast<std::int32_t>(tiles_.size())) return nullptr;
    return tiles_[static_cast<std::size_t>(currentColumn_)].Get();
}

std::vector<BoardTile*> BoardRow::Tiles() const {
    std::vector<BoardTile*> out;
    // Cells whose reference is gone are left out, so a position in the result equals the column
    // only while all cells exist.
    for (const auto& t : tiles_)
        if (auto* tile = t.Get()) out.push_back(tile);
    return out;
}

float BoardRow::Height() const {
    auto* first = tiles_.empty() ? nullptr : tiles_.front().Get();
    return first ? first->Height() : 0.0f;
}

void BoardRow::ShowTypedText(std::u16string_view text, RowTextChange change) {
    const auto cells = Tiles();
    if (cells.empty()) return;
    // Text longer than the row is cut to its cells. With "AB" in five cells, columns 0 and 1 are
    // CurrentRow, 2 is Selected, and 3 and 4 are cleared.
    const auto typed = std::min(text.size(), cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i]->SetCharacter(i < typed ? text[i] : char16_t{0});
        cells[i]->SetTileStatus(i < typed ? TileStatus::CurrentRow
                                          : (i == typed ? TileStatus::Selected : TileStatus::None));
    }
    // A full row of five gives typed = 5, which is no cell, so the column is held at 4.
    currentColumn_ = static_cast<std::int32_t>(std::min(typed, cells.size() - 1));
    // A typed letter pops its own cell; a deleted one pops the cell it left.
    if (change == RowTextChange::Typed && typed > 0)
        cells[typed - 1]->DoTextEnterTween();
    else if (change == RowTextChange::Deleted && typed < cells.size())
        cells[typed]->DoTextEnterTween();
}

void BoardRow::ShakeLastTile() {
    if (!tiles_.empty())
        if (auto* t = tiles_.back().Get()) t->Shake();
}

void BoardRow::ShakeFirstTile() {
    if (!tiles_.empty())
        if (auto* t = tiles_.front().Get()) t->Shake();
}

void BoardRow::ShakeAllTiles() {
    for (auto* t : Tiles())
        t->Shake();
}

void BoardRow::SetTileSelected() {
    if (auto* tile = CurrentTile()) tile->SetTileStatus(TileStatus::Selected);
}

void BoardRow::UpdateTextTiles(const std::vector<TileDefinition>& definitions) {
    for (std::size_t i = 0; i < definitions.size() && i < tiles_.size(); ++i) {
        auto* tile = tiles_[i].Get();
        // Results are upper case; a cell typed in another case still shows the same letter.
        if (!tile ||
            core::ToUpperInvariant(tile->GetCharacter()) != core::ToUpperInvariant(definitions[i].character))
            continue;
        const auto status = definitions[i].status;
        // The status is set from a callback during the flip, when the cell may no longer exist, so
        // it holds a reference to check and its own copy of the status.
        engine::ObjectRef<BoardTile> ref(tile);
        tile->DoCheckAnswerTween(static_cast<float>(i) * kFlipDelayStep, [ref, status] {
            if (auto* t = ref.Get()) t->SetTileStatus(status);
        });
    }
}

void BoardRow::OnDestroy() {
    tiles_.clear();
}

} // namespace board
