#pragma once
// Makes tutorial overlays from its templates and puts them on top of a canvas.
#include <memory>
#include <typeindex>
#include <vector>

#include "core/di/Inject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/OverlayCanvas.h"
#include "ui/tutorial/BaseHandTutorial.h"
#include "ui/tutorial/TutorialTemplates.h"

namespace engine {
class Canvas;
}

namespace ui {

class TutorialService {
public:
    static constexpr int DefaultCanvasSortingOrder = 115;

    struct Settings {
        // The game's six overlays are there from the start.
        std::vector<HandTutorialTemplate> HandTutorialPrefabs = StandardHandTutorialPrefabs();
    };

    void Construct(core::Optional<Settings> settings, core::Optional<BaseHandTutorial::Factory> factory);

    void SetCanvas(engine::Canvas* canvas);
    engine::Canvas* Canvas();

    // The new overlay of type T on top of the canvas (hidden until it appears), or null.
    template <typename T>
    T* Create(engine::Canvas* canvas = nullptr, const HandTutorialTemplate* handTemplate = nullptr) {
        return dynamic_cast<T*>(CreateTutorial(canvas, handTemplate, typeid(T)));
    }

private:
    BaseHandTutorial* CreateTutorial(engine::Canvas* canvas, const HandTutorialTemplate* handTemplate,
                                     std::type_index type);

    std::shared_ptr<Settings> settings_ = std::make_shared<Settings>();
    std::shared_ptr<BaseHandTutorial::Factory> factory_;
    engine::OverlayCanvas canvas_{"TutorialCanvas", DefaultCanvasSortingOrder};
};

} // namespace ui
