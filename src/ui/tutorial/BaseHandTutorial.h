#pragma once
// The base of the tutorial overlays: a panel that draws a pointing hand (with its shadow) and an
// optional text bubble over the screen, to show where to tap, slide or hold. It appears by fading in
// at its next appear position and then plays its hand animation (a subclass's) until it disappears,
// fading out and destroying itself. Built from templates by TutorialService through the scene's
// container; not reused.
//
// The hand animations are one tween sequence tagged with handContainer, so stopping the hand's tweens
// stops them. Hand alpha 1 and shadow alpha 0.25 are the visible state; the shadow rests at (-10, -10)
// from the hand and moves to (-5, -5) while the hand is pressed.
#include <memory>
#include <string>
#include <vector>

#include "core/di/IInjectable.h"
#include "core/di/PlaceholderFactory.h"
#include "core/tasks/Task.h"
#include "engine/math/Vector.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Ease.h"
#include "ui/panels/BasePanel.h"
#include "ui/popups/PopupTemplate.h"

namespace core {
class DiContainer;
}
namespace engine {
class Image;
class RectTransform;
class Text;
class Sequence;
} // namespace engine

namespace ui {

// A tutorial template: its builder and the overlay types it makes.
using HandTutorialTemplate = PopupTemplate;

enum class RepeatType { PingPong = 0, Restart = 1 };

class IHandTutorial : public virtual IPanel {};

class BaseHandTutorial : public BasePanel, public IHandTutorial, public core::IInjectable {
public:
    static constexpr float FadeDuration = 0.15f;
    static constexpr float ShadowAlpha = 0.25f;
    static constexpr engine::Vector2 ShadowRest{-10, -10};
    static constexpr engine::Vector2 ShadowPressed{-5, -5};
    static constexpr float PressedScale = 0.8f;
    static constexpr float PressDuration = 0.25f;

    // Instantiates a template through its own container; null when it makes no overlay.
    class Factory : public core::PlaceholderFactory<BaseHandTutorial, const HandTutorialTemplate*> {
    public:
        void Construct(std::shared_ptr<core::DiContainer> container) { container_ = container; }
        std::shared_ptr<BaseHandTutorial> Create(const HandTutorialTemplate* handTutorialTemplate) override;

    private:
        std::weak_ptr<core::DiContainer> container_;
    };

    // Template parts.
    engine::ObjectRef<engine::Image> handImage;
    engine::ObjectRef<engine::Image> shadowImage;
    engine::ObjectRef<engine::RectTransform> handContainer;
    engine::ObjectRef<engine::Image> textArea; // the bubble (optional)
    engine::ObjectRef<engine::Text> textLabel;

    float Duration() const { return duration; }
    void SetDuration(float value) { duration = value; }
    float Scale() const { return scale; }
    void SetScale(float value) { scale = value; }
    float Rotation() const { return rotation; }
    void SetRotation(float value) { rotation = value; }
    float DelayBetweenLoops() const { return delayBetweenLoops; }
    void SetDelayBetweenLoops(float value) { delayBetweenLoops = value; }
    ui::RepeatType RepeatType() const { return repeatType; }
    void SetRepeatType(ui::RepeatType value) { repeatType = value; }
    const std::string& Text() const { return text; }
    void SetTextValue(std::string value) { text = std::move(value); }
    engine::Vector2 TextOffset() const { return textOffset; }
    void SetTextOffset(engine::Vector2 value) { textOffset = value; }
    engine::Ease Ease() const { return ease; }
    void SetEase(engine::Ease value) { ease = value; }
    const std::vector<engine::Vector2>& AppearPositions() const { return appearPositions; }
    void SetAppearPositions(std::vector<engine::Vector2> positions) { appearPositions = std::move(positions); }
    bool AppearInOrder() const { return appearInOrder; }
    void SetAppearInOrder(bool value) { appearInOrder = value; }
    int CurrentPositionIndex() const { return currentPositionIndex; }

    // The next place to appear at: (0, 0) without positions; in order, index + 1 (wrapping), so the
    // first read of n positions is the second one; otherwise one at random.
    engine::Vector2 AppearPosition();
    // Replaces the positions by this one.
    void SetAppearPosition(engine::Vector2 position) { appearPositions = {position}; }

    // Shows the bubble (hidden for a blank text) and, over the next frame, fits it to the text.
    virtual void SetText(const std::string& targetText, bool withAnimation);
    // Pool hooks: stop the hand, restore the defaults, redraw the images.
    void OnSpawn();
    void OnDespawn();

    void InjectFrom(core::DiContainer& container) final;

protected:
    virtual void InjectTutorial(core::DiContainer& container) { (void)container; }
    virtual void SetDefaults();
    virtual void PlayHandAnimation(bool isFirst) = 0;
    virtual core::Task<void> TextRoutine(std::string targetText, bool withAnimation);

    void Initialize() override;
    void PreAppear() override;
    void PreDisappear() override;
    void OnDestroy() override;

    // Sizes hand and shadow to their sprite and turns them about the sprite's own pivot.
    void UpdateImages();
    void StopHand();
    void MoveTo(engine::Vector2 position);
    void SetHandAlpha(float hand, float shadow);
    // The press and release steps of the tap animations, appended to `sequence`.
    void AppendPress(const engine::Sequence& sequence, float pressDuration, bool withEase, bool handImageOnly = false);
    void AppendRelease(const engine::Sequence& sequence, float releaseDuration, bool withEase, bool handImageOnly = false);
    void AppendFade(const engine::Sequence& sequence, float hand, float shadow);
    // Plays the hand animation again (not as the first) once the sequence ends.
    void ReplayWhenDone(const engine::Sequence& sequence);
    bool HasBlankText() const;

    float duration = 1;
    float scale = 1;
    float rotation = 0;
    float delayBetweenLoops = 0.5f;
    ui::RepeatType repeatType = ui::RepeatType::PingPong;
    std::string text;
    engine::Vector2 textOffset{0, -150};
    engine::Ease ease = engine::Ease::InOutSine;
    std::vector<engine::Vector2> appearPositions{{0, 0}};
    bool appearInOrder = true;
    int currentPositionIndex = 0;

private:
    bool injected_ = false;
    core::Task<void> textTask_;
};

} // namespace ui
