/*
 * Drives a Button on a test scene and checks when it accepts clicks and how it colours its image.
 * The fixture nests the button in a panel with a CanvasGroup, so a test can block clicks on the
 * button itself or from above. Taps and pushed pointer events reach the button as frames run;
 * results are read from the click counter, the selection state and the image colour, which blends
 * the image's own colour with the state's tint.
 */
#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Button.h"

using engine::Button;
using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::Selectable;

namespace {

class ButtonTest : public testsupport::InputSceneFixture {
protected:
    ButtonTest() {
        auto& canvas = MakeCanvas("canvas");
        panel = &MakeRect(canvas, "panel", {0, 0, 1080, 1920});
        group = &panel->AddComponent<CanvasGroup>();
        buttonObject = &MakeImage(*panel, "button", {100, 100, 300, 150});
        image = buttonObject->GetComponent<Image>();
        // Red stays at 1 while green and blue are 0.5, so a tint that replaced the colour instead
        // of multiplying it would show up in the green check.
        image->setColor(Color(1, 0.5f, 0.5f, 1));
        button = &buttonObject->AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; }).Forget();
        RunFrames(1);
    }
    GameObject* panel = nullptr;
    GameObject* buttonObject = nullptr;
    CanvasGroup* group = nullptr;
    Image* image = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhileInteractableItselfAndUnderItsGroups) {
    TapObject(*buttonObject);
    EXPECT_EQ(clicks, 1);

    struct Case {
        const char* what;
        bool own, groupFlag;
        int expected;
    };
    const Case cases[] = {
        {"not interactable", false, true, 0},
        {"group not interactable", true, false, 0},
        {"both", false, false, 0},
        {"interactable again", true, true, 1},
    };
    for (const auto& c : cases) {
        // Reset per row, so expected counts this row's single tap.
        clicks = 0;
        button->setInteractable(c.own);
        group->setInteractable(c.groupFlag);
        EXPECT_EQ(button->IsInteractable(), c.own && c.groupFlag) << c.what;
        TapObject(*buttonObject);
        EXPECT_EQ(clicks, c.expected) << c.what;
    }

    // Press() obeys the same rule.
    clicks = 0;
    // The last row left both flags true, so the group alone blocks Press() here.
    group->setInteractable(false);
    button->Press();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, TheTintFollowsTheStateAndKeepsTheImagesOwnColour) {
    const Color own(1, 0.5f, 0.5f, 1);
    EXPECT_EQ(image->color(), own);

    // (200, 150) lies inside the button, which spans x 100 to 400 and y 100 to 250. No Up follows
    // yet, which holds the button in Pressed while the colour is read.
    engine::input::InputEvents::PushPointer(1, engine::input::PointerPhase::Down, {200, 150});
    RunSeconds(0.2); // the fade takes 0.1 s
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    const Color pressed = button->colors().pressedColor;
    EXPECT_NEAR(image->color().r, own.r * pressed.r, 1e-4);
    EXPECT_NEAR(image->color().g, own.g * pressed.g, 1e-4);

    // A recolour while pressed (a theme change) becomes the new own colour, still tinted.
    image->setColor(Color(0, 1, 0, 1));
    // The frame lets the tint be applied to the new colour: own green is now 1, so the product is
    // pressed.g itself.
    RunFrames(1);
    EXPECT_NEAR(image->color().g, pressed.g, 1e-4);

    engine::input::InputEvents::PushPointer(1, engine::input::PointerPhase::Up, {200, 150});
    RunSeconds(0.2);
    // Released: the button stays selected, whose tint is near white.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Selected);
    TapScreen({900, 1800}); // elsewhere: deselects
    RunSeconds(0.2);
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_EQ(image->color(), Color(0, 1, 0, 1));

    // Not interactable: dimmed and half transparent...
    button->setInteractable(false);
    RunSeconds(0.2);
    // The own alpha is 1, so the product equals the disabled tint's alpha.
    EXPECT_NEAR(image->color().a, button->colors().disabledColor.a, 1e-4);
    // ...and disabling the component gives the graphic its own colour back.
    button->setEnabled(false);
    // Read without running a frame: the own colour is back as soon as setEnabled returns.
    EXPECT_EQ(image->color(), Color(0, 1, 0, 1));
}

TEST_F(ButtonTest, NoTintWithoutTransition) {
    button->setTransition(Selectable::Transition::None);
    button->setInteractable(false);
    // Not interactable would dim the image under the default transition, as the test above shows;
    // with None the colour must stay exact.
    RunFrames(2);
    EXPECT_EQ(image->color(), Color(1, 0.5f, 0.5f, 1));
}

} // namespace
