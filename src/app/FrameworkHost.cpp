#include "app/FrameworkHost.h"

#include <filesystem>

#include "core/di/IInjectable.h"
#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "framework/installers/KorvelFrameworkInstaller.h"
#include "framework/settings/KorvelFrameworkSettingsLoader.h"

namespace app {

FrameworkHost::FrameworkHost(engine::FrameLoop& loop, engine::World& world) : loop_(loop), world_(world) {}

FrameworkHost::~FrameworkHost() { Stop(); }

void FrameworkHost::Start(const std::string& contentDir, services::SondelBackendFault fault) {
    auto settings = framework::LoadKorvelFrameworkSettings(contentDir);

    services::SondelBackendOptions options;
    options.dataFolder = std::filesystem::path(engine::Paths::persistentDataPath()) / "backend" / "sondel";
    options.configFile = std::filesystem::path(contentDir) / "remote-config.json";
    if (settings->ClientId() && settings->ClientSecret())
        options.clientSecrets[*settings->ClientId()] = *settings->ClientSecret();
    options.fault = fault;
    const int port = backend_.Start(options);
    if (port == 0) core::Log::Error("FrameworkHost: the local backend did not start; logins will fail and retry");

    container_ = core::DiContainer::Create();
    framework::KorvelFrameworkInstaller::Install(*container_, settings, backend_.BaseUrl());

    // Scene objects that take collaborators get them from the project container.
    world_.SetInstantiateHook([this](engine::GameObject& root) {
        for (auto* component : root.GetComponentsInChildren<engine::Component>(true))
            if (auto* injectable = dynamic_cast<core::IInjectable*>(component)) injectable->InjectFrom(*container_);
    });
    tickHook_ = loop_.AddHook(engine::LoopStage::Update, -10, [this] { container_->Tick(); });
    lateTickHook_ = loop_.AddHook(engine::LoopStage::LateUpdate, -10, [this] { container_->LateTick(); });
    started_ = true;
    container_->Initialize();
}

void FrameworkHost::Stop() {
    if (!started_) return;
    started_ = false;
    loop_.RemoveHook(tickHook_);
    loop_.RemoveHook(lateTickHook_);
    world_.SetInstantiateHook({});
    container_->Dispose();
    backend_.Stop();
}

} // namespace app
