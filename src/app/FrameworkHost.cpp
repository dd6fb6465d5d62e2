#include "app/FrameworkHost.h"

#include <filesystem>

#include "app/FrameworkPopupsInstaller.h"
#include "cloud/LocationController.h"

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
#include "services/store/LocalStore.h"
#include "privacy/dialogs/CustomDialogInstaller.h"

namespace app {

FrameworkHost::FrameworkHost(engine::FrameLoop& loop, engine::World& world) : loop_(loop), world_(world) {}

FrameworkHost::~FrameworkHost() {
    Stop();
}

void FrameworkHost::Start(const std::string& contentDir, services::SondelBackendFault fault,
                          services::store::StoreFault storeFault, bool consentsAnswered,
                          std::optional<std::int64_t> clockStartMs) {
    auto settings = framework::LoadKorvelFrameworkSettings(contentDir);

    // The platform store and the web shop first: the backend checks the store's receipts, and the
    // remote configuration names the shop's address.
    const std::filesystem::path data = engine::Paths::persistentDataPath();
    const auto catalog = std::filesystem::path(contentDir) / "billing" / "catalog.json";
    services::store::LocalStore::Start(data / "store", catalog, storeFault);
    services::webshop::WebShopOptions shop;
    shop.dataFolder = data / "webshop";
    shop.apiKey = settings->StashApiKey().value_or("");
    if (shop_.Start(shop) == 0) core::Log::Error("FrameworkHost: the local web shop did not start");

    services::SondelBackendOptions options;
    options.dataFolder = std::filesystem::path(engine::Paths::persistentDataPath()) / "backend" / "sondel";
    options.configFile = std::filesystem::path(contentDir) / "remote-config.json";
    if (settings->ClientId() && settings->ClientSecret())
        options.clientSecrets[*settings->ClientId()] = *settings->ClientSecret();
    options.fault = fault;
    options.catalogFile = catalog;
    options.storeFolder = data / "store";
    if (shop_.IsRunning()) options.configVariables["WEB_SHOP_URL"] = shop_.BaseUrl();
    options.consentsFile = std::filesystem::path(contentDir) / "backend" / "consents.json";
    options.pagesFolder = std::filesystem::path(contentDir) / "backend" / "pages";
    options.newPlayersAnswered = consentsAnswered;
    options.clockStartMs = clockStartMs;
    // The stand-in's geolocation lookup takes the game's own key.
    options.geoLocationApiKey = framework::ReadGameSecret(contentDir, cloud::LocationController::kApiKeySecret);
    const int port = backend_.Start(options);
    if (port == 0)
        core::Log::Error("FrameworkHost: the local backend did not start; logins will fail and retry");

    container_ = core::DiContainer::Create();
    framework::KorvelFrameworkInstaller::Install(*container_, settings, backend_.BaseUrl());
    FrameworkPopupsInstaller::Install(*container_);
    framework::privacy::CustomDialogInstaller().InstallBindings(*container_);
    privacyStandIns_.Start(contentDir, engine::Paths::persistentDataPath());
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
    privacyStandIns_.Stop();
    backend_.Stop();
    shop_.Stop();
    services::store::LocalStore::Stop();
}

} // namespace app
