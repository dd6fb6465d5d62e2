#pragma once
// A recurring one-to-four-hour offer countdown. The end is the second of the UTC day stored in the
// player data (FakeDiscountDate), shared by every countdown; when it runs out the next period starts
// at once.
#include <cstdint>
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}

namespace foundation {

class DataService;
class LocalizationService;

class FakeCountDown : public engine::Component, public core::IInjectable {
public:
    static constexpr int ClockStyle = 1;

    // Scene settings.
    engine::ObjectRef<engine::Text> countDown;
    int countDownType = 0; // ClockStyle: "01:59:59"; anything else: "01h 59m"
    bool autoStart = true;

    void Construct(core::Optional<DataService> dataService,
                   core::Optional<LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;

    void StartControlled();
    void StartTimer();
    void SetTimer();
    void ShowCountDown(bool force);
    // Seconds since UTC midnight.
    static int UtcNowSecond();

    float FakeTime() const { return fakeTime_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::int32_t FakeDiscountDate() const;
    void SetFakeDiscountDate(std::int32_t value);
    std::string UiText(const char* key, const char* fallback) const;

    std::shared_ptr<DataService> dataService_;
    std::shared_ptr<LocalizationService> localizationService_;
    std::int32_t localDiscountDate_ = -1; // without player data
    float fakeTime_ = 0;
    float previousFakeTime_ = 0;
    bool injected_ = false;
};

} // namespace foundation
