#pragma once
// The two text overlays: a bubble that pops in (scale 0 to `scale`, out-back) at its anchor and
// shrinks away when it disappears. They behave alike; HeaderTextTutorial is the headline kind.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "ui/tutorial/BaseHandTutorial.h"
#include "ui/tutorial/IRepositionable.h"

namespace ui {

class TextTutorialBase : public BaseHandTutorial, public IRepositionable {
public:
    // Remembers the anchor and makes its place the only appear position.
    void SetAnchor(engine::RectTransform* anchor);
    // Back onto the anchor's present place; nothing without one.
    void Reposition() override;

protected:
    void SetDefaults() override;
    void PreAppear() override;
    void PreDisappear() override;
    void PlayHandAnimation(bool) override {}

private:
    engine::ObjectRef<engine::RectTransform> anchorRT;
};

class HeaderTextTutorial : public TextTutorialBase {};
class TextTutorial : public TextTutorialBase {};

// A marker whose local position places a header text.
class HeaderTextTutorialPosition : public engine::Component {
public:
    engine::Vector2 GetPosition() const;
};

} // namespace ui
