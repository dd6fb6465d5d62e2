#pragma once
// Binds the game's two privacy dialogs (views from their templates, their factories and presenters) in
// the project container, where the framework's dialog adapters resolve the presenters.
#include "core/di/Installer.h"
#include "engine/scene/World.h"

namespace framework::privacy {

class CustomDialogInstaller final : public core::Installer {
public:
    CustomDialogInstaller();

    engine::TemplateBuilder ageCheckDialog;
    engine::TemplateBuilder gdprDialog;

    void InstallBindings(core::DiContainer& container) override;

private:
    void InstallFevBindings(core::DiContainer& container);
    void InstallGdprBindings(core::DiContainer& container);
};

} // namespace framework::privacy
