#pragma once
// The language chooser's popup: when it is about to be shown its chooser selects the current
// language. A tap on its background closes it like any popup (when it is visible) and then raises
// backgroundClickEvent in any case (its template keeps the chosen language there).
#include "core/events/Event.h"
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace ui {

class ToggleGroupHandler;

class LanguagePopup : public BasePopup {
public:
    engine::ObjectRef<ToggleGroupHandler> toggleGrouphandler;
    core::Event<> backgroundClickEvent;

protected:
    void PreAppear() override;
    void OnBackgroundTap() override;
};

} // namespace ui
