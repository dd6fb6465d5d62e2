#pragma once
// Shows its object only on the platforms it is marked for, decided when it wakes. This build is an
// Android build.
#include "engine/scene/Component.h"

namespace foundation {

class PlatformDependencyHandler : public engine::Component {
public:
    bool isIOS = false;
    bool isAndroid = false;

protected:
    void Awake() override;
};

} // namespace foundation
