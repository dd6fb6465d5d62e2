/*
 * Builds popups from their templates and runs the steps they share: injection, the background tap,
 * the appear sound and self-destruction. Create instantiates a template with a hook that offers
 * the container, and Initialize later wires the optional background button. PreAppear and
 * PostDisappear let the panel do its own step first, then add the popup's.
 */
#include "ui/popups/BasePopup.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/audio/SoundService.h"

namespace ui {

std::shared_ptr<BasePopup> BasePopup::Factory::Create(const PopupTemplate* popupTemplate,
                                                      std::shared_ptr<core::DiContainer> container) {
    if (!popupTemplate || !popupTemplate->builder) return nullptr;
    auto& root = engine::World::Current().Instantiate(
        popupTemplate->builder, nullptr, foundation::InjectFromHook(container), popupTemplate->name);
    auto* popup = root.GetComponent<BasePopup>();
    if (!popup) {
        core::Log::ErrorF("Popup template {} made no popup", popupTemplate->name);
        // The builder has already put an object into the world, so a root without a popup is
        // destroyed here.
        engine::Object::Destroy(root);
        return nullptr;
    }
    return std::static_pointer_cast<BasePopup>(popup->shared_from_this());
}

void BasePopup::InjectFrom(core::DiContainer& container) {
    // The scene's container comes first; the app's own hook may offer the project container after it.
    if (injected_) return;
    // Set before resolving: a later container is ignored even if this one had no sound service,
    // and the popup then appears silently.
    injected_ = true;
    soundService_ = container.TryResolve<SoundService>();
    InjectPopup(container);
}

void BasePopup::Initialize() {
    BasePanel::Initialize();
    if (auto* button = backgroundButton.Get()) {
        engine::ObjectRef<BasePopup> self(this);
        KeepUntilDestroyed(button->onClick.Add([self] {
            if (self) self->OnBackgroundTap();
        }));
    }
}

void BasePopup::OnBackgroundTap() {
    // Taps while the popup is still appearing or already disappearing are ignored.
    if (UIState() == ui::UIState::IsVisible) Disappear();
}

void BasePopup::PreAppear() {
    BasePanel::PreAppear();
    if (playAppearSound && soundService_) soundService_->Play(AppearSoundName);
}

void BasePopup::PostDisappear() {
    BasePanel::PostDisappear();
    DestroySelf();
}

} // namespace ui
