#pragma once
// Shows one of the content's icons (ArtIcons) on the image of its object once injected.
#include <string>

#include "core/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace screens {

class ArtIconImage : public engine::Component, public core::IInjectable {
public:
    std::string iconName;

    void InjectFrom(core::DiContainer& container) override;
};

} // namespace screens
