// The target booster's pick buttons complete the booster on their cell at every tap and spend nothing;
// their light loops under its own id until it is killed.
#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/TargetWordDemonstrator.h"
#include "boosters/BoosterWallet.h"
#include "boosters/TargetBoosterHintButton.h"
#include "economy/EconomyRig.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using economytest::CurrencyID;

// Satisfies the wallet's need for a store; it is never visible and any offer ends at once with
// nothing gained.
class NoStore : public boosters::IBoosterStore {
public:
    bool IsStoreVisible() const override { return false; }
    core::Task<bool> ShowStore(board::BoosterType) override { co_return false; }
};

// Collects every completed booster with its cell, and counts hint clicks, which must stay at zero
// because a pick button takes a path separate from the hint button's.
class TargetHintButtonTest : public economytest::EconomyRig {
protected:
    TargetHintButtonTest() {
        bus->DeclareSignal<board::BoosterCompletedSignal>().OptionalSubscriber();
        bus->DeclareSignal<board::HintButtonClickSignal>().OptionalSubscriber();
        completed_ = bus->Subscribe<board::BoosterCompletedSignal>([this](const board::BoosterCompletedSignal& s) {
            // The signal carries its details through a base pointer. If they are absent or of
            // another kind the cast gives null and -99 is stored, a value no button here uses as
            // its cell, so the index check fails instead of crashing.
            auto target = std::dynamic_pointer_cast<const board::TargetSpecific>(s.boosterSpecific);
            completions.push_back({s.boosterType, target ? target->targetHintOverwrittenIndex : -99});
        });
        hints_ = bus->Subscribe<board::HintButtonClickSignal>([this](const board::HintButtonClickSignal&) { ++hintClicks; });
        row = std::make_shared<board::TargetWordDemonstrator>(bus);
        wallet = std::make_shared<boosters::BoosterWallet>(container->Resolve<economy::InventoryService>(),
                                                           std::make_shared<NoStore>(), row);
    }
    // Builds a button for one cell with its light as a child object. The light and the index are
    // set before Construct, and the reference returned belongs to the scene object.
    boosters::TargetBoosterHintButton& Button(int index) {
        auto& go = engine::GameObject::Create("TargetHintButton" + std::to_string(index));
        go.AddComponent<engine::RectTransform>();
        auto& button = go.AddComponent<boosters::TargetBoosterHintButton>();
        auto& light = engine::GameObject::Create("LightBulbOn", go);
        light.AddComponent<engine::RectTransform>();
        button.lightBulbOn = &light.AddComponent<engine::Image>();
        button.overwrittenIndex = index;
        button.Construct(bus, wallet, {});
        return button;
    }
    float LightAlpha(boosters::TargetBoosterHintButton& button) { return button.lightBulbOn->color().a; }

    struct Completion {
        board::BoosterType type;
        int index;
    };
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<board::TargetWordDemonstrator> row;
    std::shared_ptr<boosters::BoosterWallet> wallet;
    std::vector<Completion> completions;
    int hintClicks = 0;
    // Last among the members, so the subscriptions are destroyed before the list and counter they
    // write to.
    core::Subscription completed_, hints_;
};

TEST_F(TargetHintButtonTest, EveryTapCompletesTheBoosterOnItsCellAndSpendsNothing) {
    // Both currencies start above zero, so an unwanted payment would show as a drop from 500 or 3.
    Currency(CurrencyID::GemID).SetCurrency(500);
    Currency(CurrencyID::HintID).SetCurrency(3);
    auto& third = Button(2);
    third.Clicked();
    third.Clicked(); // the guard does not hold back the second tap
    // The callback fails the test if it is ever called, while the completion is still expected
    // from this button.
    Button(0).UseHint([](bool) { FAIL() << "the callback plays no part"; });
    RunFrames(1);
    ASSERT_EQ(completions.size(), 3u);
    // Completions are compared in the order of the taps: cell 2 twice, then cell 0.
    for (const auto& [c, index] : {std::pair{completions[0], 2}, std::pair{completions[1], 2}, std::pair{completions[2], 0}}) {
        EXPECT_EQ(c.type, board::BoosterType::Target);
        EXPECT_EQ(c.index, index);
    }
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 500);
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 3);
    EXPECT_EQ(hintClicks, 0) << "no hint of the hint button";
}

TEST_F(TargetHintButtonTest, TheLightFadesOutAndBackInALoopAfterItsDelayUntilKilled) {
    auto& first = Button(0);
    auto& third = Button(2);
    // The instance id makes the light's id unique to its button, so killing by id can't reach a
    // neighbour's light.
    EXPECT_EQ(third.LightId(), std::to_string(third.GetInstanceID()) + "_light");
    EXPECT_NE(first.LightId(), third.LightId());
    first.StartLightSequence(0 * boosters::TargetBoosterHintButton::LightDelayPerCell);
    // The delay grows with the cell: none for cell 0, two steps or one second for cell 2. From
    // then on the third light repeats the first one's course a second behind, so at 3.05 s it is
    // where the first was at 2.05 s.
    third.StartLightSequence(2 * boosters::TargetBoosterHintButton::LightDelayPerCell);

    RunSeconds(0.9);
    EXPECT_LT(LightAlpha(first), 0.9f) << "the first cell fades at once";
    EXPECT_FLOAT_EQ(LightAlpha(third), 1.0f) << "the third waits a second";
    RunSeconds(1.55); // 2.45 s: the third at the end of its fade out
    EXPECT_LT(LightAlpha(third), 0.1f);
    RunSeconds(0.6); // 3.05 s: the third back on, the first in its second round
    EXPECT_GT(LightAlpha(third), 0.9f);
    EXPECT_LT(LightAlpha(first), 0.9f);
    EXPECT_TRUE(engine::Tween::IsTweening(first.LightId()));

    third.KillLightSequence();
    EXPECT_FALSE(engine::Tween::IsTweening(third.LightId()));
    EXPECT_TRUE(engine::Tween::IsTweening(first.LightId())) << "each button kills its own light only";
    // The alpha is read after the kill and must be the same a second later; an animation still
    // running would have moved it.
    const float frozen = LightAlpha(third);
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(LightAlpha(third), frozen);

    // A copy taken while the button exists, since the button can't be asked for its id after the
    // next line.
    const auto firstId = first.LightId();
    // Destroyed at once, not at the end of a frame, so the check below needs no frame to run
    // first.
    engine::Object::DestroyImmediate(first.gameObject());
    EXPECT_FALSE(engine::Tween::IsTweening(firstId)) << "a destroyed button takes its light along";
}

} // namespace
