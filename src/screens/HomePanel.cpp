/*
 * Remembers the requested paging state, even with no scroll view attached, and passes it to the
 * view if there is one.
 */
#include "screens/HomePanel.h"

#include "ui/scroll/InfiniteScrollSnap.h"

namespace screens {

void HomePanel::SetScrollState(bool isActive) {
    scrollState_ = isActive;
    if (auto* scroll = pages.Get()) scroll->setEnabled(isActive);
}

} // namespace screens
