/*
 * Builds the panel options for scene loading, accounts, caches, currency and saved data, most of
 * them resolving their service when pressed. Work that takes longer than a press, such as loading
 * a scene, deleting an account or signing in, is handed as a task to Start, which keeps it in
 * running_ without waiting. The clearing options act directly on cache folders, preferences or the
 * save service. The rating option logs a line when its service is absent, where the options built
 * on RequireService fail.
 */
#include "debug/game/DebugOptionsStandardSetupMainScene.h"

#include <filesystem>
#include <stdexcept>

#include "cloud/auth/FacebookAuthenticator.h"
#include "cloud/auth/GoogleAuthenticator.h"
#include "cloud/auth/IAuthenticationService.h"
#include "cloud/cache/CacheService.h"
#include "core/log/Log.h"
#include "debug/options/RequireService.h"
#include "economy/currency/CurrencyScriptable.h"
#include "engine/loop/FrameLoop.h"
#include "engine/prefs/PlayerPrefs.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/save/SaveService.h"
#include "foundation/scenes/SceneService.h"
#include "framework/logging/KorvelLog.h"

namespace debug {

namespace {

// Empties a cache folder; the folder itself stays.
void EmptyFolder(const std::string& folder) {
    std::error_code ec;
    // An empty path or a folder that does not exist counts as already empty and is passed over
    // without a warning.
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // remove_all reports through ec instead of throwing, so an entry that cannot be deleted
        // costs one warning and the loop goes on to the next. Subfolders are removed with their
        // contents.
        std::filesystem::remove_all(entry.path(), ec);
        if (ec) core::Log::Warning("DebugOptions: could not delete " + entry.path().string() + ": " + ec.message());
    }
}

// The position is cast to and from core::LogSeverity, so the labels must keep the enum's order:
// "warning" stands for the value 2.
const std::vector<std::string> kLogLevels = {"debug", "info", "warning", "error"};

} // namespace

DebugOptionsStandardSetupMainScene::DebugOptionsStandardSetupMainScene(
    std::shared_ptr<foundation::SaveService> saveService, std::shared_ptr<foundation::SceneService> sceneService,
    std::shared_ptr<cloud::IAuthenticationService> authService,
    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway, std::shared_ptr<economy::CurrencyScriptable> gemCurrency)
    : saveService_(std::move(saveService)), sceneService_(std::move(sceneService)),
      authService_(std::move(authService)), gateway_(std::move(gateway)), gemCurrency_(std::move(gemCurrency)) {
    // The callbacks capture this, so the object must stay at its address while the options are in
    // use. TimeScale raises negative input to 0, so -2 stops time instead of reaching the engine.
    options_ = {
        ButtonOption("Game", "LoadGameScene",
                     [this] {
                         // The flag is turned off before the load is started, so LoadGameScene
                         // already finds the new value.
                         RequireService(sceneService_, "scene").SetShouldLoadMetaScene(false);
                         Start(RequireService(sceneService_, "scene").LoadGameScene(false));
                     }),
        ButtonOption("Game", "LoadMetaScene",
                     [this] { Start(RequireService(sceneService_, "scene").LoadMetaScene(true)); }),
        ButtonOption("Game", "SignOut", [this] { RequireService(authService_, "authentication").SignOut(); }),
        ButtonOption("Game", "DeleteUser", [this] { Start(RequireService(authService_, "authentication").DeleteAccount()); }),
        ButtonOption("Game", "ClearCache", [this] { ClearCache(); }),
        ButtonOption("Game", "GoogleSignIn",
                     [this] {
                         // Checked in the press itself: SignInWith is a coroutine, so an exception
                         // thrown inside it would end up in its task, which is not awaited, and
                         // the panel would not show it.
                         RequireService(authService_, "authentication");
                         Start(SignInWith(true));
                     }),
        ButtonOption("Game", "FacebookSignIn",
                     [this] {
                         // Required here for the same reason as in GoogleSignIn, ahead of the
                         // coroutine.
                         RequireService(authService_, "authentication");
                         Start(SignInWith(false));
                     }),
        NumberOption("Game", "TimeScale", [] { return engine::Time::timeScale(); },
                     [](double v) { engine::Time::setTimeScale(std::max(0.0, v)); }),
        FlagOption("Game", "ForceLocalSet", [this] { return RequireService(saveService_, "save").Get<bool>(ForceLocalSetKey, false); },
                   [this](bool v) { RequireService(saveService_, "save").Set<bool>(ForceLocalSetKey, v); }),
        ChoiceOption("Debug", "DebugFilterType", kLogLevels,
                     [] { return static_cast<int>(core::Log::ConsoleThreshold()); },
                     [](int i) { core::Log::SetConsoleThreshold(static_cast<core::LogSeverity>(i)); }),
        ButtonOption("Debug", "RequestAdvertisingIdentifier",
                     [] {
                         // A desktop has no advertising identifier: the answer is the platform's refusal.
                         framework::KorvelLog::Log("DebugOptions", "advertisingid: ");
                         framework::KorvelLog::Log("DebugOptions", "trackingenabled: False");
                         framework::KorvelLog::Log("DebugOptions", "errormsg: not supported on this platform");
                     }),
        ButtonOption("Currency", "AddCurrencyWithAnimation", [this] { AddCurrencyWithAnimation(); }),
        NumberOption("Currency", "GemCurrency", [this] { return RequireService(gemCurrency_, "gem currency").Currency(); },
                     [this](double v) { RequireService(gemCurrency_, "gem currency").SetCurrency(v, false, false, ""); }),
        ButtonOption("Save", "ClearPreferences", [this] { ClearPreferences(); }),
        ButtonOption("Save", "DeleteSave", [this] { DeleteSave(); }),
        ButtonOption("Rating", "ForceShowRating", [this] { ForceShowRating(); }),
    };
}

// Takes ownership of work that is already created and keeps it while it runs. Finished tasks are
// removed when the next one arrives, so the list does not grow with each press, though the last
// ones stay until then.
void DebugOptionsStandardSetupMainScene::Start(core::Task<void> task) {
    std::erase_if(running_, [](const core::Task<void>& t) { return t.IsCompleted(); });
    running_.push_back(std::move(task));
}

core::Task<void> DebugOptionsStandardSetupMainScene::SignInWith(bool google) {
    // The reference is used again after the wait below; authService_ shares ownership of the
    // service, so it stays valid as long as this object lives.
    auto& auth = RequireService(authService_, "authentication");
    std::shared_ptr<cloud::IAuthenticator> provider;
    if (google)
        provider = auth.GetAuthenticationProvider<cloud::GoogleAuthenticator>();
    else
        provider = auth.GetAuthenticationProvider<cloud::FacebookAuthenticator>();
    const std::string name = google ? "Google Auth" : "fb Auth";
    // The authentication service can be present without offering this provider; that ends the
    // attempt with a warning before a sign-in is started.
    if (!provider) {
        core::Log::Warning(name + ": Failed to Sign In as a User, Message: no provider");
        co_return;
    }
    co_await auth.SignIn(provider);
    // The outcome is read from the service and not from SignIn, so it has to be fetched after the
    // wait has finished.
    const auto result = auth.AuthenticatorUserResult();
    // A missing result counts as a failure and is logged with an empty message, as is a failed
    // result that carries none.
    if (result && result->Success())
        core::Log::Info(name + ": User signed in successfully: " + result->DisplayName() + " " + result->Id());
    else
        core::Log::Warning(name + ": Failed to Sign In as a User, Message: " +
                           (result ? result->Message().value_or("") : std::string()));
}

void DebugOptionsStandardSetupMainScene::ClearCache() {
    // Works on the folders themselves, without a CacheService instance, so the button does not
    // depend on a service being supplied.
    EmptyFolder(cloud::CacheService::TEMP_CACHE_DIR());
    EmptyFolder(cloud::CacheService::PERSISTENT_CACHE_DIR());
    core::Log::Info("DebugOptions: the cache folders were emptied");
}

void DebugOptionsStandardSetupMainScene::ClearPreferences() {
    engine::PlayerPrefs::DeleteAll();
    // Written out at once, so the deletion does not wait for a later save.
    engine::PlayerPrefs::SaveNow();
    core::Log::Info("DebugOptions: the preferences were cleared");
}

void DebugOptionsStandardSetupMainScene::DeleteSave() {
    // Goes through the save service, so it fails without one, whereas ClearPreferences works on
    // PlayerPrefs alone.
    RequireService(saveService_, "save").DeleteSave(true);
}

void DebugOptionsStandardSetupMainScene::AddCurrencyWithAnimation() {
    auto& gems = RequireService(gemCurrency_, "gem currency");
    // The log line below spells out the amount as text, so the two have to be changed together.
    constexpr double kGems = 100;
    // Both ways of adding pass the same placement, so the gems carry one label whether or not they
    // fly.
    const std::string placement = "debugoptions";
    // A flow needs a counter to land on; without one the gems are added as they are.
    if (!gems.TopPanel()) {
        gems.AddCurrency(kGems, false, false, placement);
        core::Log::Info("DebugOptions: 100 gems added without a flight (no gem counter on screen)");
        return;
    }
    // Starts from the default flow settings and changes just the bounce, so later changes to those
    // defaults apply here too.
    auto settings = economy::DistortedMovementSettings::FlowDefaults();
    settings.shouldBounce = true;
    gems.AddCurrency(kGems, engine::Vector2{0, 0}, settings, {}, 0, false, placement);
}

void DebugOptionsStandardSetupMainScene::ForceShowRating() {
    // The gateway is tested by hand because it may be null; a missing gateway, a missing service
    // and one that is not ready share one log line and leave the option without an error.
    auto rating = gateway_ ? gateway_->Services().Rating() : nullptr;
    if (!rating || !rating->IsReady()) {
        core::Log::Info("Rating service is not ready.");
        return;
    }
    rating->ForceShow();
}

} // namespace debug
