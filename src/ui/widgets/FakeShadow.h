#pragma once
// A drop shadow that follows a scaling image: as the image grows from scale 1 to scaleGap the shadow
// grows to twice the image's scale and slides away by up to targetShadowPos (left and down).
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace ui {

class FakeShadow : public engine::Component {
public:
    engine::Vector2 targetShadowPos{350, 350};
    float scaleGap = 3;
    engine::ObjectRef<engine::Transform> targetVisual;

    void SetShadow();

protected:
    void Update() override { SetShadow(); }
};

// A marker component with no behaviour of its own.
class ParentSizeFitter : public engine::Component {};

} // namespace ui
