#pragma once
// The leaderboard list's scroll-to-top button. It stays hidden: whatever the list does (a scroll, a
// visibility check, the page's set-up) it fades out, in 0.2 s, unless it is hidden already. A tap does
// nothing (the tab of a current leaderboard page brings the list to its top). Appear is its mirror image
// and has no caller.
#include <memory>

#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/buttons/BaseButton.h"

namespace engine {
class CanvasGroup;
}

namespace screens {

class ScrollToTopButtonHandler : public ui::BaseButton {
public:
    static constexpr float kFadeSeconds = 0.2f;

    // From the screen that holds the button, once it is set up.
    void Initialize();
    void UpdateVisibility();
    void OnScroll(engine::Vector2 scrollPosition);
    void Appear(bool force);
    void Disappear(bool force);
    bool IsVisible() const { return _isVisible; }

    void OnPointerClick(engine::input::PointerEventData& eventData) override;

private:
    engine::CanvasGroup* CanvasGroup();
    void FadeTo(float alpha);

    engine::ObjectRef<engine::CanvasGroup> _canvasGroup;
    bool canvasGroupLookedUp_ = false;
    bool _isVisible = false;
};

} // namespace screens
