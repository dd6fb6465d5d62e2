#pragma once
// Looks after the running application: frame rate, tween capacity, screen sleep, and freeing memory
// when the system reports it is low.
#include <cstdint>
#include <memory>

#include "core/IDisposable.h"
#include "core/di/Inject.h"
#include "core/di/Lifecycle.h"
#include "core/events/Event.h"
#include "core/tasks/Task.h"
#include "facade/gateway/IKorvelFrameworkGateway.h"
#include "foundation/config/StandardSetupConfigs.h"

namespace foundation {

class ApplicationService : public core::IInitializable, public core::IDisposable {
public:
    // Also the whole key of the integer preference holding the log filter.
    static constexpr const char* SaveKeyPrefix = "Korvel.ApplicationService.";
    // The engine's log types: Error 0, Assert 1, Warning 2, Log 3, Exception 4.
    static constexpr int kLogTypeError = 0;
    static constexpr int kLogTypeLog = 3;

    using Inject =
        core::Deps<core::Optional<framework::IKorvelFrameworkGateway>, core::Optional<StandardSetupConfigs>>;
    explicit ApplicationService(std::shared_ptr<framework::IKorvelFrameworkGateway> gateway = nullptr,
                                std::shared_ptr<StandardSetupConfigs> configs = nullptr);
    ~ApplicationService() override;

    void Initialize() override;
    void Dispose() override;

    // The log filter: the stored value (3, ordinary messages, when none), applied to the console.
    static int ActiveLogType();
    static void SetActiveLogType(int logType);
    // From engine start: only errors and exceptions reach the console.
    static void RunTimeInitialize();

    static bool Android() { return true; }
    static bool iOS() { return false; }
    static bool HasInternetReachability();

    core::Task<void> CollectGarbage(bool enableUnloadUnusedAssetOverride,
                                    bool enableGarbageCollectionOverride, std::uint64_t nanoSeconds);

    // The frame rate a device gets: 30 for a single-processor phone with a narrow screen, else 60.
    static int FrameRateFor(int processorCount, int screenWidth);

private:
    void OnLowMemory();
    static void ApplyLogType(int logType);

    std::shared_ptr<framework::IKorvelFrameworkGateway> gateway_;
    std::shared_ptr<StandardSetupConfigs> configs_;
    core::Subscription lowMemory_; // from Initialize until Dispose
};

} // namespace foundation
