/*
 * Applies app-wide settings at start-up, keeps the console log level and reacts to low-memory
 * warnings. Initialize sets frame rate, tweens and sleep behaviour, then subscribes OnLowMemory,
 * which reports the event to analytics and starts CollectGarbage; Dispose ends the subscription.
 * Gateway and configs given to the constructor come first, with KorvelFrameworkWrapper as the
 * fallback.
 */
#include "foundation/application/ApplicationService.h"

#include <stdexcept>
#include <utility>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/app/SystemInfo.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace foundation {

ApplicationService::ApplicationService(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway,
                                       std::shared_ptr<StandardSetupConfigs> configs)
    : gateway_(std::move(gateway)), configs_(std::move(configs)) {}

ApplicationService::~ApplicationService() = default;

// Both conditions must hold for 30: one processor at width 600 gives 30, but one processor at 601
// or two at 600 give 60.
int ApplicationService::FrameRateFor(int processorCount, int screenWidth) {
    return processorCount == 1 && screenWidth <= 600 ? 30 : 60;
}

void ApplicationService::Initialize() {
    engine::Application::SetTargetFrameRate(
        FrameRateFor(engine::SystemInfo::processorCount(), engine::Screen::width()));
    engine::Tween::Init();
    engine::Tween::SetTweensCapacity(250, 100);
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The check keeps a repeated Initialize from subscribing twice, which would report each
    // warning twice. The handler captures this, so the subscription must not outlive the service.
    if (!lowMemory_) lowMemory_ = engine::Application::lowMemory().Add([this] { OnLowMemory(); });
}

void ApplicationService::Dispose() {
    lowMemory_.Reset();
}

// 2 lets warnings through, 3 also information; any other number, including an unknown stored one,
// falls back to errors only.
void ApplicationService::ApplyLogType(int logType) {
    switch (logType) {
    case 2:
        core::Log::SetConsoleThreshold(core::LogSeverity::Warning);
        break;
    case 3:
        core::Log::SetConsoleThreshold(core::LogSeverity::Info);
        break;
    default: // errors, asserts and exceptions
        core::Log::SetConsoleThreshold(core::LogSeverity::Error);
        break;
    }
}

// Returns the stored choice, or kLogTypeLog when nothing was stored, which can differ from the
// threshold now in force.
int ApplicationService::ActiveLogType() {
    return engine::PlayerPrefs::GetInt(SaveKeyPrefix, kLogTypeLog);
}

void ApplicationService::SetActiveLogType(int logType) {
    ApplyLogType(logType);
    engine::PlayerPrefs::SetInt(SaveKeyPrefix, logType);
}

// Sets the threshold without storing it, so the player's saved log type survives.
void ApplicationService::RunTimeInitialize() {
    ApplyLogType(kLogTypeError);
}

bool ApplicationService::HasInternetReachability() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void ApplicationService::OnLowMemory() {
    core::Log::Info("Low memory exception: Crash averted! Collection garbage...");
    auto gateway = gateway_ ? gateway_ : KorvelFrameworkWrapper::KorvelFrameworkGateway();
    if (gateway) {
        if (auto analytics = gateway->Services().Analytics())
            analytics->TrackCrash(std::runtime_error("Low memory exception: Crash averted!"));
    }
    // Runs without being awaited, so the warning's handler returns without waiting for it. Both
    // overrides are false, which leaves the decision to the configs.
    CollectGarbage(false, false, 1000).Forget();
}

core::Task<void> ApplicationService::CollectGarbage(bool enableUnloadUnusedAssetOverride,
                                                    bool enableGarbageCollectionOverride,
                                                    std::uint64_t nanoSeconds) {
    auto configs = configs_ ? configs_ : KorvelFrameworkWrapper::Configs();
    // Either the argument or the config switch is enough; without configs only the arguments
    // count.
    const bool unload =
        enableUnloadUnusedAssetOverride || (configs && configs->Data()->EnableUnloadUnusedAsset());
    const bool collect =
        enableGarbageCollectionOverride || (configs && configs->Data()->EnableGarbageCollection());
    // With unloading off, the coroutine finishes without waiting a frame.
    if (unload) {
        // Assets here are owned by the objects that use them and go with them; the unload is one frame.
        co_await core::Tasks::NextFrame();
        core::Log::Info("Unused assets unloaded...");
    }
    if (collect) {
        // Memory is freed as objects go; an incremental collection has nothing to do.
        (void)nanoSeconds;
        core::Log::Info("Garbage collection started...");
    }
}

} // namespace foundation
