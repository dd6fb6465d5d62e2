/*
 * Runs the level's board by turning signals into changes on its rows. PrepareBoard builds the rows
 * and sets currentRow, the index that typing, refused input and answers act on; an answer that
 * allows it moves the index on. A second chance scrolls down first, then appends a row, and the
 * next answer update steps onto it. Initialize must run for signals to arrive, and scene, factory
 * and theme may each be absent, so their uses are checked.
 */
#include "board/DefaultBoardHandler.h"

#include <algorithm>

#include "board/BoardRow.h"
#include "board/BoardScene.h"
#include "board/BoardScrollController.h"
#include "board/BoardSignals.h"
#include "board/BoardTheme.h"
#include "board/BoardTile.h"
#include "board/BoardTilePool.h"
#include "core/log/Log.h"
#include "core/tasks/Cancellation.h"
#include "engine/scene/GameObject.h"
#include "engine/sprites/SpriteRenderer.h"
#include "screens/ScreenSignals.h"

namespace board {

using level::TileDefinition;
using level::TileStatus;

// Gives null when the scene, its row template or the rows' parent is missing. The row receives the
// pool here, before SpawnRow asks it to generate tiles.
BoardRow* BoardRowFactory::Create() {
    if (!scene_ || !scene_->rowTemplate) return nullptr;
    auto* parent = scene_->rowsParent.Get();
    if (!parent) return nullptr;
    auto& row = scene_->rowTemplate(*parent);
    row.Construct(pool_.get());
    return &row;
}

DefaultBoardHandler::DefaultBoardHandler(std::shared_ptr<core::SignalBus> signalBus,
                                         std::shared_ptr<BoardScene> scene,
                                         std::shared_ptr<BoardRowFactory> rowFactory,
                                         std::shared_ptr<BoardTheme> theme)
    : signalBus_(std::move(signalBus)), scene_(std::move(scene)), rowFactory_(std::move(rowFactory)),
      theme_(std::move(theme)) {}

DefaultBoardHandler::~DefaultBoardHandler() {
    // Ends the lifetime whose token SecondChanceAsync checks after its wait, so that task stops
    // instead of using a destroyed handler.
    EndLifetime();
    Dispose();
}

void DefaultBoardHandler::Initialize() {
    // A second call while subscribed would make every signal arrive twice.
    if (!subscriptions_.Empty()) return;
    subscriptions_ += signalBus_->Subscribe<CurrentRowTextChanged>(this, &DefaultBoardHandler::OnRowText);
    subscriptions_ += signalBus_->Subscribe<InputRefusedSignal>(this, &DefaultBoardHandler::OnInputRefused);
    subscriptions_ +=
        signalBus_->Subscribe<SecondChanceButtonClickSignal>(this, &DefaultBoardHandler::OnSecondChance);
    subscriptions_ += signalBus_->Subscribe<AnswerUpdateSignal>(this, &DefaultBoardHandler::OnAnswerUpdate);
    // Declared by the main scene; a level scene played on its own has no end-game popup.
    if (signalBus_->IsDeclared<screens::EndGamePopupShowed>())
        subscriptions_ += signalBus_->Subscribe<screens::EndGamePopupShowed>(
            this, &DefaultBoardHandler::OnEndGamePopupShowed);
    if (theme_) {
        subscriptions_ += theme_->OnPaletteChanged.Add([this](const BoardPalette& p) { ApplyPalette(p); });
        // The subscription reports only later changes, so the present palette is applied by hand.
        ApplyPalette(theme_->Palette());
    }
}

void DefaultBoardHandler::Dispose() {
    subscriptions_.Reset();
}

BoardScrollController* DefaultBoardHandler::Scroller() const {
    return scene_ ? scene_->scroller.Get() : nullptr;
}

// Null for an index out of range as well as for a row that is gone. Callers depend on this, since
// currentRow can equal the number of rows when the saved rows fill the board.
BoardRow* DefaultBoardHandler::Row(std::int32_t index) const {
    if (index < 0 || index >= static_cast<std::int32_t>(boardRows_.size())) return nullptr;
    return boardRows_[static_cast<std::size_t>(index)].Get();
}

std::vector<BoardRow*> DefaultBoardHandler::BoardRows() const {
    std::vector<BoardRow*> out;
    // Null entries are kept so that positions still match row indices.
    for (const auto& r : boardRows_)
        out.push_back(r.Get());
    return out;
}

std::vector<std::vector<TileDefinition>> DefaultBoardHandler::Rows() const {
    std::vector<std::vector<TileDefinition>> out;
    for (auto* row : BoardRows()) {
        auto& cells = out.emplace_back();
        // A missing row leaves an empty list in its place, which keeps the later rows at their own
        // index.
        if (!row) continue;
        std::int32_t i = 0;
        for (auto* tile : row->Tiles())
            cells.emplace_back(tile->GetCharacter(), tile->GetTileStatus(), i++);
    }
    return out;
}

BoardRow* DefaultBoardHandler::SpawnRow(std::int32_t index, const std::vector<TileDefinition>* history,
                                        bool forceTween) {
    auto* row = rowFactory_ ? rowFactory_->Create() : nullptr;
    if (!row) {
        core::Log::Error("The board has no row template; the row is left out");
        return nullptr;
    }
    // Cells must exist before they can be coloured, and the height is read only once they do.
    row->GenerateTiles(letterCount_, history, forceTween);
    if (theme_)
        for (auto* tile : row->Tiles())
            tile->ApplyPalette(theme_->Palette());
    const float height = row->Height();
    // With a row height of 0.78, row 2 sits at 3.6 - 0.8 * 2 = 2.0.
    row->transform().setLocalPosition({0, kTopRowY - (height + kRowMargin) * static_cast<float>(index), 0});
    return row;
}

void DefaultBoardHandler::PrepareBoard(std::int32_t letterCount, std::int32_t steps,
                                       const std::vector<std::vector<TileDefinition>>* history) {
    letterCount_ = letterCount;
    const auto historyCount = history ? static_cast<std::int32_t>(history->size()) : 0;
    // Two saved rows fill indices 0 and 1 and make row 2 the current one.
    currentRow = historyCount;
    boardRows_.clear();
    for (std::int32_t i = 0; i < steps; ++i) {
        const auto* saved = i < historyCount ? &(*history)[static_cast<std::size_t>(i)] : nullptr;
        // A row that could not be built still takes an entry, so the list always has `steps`
        // places.
        boardRows_.emplace_back(SpawnRow(i, saved, false));
    }
    if (auto* row = Row(currentRow)) {
        row->ActivateRow();
        if (auto* scroller = Scroller()) scroller->SetBorder(steps, row->Height());
    }
    // Five saved rows pass this test but not the one in ApplyScrollRule, so the board scrolls from
    // six on.
    if (historyCount > 4) ApplyScrollRule();
}

void DefaultBoardHandler::ShakeBoard() {
    for (auto* row : BoardRows())
        if (row) row->ShakeAllTiles();
}

// Rows 0 to 5 need no scrolling; from index 6, the seventh row, the board moves to its bottom.
void DefaultBoardHandler::ApplyScrollRule() {
    if (currentRow > 5)
        if (auto* scroller = Scroller()) scroller->MoveToBottomMethod(kScrollDuration);
}

void DefaultBoardHandler::OnRowText(const CurrentRowTextChanged& signal) {
    auto* row = Row(currentRow);
    switch (signal.Change) {
    case RowTextChange::Typed:
        ApplyScrollRule();
        if (row) row->ShowTypedText(signal.CurrentInputText, RowTextChange::Typed);
        break;
    // Deleting redraws the row without scrolling, unlike typing.
    case RowTextChange::Deleted:
        if (row) row->ShowTypedText(signal.CurrentInputText, RowTextChange::Deleted);
        break;
    case RowTextChange::Submitted:
        // The row went as a guess: its answer (if any) has flipped it and moved the board on already.
        ApplyScrollRule();
        break;
    case RowTextChange::Cleared:
        // A second chance: the board moves to the extra row itself.
        break;
    }
}

void DefaultBoardHandler::OnInputRefused(const InputRefusedSignal& signal) {
    auto* row = Row(currentRow);
    switch (signal.Input) {
    case RefusedInput::LetterIntoFullRow:
        ApplyScrollRule();
        if (row) row->ShakeLastTile();
        break;
    case RefusedInput::DeleteFromEmptyRow:
        if (row) row->ShakeFirstTile();
        break;
    case RefusedInput::EnterWithoutAGuess:
        ApplyScrollRule();
        if (row) row->ShakeAllTiles();
        break;
    }
}

void DefaultBoardHandler::OnAnswerUpdate(const AnswerUpdateSignal& signal) {
    // After a second chance currentRow still names the row answered last, so its cells are left
    // alone and the update only moves the board on.
    if (!isSecondChance_)
        if (auto* row = Row(currentRow)) row->UpdateTextTiles(signal.TileDefinitions);
    if (!signal.CanMoveNextRow) return;
    // The current row never passes the last one.
    if (currentRow + 1 < static_cast<std::int32_t>(boardRows_.size())) ++currentRow;
    if (auto* row = Row(currentRow)) row->ActivateRow();
    isSecondChance_ = false;
}

void DefaultBoardHandler::OnSecondChance(const SecondChanceButtonClickSignal& signal) {
    if (!signal.CanContinue) return;
    // Set before the scroll starts, so an update that arrives during it already finds the flag.
    isSecondChance_ = true;
    SecondChanceAsync().Forget();
}

core::Task<void> DefaultBoardHandler::SecondChanceAsync() {
    const auto lifetime = LifetimeToken();
    auto* first = Row(0);
    auto* scroller = Scroller();
    if (scroller) {
        // Counts the row that is yet to come, so six rows give a border for seven and the scroll
        // makes room for it.
        scroller->SetBorder(static_cast<int>(boardRows_.size()) + 1, first ? first->Height() : 0.0f);
        auto tween = scroller->MoveToBottomTween(kSecondChanceScrollDuration);
        try {
            co_await tween.AwaitCompletion();
        } catch (const core::OperationCanceledException&) {
            // The board went with its scene; nothing is left to add the row to.
            co_return;
        }
        // The tween can also finish normally after the handler's lifetime has ended, so this is
        // checked before the members are used again.
        if (lifetime.IsCancellationRequested()) co_return;
    }
    const auto index = static_cast<std::int32_t>(boardRows_.size());
    // No history, and the tween is forced, unlike the rows PrepareBoard builds.
    boardRows_.emplace_back(SpawnRow(index, nullptr, true));
    // Set last, so IsReady turns true only after the row has been added to the list.
    isReady_ = true;
}

void DefaultBoardHandler::OnEndGamePopupShowed(const screens::EndGamePopupShowed&) {
    if (auto* scroller = Scroller()) scroller->Use.ignoreStartedOverGui = false;
}

// Recolours what exists now: run from Initialize before any rows are built, it reaches only the
// background. Rows made later get their colours in SpawnRow.
void DefaultBoardHandler::ApplyPalette(const BoardPalette& palette) {
    if (auto* background = scene_ ? scene_->background.Get() : nullptr)
        background->setColor(palette.background);
    for (auto* row : BoardRows())
        if (row)
            for (auto* tile : row->Tiles())
                tile->ApplyPalette(palette);
}

} // namespace board
