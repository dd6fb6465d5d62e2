// The leaderboard list's flick detector and scroll-to-top button, and the account tab's avatar,
// through the real input path where a finger is involved.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/avatars/IAvatarService.h"
#include "engine/assets/Sprite.h"
#include "engine/input/EventData.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "screens/home/FlickDetector.h"
#include "screens/home/HomePanelButton.h"
#include "screens/home/ScrollToTopButtonHandler.h"

namespace {

using screens::FlickDetector;

TEST(FlickDirection, SidewaysFlicksPastTenPixelsCountTheOthersDoNot) {
    struct Case {
        engine::Vector2 moved;
        int expected;
    };
    const std::vector<Case> cases{
        {{-10, 0}, 0},    // not past the distance
        {{-11, 3}, 1},    // to the left
        {{11, -3}, -1},   // to the right
        {{-40, 40}, 0},   // as much up as sideways
        {{-40, -41}, 0},  // more up and down
        {{0, 0}, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlickDetector::FlickDirection(c.moved), c.expected) << c.moved.x << "," << c.moved.y;
}

class ListBitsTest : public testsupport::InputSceneFixture {
protected:
    // A list that scrolls up and down over the whole screen, its detector on its own object.
    FlickDetector& MakeList() {
        auto& canvas = MakeCanvas("Canvas");
        auto& list = MakeImage(canvas, "List", {0, 0, 1080, 1920});
        auto& scroll = list.AddComponent<engine::ScrollRect>();
        scroll.setHorizontal(false);
        auto& content = MakeRect(list, "Content", {0, 0, 1080, 6000});
        scroll.setContent(content.GetComponent<engine::RectTransform>());
        auto& detector = list.AddComponent<FlickDetector>();
        return detector;
    }
};

TEST_F(ListBitsTest, ADragOverTheListReportsItsDirectionAndOneDuringATweenIsIgnored) {
    auto& detector = MakeList();
    // With no one listening, a drag is only measured.
    Drag({800, 900}, {300, 900}, 10);
    EXPECT_FALSE(detector.IsDragging());

    std::vector<int> heard;
    detector.OnFlickDetected = [&](int direction) { heard.push_back(direction); };
    struct Case {
        engine::Vector2 from, to;
    };
    const std::vector<Case> cases{{{800, 900}, {300, 920}},   // to the left
                                  {{300, 900}, {800, 880}},   // to the right
                                  {{540, 500}, {560, 1300}}}; // up the list
    for (const auto& c : cases) {
        Drag(c.from, c.to, 10);
        RunSeconds(1); // the list settles before the next
    }
    EXPECT_EQ(heard, (std::vector<int>{1, -1, 0}));

    // The list's content in a tween (brought somewhere by code): the drag goes unmeasured.
    auto* content = detector.GetComponent<engine::ScrollRect>()->content();
    engine::DOAnchorPosY(*content, 2000, 2);
    RunFrames(2);
    Drag({800, 900}, {300, 900}, 10);
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ListBitsTest, TheScrollToTopButtonFadesOutAndStaysOutWithoutTakingTaps) {
    auto& canvas = MakeCanvas("Canvas");
    auto& under = MakeImage(canvas, "Row", {0, 0, 1080, 1920});
    int rowTaps = 0;
    auto rowHeard = under.AddComponent<engine::Button>().onClick.Add([&] { ++rowTaps; });
    auto& object = MakeImage(canvas, "ScrollToTopButton", {900, 100, 140, 140});
    auto& group = object.AddComponent<engine::CanvasGroup>();
    auto& button = object.AddComponent<screens::ScrollToTopButtonHandler>();
    int clicks = 0;
    auto clickHeard = button.onPointerClickEvent.Add([&] { ++clicks; });

    button.Initialize();
    RunSeconds(0.1);
    EXPECT_GT(group.alpha(), 0) << "fading";
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(group.alpha(), 0);
    EXPECT_FALSE(button.IsVisible());

    for (float y : {0.0f, 0.5f, 1.0f}) button.OnScroll({0, y});
    button.UpdateVisibility();
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 0) << "nothing brings it back";
    TapScreen({970, 170});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rowTaps, 1) << "the hidden button lets the tap through to the row";

    // Its mirror image shows it (no screen calls it); then a tap reaches it, and does nothing.
    button.Appear(false);
    RunSeconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 1);
    TapScreen({970, 170});
    EXPECT_EQ(rowTaps, 1);
    EXPECT_EQ(clicks, 0) << "a tap does not even raise the click";
}

// Avatars by id, each a shape of its own.
class Avatars final : public economy::IAvatarService {
public:
    std::string current = "star";
    std::vector<economy::Avatar> all;
    core::Event<const std::string&> changed, armed;

    Avatars() {
        for (const char* shape : {"star", "gem", "cup"}) {
            economy::Avatar avatar;
            avatar.id = shape;
            avatar.icon.shape = shape;
            all.push_back(avatar);
        }
    }
    void Change(const std::string& id) {
        current = id;
        changed.Invoke(id);
    }
    const std::vector<economy::Avatar>& GetAvatars() const override { return all; }
    const economy::Avatar& GetAvatar(const std::string& id) const override {
        for (const auto& a : all)
            if (a.id == id) return a;
        return all.front();
    }
    const economy::Avatar& GetCurrentAvatar() const override { return GetAvatar(current); }
    core::Task<bool> PurchaseAvatar(std::string) override { return core::Tasks::FromResult(false); }
    bool SetAvatar(const std::string& id) override {
        Change(id);
        return true;
    }
    core::Event<const std::string&>& onAvatarChanged() override { return changed; }
    core::Event<const std::string&>& onAvatarSelectedToBuy() override { return armed; }
};

TEST_F(ListBitsTest, TheAccountTabWearsTheCurrentAvatarAndCatchesUpWhenShownAgain) {
    auto avatars = std::make_shared<Avatars>();
    auto& canvas = MakeCanvas("Canvas");
    auto& tab = MakeImage(canvas, "AccountTab", {0, 0, 216, 170});
    tab.SetActive(false);
    auto& button = tab.AddComponent<screens::HomePanelAccountButton>();
    auto* avatar = MakeImage(tab, "PlayerAvatar", {60, 40, 96, 96}).GetComponent<engine::Image>();
    button.playerAvatar = avatar;
    button.Construct(core::Optional<economy::IAvatarService>(avatars));
    tab.SetActive(true);
    RunFrames(1);
    const auto shown = [&] { return avatar->sprite() ? avatar->sprite()->name : std::string("none"); };
    EXPECT_EQ(shown(), "CurrencyIcon.star");

    avatars->Change("gem");
    EXPECT_EQ(shown(), "CurrencyIcon.gem");

    // Changed while the home screen is away (the tab off): the tab shows it when it is back.
    tab.SetActive(false);
    avatars->Change("cup");
    EXPECT_EQ(shown(), "CurrencyIcon.gem");
    tab.SetActive(true);
    EXPECT_EQ(shown(), "CurrencyIcon.cup");
    avatars->Change("star");
    EXPECT_EQ(shown(), "CurrencyIcon.star") << "and follows again";
}

} // namespace
