#pragma once
// A scene component that registers itself in the locator when it is created and leaves it when it is
// destroyed. T is the deriving class.
#include <memory>

#include "engine/scene/Component.h"
#include "foundation/locator/Korvel.h"

namespace foundation {

template <typename T> class BaseService : public engine::Component {
public:
    static constexpr const char* SaveKeyPrefix = "Korvel.";

    // The settings asset, taken from the locator on first use and kept.
    std::shared_ptr<KorvelSettings> Settings() {
        if (!settings_) settings_ = Korvel::Settings();
        return settings_;
    }
    bool IsInitialized() const { return isInitialized_; }

    // Runs once: mark initialized, register, then Initialize().
    void Init() {
        if (isInitialized_) return;
        isInitialized_ = true;
        Korvel::AddService<T>(static_cast<T*>(this));
        Initialize();
    }

protected:
    virtual void Initialize() {}
    virtual void DeInitialize() {}

    void Awake() override { Init(); }
    void OnDestroy() override {
        Korvel::RemoveService<T>(static_cast<T*>(this));
        DeInitialize();
    }

private:
    std::shared_ptr<KorvelSettings> settings_;
    bool isInitialized_ = false;
};

} // namespace foundation
