#pragma once
// The working copy of a typed remote configuration record. The container makes one copy of each
// record asset; Init() (called by the initializer before the loading steps) loads the record at once
// when the configuration was fetched, and every OnConfigSet of the configuration service reloads it.
//
// A load always builds a new record: the record type's defaults first, then every member of the entry,
// so keys missing from the entry take the type's defaults, not the asset's values. Readers that kept the
// old record keep the old values; Data() gives the new one. A missing or unreadable entry keeps the
// current record.
//
// T implements IConfigurable and has ReadJson(const core::JsonReader&, T&) and ToJson(const T&) next to it.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "core/events/Event.h"
#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "core/reactive/ReactiveProperty.h"
#include "framework/appconfig/IAppConfigurationProvider.h"
#include "framework/config/SondelConfig.h"
#include "framework/core/IKorvelFrameworkInitializable.h"
#include "framework/logging/IDebugAdapter.h"

namespace framework {

template <typename T>
concept ConfigRecord = std::is_base_of_v<IConfigurable, T> && core::JsonRecord<T> &&
    requires(const T& record) {
    { ToJson(record) } -> std::convertible_to<core::Json>;
};

template <ConfigRecord T>
class SondelConfigWrapper : public SondelConfig,
                            public IKorvelInitializable,
                            public IKorvelDisposable,
                            public IConfigContainer,
                            public ISondelConfigContainer<T> {
public:
    static constexpr const char* Tag = "SondelConfigWrapper";

    SondelConfigWrapper() : data_(std::make_shared<T>()) {}
    explicit SondelConfigWrapper(T data) : data_(std::make_shared<T>(std::move(data))) {}
    // A copy of the asset: the record's values, nothing of the copy's state.
    SondelConfigWrapper(const SondelConfigWrapper& other) : data_(std::make_shared<T>(*other.data_)) {}
    SondelConfigWrapper& operator=(const SondelConfigWrapper&) = delete;

    void Construct(std::shared_ptr<IDebugAdapter> debugAdapter,
                   std::shared_ptr<IAppConfigurationProvider> appConfiguration) {
        DebugAdapter = std::move(debugAdapter);
        AppConfiguration = std::move(appConfiguration);
    }

    // ---- SondelConfig
    std::shared_ptr<IConfigurable> ConfigData() const override { return data_; }
    void SetConfigData(std::shared_ptr<IConfigurable> data) override {
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed) throw std::bad_cast();
        data_ = std::move(typed);
    }

    // ---- IKorvelInitializable
    void Init() override {
        if (isInit_) return;
        isInit_ = true;
        if (!AppConfiguration) return;
        if (AppConfiguration->CurrentAppConfigStatus() == AppConfigStatus::Fetched)
            LoadConfigData(AppConfiguration->template GetConfig<T>(ConfigName()));
        configSet_ = AppConfiguration->OnConfigSet().Add([this] { OnAppConfigLoaded(); });
    }

    // ---- IKorvelDisposable
    void BeforeDispose() override {}
    // Stops following the configuration; the record keeps its last values.
    void Dispose() override {
        configSet_.Reset();
        isInit_ = false;
        appConfigLoaded_.SetValue(false);
    }

    // ---- IConfigContainer, ISondelConfigContainer<T>
    std::shared_ptr<IConfigurable> Configurable() const override { return data_; }
    std::shared_ptr<T> Data() const override { return data_; }
    void SetData(std::shared_ptr<T> data) override {
        if (data) data_ = std::move(data);
    }

    // Replaces the record with a deep copy of `fromData` (through its JSON form).
    void CopyFrom(const IConfigurable& fromData) {
        const T* typed = dynamic_cast<const T*>(&fromData);
        if (typed == nullptr) {
            core::Log::Error("Failed to copy config data: incompatible data type.");
            return;
        }
        data_ = std::make_shared<T>(core::FromJson<T>(ToJson(*typed), ConfigName()));
    }

    bool IsInit() const { return isInit_; }
    // True after any load attempt, false again after Dispose.
    const core::IReadOnlyReactiveProperty<bool>& appConfigLoaded() const { return appConfigLoaded_; }

protected:
    std::shared_ptr<IDebugAdapter> DebugAdapter;
    std::shared_ptr<IAppConfigurationProvider> AppConfiguration;

private:
    void OnAppConfigLoaded() {
        // The status is not consulted: after a cache read the cached entry loads; an empty dictionary has
        // none.
        LoadConfigData(AppConfiguration->template GetConfig<T>(ConfigName()));
    }

    void LoadConfigData(std::optional<T> configData) {
        if (configData) {
            data_ = std::make_shared<T>(std::move(*configData));
            if (DebugAdapter)
                DebugAdapter->LogDebug(Tag, "GameParameterData from Sondel: " + core::WriteJson(ToJson(*data_)));
        } else if (DebugAdapter) {
            DebugAdapter->LogWarning(Tag, "Sondel data doesn't contain GameParameterData.");
        }
        appConfigLoaded_.SetValue(true);
    }

    std::shared_ptr<T> data_;
    core::ReactiveProperty<bool> appConfigLoaded_{false};
    bool isInit_ = false;
    core::Subscription configSet_; // while initialized: a later Init follows the configuration again
};

} // namespace framework
