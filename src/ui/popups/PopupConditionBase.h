#pragma once
// A rule that offers a popup by itself (sign-in, bundle offer, ad removal, ...). The conditional
// popup sequence asks the rules of the given types whether their popup should appear and shows the
// popups of those that say yes, one after the other.
#include "core/tasks/Task.h"

namespace ui {

class BasePopup;
struct PopupTemplate;

class PopupConditionBase {
public:
    virtual ~PopupConditionBase() = default;

    // Picked whenever it is a candidate, beyond the maximum count.
    virtual bool IsForced() const { return false; }
    virtual core::Task<bool> GetCondition() = 0;
    // The template of the rule's popup.
    virtual const PopupTemplate* GetPrefab() const = 0;
    // Fills the freshly created popup before it appears.
    virtual void Init(BasePopup& popup) { (void)popup; }
};

} // namespace ui
