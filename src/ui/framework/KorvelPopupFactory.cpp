/*
 * Instantiates a popup template in the current world with a hook that injects from the container,
 * and returns the popup component found on the new root.
 */
#include "ui/framework/KorvelPopupFactory.h"

#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "foundation/root/ContainerInjection.h"
#include "ui/framework/KorvelPopup.h"

namespace framework {

// Kept as a weak pointer, so the factory does not prolong the container's life.
KorvelPopupFactory::KorvelPopupFactory(std::shared_ptr<core::DiContainer> container) : container_(container) {}

KorvelPopup* KorvelPopupFactory::Create(const KorvelPopupTemplate& popupTemplate) {
    // Returns null without logging when there is no builder or no current world.
    if (!popupTemplate.builder || !engine::World::HasCurrent()) return nullptr;
    auto& root = engine::World::Current().Instantiate(
        popupTemplate.builder, nullptr, foundation::InjectFromHook(container_.lock()), popupTemplate.name);
    auto* popup = root.GetComponent<KorvelPopup>();
    if (!popup) {
        core::Log::ErrorF("Framework popup template {} made no popup", popupTemplate.name);
        // The root is useless without a popup, so it is destroyed rather than left in the scene.
        engine::Object::Destroy(root);
    }
    return popup;
}

} // namespace framework
