/*
 * Fixes the general view factory to each dialog's view and interface, and names the screen object
 * it makes. Two separate types let the container bind and resolve the factories independently.
 */
#pragma once
// The factories of the game's two privacy dialogs.
#include "privacy/dialogs/ContainerViewFactory.h"
#include "privacy/dialogs/CustomAgeCheckDialogView.h"
#include "privacy/dialogs/CustomGdprDialogView.h"

namespace framework::privacy {

// Create returns a bare pointer that the factory does not own: the view lives with its screen
// object and ends when hidden.
class CustomAgeCheckViewFactory final : public ContainerViewFactory<CustomAgeCheckDialogView, IAgeCheckView> {
public:
    static constexpr const char* RootName = "AgeCheckDialog";
    // The base keeps the container only weakly, so Create throws once the container is gone.
    CustomAgeCheckViewFactory(std::shared_ptr<core::DiContainer> container, engine::TemplateBuilder templateBuilder)
        : ContainerViewFactory(std::move(container), std::move(templateBuilder), RootName) {}
};

class CustomGdprDialogViewFactory final : public ContainerViewFactory<CustomGdprDialogView, IGdprDialogView> {
public:
    static constexpr const char* RootName = "GdprDialog";
    CustomGdprDialogViewFactory(std::shared_ptr<core::DiContainer> container, engine::TemplateBuilder templateBuilder)
        : ContainerViewFactory(std::move(container), std::move(templateBuilder), RootName) {}
};

} // namespace framework::privacy
