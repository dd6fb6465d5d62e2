#pragma once
// The four hand overlays: a slide from the overlay to `To`, a figure-eight (an animation clip made
// with the template), a tap that hops between its appear positions, and a tap-and-hold with a
// growing circle. Each repeats until the overlay disappears: PingPong plays forward and back, Restart
// fades in, plays and fades out again.
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "ui/tutorial/BaseHandTutorial.h"

namespace engine {
class AnimationPlayer;
}

namespace ui {

class SlideHandTutorial : public BaseHandTutorial {
public:
    engine::Vector2 To{200, 0};
    bool HasTapAnimation = true;

protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;
};

class EightSlideHandTutorial : public BaseHandTutorial {
protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;

private:
    engine::AnimationPlayer* Player();
    engine::ObjectRef<engine::AnimationPlayer> player_;
};

class TapHandTutorial : public BaseHandTutorial {
protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;
};

class TapAndHoldHandTutorial : public BaseHandTutorial {
public:
    static constexpr engine::Vector2 CircleSize{60, 60};
    engine::ObjectRef<engine::Image> circleImage;

protected:
    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst) override;
};

} // namespace ui
