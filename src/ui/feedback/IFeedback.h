#pragma once
// Marks the short-lived pooled overlays among the panels.
#include "ui/panels/IPanel.h"

namespace ui {

class IFeedback : public virtual IPanel {};

} // namespace ui
