#pragma once
// The base of the tutorial overlays: a panel that points a hand (or a text bubble) at a place on the
// screen. Built from templates by TutorialService through the scene's container.
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/PlaceholderFactory.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/panels/BasePanel.h"
#include "ui/popups/PopupTemplate.h"

namespace core {
class DiContainer;
}
namespace engine {
class Text;
}

namespace ui {

// A tutorial template: its builder and the overlay types it makes.
using HandTutorialTemplate = PopupTemplate;

class BaseHandTutorial : public BasePanel, public core::IInjectable {
public:
    // Instantiates a template through its own container; null when it makes no overlay.
    class Factory : public core::PlaceholderFactory<BaseHandTutorial, const HandTutorialTemplate*> {
    public:
        void Construct(std::shared_ptr<core::DiContainer> container) { container_ = container; }
        std::shared_ptr<BaseHandTutorial> Create(const HandTutorialTemplate* handTutorialTemplate) override;

    private:
        std::weak_ptr<core::DiContainer> container_;
    };

    engine::ObjectRef<engine::RectTransform> hand;
    engine::ObjectRef<engine::Text> textLabel; // optional

    // Where the hand points, in its parent's anchored coordinates; each read takes the next one.
    engine::Vector2 AppearPosition();
    void SetAppearPosition(engine::Vector2 position) { appearPositions_ = {position}; }
    void SetAppearPositions(std::vector<engine::Vector2> positions) {
        appearPositions_ = std::move(positions);
    }
    void SetText(const std::string& targetText);

    void InjectFrom(core::DiContainer& container) final;

protected:
    virtual void InjectTutorial(core::DiContainer& container) { (void)container; }
    void PreAppear() override;

private:
    std::vector<engine::Vector2> appearPositions_;
    std::size_t nextPosition_ = 0;
    bool injected_ = false;
};

} // namespace ui
