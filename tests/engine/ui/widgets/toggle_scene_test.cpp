/*
 * Checks how Toggles under one ToggleGroup switch each other off, and what they report while doing
 * so. Each test calls Build first, choosing whether the group may be left with none on and which
 * toggle starts on. Taps or setters then change the toggles, and the handlers append the index
 * with "+" or "-" to a shared list, so both the states and the order of the changes can be
 * compared.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"

using engine::GameObject;
using engine::Image;
using engine::Toggle;
using engine::ToggleGroup;

namespace {

class ToggleTest : public testsupport::InputSceneFixture {
protected:
    // Three toggles in a row under one group, each with a check mark.
    void Build(bool allowSwitchOff, int initiallyOn) {
        auto& canvas = MakeCanvas("canvas");
        auto& row = MakeRect(canvas, "row", {0, 0, 1080, 300});
        group = &row.AddComponent<ToggleGroup>();
        group->setAllowSwitchOff(allowSwitchOff);
        for (int i = 0; i < 3; ++i) {
            auto& go = MakeImage(row, "toggle" + std::to_string(i), {100.0f + 300 * i, 100, 200, 100});
            auto& check = MakeImage(go, "check", {120.0f + 300 * i, 120, 50, 50});
            auto& t = go.AddComponent<Toggle>();
            t.setGraphic(check.GetComponent<Image>());
            // Set before the toggle joins the group, and quietly. An initiallyOn of -1 matches no
            // index, so all three start off.
            t.SetIsOnWithoutNotify(i == initiallyOn);
            t.setGroup(group);
            // i is captured by value: the handler runs long after the loop and must keep its own
            // index.
            t.onValueChanged
                .Add([this, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); })
                .Forget();
            objects.push_back(&go);
            toggles.push_back(&t);
        }
        RunFrames(1);
        // Setup may have changed toggles; the list starts empty so that it holds the test's own
        // changes.
        changes.clear();
    }
    std::vector<bool> States() const {
        std::vector<bool> out;
        for (auto* t : toggles)
            out.push_back(t->isOn());
        return out;
    }
    ToggleGroup* group = nullptr;
    std::vector<GameObject*> objects;
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneOn) {
    Build(false, 0);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));

    TapObject(*objects[2]);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
    // The old toggle goes off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);

    // Tapping the one that is on leaves it on.
    changes.clear();
    TapObject(*objects[2]);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));

    // The check mark shows the state.
    EXPECT_TRUE(toggles[2]->graphic()->enabled());
    EXPECT_FALSE(toggles[0]->graphic()->enabled());
}

TEST_F(ToggleTest, AGroupThatStartsWithNoneOnTurnsTheFirstOn) {
    // No toggle is set on, and this group may not stay empty, so the first in the row is on once
    // Build returns.
    Build(false, -1);
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

TEST_F(ToggleTest, AllowSwitchOffLetsTheLastOneGo) {
    Build(true, 1);
    // A tap on the toggle that is on switches it off here, as the group allows none on.
    TapObject(*objects[1]);
    EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"1-"}));
}

TEST_F(ToggleTest, SettingWithoutNotifyStillKeepsTheGroupExclusive) {
    Build(false, 0);
    // Toggle 0 is switched off by this call too, and that change is just as quiet as the one asked
    // for.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(changes.empty());

    toggles[2]->setIsOn(true);
    EXPECT_EQ(changes, (std::vector<std::string>{"1-", "2+"}));
}

TEST_F(ToggleTest, ANotInteractableToggleIgnoresTaps) {
    // With switching off allowed, the group does not turn the first toggle on by itself, so a
    // change to toggle 0 must come from a tap.
    Build(true, -1);
    toggles[0]->setInteractable(false);
    TapObject(*objects[0]);
    EXPECT_FALSE(toggles[0]->isOn());
    toggles[0]->setInteractable(true);
    TapObject(*objects[0]);
    EXPECT_TRUE(toggles[0]->isOn());
}

TEST_F(ToggleTest, ADisabledToggleLeavesItsGroupAndComesBack) {
    Build(true, 0);
    // An inactive object's toggle leaves the group but keeps its on state, so toggle 1 can go on
    // below without switching it off.
    objects[0]->SetActive(false);
    EXPECT_EQ(group->toggles().size(), 2u);
    toggles[1]->setIsOn(true);
    objects[0]->SetActive(true); // back on while another is on: it wins, as it joins on
    EXPECT_EQ(group->toggles().size(), 3u);
    // Toggle 0 rejoins still on, and toggle 1 gives way.
    EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
}

} // namespace
