/*
 * Keeps the level's guess rows as plain data, changed by signals from the bus. PrepareBoard lays
 * out the rows and finds the active one; typed and deleted letters then edit that row, and an
 * answer overwrites its tiles and may step to the next. typed_ runs parallel to rows_, so whatever
 * adds a row must add a count too. currentRow_ may equal the number of rows, which means no row is
 * active, and the handlers check for that before indexing.
 */
#include "board/BoardHandler.h"

#include <algorithm>

#include "board/BoardSignals.h"

namespace board {

using level::TileDefinition;
using level::TileStatus;

BoardHandler::BoardHandler(std::shared_ptr<core::SignalBus> signalBus,
                           std::shared_ptr<foundation::BoardAttacher> boardAttacher)
    : signalBus_(std::move(signalBus)), boardAttacher_(std::move(boardAttacher)) {}

// The bus subscriptions are made with this object's raw pointer, so they have to end before it
// does.
BoardHandler::~BoardHandler() {
    Dispose();
}

void BoardHandler::Initialize() {
    // Done ahead of the subscription check, so a repeated call registers with the attacher again
    // but never subscribes twice.
    if (boardAttacher_) boardAttacher_->SetCurrentBoardHandler(this);
    if (subscribed_) return;
    subscribed_ = true;
    signalBus_->Subscribe<TextButtonClickSignal>(this, &BoardHandler::OnText);
    signalBus_->Subscribe<DeleteButtonClickSignal>(this, &BoardHandler::OnDelete);
    signalBus_->Subscribe<SecondChanceButtonClickSignal>(this, &BoardHandler::OnSecondChance);
    signalBus_->Subscribe<AnswerUpdateSignal>(this, &BoardHandler::OnAnswerUpdate);
}

void BoardHandler::Dispose() {
    // Clears the attacher only while it still points here; a handler registered later keeps its
    // place.
    if (boardAttacher_ && boardAttacher_->CurrentBoardHandler() == this)
        boardAttacher_->SetCurrentBoardHandler(nullptr);
    if (!subscribed_) return;
    subscribed_ = false;
    signalBus_->TryUnsubscribe<TextButtonClickSignal>(this, &BoardHandler::OnText);
    signalBus_->TryUnsubscribe<DeleteButtonClickSignal>(this, &BoardHandler::OnDelete);
    signalBus_->TryUnsubscribe<SecondChanceButtonClickSignal>(this, &BoardHandler::OnSecondChance);
    signalBus_->TryUnsubscribe<AnswerUpdateSignal>(this, &BoardHandler::OnAnswerUpdate);
}

void BoardHandler::PrepareBoard(std::int32_t letterCount, std::int32_t steps,
                                const std::vector<std::vector<TileDefinition>>* history) {
    letterCount_ = letterCount;
    // A negative step count gives an empty board.
    rows_.assign(static_cast<std::size_t>(std::max(steps, 0)), {});
    typed_.assign(rows_.size(), 0);
    for (auto& row : rows_)
        for (std::int32_t i = 0; i < letterCount; ++i)
            row.push_back(TileDefinition{TileStatus::None, 0, i});
    currentRow_ = 0;
    // Saved rows fill the board from the top: two saved rows of six make row 2 active. Seven saved
    // rows on a six-row board append one, and currentRow_ ends at 7, past the last row.
    if (history) {
        for (const auto& saved : *history) {
            if (currentRow_ >= static_cast<std::int32_t>(rows_.size()))
                rows_.emplace_back(saved);
            else
                rows_[static_cast<std::size_t>(currentRow_)] = saved;
            ++currentRow_;
        }
        typed_.resize(rows_.size(), 0);
    }
    if (currentRow_ < static_cast<std::int32_t>(rows_.size()))
        for (auto& tile : rows_[static_cast<std::size_t>(currentRow_)])
            tile.status = TileStatus::CurrentRow;
    scrolledToBottom_ = history && history->size() > 4;
}

void BoardHandler::OnText(const TextButtonClickSignal& signal) {
    if (currentRow_ >= static_cast<std::int32_t>(rows_.size())) return;
    auto& typed = typed_[static_cast<std::size_t>(currentRow_)];
    // typed is also the next free column, so a full row ignores further letters.
    if (typed >= letterCount_) return;
    rows_[static_cast<std::size_t>(currentRow_)][static_cast<std::size_t>(typed)].character =
        signal.Character;
    ++typed;
}

void BoardHandler::OnDelete() {
    if (currentRow_ >= static_cast<std::int32_t>(rows_.size())) return;
    auto& typed = typed_[static_cast<std::size_t>(currentRow_)];
    if (typed == 0) return;
    // Step back first: with two letters typed, the last one sits in column 1.
    --typed;
    rows_[static_cast<std::size_t>(currentRow_)][static_cast<std::size_t>(typed)].character = 0;
}

void BoardHandler::OnAnswerUpdate(const AnswerUpdateSignal& signal) {
    if (!secondChanceUpdate_ && currentRow_ < static_cast<std::int32_t>(rows_.size())) {
        auto& row = rows_[static_cast<std::size_t>(currentRow_)];
        // A tile goes to the column in its own index, not to its place in the list; indices
        // outside the row are skipped.
        for (const auto& tile : signal.TileDefinitions)
            if (tile.index >= 0 && tile.index < static_cast<std::int32_t>(row.size()))
                row[static_cast<std::size_t>(tile.index)] = tile;
    }
    if (signal.CanMoveNextRow) {
        ++currentRow_;
        if (currentRow_ < static_cast<std::int32_t>(rows_.size()))
            for (auto& tile : rows_[static_cast<std::size_t>(currentRow_)])
                if (tile.status == TileStatus::None) tile.status = TileStatus::CurrentRow;
    }
    // The flag holds for one answer only: that answer leaves the tiles alone but can still move
    // the row on.
    secondChanceUpdate_ = false;
}

void BoardHandler::OnSecondChance(const SecondChanceButtonClickSignal& signal) {
    if (!signal.CanContinue) return;
    secondChanceUpdate_ = true;
    scrolledToBottom_ = true;
    std::vector<TileDefinition> row;
    for (std::int32_t i = 0; i < letterCount_; ++i)
        row.push_back(TileDefinition{TileStatus::None, 0, i});
    // currentRow_ stays put here. With six rows and currentRow_ at 5, the next answer that allows
    // a move leads to 6, the row added here.
    rows_.push_back(std::move(row));
    typed_.push_back(0);
    isReady_ = true;
}

} // namespace board
