// The home pager: tab widths, the stored page index, the page hooks and signals of a page change,
// tabs and swipes through the real input path, the tab highlight, and the counter buttons' guard.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/signals/SignalBus.h"
#include "engine/input/EventData.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/widgets/Button.h"
#include "engine/input/InputSceneFixture.h"
#include "screens/ScreenSignals.h"
#include "screens/home/HomeBackgroundFollowers.h"
#include "screens/home/HomePanel.h"
#include "screens/home/HomePanelButton.h"
#include "screens/home/HomePanelPage.h"
#include "screens/home/HorizontalScrollSnap.h"
#include "screens/home/StorePage.h"
#include "screens/home/StorePageButtons.h"

namespace {

using screens::HomePanel;

// A page that writes down the hooks it gets.
class ProbePage : public screens::HomePanelPage {
public:
    // Owned by the fixture and shared by the probe pages, so the list shows the order of hooks
    // across pages. Both hooks dereference it unchecked, so it has to be set before the pager can
    // call them.
    std::vector<std::string>* calls = nullptr;
    void OnPageBecameVisible(const screens::HomePanelPageChangedSignal& s) override {
        calls->push_back(gameObject().name() + " visible same=" + (s.IsSamePage ? "1" : "0"));
    }
    void OnPageBecameInvisible(const screens::HomePanelPageChangedSignal& s) override {
        calls->push_back(gameObject().name() + " invisible same=" + (s.IsSamePage ? "1" : "0"));
    }
};

// The row width is split evenly with the fraction dropped: 1081 / 5 gives 216. The current tab
// takes 216 * 1.4 = 302.4, and its gain of 86.4 is shared by the other four, 21.6 each, which
// leaves them 194.4. With no tabs every width is 0 rather than the result of a division by zero.
TEST(HomePanelTabWidths, FollowTheScreenWidthAndKeepTheRowWidth) {
    struct Case {
        float width;
        int buttons;
        float modifier;
        float defaultWidth, active, inactive;
    };
    const std::vector<Case> cases{
        {1080, 5, 1.4f, 216, 302.4f, 194.4f}, // the others give up what the current tab gains
        {1081, 5, 1.0f, 216, 216, 216},       // the remainder is lost
        {1080, 5, 1.0f, 216, 216, 216},
        {1080, 1, 1.4f, 1080, 1512, 1080},    // one tab has no others to shrink
        {1080, 0, 1.4f, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const auto w = HomePanel::ComputeTabWidths(c.width, c.buttons, c.modifier);
        EXPECT_FLOAT_EQ(w.defaultWidth, c.defaultWidth) << c.width << "/" << c.buttons;
        EXPECT_FLOAT_EQ(w.active, c.active) << c.width << "/" << c.buttons;
        EXPECT_FLOAT_EQ(w.inactive, c.inactive) << c.width << "/" << c.buttons;
        // The sum holds only where there are other tabs to shrink: a single tab at 1.4 takes 1512
        // in a row of 1080.
        if (c.buttons > 1)
            EXPECT_NEAR(w.active + (c.buttons - 1) * w.inactive, c.buttons * c.defaultWidth, 0.01f);
    }
}

// With a page 1080 wide and a threshold of 0.15 a drag has to cover 162, so 161 stays and 163
// turns. A drag of 1700 is one whole page and 620 more, and it lands two pages on. At the first
// and last page a drag outwards keeps the page.
TEST(HomePagerDrag, TurnsAPageOnceTheDragCoversItsThreshold) {
    using screens::HorizontalScrollSnap;
    struct Case {
        int start;
        float moved; // content x change
        int expected;
    };
    const std::vector<Case> cases{
        {2, -161, 2}, {2, -163, 3}, {2, 163, 1}, {2, -700, 3}, {2, -1700, 4}, {4, -500, 4}, {0, 500, 0}, {2, 0, 2},
    };
    // The content rests at -1080 times the page index, so page 2 starts at -2160, and a move of
    // -163 ends at -2323 and gives page 3.
    for (const auto& c : cases)
        EXPECT_EQ(HorizontalScrollSnap::PageAfterDrag(c.start, -1080.0f * c.start, -1080.0f * c.start + c.moved,
                                                      1080, 5, 0.15f),
                  c.expected)
            << c.start << " " << c.moved;
}

// Tests call Build first and then read what the pager left in signals, calls and lastUpdate. Build
// already leaves one page signal and two hook calls behind, so later counts start from there.
class HomePanelTest : public testsupport::InputSceneFixture {
protected:
    HomePanelTest() {
        bus = std::make_shared<core::SignalBus>();
        bus->DeclareSignal<screens::HomePanelPageChangedSignal>().OptionalSubscriber();
        bus->DeclareSignal<screens::HomePanelPageChangeRequestedSignal>().OptionalSubscriber();
        bus->DeclareSignal<screens::HomePanelUpdateSignal>().OptionalSubscriber();
        // Subscribed before a panel exists, so the signal of the pager's own first page is
        // recorded as well.
        changed = bus->Subscribe<screens::HomePanelPageChangedSignal>(
            [this](const screens::HomePanelPageChangedSignal& s) { signals.push_back(s); });
        // Only the newest update is kept; tests read it after the movement has settled.
        updates = bus->Subscribe<screens::HomePanelUpdateSignal>(
            [this](const screens::HomePanelUpdateSignal& s) { lastUpdate = s; });
    }

    // A full-screen pager of five pages (the second a store page) over a bar of five tabs.
    void Build(bool withStorePage = false) {
        auto& canvas = MakeCanvas("Canvas");
        auto& root = MakeImage(canvas, "HomePanel", {0, 0, 1080, 1920});
        auto& scroller = root.AddComponent<screens::HorizontalScrollSnap>();
        auto& content = MakeRect(root, "Content", {0, 0, 1080, 1920});
        scroller.setContent(content.GetComponent<engine::RectTransform>());
        for (int i = 0; i < 5; ++i) {
            auto& page = MakeRect(content, "Page" + std::to_string(i), {0, 0, 1080, 1920});
            // The store page takes the place of a probe and writes nothing to calls, so a test
            // built with it has to rely on the signals and the page index.
            if (withStorePage && i == HomePanel::kStorePageIndex) {
                page.AddComponent<screens::StorePage>();
            } else {
                page.AddComponent<ProbePage>().calls = &calls;
            }
        }
        auto& bar = MakeRect(canvas, "Tabs", {0, 0, 1080, 170});
        auto& layout = bar.AddComponent<engine::HorizontalLayoutGroup>();
        layout.setChildControlWidth(true);
        layout.setChildControlHeight(true);
        // Without forced expansion the tabs keep their preferred widths, which is what lets the
        // current one be wider than its neighbours.
        layout.setChildForceExpandWidth(false);
        auto& highlight = MakeRect(bar, "Highlight", {0, 0, 216, 150});
        // The highlight is a child of the same bar as the tabs. Left in the layout it would take a
        // slot of its own and push the tabs aside; ignored, it is free for the follower to place.
        highlight.AddComponent<engine::LayoutElement>().setIgnoreLayout(true);
        for (int i = 0; i < 5; ++i) {
            auto& tab = MakeImage(bar, "Tab" + std::to_string(i), {0, 0, 216, 170});
            tab.AddComponent<engine::Button>();
            // Kept in creation order, so tabs[i] belongs to Page i.
            tabs.push_back(&tab.AddComponent<screens::HomePanelButton>());
            tab.AddComponent<engine::LayoutElement>().setPreferredWidth(216);
        }
        auto& follower = bar.AddComponent<screens::BottomPanelBackgroundHandler>();
        follower.backgroundTransform = highlight.GetComponent<engine::RectTransform>();
        // The follower gets the bus before the panel appears, so it is in place for the first
        // signals.
        follower.Construct(core::Optional<core::SignalBus>(bus));
        // The panel comes last: its pages, tabs, fields and bus are all in place before Appear
        // starts it.
        panel = &root.AddComponent<HomePanel>();
        panel->activeButtonSizeModifier = 1.4f;
        panel->pagesParentTransform = content.GetComponent<engine::RectTransform>();
        panel->buttonsParentTransform = bar.GetComponent<engine::RectTransform>();
        panel->Construct(core::Optional<core::SignalBus>(bus), {});
        panel->Appear();
        RunFrames(6);
        // ASSERT_TRUE compiles only in a function that returns void, so this set-up cannot move
        // into the constructor as it stands.
        ASSERT_TRUE(panel->IsBuilt());
    }
    // The result is dereferenced at once, so the component's object must have a RectTransform.
    engine::RectTransform& Rect(engine::Component& c) { return *c.GetComponent<engine::RectTransform>(); }

    std::shared_ptr<core::SignalBus> bus;
    // The handlers capture this and write into the members below, so the subscriptions are held
    // next to that state.
    core::Subscription changed, updates;
    std::vector<screens::HomePanelPageChangedSignal> signals;
    screens::HomePanelUpdateSignal lastUpdate;
    std::vector<std::string> calls;
    std::vector<screens::HomePanelButton*> tabs;
    HomePanel* panel = nullptr;
};

// On the first show the previous and the current page are the same one, so Page2 gets the
// invisible hook and then the visible one, and the signal is marked as same page.
TEST_F(HomePanelTest, StartsOnTheMainPageWhichGetsBothHooksInOrder) {
    Build();
    EXPECT_EQ(panel->CurrentPageIndex(), HomePanel::kMainPageIndex);
    EXPECT_EQ(calls, (std::vector<std::string>{"Page2 invisible same=1", "Page2 visible same=1"}));
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].IsSamePage);
    EXPECT_EQ(signals[0].CurrentPage, panel->GetPage(2));
    // The widths are eased, so they are measured only after the motion has had time to end.
    RunSeconds(0.5);
    EXPECT_NEAR(Rect(*tabs[2]).rect().width, 302.4f, 0.5f) << "the current tab widens";
    EXPECT_NEAR(Rect(*tabs[0]).rect().width, 194.4f, 0.5f);
    EXPECT_FLOAT_EQ(tabs[2]->MotionTime(), 1);
    EXPECT_FLOAT_EQ(tabs[0]->MotionTime(), 0);
}

TEST_F(HomePanelTest, AnIndexOutsideThePagesStoresTheMainPage) {
    Build();
    for (int value : {-1, 5, 99}) {
        // Page 0 is stored first, so that finding the main page afterwards can only come from the
        // bad value and not from what was there before.
        panel->SetCurrentPageIndex(0);
        panel->SetCurrentPageIndex(value);
        EXPECT_EQ(panel->CurrentPageIndex(), HomePanel::kMainPageIndex) << value;
    }
    // 4 is the last valid index of five pages and is stored as it is, while 5 is the first one
    // past the end.
    panel->SetCurrentPageIndex(4);
    EXPECT_EQ(panel->CurrentPageIndex(), 4);
    EXPECT_EQ(panel->GetPage(5), nullptr);
    EXPECT_EQ(panel->GetHomePanelButtonByIndex(-1), nullptr);
}

TEST_F(HomePanelTest, ATabTapGlidesToItsPageAndTheHighlightFollows) {
    Build();
    // Only the hook list is emptied. The signal of the start stays, which is why the tap's signal
    // is the second one, signals[1].
    calls.clear();
    TapObject(tabs[0]->gameObject());
    RunSeconds(1);
    EXPECT_EQ(panel->CurrentPageIndex(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"Page2 invisible same=0", "Page0 visible same=0"}));
    ASSERT_EQ(signals.size(), 2u);
    EXPECT_EQ(signals[1].PreviousPageIndex, 2);
    EXPECT_EQ(signals[1].CurrentPageIndex, 0);
    EXPECT_FLOAT_EQ(lastUpdate.HorizontalNormalizedPosition, 0);
    EXPECT_EQ(lastUpdate.CurrentPageIndex, 0);
    auto* highlight = tabs[0]->transform().parent()->Find("Highlight");
    ASSERT_NE(highlight, nullptr);
    // A cast to a reference throws if the object has no RectTransform, so the test cannot go on
    // with a wrong type.
    auto& h = dynamic_cast<engine::RectTransform&>(*highlight);
    EXPECT_NEAR(h.anchoredPosition().x, Rect(*tabs[0]).anchoredPosition().x, 0.5f) << "under the first tab";
    EXPECT_NEAR(h.sizeDelta().x, Rect(*tabs[0]).rect().width, 0.5f);
}

TEST_F(HomePanelTest, SwipesTurnOnePageAtATimeAndStopAtTheEnds) {
    Build();
    struct Step {
        float fromX, toX;
        int expected;
    };
    // The strip moves with the finger: a drag to the left shows the page on the right.
    const std::vector<Step> steps{{900, 300, 3}, {900, 300, 4}, {900, 300, 4}, {300, 900, 3}, {600, 500, 3}};
    for (const auto& s : steps) {
        Drag({s.fromX, 1000}, {s.toX, 1000}, 12);
        // The pager comes to rest before the next drag, so each swipe is measured from a settled
        // page.
        RunSeconds(1);
        EXPECT_EQ(panel->CurrentPageIndex(), s.expected) << s.fromX << "->" << s.toX;
    }
    EXPECT_EQ(signals.back().CurrentPageIndex, 3);
}

TEST_F(HomePanelTest, ScrollingCanBeSwitchedOffForBeginners) {
    Build();
    panel->SetScrollState(false);
    Drag({900, 1000}, {300, 1000}, 12);
    RunSeconds(1);
    EXPECT_EQ(panel->CurrentPageIndex(), HomePanel::kMainPageIndex);
    // The same drag is repeated with scrolling on, which shows that the switch stopped the first
    // one and not the gesture itself.
    panel->SetScrollState(true);
    Drag({900, 1000}, {300, 1000}, 12);
    RunSeconds(1);
    EXPECT_EQ(panel->CurrentPageIndex(), 3);
}

TEST_F(HomePanelTest, TheCounterButtonGoesToTheStoreAndStaysLockedUntilItSettles) {
    Build(true);
    auto& object = MakeImage(MakeCanvas("Top", 1), "GemCounter", {100, 1700, 300, 100});
    object.AddComponent<engine::Button>();
    auto& gems = object.AddComponent<screens::GemPanelButtonHandler>();
    gems.Construct(core::Optional<core::SignalBus>(bus));
    engine::input::PointerEventData tap;
    gems.OnPointerClick(tap);
    // No frame runs between the two taps, so the lock has to be set within the first click itself.
    gems.OnPointerClick(tap);
    EXPECT_TRUE(gems.IsClicked());
    int frames = 0;
    // Polling frame by frame finds the moment the index changes, so the waits below count from the
    // arrival. The limit of 120 frames makes a missing page change fail instead of hanging.
    while (panel->CurrentPageIndex() != HomePanel::kStorePageIndex && frames++ < 120)
        RunFrames(1);
    ASSERT_EQ(panel->CurrentPageIndex(), HomePanel::kStorePageIndex);
    // One signal is from the start and one from the move to the store.
    EXPECT_EQ(signals.size(), 2u) << "the second tap was ignored";
    RunSeconds(0.25);
    EXPECT_TRUE(gems.IsClicked()) << "locked for 0.3 s after the store page arrived";
    // 0.25 s and 0.1 s make 0.35 s, just past the 0.3 s lock.
    RunSeconds(0.1);
    EXPECT_FALSE(gems.IsClicked());
    // Elsewhere than the store the lock ends with the page change.
    TapObject(tabs[3]->gameObject());
    gems.OnPointerClick(tap);
    // The signal is fired by hand for page 3, and no frame runs before the check, so the lock has
    // to clear while the signal is handled.
    bus->Fire(screens::HomePanelPageChangedSignal{false, 1, 3, panel->GetPage(3)});
    EXPECT_FALSE(gems.IsClicked());
}

} // namespace
