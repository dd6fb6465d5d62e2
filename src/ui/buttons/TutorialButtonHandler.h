#pragma once
// The settings popup's how-to-play button: a plain button whose tap only runs the base behaviour; the
// popup wires the action (showing the tutorial) to its click event. The popup service is taken, as the
// other popup buttons do, but not used.
#include <memory>

#include "core/di/Inject.h"
#include "ui/buttons/BaseButton.h"

namespace ui {

class PopupService;

class TutorialButtonHandler : public BaseButton {
public:
    void Construct(core::Optional<PopupService> popupService);
    void InjectFrom(core::DiContainer& container) override;

private:
    std::shared_ptr<PopupService> popupService_;
};

} // namespace ui
