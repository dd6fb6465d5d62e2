/*
 * Drives one DefaultButton with simulated touches and checks what a press, a release and a click
 * set off: sounds, haptics, log lines, events, scaling and the pausing of other tweens. A test
 * either taps the object in one go or uses Press and Release to look at the state in between.
 * TakeSounds and TakeHaptics empty what they report, so an answer covers the time since the
 * previous call, whereas the event counters and clickLines keep growing through a test.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "engine/input/InputEvents.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "ui/buttons/BaseButton.h"
#include "ui/buttons/ButtonSceneFixture.h"

using engine::haptics::HapticType;
using Sounds = std::set<std::string>;

namespace {

class BaseButtonTest : public buttontest::ButtonSceneFixture {
protected:
    // Listeners are added before the first frame, and the frame is followed by draining sounds and
    // haptics, so a test starts from a clean record.
    BaseButtonTest() {
        button = &MakeButton<ui::DefaultButton>("play");
        button->onPointerClickEvent.Add([this] { ++clicks; }).Forget();
        button->onPointerDownEvent.Add([this] { ++downs; }).Forget();
        button->onPointerUpEvent.Add([this] { ++ups; }).Forget();
        RunFrames(1);
        TakeSounds();
        TakeHaptics();
    }
    // The point (200, 150) lies inside the default rectangle of MakeButton, which starts at (100,
    // 100) and measures 300 by 150. The frame is needed for the pushed event to be handled.
    void Press() {
        engine::input::InputEvents::PushPointer(1, engine::input::PointerPhase::Down, {200, 150});
        RunFrames(1);
    }
    // Uses the same pointer id and the same point as Press, so the pair counts as a click on the
    // button.
    void Release() {
        engine::input::InputEvents::PushPointer(1, engine::input::PointerPhase::Up, {200, 150});
        RunFrames(1);
    }
    // Reads x alone, as the measure of the press animation.
    float Scale() const { return button->transform().localScale().x; }

    ui::DefaultButton* button = nullptr;
    int clicks = 0, downs = 0, ups = 0;
};

TEST_F(BaseButtonTest, ATapPlaysItsSoundsPulsesLogsAndRaisesItsEvents) {
    TapObject(button->gameObject());
    // A set has no order, so this proves which sounds were played, not their sequence.
    EXPECT_EQ(TakeSounds(), (Sounds{"ButtonDown", "ButtonUp", "ButtonTap"}));
    EXPECT_EQ(TakeHaptics(), (std::vector<HapticType>{HapticType::Selection}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    ASSERT_EQ(clickLines.size(), 1u);
    EXPECT_EQ(clickLines[0], "Button clicked: DefaultButton") << "no description: the class name";

    button->description = "Play button";
    button->logEvent = true;
    TapObject(button->gameObject());
    // The list still holds the line of the first tap, so the new one is at index 1.
    ASSERT_EQ(clickLines.size(), 2u);
    EXPECT_EQ(clickLines[1], "Button clicked: Play button");
}

TEST_F(BaseButtonTest, ADisabledButtonAnswersTheTapButDoesNothingElse) {
    button->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    Press();
    // Long enough for the press tween to settle at 0.97. The down sound is still there to be found
    // after the release, since the fixture's clips run 6000 samples at 600 per second, which is 10
    // s.
    RunSeconds(0.2);
    EXPECT_NEAR(Scale(), 0.97f, 1e-4) << "press scales whatever the state";
    Release();
    EXPECT_EQ(TakeSounds(), (Sounds{"ButtonDown", "ButtonUp", "ButtonInactive"}));
    EXPECT_EQ(TakeHaptics(), (std::vector<HapticType>{HapticType::Warning}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
    EXPECT_TRUE(clickLines.empty());
    RunSeconds(0.2);
    EXPECT_NEAR(Scale(), 1.0f, 1e-3);
}

TEST_F(BaseButtonTest, SwitchedOffPartsStaySilentAndStill) {
    button->playClickSound = false;
    button->playDownSound = false;
    button->playUpSound = false;
    button->triggerHaptic = false;
    button->playUpDownAnim = false;
    button->logEvent = false;
    Press();
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    Release();
    EXPECT_TRUE(TakeSounds().empty());
    EXPECT_TRUE(TakeHaptics().empty());
    EXPECT_TRUE(clickLines.empty());
    // The switches silence the feedback; the click event itself is still raised.
    EXPECT_EQ(clicks, 1);

    // Trigger raises the click without a pointer, and playClickSound being off keeps it silent as
    // well.
    button->Trigger();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(BaseButtonTest, PressPausesTheAttentionAnimationAndReleasePlaysItOnlyWhenItPlaysByItself) {
    for (const bool autoPlay : {true, false}) {
        float value = 0;
        // The tween runs for 100 s, so it cannot end by itself within these few frames, and a
        // standing value means it was paused.
        auto idle = engine::Tween::Float(0, 1000, 100, [&value](float v) { value = v; });
        button->attentionAnim = ui::ButtonAttentionAnim{idle, autoPlay};
        RunFrames(2);
        Press();
        // Read after the frame of the press, because the tween may still move up to the moment the
        // press is handled.
        const float pressed = value;
        RunFrames(5);
        EXPECT_FLOAT_EQ(value, pressed) << "paused while pressed, autoPlay " << autoPlay;
        Release();
        RunFrames(5);
        // One comparison serves both rounds: with autoPlay the value must have grown after the
        // release, without it the value must have stayed.
        EXPECT_EQ(value > pressed, autoPlay) << "autoPlay " << autoPlay;
        // The callback writes to this round's local variable through a reference, so the tween
        // must end before the variable does.
        idle.Kill();
    }
}

TEST_F(BaseButtonTest, PressPausesTheAddedTweensUntilRelease) {
    float value = 0;
    auto idle = engine::Tween::Float(0, 1000, 100, [&value](float v) { value = v; });
    // Tweens added this way have no autoPlay setting: the release resumes them.
    button->AddTweenToPause(idle);
    Press();
    const float pressed = value;
    RunFrames(5);
    EXPECT_FLOAT_EQ(value, pressed);
    Release();
    RunFrames(5);
    EXPECT_GT(value, pressed);

    button->RemoveTweenToPause(idle);
    EXPECT_TRUE(button->tweensToPause().empty());
    Press();
    const float again = value;
    RunFrames(5);
    EXPECT_GT(value, again) << "a removed tween is not paused";
    Release();
    idle.Kill();
}

TEST_F(BaseButtonTest, WaitUntilRunsItsCallbackAfterTheWaitUnlessTheButtonIsDestroyedFirst) {
    int ran = 0;
    // Checked on both sides of the 0.5 s wait, at 0.4 s and at 0.6 s.
    button->WaitUntilAsync(0.5f, [&ran] { ++ran; }).Forget();
    RunSeconds(0.4);
    EXPECT_EQ(ran, 0);
    RunSeconds(0.2);
    EXPECT_EQ(ran, 1);

    // The button is destroyed 2 s into a 5 s wait. Running 4 s more reaches 6 s, past the moment
    // the callback would have been due, and the count stays at 1.
    button->WaitUntilAsync(5, [&ran] { ++ran; }).Forget();
    RunSeconds(2);
    engine::Object::Destroy(button->gameObject());
    RunSeconds(4);
    EXPECT_EQ(ran, 1);
}

TEST_F(BaseButtonTest, ThePressTweenIsNamedAfterTheComponent) {
    // The instance id makes the tween id differ from button to button, so stopping one button's
    // press tween leaves the others running.
    EXPECT_EQ(button->ButtonUpDownTweenId(),
              std::to_string(button->GetInstanceID()) + "_button_up_down_anim");
    Press();
    EXPECT_TRUE(engine::Tween::IsTweening(button->ButtonUpDownTweenId()));
    button->StopUpDownTweens();
    EXPECT_FALSE(engine::Tween::IsTweening(button->ButtonUpDownTweenId()));
    Release();
}

TEST_F(BaseButtonTest, TheContainerGivesTheButtonItsSoundService) {
    auto container = core::DiContainer::Create();
    container->Bind<ui::SoundService>().FromInstance(sounds);
    // Made without a sound service; a container without one leaves it so.
    auto& object = MakeImage(*canvas, "other", {500, 500, 200, 100});
    // Put together by hand because MakeButton would hand over the sound service at once.
    object.AddComponent<engine::Button>();
    auto& other = object.AddComponent<ui::DefaultButton>();
    other.InjectFrom(*core::DiContainer::Create());
    RunFrames(1);
    TapObject(other.gameObject());
    EXPECT_TRUE(TakeSounds().empty()) << "no sound service: silent";
    // This container holds the fixture's own service, so the sounds land on the sources TakeSounds
    // looks at.
    other.InjectFrom(*container);
    TapObject(other.gameObject());
    EXPECT_TRUE(TakeSounds().count("ButtonTap"));
}

} // namespace
