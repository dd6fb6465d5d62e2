#pragma once
// The narrow faces of the services the game state service drives when the game scene opens: the
// player's profile, the menus, the level service, the popups and the game configuration. The game
// scene binds adapters over the real services behind them.
#include <cstdint>
#include <optional>

#include "core/tasks/Task.h"
#include "level/LevelType.h"

namespace foundation {

// The player's profile as the game start reads it (the user controller).
class IGamePlayer {
public:
    virtual ~IGamePlayer() = default;
    virtual bool IsNewUser() const = 0;
    virtual void SetIsNewUser(bool value) = 0;
    // The profile's level index; 0 while there is no profile.
    virtual std::int32_t CurrentLevelIndex() const = 0;
};

class IGameMenus {
public:
    virtual ~IGameMenus() = default;
    // Shows the home menu, hiding every other menu first.
    virtual void ShowHomeMenu() = 0;
    // Hides the home menu; no duration means the menu's default.
    virtual void HideHomeMenu(std::optional<float> duration) = 0;
};

class IGameLevels {
public:
    virtual ~IGameLevels() = default;
    // The level type of the current level, nothing when there is no current level.
    virtual std::optional<level::LevelType> CurrentLevelType() const = 0;
    virtual core::Task<void> LoadCurrentLevel() = 0;
};

class IGamePopups {
public:
    virtual ~IGamePopups() = default;
    // Started, not awaited.
    virtual void ShowTutorialPopup() = 0;
};

class IGameConfig {
public:
    virtual ~IGameConfig() = default;
    // The game configuration's IsDirectGameplay, read at every use.
    virtual bool IsDirectGameplay() const = 0;
};

} // namespace foundation
