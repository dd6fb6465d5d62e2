/*
 * Builds the panel options that change a running game: each callback reaches into the game, level
 * or data service at the moment it is used. The target word and its two positions are first edited
 * in fields of this object and take effect when their own button is pressed. Level changes go
 * through SetLevel, and LevelId reads the result back for the panel and the log.
 */
#include "debug/game/DebugOptionsStandardSetupGameScene.h"

#include <stdexcept>

#include "core/log/Log.h"
#include "debug/options/RequireService.h"
#include "core/text/Utf16.h"
#include "foundation/data/DataService.h"
#include "foundation/game/GameService.h"
#include "level/LevelBase.h"
#include "level/LevelService.h"

namespace debug {

namespace {

// The position in this list is cast to and from foundation::GameState, so the order must match the
// enum: choosing "Won" sends 3. A state added to the enum needs its label at the same position.
const std::vector<std::string> kGameStates = {"Ready", "Playing", "Paused", "Won", "Failed", "Skipped"};

} // namespace

DebugOptionsStandardSetupGameScene::DebugOptionsStandardSetupGameScene(
    std::shared_ptr<foundation::GameService> gameService, std::shared_ptr<level::LevelService> levelService,
    std::shared_ptr<foundation::DataService> dataService)
    : gameService_(std::move(gameService)), levelService_(std::move(levelService)),
      dataService_(std::move(dataService)) {
    // Missing services are treated in two ways: StartGame and WinGame do nothing without a game
    // service, and the GameState and Level getters then read 0, while options that use
    // RequireService fail. LevelId gets no setter, as the level is changed by its number.
    options_ = {
        FlagOption("Test", "IsTestLevel", [this] { return RequireService(levelService_, "level").IsTestLevel; },
                   [this](bool v) { RequireService(levelService_, "level").IsTestLevel = v; }),
        TextOption("TargetWord", "TargetWord", [this] { return TargetWord; },
                   [this](const std::string& v) { TargetWord = v; }),
        ButtonOption("TargetWord", "OverwriteTargetWord", [this] { OverwriteTargetWord(); }),
        IntegerOption("TargetWord", "TargetWordIndex", [this] { return TargetWordIndex; },
                      [this](int v) { TargetWordIndex = v; }),
        ButtonOption("TargetWord", "UpdateTargetWordIndex",
                     [this] { RequireService(dataService_, "data").SetTargetWordIndex(TargetWordIndex); }),
        IntegerOption("TargetWord", "TargetWordSublistIndex", [this] { return TargetWordSublistIndex; },
                      [this](int v) { TargetWordSublistIndex = v; }),
        ButtonOption("TargetWord", "UpdateTargetWordSublistIndex",
                     [this] { RequireService(dataService_, "data").SetTargetWordSublistIndex(TargetWordSublistIndex); }),
        ButtonOption("Game", "StartGame", [this] { if (gameService_) gameService_->StartGame(); }),
        ButtonOption("Game", "WinGame", [this] { if (gameService_) gameService_->WinGame(); }),
        ButtonOption("Game", "FailGame", [this] { RequireService(gameService_, "game").FailGame(); }),
        ChoiceOption("Game", "GameState", kGameStates,
                     [this] { return gameService_ ? static_cast<int>(gameService_->CurrentGameState()) : 0; },
                     [this](int i) {
                         // The index comes from kGameStates, so it lies between 0 and 5 as long as
                         // the panel offers just those labels.
                         RequireService(gameService_, "game").SetCurrentGameState(static_cast<foundation::GameState>(i));
                     }),
        IntegerOption("Game", "Level", [this] { return levelService_ ? levelService_->CurrentLevelNumber() : 0; },
                      [this](int v) { SetLevel(v); }),
        TextOption("Game", "LevelId", [this] { return LevelId(); }, nullptr),
    };
}

void DebugOptionsStandardSetupGameScene::OverwriteTargetWord() {
    auto& levels = RequireService(levelService_, "level");
    // The handler exists while a level is being played; without one there is no word to replace,
    // and the exception reports that as the reason.
    auto* handler = levels.CurrentLevelHandler.Get();
    if (!handler) throw std::runtime_error("no level is being played");
    // The text is converted from UTF-8 and upper-cased independently of the locale before it is
    // passed on, so "apple" arrives as "APPLE". The field itself keeps the spelling that was
    // typed.
    handler->OverwriteTargetWord(core::ToUpperInvariant(core::FromUtf8(TargetWord)));
    core::Log::Info("DebugOptions: the target word is now " + core::ToUtf8(core::ToUpperInvariant(core::FromUtf8(TargetWord))));
}

void DebugOptionsStandardSetupGameScene::SetLevel(int number) {
    auto& levels = RequireService(levelService_, "level");
    // Searches by Order and not by position in the list. Entries without a LevelBase are skipped,
    // and if two levels share an order the first one wins.
    for (const auto& level : levels.Levels())
        if (level->LevelBase() && level->LevelBase()->Order == number) {
            levels.SetCurrentLevel(level);
            // LevelId is read after the switch, so the line names the new level.
            core::Log::Info("DebugOptions: the current level is " + LevelId());
            return;
        }
    // Reached when no order matched; the current level has not been changed by then.
    throw std::runtime_error("no level " + std::to_string(number) + " in the level set");
}

std::string DebugOptionsStandardSetupGameScene::LevelId() const {
    // Each link is checked before the next is followed, so a missing service, level or LevelBase
    // gives an empty text instead of failing the option.
    if (!levelService_ || !levelService_->CurrentLevel || !levelService_->CurrentLevel->LevelBase()) return "";
    return levelService_->CurrentLevel->LevelBase()->Id;
}

} // namespace debug
