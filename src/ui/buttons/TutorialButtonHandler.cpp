/*
 * Injects the button in two steps, the base button's own injection first and then this class,
 * whose Construct receives the optional popup service.
 */
#include "ui/buttons/TutorialButtonHandler.h"

#include "core/di/DiContainer.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/popups/PopupService.h"

namespace ui {

void TutorialButtonHandler::Construct(core::Optional<PopupService> popupService) {
    foundation::TakeIfGiven(popupService_, popupService);
}

void TutorialButtonHandler::InjectFrom(core::DiContainer& container) {
    BaseButton::InjectFrom(container);
    container.Inject(*this);
}

} // namespace ui
