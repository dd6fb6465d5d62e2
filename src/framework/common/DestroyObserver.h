#pragma once
// Runs an action at the end of the frame in which its object was destroyed.
#include <functional>

#include "engine/scene/Component.h"

namespace framework {

class DestroyObserver : public engine::Component {
public:
    void Init(std::function<void()> onDestroyAction) { onDestroyAction_ = std::move(onDestroyAction); }

protected:
    void OnDestroy() override;

private:
    std::function<void()> onDestroyAction_;
};

} // namespace framework
