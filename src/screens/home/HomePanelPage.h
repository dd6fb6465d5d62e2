#pragma once
// A page of the home pager. The pager tells a page when it stops or starts being the one on screen;
// a page is a panel that appears and disappears with the home screen.
#include <string>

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

} // namespace screens
