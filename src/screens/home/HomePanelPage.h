#pragma once
// A page of the home pager. The pager tells a page when it stops or starts being the one on screen;
// a page is a panel that appears and disappears with the home screen.
#include <string>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/LayoutElement.h"
#include "screens/ScreenSignals.h"
#include "ui/panels/BasePanel.h"

namespace screens {

class HomePanelPage : public ui::BasePanel {
public:
    virtual std::string GetHeaderText() const { return {}; }
    virtual void OnPageBecameVisible(const HomePanelPageChangedSignal&) {}
    virtual void OnPageBecameInvisible(const HomePanelPageChangedSignal&) {}
};

// Panels of the home screen with nothing of their own.
class WorldPage : public ui::BasePanel {};
class CountryPage : public ui::BasePanel {};
class FriendsPage : public ui::BasePanel {};
class TopPanel : public ui::BasePanel {};

// The tab bar: a panel that offers the layout element of its own object (none when it has none).
class BottomPanel : public ui::BasePanel {
public:
    engine::LayoutElement* LayoutElement() {
        if (!layoutElementLookedUp_) {
            layoutElementLookedUp_ = true;
            layoutElement_ = GetComponent<engine::LayoutElement>();
        }
        return layoutElement_.Get();
    }

private:
    engine::ObjectRef<engine::LayoutElement> layoutElement_;
    bool layoutElementLookedUp_ = false;
};

} // namespace screens
