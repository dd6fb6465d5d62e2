#pragma once
// The cover shown while the home screen hands over to a level: on top of every popup, its logo pulsing
// (0.74 of its size and back, 0.7 s each way). It comes up without the popup appear sound.
#include "engine/scene/ObjectRef.h"
#include "ui/popups/BasePopup.h"

namespace engine {
class RectTransform;
}

namespace ui {

class TransitionPopupGamePlay : public BasePopup {
public:
    engine::ObjectRef<engine::RectTransform> logo;

protected:
    void PreAppear() override;
    void PostDisappear() override;
};

} // namespace ui
