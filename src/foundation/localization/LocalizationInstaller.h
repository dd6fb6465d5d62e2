#pragma once
// Binds the localization of a scene: the package over content/localization (unless a parent
// container already has one), LocaleChangedSignal, and LocalizationService as one eagerly built
// instance.
#include <filesystem>

#include "core/di/DiContainer.h"

namespace foundation {

class LocalizationInstaller : public core::Installer {
public:
    // `contentDir` is the app's content folder (the one that holds remote-config.json).
    explicit LocalizationInstaller(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}

    static void Install(core::DiContainer& container, const std::filesystem::path& contentDir);
    void InstallBindings(core::DiContainer& container) override { Install(container, contentDir_); }

private:
    std::filesystem::path contentDir_;
};

} // namespace foundation
