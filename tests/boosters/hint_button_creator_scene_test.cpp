// The timed hint buttons follow the configured appearances: each waits its time without a guess or
// hint, stays its time, and after the last entry the first repeats.
#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "boosters/HintButtons.h"
#include "economy/EconomyRig.h"
#include "engine/scene/GameObject.h"

namespace {

// Lets the real Appear run first and then notes the entry's index, so the list shows which entry
// the creator chose and how often.
class TestAppearingButton : public boosters::BaseAppearingHintButton {
public:
    // The same ID as both config entries below, so this one button serves them in turn.
    TestAppearingButton() { _id = "SubBoardHint"; }
    void Appear(const board::HintButtonData& data) override {
        BaseAppearingHintButton::Appear(data);
        shownIndexes.push_back(data.index);
    }
    std::vector<std::int32_t> shownIndexes;
};

// One button, two config entries of 10 s waiting and 5 s showing, and a creator already switched
// on when a test begins. Time moves only when a test runs frames.
class HintButtonCreatorTest : public economytest::EconomyRig {
protected:
    HintButtonCreatorTest() {
        // The entries are published before the creator is built and initialized, so they are there
        // when it starts.
        PublishConfigs({{"HintButtonData",
                         R"([{"index":0,"ID":"SubBoardHint","appearTime":10,"disappearTime":5},)"
                         R"({"index":1,"ID":"SubBoardHint","appearTime":10,"disappearTime":5}])"}});
        for (auto declare : {+[](core::SignalBus& b) { b.DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::HintButtonClickSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::TWDCompletedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::HintButtonDisappearSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::BoosterActivatedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::BoosterCompletedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::AppearingHintStateChangedSignal>().OptionalSubscriber(); }})
            declare(*bus);
        button = &engine::GameObject::Create("Button").AddComponent<TestAppearingButton>();
        creator = std::make_shared<boosters::HintButtonCreator>(bus, nullptr);
        // The button is handed over before Initialize, and the switch signal is fired after it,
        // once the creator can hear it.
        creator->SetButtons({engine::ObjectRef<boosters::BaseAppearingHintButton>(button)});
        creator->Initialize();
        bus->Fire(board::AppearingHintStateChangedSignal{true});
    }
    // Runs while the bus and the rig are still alive, as members are destroyed only after this
    // body.
    ~HintButtonCreatorTest() override { creator->Dispose(); }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<boosters::HintButtonCreator> creator;
    TestAppearingButton* button = nullptr;
};

TEST_F(HintButtonCreatorTest, EntriesAppearAndGoOnTimeAndTheFirstRepeats) {
    struct Step {
        double at;
        bool shown;
        std::size_t appearances;
    };
    // The first entry shows from 10 to 15 s. The second starts its own 10 s wait then, so it shows
    // from 25 to 30 s, and the first returns at 40 s. Checks sit 0.1 s to either side of the
    // changes.
    const Step steps[] = {{9.9, false, 0}, {10.1, true, 1}, {14.9, true, 1}, {15.1, false, 1},
                          {25.1, true, 2}, {30.1, false, 2}, {40.1, true, 3}};
    double now = 0;
    for (const auto& s : steps) {
        // The steps hold absolute times while RunSeconds takes a length, so the difference is run:
        // 10.1 - 9.9 = 0.2 s for the second step.
        RunSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(button->IsShown(), s.shown) << "at " << s.at;
        EXPECT_EQ(button->shownIndexes.size(), s.appearances) << "at " << s.at;
    }
    EXPECT_EQ(button->shownIndexes, (std::vector<std::int32_t>{0, 1, 0}));
}

TEST_F(HintButtonCreatorTest, AGuessRestartsTheWaitABoosterHidesTheButtonAndTheSwitchStopsIt) {
    RunSeconds(8);
    bus->Fire(board::AnswerUpdateSignal{});
    // 17 s in total but only 9 since the guess, so the button is still hidden; 1.1 s more makes
    // 10.1 and it shows.
    RunSeconds(9);
    EXPECT_FALSE(button->IsShown());
    RunSeconds(1.1);
    EXPECT_TRUE(button->IsShown());
    bus->Fire(board::BoosterActivatedSignal{board::BoosterType::Hammer});
    EXPECT_FALSE(button->IsShown());
    bus->Fire(board::BoosterCompletedSignal{board::BoosterType::Hammer});
    // A full new wait is counted from the completion of the hammer, not from its activation.
    RunSeconds(10.1);
    EXPECT_TRUE(button->IsShown());
    bus->Fire(board::AppearingHintStateChangedSignal{false});
    EXPECT_FALSE(button->IsShown());
    // Three times the wait, so a timer still running would have added a third appearance.
    RunSeconds(30);
    EXPECT_EQ(button->shownIndexes.size(), 2u);
    EXPECT_FALSE(creator->IsRunning());
}

} // namespace
