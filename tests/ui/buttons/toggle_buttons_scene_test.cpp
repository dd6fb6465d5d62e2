/*
 * Exercises the toggle buttons and the small parts that can be attached to a button: how the state
 * is drawn, in which order a click makes its sound and flips, and how the sliding switch follows.
 * The fixture wires a toggle to an icon, a label and two child objects but leaves it to the tests
 * to choose which are used. Initialize draws a state quietly, while OnToggle and clicks also raise
 * events, which the fixture writes into one string so that their order can be compared. The last
 * two tests cover plain buttons with add-ons and the sign-in button.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "ui/buttons/BaseAuthButton.h"
#include "ui/buttons/BaseToggleButton.h"
#include "ui/buttons/ButtonAddOns.h"
#include "ui/buttons/ButtonSceneFixture.h"
#include "ui/buttons/ToggleButtonBehaviour.h"

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::haptics::HapticType;
using Sounds = std::set<std::string>;

namespace {

// The listeners append "on " or "off " to events, so "on off " stands for two changes in that
// order.
class ToggleTest : public buttontest::ButtonSceneFixture {
protected:
    ToggleTest() {
        toggle = &MakeButton<ui::DefaultToggleButton>("music");
        toggle->onToggleOnEvent.Add([this] { events += "on "; }).Forget();
        toggle->onToggleOffEvent.Add([this] { events += "off "; }).Forget();
        GameObject& go = toggle->gameObject();
        icon = MakeImage(go, "icon", {110, 110, 50, 50}).GetComponent<Image>();
        auto& label = GameObject::Create("label", go);
        text = &label.AddComponent<engine::Text>();
        onChild = &GameObject::Create("on", go);
        offChild = &GameObject::Create("off", go);
        // The four references are set here once; the use flags decide which of them Initialize
        // shows.
        toggle->buttonIcon = icon;
        toggle->buttonText = text;
        toggle->enabledChildObject = onChild;
        toggle->disabledChildObject = offChild;
    }
    ui::DefaultToggleButton* toggle = nullptr;
    Image* icon = nullptr;
    engine::Text* text = nullptr;
    GameObject* onChild = nullptr;
    GameObject* offChild = nullptr;
    std::string events;
};

TEST_F(ToggleTest, InitializeShowsOnlyTheUsedPartsAndDrawsTheState) {
    toggle->useColor = true;
    toggle->useText = true;
    toggle->Initialize(false);
    EXPECT_TRUE(icon->gameObject().activeSelf());
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_FALSE(onChild->activeSelf()) << "child objects unused";
    EXPECT_FALSE(offChild->activeSelf());
    // Off is drawn as white at 0.2 opacity.
    EXPECT_EQ(icon->color(), Color(1, 1, 1, 0.2f));
    EXPECT_EQ(text->text(), "OFF");
    EXPECT_TRUE(events.empty()) << "initialising raises no event";

    toggle->useColor = false;
    toggle->useText = false;
    // Swaps the choice of parts and the state together. The on child must show and the off child
    // must not, while the icon and the label are hidden.
    toggle->useChildObject = true;
    toggle->Initialize(true);
    EXPECT_FALSE(icon->gameObject().activeSelf());
    EXPECT_FALSE(text->gameObject().activeSelf());
    EXPECT_TRUE(onChild->activeSelf());
    EXPECT_FALSE(offChild->activeSelf());
    EXPECT_EQ(text->text(), "OFF") << "an unused label is left as it is";
}

TEST_F(ToggleTest, TheIconSpriteFollowsTheStateOnlyWithBothSprites) {
    auto texture = engine::Texture2D::Create(4, 4);
    // Both sprites come from one texture and differ by identity alone, which is enough for the
    // pointer comparisons below.
    auto on = engine::Sprite::Create(texture);
    auto off = engine::Sprite::Create(texture);
    toggle->useIcon = true;
    toggle->enabledIcon = on;
    toggle->Initialize(true);
    EXPECT_EQ(icon->sprite(), nullptr) << "one sprite missing: unchanged";
    // Setting the sprite redraws nothing by itself; the next OnToggle does. The state is already
    // on from Initialize, yet OnToggle(true) raises its event again, hence the leading "on ".
    toggle->disabledIcon = off;
    toggle->OnToggle(true);
    EXPECT_EQ(icon->sprite(), on);
    // Without an argument the state is flipped, here from on to off.
    toggle->OnToggle();
    EXPECT_EQ(icon->sprite(), off);
    EXPECT_EQ(events, "on off ");
}

TEST_F(ToggleTest, AClickPlaysTheSoundOfTheOldStateThenTurnsItOnAndSlidesTheSwitch) {
    auto& knob = GameObject::Create("knob", toggle->gameObject());
    auto& onMark = GameObject::Create("onMark", toggle->gameObject());
    auto& offMark = GameObject::Create("offMark", toggle->gameObject());
    // The markers sit at x 40 and x -40, so the knob's x tells which end it stands at.
    onMark.transform().setLocalPosition({40, 0, 0});
    offMark.transform().setLocalPosition({-40, 0, 0});
    auto* onTrack = MakeImage(toggle->gameObject(), "onTrack", {100, 100, 10, 10}).GetComponent<Image>();
    auto* offTrack = MakeImage(toggle->gameObject(), "offTrack", {100, 100, 10, 10}).GetComponent<Image>();
    auto& slider = toggle->gameObject().AddComponent<ui::ToggleButtonBehaviour>();
    slider.ballTransform = &knob.transform();
    slider.ballOnPosition = &onMark;
    slider.ballOffPosition = &offMark;
    slider.onBackground = onTrack;
    slider.offBackground = offTrack;
    toggle->useText = true;
    // The state is set before the first frame, so the slider starts at the off marker without
    // sliding there.
    toggle->Initialize(false);
    RunFrames(1);
    EXPECT_FLOAT_EQ(knob.transform().localPosition().x, -40) << "drawn at once when it starts";
    EXPECT_FLOAT_EQ(onTrack->color().a, 0);
    EXPECT_FLOAT_EQ(offTrack->color().a, 1);
    // Clears the record, so the next answer holds this tap's sounds alone.
    TakeSounds();
    TakeHaptics();

    // The click sound is chosen while the toggle is still off, so it is "ButtonDisabled", and then
    // the state turns on. Playing the sound after the flip would swap the two names.
    TapObject(toggle->gameObject());
    const Sounds played = TakeSounds();
    EXPECT_TRUE(played.count("ButtonDisabled")) << "the sound of the state before the flip";
    EXPECT_FALSE(played.count("ButtonEnabled"));
    EXPECT_TRUE(toggle->ToggleState());
    EXPECT_EQ(events, "on ");
    EXPECT_EQ(text->text(), "ON");

    // The tap's frames have begun the 0.05 s delay; the knob reaches the on marker within 0.25 s.
    RunSeconds(0.3);
    EXPECT_NEAR(knob.transform().localPosition().x, 40, 1e-3);
    EXPECT_NEAR(onTrack->color().a, 1, 1e-3);
    EXPECT_NEAR(offTrack->color().a, 0, 1e-3);

    // The way back mirrors the first tap: the state was on, so "ButtonEnabled" is heard before it
    // turns off.
    TapObject(toggle->gameObject());
    EXPECT_TRUE(TakeSounds().count("ButtonEnabled"));
    EXPECT_FALSE(toggle->ToggleState());
    RunSeconds(0.3);
    EXPECT_NEAR(knob.transform().localPosition().x, -40, 1e-3);
}

TEST_F(ToggleTest, TheSwitchWaitsItsDelayThenSlidesInItsDuration) {
    auto& knob = GameObject::Create("knob", toggle->gameObject());
    auto& onMark = GameObject::Create("onMark", toggle->gameObject());
    auto& offMark = GameObject::Create("offMark", toggle->gameObject());
    onMark.transform().setLocalPosition({40, 0, 0});
    offMark.transform().setLocalPosition({-40, 0, 0});
    // The two backgrounds are left out here, so the slider has to work with the knob and its
    // markers alone.
    auto& slider = toggle->gameObject().AddComponent<ui::ToggleButtonBehaviour>();
    slider.ballTransform = &knob.transform();
    slider.ballOnPosition = &onMark;
    slider.ballOffPosition = &offMark;
    RunFrames(1);
    // The checks fall at 0.04 s, 0.14 s and 0.29 s after this call: within the 0.05 s delay,
    // during the slide, and after its end.
    toggle->OnToggle(true);
    RunSeconds(0.04);
    EXPECT_FLOAT_EQ(knob.transform().localPosition().x, -40) << "still in its delay";
    RunSeconds(0.1);
    // A knob that jumped would stand at -40 or 40 here, so a value strictly between them proves
    // the slide.
    const float midway = knob.transform().localPosition().x;
    EXPECT_GT(midway, -40);
    EXPECT_LT(midway, 40);
    RunSeconds(0.15);
    EXPECT_NEAR(knob.transform().localPosition().x, 40, 1e-3);

    // Disabled, it no longer follows the toggle.
    toggle->gameObject().GetComponent<ui::ToggleButtonBehaviour>()->setEnabled(false);
    // The toggle goes off, but the knob has to stay at 40 even after 0.5 s, longer than delay and
    // slide together.
    toggle->OnToggle(false);
    RunSeconds(0.5);
    EXPECT_NEAR(knob.transform().localPosition().x, 40, 1e-3);
}

TEST_F(ToggleTest, AClickListenerThatDisablesTheToggleStopsThatClicksFlip) {
    toggle->Initialize(false);
    // Runs inside the click, after the sound and before the flip. The toggle looks at its
    // interactable state again after the listeners, so turning it off here cancels the flip and
    // its event.
    toggle->onPointerClickEvent.Add([this] { toggle->SetInteractable(false); }).Forget();
    RunFrames(1);
    TakeSounds();
    TapObject(toggle->gameObject());
    EXPECT_FALSE(toggle->ToggleState());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(TakeSounds().count("ButtonDisabled")) << "the sound came before the listener";

    // By now the toggle is disabled before the tap begins, so the click gives the inactive sound
    // in place of a state sound.
    TapObject(toggle->gameObject());
    EXPECT_TRUE(TakeSounds().count("ButtonInactive"));
    EXPECT_FALSE(toggle->ToggleState());
}

TEST_F(ToggleTest, AddOnsGivePlainButtonsTheirFeedback) {
    auto& go = MakeImage(*canvas, "plain", {500, 500, 200, 100});
    // A bare engine button without a BaseButton: sound, scaling and haptics come from the three
    // add-ons beside it.
    auto& button = go.AddComponent<engine::Button>();
    auto& sound = go.AddComponent<ui::ButtonSound>();
    // The service is handed over directly because no container injects this object.
    sound.Construct(core::Optional<ui::SoundService>(sounds));
    go.AddComponent<ui::ButtonTween>();
    go.AddComponent<ui::ButtonHaptic>();
    RunFrames(1);
    TakeSounds();
    TakeHaptics();

    TapObject(go);
    // With its default switches the sound add-on plays the tap alone; down and up have to be
    // turned on, as is done further below.
    EXPECT_EQ(TakeSounds(), (Sounds{"ButtonTap"}));
    EXPECT_EQ(TakeHaptics(), (std::vector<HapticType>{HapticType::SoftImpact}));
    // Leaves time for the press and release scaling to finish, so the object must be back at its
    // full size.
    RunSeconds(0.3);
    EXPECT_NEAR(go.transform().localScale().x, 1, 1e-3);

    sound.playDownSound = sound.playUpSound = true;
    // A disabled engine button raises no click, but the pointer still goes down and up on it, and
    // those two sounds follow the pointer.
    button.setInteractable(false);
    TapObject(go);
    EXPECT_EQ(TakeSounds(), (Sounds{"ButtonDown", "ButtonUp"})) << "no tap sound without a click";
}

TEST_F(ToggleTest, TheSignInLabelFollowsTheSignedInState) {
    auto& auth = MakeButton<ui::BaseAuthButton>("google", {500, 800, 200, 100});
    auto& label = GameObject::Create("label", auth.gameObject());
    auth.buttonText = &label.AddComponent<engine::Text>();
    auth.signInText = "SignInKey";
    auth.signOutText = "SignOutKey";
    // Despite its name this call sets the state: passing true puts the sign-out text on the label.
    auth.IsSignedIn(true);
    EXPECT_EQ(auth.buttonText->text(), "SignOutKey") << "without localization the key shows";
    // Signing out brings the sign-in text back without a further IsSignedIn call.
    auth.OnSignOut();
    EXPECT_EQ(auth.buttonText->text(), "SignInKey");
}

} // namespace
