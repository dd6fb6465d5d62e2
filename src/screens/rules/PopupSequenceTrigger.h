#pragma once
// Starts the conditional popup sequence of a page each time the page has appeared (the main page:
// every rule, at most one popup).
#include <functional>
#include <memory>

#include "core/IDisposable.h"
#include "core/di/IInjectable.h"
#include "core/di/Inject.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace ui {
class BasePanel;
class PopupService;
} // namespace ui

namespace screens {

class PopupSequenceTrigger : public engine::Component, public core::IInjectable {
public:
    using Start = std::function<void(ui::PopupService&)>;

    // Set by the scene.
    engine::ObjectRef<ui::BasePanel> page;
    Start startSequence;

    void Construct(core::Optional<ui::PopupService> popupService) { popupService_ = popupService.Ptr(); }
    void InjectFrom(core::DiContainer& container) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ui::PopupService> popupService_;
    std::shared_ptr<core::IDisposable> watch_;
};

// Adds a trigger for the main page's rules to `page`'s object.
PopupSequenceTrigger& AddMainPagePopupTrigger(ui::BasePanel& page);

} // namespace screens
