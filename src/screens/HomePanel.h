#pragma once
// The paged home panel: its pages ride on a looping snap scroll view; beginners cannot page.
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace ui {
class InfiniteScrollSnap;
}

namespace screens {

class HomePanel : public engine::Component {
public:
    engine::ObjectRef<ui::InfiniteScrollSnap> pages;

    // Switches the paging between the home pages on or off.
    void SetScrollState(bool isActive);
    bool ScrollState() const { return scrollState_; }

private:
    bool scrollState_ = true;
};

} // namespace screens
