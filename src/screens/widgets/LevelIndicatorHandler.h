#pragma once
// Shows "Level N" for the current level when it starts.
#include <memory>

#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}
namespace level {
class LevelService;
}

namespace foundation {

class LocalizationService;

class LevelIndicatorHandler : public engine::Component, public core::IInjectable {
public:
    // Scene setting; none: the text on the handler's own object.
    engine::ObjectRef<engine::Text> levelText;

    void Construct(core::Optional<level::LevelService> levelService,
                   core::Optional<LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;

protected:
    void Start() override;

private:
    std::shared_ptr<level::LevelService> levelService_;
    std::shared_ptr<LocalizationService> localizationService_;
    bool injected_ = false;
};

} // namespace foundation
