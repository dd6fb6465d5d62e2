#include "app/FrameworkHost.h"

#include <filesystem>

#include "app/FrameworkPopupsInstaller.h"

#include "core/log/Log.h"
#include "economy/inventory/PurchaseGrantInbox.h"
#include "engine/files/Paths.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "facade/installers/KorvelFrameworkInstaller.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/root/ContentFolder.h"
#include "foundation/root/SceneContext.h"
#include "framework/appconfig/AppConfigurationDefaults.h"
#include "framework/config/ConfigInstaller.h"
#include "framework/settings/KorvelFrameworkSettingsLoader.h"

namespace app {

FrameworkHost::FrameworkHost(engine::FrameLoop& loop, engine::World& world) : loop_(loop), world_(world) {}

FrameworkHost::~FrameworkHost() {
    Stop();
}

void FrameworkHost::Start(const std::string& contentDir, services::SondelBackendFault fault) {
    auto settings = framework::LoadKorvelFrameworkSettings(contentDir);

    services::SondelBackendOptions options;
    options.dataFolder = std::filesystem::path(engine::Paths::persistentDataPath()) / "backend" / "sondel";
    options.configFile = std::filesystem::path(contentDir) / "remote-config.json";
    if (settings->ClientId() && settings->ClientSecret())
        options.clientSecrets[*settings->ClientId()] = *settings->ClientSecret();
    options.fault = fault;
    const int port = backend_.Start(options);
    if (port == 0)
        core::Log::Error("FrameworkHost: the local backend did not start; logins will fail and retry");

    container_ = core::DiContainer::Create();
    framework::KorvelFrameworkInstaller::Install(*container_, settings, backend_.BaseUrl());
    FrameworkPopupsInstaller::Install(*container_);
    // Billing reports the purchases it completed outside a purchase call while it starts up, before
    // any scene exists; the inbox hears them from here and keeps them for the main scene's inventory.
    container_->BindInterfacesAndSelfTo<economy::PurchaseGrantInbox>().AsSingle();

    // The game's remote configuration record sits beside the framework's.
    if (!container_->HasBinding<foundation::StandardSetupConfigs>()) {
        framework::ConfigInstaller configs;
        configs.AddConfig(std::make_shared<foundation::StandardSetupConfigs>());
        configs.InstallBindings(*container_);
    }
    // A first start without the backend uses the configuration the game ships with.
    if (auto defaults = framework::AppConfigurationDefaults::Load(options.configFile))
        container_->Bind<framework::AppConfigurationDefaults>().FromInstance(defaults);
    container_->Bind<foundation::ContentFolder>().FromInstance(
        std::make_shared<foundation::ContentFolder>(foundation::ContentFolder{contentDir}));

    // Scene objects that take collaborators get them from their scene's container, else from the
    // project container.
    foundation::SceneContainers::SetProjectContainer(container_);
    world_.SetInstantiateHook(
        [](engine::GameObject& root) { foundation::SceneContainers::InjectTree(root); });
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
