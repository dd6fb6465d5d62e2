#pragma once
// The level scene's container: its own signal bus below the game scene's, the play signals, and the
// keyboard, input row and target-word row of one level (the board's own installer adds the board).
#include "core/di/Installer.h"

namespace level {

class LevelSceneInstaller : public core::Installer {
public:
    void InstallBindings(core::DiContainer& container) override;
};

} // namespace level
