#pragma once
// Shows and hides the menus of the running scenes by type. The menus are the live BaseMenu components
// (inactive ones included), in creation order; none of the calls waits for the transition.
#include <optional>
#include <vector>

#include "ui/menus/BaseMenu.h"

namespace ui {

class MenuService {
public:
    using OptionalFloat = std::optional<float>;

    std::vector<BaseMenu*> Menus() const;

    // The newest menu of type T, or null.
    template <typename T> T* Get() const {
        T* found = nullptr;
        for (BaseMenu* menu : Menus())
            if (auto* typed = dynamic_cast<T*>(menu)) found = typed;
        return found;
    }

    // With hideAll, first HideAll(false); then the appear of the menu of type T. Missing delay or
    // duration: the menu's own.
    template <typename T>
    void Show(OptionalFloat delay = {}, OptionalFloat duration = {}, bool hideAll = false) {
        if (hideAll) HideAll(false);
        if (T* menu = Get<T>()) menu->Appear(delay, duration);
    }
    // Duration 0 hides at once.
    template <typename T> void Hide(OptionalFloat delay = {}, OptionalFloat duration = {}) {
        if (T* menu = Get<T>()) menu->Disappear(delay, duration);
    }
    template <typename T> bool IsVisible() const {
        T* menu = Get<T>();
        return menu && menu->UIState() == UIState::IsVisible;
    }
    bool IsAnyVisible() const;
    // Disappear on every visible menu, or on every menu with forceHide.
    void HideAll(bool forceHide);
};

} // namespace ui
