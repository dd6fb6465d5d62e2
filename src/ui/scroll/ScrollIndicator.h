#pragma once
// A row of dots under a paged scroll view: one per page, the active one in activeColor.
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"

namespace engine {
class Image;
}

namespace ui {

class ScrollIndicator : public engine::Component {
public:
    engine::TemplateBuilder indicator; // one dot, with an image
    engine::Color activeColor{1, 1, 1, 1};
    engine::Color inactiveColor{1, 1, 1, 0.4f};

    // Replaces the dots by `count` new ones, all inactive.
    void SetIndicatorCount(int count);
    void UpdateIndicator(int activeIndex);
    int DotCount() const { return static_cast<int>(dots_.size()); }
    engine::Image* Dot(int index) const;

protected:
    void OnDestroy() override;

private:
    void DestroyDots();
    std::vector<engine::ObjectRef<engine::Image>> dots_;
};

} // namespace ui
