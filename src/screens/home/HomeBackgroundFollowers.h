#pragma once
// Followers of the home pager's moves (HomePanelUpdateSignal): the bottom bar's highlight slides
// under the current tab and takes its width; the home screen's background drifts with the pages,
// against the scroll by default.
#include <memory>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace core {
class SignalBus;
}
namespace engine {
class RectTransform;
}

namespace screens {

class HomePanelButton;
struct HomePanelUpdateSignal;

class HomePanelFollower : public engine::Component, public core::IInjectable {
public:
    engine::ObjectRef<engine::RectTransform> backgroundTransform;

    void Construct(core::Optional<core::SignalBus> signalBus);
    void InjectFrom(core::DiContainer& container) override;
    virtual void OnHomePanelUpdate(const HomePanelUpdateSignal& signal) = 0;

protected:
    void Awake() override;
    void Start() override;
    std::vector<engine::ObjectRef<HomePanelButton>> _homePanelButtons;

private:
    std::shared_ptr<core::SignalBus> signalBus_;
    bool injected_ = false;
};

class BottomPanelBackgroundHandler final : public HomePanelFollower {
public:
    void OnHomePanelUpdate(const HomePanelUpdateSignal& signal) override;
};

class HomeMenuBackgroundHandler final : public HomePanelFollower {
public:
    static constexpr float kRange = 500;
    float multipler = -1;
    void OnHomePanelUpdate(const HomePanelUpdateSignal& signal) override;
};

} // namespace screens
