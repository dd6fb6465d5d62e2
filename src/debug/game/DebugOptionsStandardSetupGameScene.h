#pragma once
// The game scene's options on the developer panel: the test-level flag, the target word and its list
// positions, starting, winning and failing the game, the game state and the current level.
#include <cstdint>
#include <memory>
#include <string>

#include "debug/options/DebugOption.h"

namespace foundation {
class DataService;
class GameService;
} // namespace foundation
namespace level {
class LevelService;
}

namespace debug {

class DebugOptionsStandardSetupGameScene final : public DebugOptionSet {
public:
    DebugOptionsStandardSetupGameScene(std::shared_ptr<foundation::GameService> gameService,
                                       std::shared_ptr<level::LevelService> levelService,
                                       std::shared_ptr<foundation::DataService> dataService);

    std::string TargetWord;
    std::int32_t TargetWordIndex = 0;
    std::int32_t TargetWordSublistIndex = 0;

    void OverwriteTargetWord();
    // The level whose order is `number` becomes the current one.
    void SetLevel(int number);
    std::string LevelId() const;

private:
    std::shared_ptr<foundation::GameService> gameService_;
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<foundation::DataService> dataService_;
};

} // namespace debug
