#pragma once
// Binds the typed configuration records in the project-wide container (next to the framework bindings:
// framework services and the game's scenes both inject them). For each record asset, in the order
// added: its concrete class, IKorvelInitializable, IKorvelDisposable and SondelConfig, all to one shared
// new copy of the asset, injected with the debug adapter and the configuration service. The asset itself
// is never changed.
#include <functional>
#include <memory>
#include <vector>

#include "core/di/DiContainer.h"
#include "core/di/Installer.h"
#include "framework/config/SondelConfig.h"
#include "framework/core/IKorvelFrameworkInitializable.h"

namespace framework {

class ConfigInstaller : public core::Installer {
public:
    template <typename TConfig> void AddConfig(std::shared_ptr<TConfig> asset) {
        static_assert(std::is_base_of_v<SondelConfig, TConfig>, "a config asset derives from SondelConfig");
        configs_.push_back(asset);
        binders_.push_back([asset](core::DiContainer& container) {
            container.Bind<TConfig, IKorvelInitializable, IKorvelDisposable, SondelConfig>()
                .template To<TConfig>()
                .FromMethod([asset](core::DiContainer& c) {
                    auto copy = std::make_shared<TConfig>(*asset);
                    c.Inject(*copy);
                    return copy;
                })
                .AsSingle();
        });
    }

    const std::vector<std::shared_ptr<SondelConfig>>& Configs() const { return configs_; }

    void InstallBindings(core::DiContainer& container) override {
        for (const auto& bind : binders_)
            bind(container);
    }

private:
    std::vector<std::shared_ptr<SondelConfig>> configs_;
    std::vector<std::function<void(core::DiContainer&)>> binders_;
};

} // namespace framework
