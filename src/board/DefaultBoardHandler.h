#pragma once
// The board of the level: builds the rows, draws the input recorder's typed row into the current row,
// flips the rows the level answers, shakes refused input and adds the extra row of a second chance.
// It keeps no typed letters of its own: the cells show what the recorder last sent.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/IBoardHandler.h"
#include "core/di/Inject.h"
#include "core/di/ServiceLifetime.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Task.h"
#include "engine/scene/ObjectRef.h"

namespace screens {
struct EndGamePopupShowed;
}

namespace board {

struct CurrentRowTextChanged;
struct InputRefusedSignal;
struct AnswerUpdateSignal;
struct SecondChanceButtonClickSignal;
class BoardRow;
class BoardRowFactory;
class BoardScrollController;
class BoardTheme;
struct BoardPalette;
struct BoardScene;

class DefaultBoardHandler : public IBoardHandler, public core::ServiceLifetime {
public:
    // Board rows sit this far below the rows' parent's origin, one row height and margin apart.
    static constexpr float kTopRowY = 3.6f;
    static constexpr float kRowMargin = 0.02f;
    static constexpr float kScrollDuration = 0.2f;
    static constexpr float kSecondChanceScrollDuration = 0.3f;

    using Inject = core::Deps<core::SignalBus, core::Optional<BoardScene>, core::Optional<BoardRowFactory>,
                              core::Optional<BoardTheme>>;
    DefaultBoardHandler(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<BoardScene> scene,
                        std::shared_ptr<BoardRowFactory> rowFactory, std::shared_ptr<BoardTheme> theme);
    ~DefaultBoardHandler() override;
    DefaultBoardHandler(const DefaultBoardHandler&) = delete;
    DefaultBoardHandler& operator=(const DefaultBoardHandler&) = delete;

    // Subscribes; Dispose undoes it.
    void Initialize();
    void Dispose();

    void PrepareBoard(std::int32_t letterCount, std::int32_t steps,
                      const std::vector<std::vector<level::TileDefinition>>* history) override;
    void ShakeBoard() override;
    bool IsReady() const override { return isReady_; }

    std::int32_t CurrentRow() const { return currentRow; }
    std::int32_t LetterCount() const { return letterCount_; }
    bool IsSecondChance() const { return isSecondChance_; }
    std::vector<BoardRow*> BoardRows() const;
    BoardScrollController* Scroller() const;
    // Each row's cells as they stand (letter, state, position).
    std::vector<std::vector<level::TileDefinition>> Rows() const;

private:
    void OnRowText(const CurrentRowTextChanged& signal);
    void OnInputRefused(const InputRefusedSignal& signal);
    void OnAnswerUpdate(const AnswerUpdateSignal& signal);
    void OnSecondChance(const SecondChanceButtonClickSignal& signal);
    void OnEndGamePopupShowed(const screens::EndGamePopupShowed&);
    void ApplyScrollRule();
    BoardRow* Row(std::int32_t index) const;
    BoardRow* SpawnRow(std::int32_t index, const std::vector<level::TileDefinition>* history,
                       bool forceTween);
    core::Task<void> SecondChanceAsync();
    void ApplyPalette(const BoardPalette& palette);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<BoardScene> scene_;
    std::shared_ptr<BoardRowFactory> rowFactory_;
    std::shared_ptr<BoardTheme> theme_;
    std::vector<engine::ObjectRef<BoardRow>> boardRows_;
    std::int32_t currentRow = 0;
    std::int32_t letterCount_ = 0;
    bool isSecondChance_ = false;
    bool isReady_ = false;
    core::Subscriptions subscriptions_; // the play signals and palette changes, from Initialize until Dispose
};

} // namespace board
