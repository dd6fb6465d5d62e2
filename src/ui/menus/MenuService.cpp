/*
 * Looks the menus up afresh on each call and keeps no list of its own.
 */
#include "ui/menus/MenuService.h"

#include "engine/scene/GameObject.h"

namespace ui {

std::vector<BaseMenu*> MenuService::Menus() const {
    if (!engine::World::HasCurrent()) return {};
    return engine::Object::FindObjectsOfType<BaseMenu>(true);
}

bool MenuService::IsAnyVisible() const {
    for (BaseMenu* menu : Menus())
        if (menu->UIState() == UIState::IsVisible) return true;
    return false;
}

void MenuService::HideAll(bool forceHide) {
    // A menu that is still appearing does not count as visible, so only forceHide reaches it.
    for (BaseMenu* menu : Menus())
        if (forceHide || menu->UIState() == UIState::IsVisible) menu->Disappear();
}

} // namespace ui
