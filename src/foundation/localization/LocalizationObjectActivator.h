#pragma once
// Shows scene objects for one language only: while enabled, every object of a container is active
// exactly when the container's locale is the selected one. An object listed in several containers
// ends in the state of the last of them.
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
}

namespace foundation {

class LocalizationService;

struct LocalizedContainer {
    std::string localeCode;
    std::vector<engine::ObjectRef<engine::GameObject>> objs;
};

class LocalizationObjectActivator : public engine::Component, public core::IInjectable {
public:
    std::vector<LocalizedContainer> containers;

    void Construct(std::shared_ptr<LocalizationService> localizationService);
    void InjectFrom(core::DiContainer& container) override;

    void Apply(const std::string& localeCode);

protected:
    void OnEnable() override;

private:
    std::shared_ptr<LocalizationService> localizationService_;
};

} // namespace foundation
