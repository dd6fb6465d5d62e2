#pragma once
// The guess rows of the level: letters typed into the active row, rows coloured by the level's
// answers, one extra row on a second chance.
#include <cstdint>
#include <memory>
#include <vector>

#include "board/IBoardHandler.h"
#include "core/di/Inject.h"
#include "core/signals/SignalBus.h"
#include "foundation/widgets/BoardAttacher.h"

namespace board {

struct TextButtonClickSignal;
struct AnswerUpdateSignal;
struct SecondChanceButtonClickSignal;

class BoardHandler : public IBoardHandler {
public:
    using Inject = core::Deps<core::SignalBus, foundation::BoardAttacher>;
    BoardHandler(std::shared_ptr<core::SignalBus> signalBus,
                 std::shared_ptr<foundation::BoardAttacher> boardAttacher);
    ~BoardHandler() override;
    BoardHandler(const BoardHandler&) = delete;
    BoardHandler& operator=(const BoardHandler&) = delete;

    // At level-scene start: registers with the attacher and subscribes.
    void Initialize();
    void Dispose();

    bool IsReady() const override { return isReady_; }
    void PrepareBoard(std::int32_t letterCount, std::int32_t steps,
                      const std::vector<std::vector<level::TileDefinition>>* history) override;

    const std::vector<std::vector<level::TileDefinition>>& Rows() const { return rows_; }
    std::int32_t CurrentRow() const { return currentRow_; }
    bool IsScrolledToBottom() const { return scrolledToBottom_; }

private:
    void OnText(const TextButtonClickSignal& signal);
    void OnDelete();
    void OnAnswerUpdate(const AnswerUpdateSignal& signal);
    void OnSecondChance(const SecondChanceButtonClickSignal& signal);

    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<foundation::BoardAttacher> boardAttacher_;
    std::vector<std::vector<level::TileDefinition>> rows_;
    std::vector<std::int32_t> typed_; // letters typed per row
    std::int32_t letterCount_ = 0;
    std::int32_t currentRow_ = 0;
    bool isReady_ = false;
    bool secondChanceUpdate_ = false;
    bool scrolledToBottom_ = false;
    bool subscribed_ = false;
};

} // namespace board
