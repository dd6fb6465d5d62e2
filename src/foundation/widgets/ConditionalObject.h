#pragma once
// Shows its object exactly when the condition's result differs from `revert`, decided when it wakes.
#include <functional>

#include "engine/scene/Component.h"

namespace foundation {

class ConditionalObject : public engine::Component {
public:
    std::function<bool()> condition; // none counts as false
    bool revert = false;

protected:
    void Awake() override;
};

} // namespace foundation
