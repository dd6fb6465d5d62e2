#pragma once
// Switches a screen's automatic layout off once it has settled: with closeAtStart, 5 frames after the
// component starts. Close disables the layout groups, then the layout elements, then the content size
// fitters; Open enables them in the reverse order.
#include <vector>

#include "core/tasks/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
} // namespace engine

namespace ui {

class LayoutGroupHandler : public engine::Component {
public:
    static constexpr int FramesBeforeClose = 5;

    bool closeAtStart = false;
    std::vector<engine::ObjectRef<engine::LayoutGroup>> layoutGroups;
    std::vector<engine::ObjectRef<engine::LayoutElement>> layoutElements;
    std::vector<engine::ObjectRef<engine::ContentSizeFitter>> contentSizeFitters;

    void Open();
    void Close();

protected:
    void Start() override;

private:
    core::Task<void> CloseLater();
    core::Task<void> closeTask_;
};

} // namespace ui
