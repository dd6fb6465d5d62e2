/*
 * Checks that a Slider turns pointer positions into values and moves its fill and handle to match.
 * The track is 500 wide from x 100, so a press at x gives (x - 100) / 500 of the range before
 * rounding. Value changes are collected in a list, which lets tests check how often the slider
 * reports as well as where it ends. The visuals are read back from the fill's anchors and the
 * handle's world corners.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Slider;
using engine::Vector2;

namespace {

// A 500 x 50 slider from x 100 to 600 at y 100..150, with fill and handle areas over the whole track.
class SliderTest : public testsupport::InputSceneFixture {
protected:
    SliderTest() {
        auto& canvas = MakeCanvas("canvas");
        root = &MakeImage(canvas, "slider", {100, 100, 500, 50});
        auto& fillArea = MakeRect(*root, "fillArea", {100, 100, 500, 50});
        fill = &dynamic_cast<RectTransform&>(MakeImage(fillArea, "fill", {100, 100, 0, 0}).transform());
        // With no size of its own, the fill is as wide as its anchors span: anchors 0 to 0.75
        // cover 375 of the 500 units.
        fill->setSizeDelta({0, 0});
        auto& handleArea = MakeRect(*root, "handleArea", {100, 100, 500, 50});
        handle =
            &dynamic_cast<RectTransform&>(MakeImage(handleArea, "handle", {100, 100, 40, 50}).transform());
        // With the pivot in the middle and no offset, the handle's centre sits on its anchor, so
        // it can be compared with the pressed x directly.
        handle->setPivot({0.5f, 0.5f});
        handle->setSizeDelta({40, 0});
        handle->setAnchoredPosition({0, 0});
        slider = &root->AddComponent<Slider>();
        slider->setFillRect(fill);
        slider->setHandleRect(handle);
        slider->onValueChanged.Add([this](float v) { values.push_back(v); }).Forget();
        RunFrames(1);
    }
    float HandleCentreX() {
        // Brings the layout up to date first; the corners are then those of the current value
        // without running another frame.
        engine::Canvas::ForceUpdateCanvases();
        auto corners = handle->GetWorldCorners();
        return (corners[0].x + corners[2].x) / 2;
    }
    GameObject* root = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> values;
};

TEST_F(SliderTest, APressOnTheTrackJumpsThereAndTheVisualsFollow) {
    // (475 - 100) / 500 = 0.75.
    TapScreen({475, 125});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-4);
    EXPECT_EQ(fill->anchorMin(), Vector2(0, 0));
    EXPECT_NEAR(HandleCentreX(), 475, 0.01);
}

TEST_F(SliderTest, DraggingTheHandleKeepsTheGrabPoint) {
    slider->SetValueWithoutNotify(0.75f);
    EXPECT_TRUE(values.empty());
    // Grab 5 pixels right of the handle's centre and drag 250 pixels left.
    Drag({480, 125}, {230, 125}, 5, 1);
    // The 5 pixels of grab offset are taken off the pointer: (225 - 100) / 500 = 0.25. Without
    // that, the end would be 0.26.
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    // The value followed every frame of the drag.
    EXPECT_EQ(values.size(), 5u);
}

TEST_F(SliderTest, WholeNumbersRoundAndTheRangeClamps) {
    slider->setMinValue(0);
    slider->setMaxValue(10);
    slider->setWholeNumbers(true);
    // Drops anything reported while the range was set up, so the list below holds the pointer's
    // changes alone.
    values.clear();
    // A third of the way, 0.33 of 10 is 3.3, which rounds to 3.
    TapScreen({100 + 0.33f * 500, 125});
    EXPECT_EQ(slider->value(), 3);
    // The handle is centred at 250 and 40 wide, so 265 grabs it and causes no jump.
    Drag({265, 125}, {2000, 125}, 2, 1); // past the end
    EXPECT_EQ(slider->value(), 10);
    // The first drag step is already past the end and gives 10; the second gives 10 again and is
    // not reported.
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    slider->setValue(-4);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(slider->normalizedValue(), 0);
}

TEST_F(SliderTest, AReversedSliderFillsFromTheOtherEnd) {
    slider->setDirection(Slider::Direction::RightToLeft);
    // The same press gave 0.75 from the left; measured from the right it is 1 - 0.75 = 0.25, and
    // the fill spans 0.75 to 1.
    TapScreen({475, 125});
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    EXPECT_NEAR(fill->anchorMin().x, 0.75f, 1e-4);
    EXPECT_NEAR(fill->anchorMax().x, 1.0f, 1e-4);
}

TEST_F(SliderTest, ANotInteractableSliderDoesNotMove) {
    slider->setInteractable(false);
    // On an interactable slider the press at 475 alone would have set 0.75.
    Drag({475, 125}, {200, 125}, 3, 1);
    EXPECT_EQ(slider->value(), 0);
    EXPECT_TRUE(values.empty());
}

} // namespace
