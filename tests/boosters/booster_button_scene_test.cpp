// The booster buttons pay with their stock, else gems, else open the store and try again after a
// successful free-booster offer; a booster its own rule switched off stays off through stock changes
// and never spends.
#include <gtest/gtest.h>

#include "board/TargetWordDemonstrator.h"
#include "boosters/BoosterWallet.h"
#include "boosters/Boosters.h"
#include "economy/EconomyRig.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"

namespace {

using economytest::CurrencyID;

// Stands in for the store window. ShowStore notes which booster was offered and ends at once with
// false, so a use that can't be paid for runs to its end with no window to close.
class RecordingStore : public boosters::IBoosterStore {
public:
    bool IsStoreVisible() const override { return visible; }
    core::Task<bool> ShowStore(board::BoosterType offer) override {
        offers.push_back(offer);
        co_return false;
    }
    bool visible = false;
    // One entry for each ShowStore call, in call order; the payment test clears it before each
    // case so that it counts a single use.
    std::vector<board::BoosterType> offers;
};

// Builds the bus, the letter row and the wallet around the economy rig's container, and keeps what
// the boosters send. A test sets currencies, wakes a booster with Make, uses it, then compares the
// currencies with the recorded activations and store offers.
class BoosterButtonTest : public economytest::EconomyRig {
protected:
    BoosterButtonTest() {
        // The signals are declared before anything below subscribes to or fires them. The unary
        // plus turns each lambda into a plain function pointer; without it every lambda has a type
        // of its own and the braced list has no common element type.
        for (auto declare : {+[](core::SignalBus& b) { b.DeclareSignal<board::BoosterActivatedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::BoosterUseAttemptSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::HintButtonClickSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::OnHintUsedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::TWDCompletedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::KeyboardStateChangedSignal>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::LetterDisclosed>().OptionalSubscriber(); },
                             +[](core::SignalBus& b) { b.DeclareSignal<board::AnswerUpdateSignal>().OptionalSubscriber(); }})
            declare(*bus);
        activated_ = bus->Subscribe<board::BoosterActivatedSignal>(
            [this](const board::BoosterActivatedSignal& s) { activated.push_back(s.boosterType); });
        hints_ = bus->Subscribe<board::HintButtonClickSignal>([this](const board::HintButtonClickSignal&) { ++hintClicks; });
        row = std::make_shared<board::TargetWordDemonstrator>(bus);
        // The row is prepared for 2 and given two letters before the wallet and the boosters
        // receive it, so they start with a filled row.
        row->PrepareShowCase(2);
        row->SetLetters(u"AB");
        // The wallet reads the inventory service of the same container the rig runs on, which is
        // why amounts set through Currency show up in Count and GemCount.
        wallet = std::make_shared<boosters::BoosterWallet>(container->Resolve<economy::InventoryService>(), store, row);
    }

    // Returns a reference to a component owned by its scene object, so it is valid only until that
    // object is destroyed. The order matters: the panels and texts are assigned before Construct
    // and Initialize, and SetActive(true) comes last, when nothing the booster needs is still
    // unset.
    template <typename B> B& Make() {
        // Built asleep, as the level scene builds it: set up first, then woken.
        auto& object = engine::GameObject::Create("Booster");
        object.SetActive(false);
        auto& booster = object.AddComponent<B>();
        // Both panels are children of the booster's object and belong to it, so a caller has one
        // object to destroy.
        auto& amount = engine::GameObject::Create("Amount", object);
        booster.boosterAmountPanel = &amount;
        booster.boosterAmountText = &amount.AddComponent<engine::Text>();
        auto& gems = engine::GameObject::Create("Gems", object);
        booster.gemAmountPanel = &gems;
        booster.gemAmountText = &gems.AddComponent<engine::Text>();
        // Only the bus, the wallet and the row are real; the boosters here run with the remaining
        // dependencies empty.
        booster.Construct(bus, wallet, {}, core::Optional<board::TargetWordDemonstrator>(row), {}, {}, {});
        booster.Initialize();
        object.SetActive(true);
        return booster;
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();
    std::shared_ptr<board::TargetWordDemonstrator> row;
    std::shared_ptr<boosters::BoosterWallet> wallet;
    std::vector<board::BoosterType> activated;
    int hintClicks = 0;
    // Declared after the vector and the counter their handlers write to, so they are destroyed
    // first and no handler outlives its target.
    core::Subscription activated_, hints_;
};

TEST_F(BoosterButtonTest, AUsePaysWithTheStockThenGemsThenOpensTheStore) {
    struct Case {
        double stock, gems;
        double stockAfter, gemsAfter;
        bool acts;
    };
    // The price is 40 gems. With stock 2 one is taken and 1 remains; with no stock 40 gems go down
    // to 0; with 39 nothing is taken and the store is offered once.
    const Case cases[] = {
        {2, 0, 1, 0, true},    // one of the stock
        {0, 40, 0, 0, true},   // exactly the price
        {0, 39, 0, 39, false}, // one below: the store, nothing spent
    };
    for (const auto& c : cases) {
        // Both amounts are set on every round, because the currencies keep the values the previous
        // case left behind.
        Currency(CurrencyID::HammerID).SetCurrency(c.stock);
        Currency(CurrencyID::GemID).SetCurrency(c.gems);
        activated.clear();
        store->offers.clear();
        auto& hammer = Make<boosters::HammerBooster>();
        ASSERT_EQ(wallet->Count(board::BoosterType::Hammer), c.stock);
        ASSERT_EQ(wallet->GemCount(), c.gems);
        // Only a case that owns stock has to be unlocked here; the cases with none pass whatever
        // the lock says.
        ASSERT_TRUE(hammer.IsUnlocked() || c.stock == 0);
        // Empty until the callback runs, so a use that never answers is told apart from one that
        // answers false.
        std::optional<bool> answer;
        hammer.Use([&](bool acted) { answer = acted; });
        RunFrames(1);
        EXPECT_EQ(Currency(CurrencyID::HammerID).Currency(), c.stockAfter);
        EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), c.gemsAfter);
        EXPECT_EQ(activated.size(), c.acts ? 1u : 0u);
        EXPECT_EQ(store->offers.size(), c.acts ? 0u : 1u);
        // Looked at only when something was spent: in the store case the last event, if there is
        // one, would belong to an earlier round.
        if (c.acts) EXPECT_EQ(EconomyEvents().back().parameters["placement"], "hammer_booster");
        // The store path answers that nothing was bought.
        ASSERT_TRUE(answer);
        EXPECT_EQ(*answer, c.acts);
        // The click guard must be released on the store path too, or the button would ignore later
        // taps.
        EXPECT_FALSE(hammer.IsClicked());
        // Each round makes its own hammer, so this one is destroyed and given a frame to go before
        // the next is built.
        engine::Object::Destroy(hammer.gameObject());
        RunFrames(1);
    }
}

TEST_F(BoosterButtonTest, ASuccessfulOfferForItsOwnBoosterRetriesTheUseATenthOfASecondLater) {
    auto& hammer = Make<boosters::HammerBooster>();
    hammer.Use(nullptr);
    ASSERT_TRUE(hammer.IsWaitingForOffer());
    // An offer of another booster, or one that gave nothing, ends the wait without a retry.
    bus->Fire(board::BoosterUseAttemptSignal{board::BoosterType::Skip, true});
    // The signal reports success, but for Skip, so the hammer stops waiting; a second Use is
    // needed to start a new wait.
    EXPECT_FALSE(hammer.IsWaitingForOffer());
    hammer.Use(nullptr);
    Currency(CurrencyID::HammerID).SetCurrency(1); // what the offer gave
    bus->Fire(board::BoosterUseAttemptSignal{board::BoosterType::Hammer, true});
    // Half the delay has passed, so nothing may have happened yet. The next run brings the total
    // to 0.15 s, past the tenth of a second.
    RunSeconds(0.05);
    EXPECT_TRUE(activated.empty());
    RunSeconds(0.1);
    ASSERT_EQ(activated.size(), 1u);
    // The retry paid with the one hammer set above, 1 - 1 = 0, so it went through the normal
    // payment.
    EXPECT_EQ(Currency(CurrencyID::HammerID).Currency(), 0);
}

TEST_F(BoosterButtonTest, AStockChangeLeavesABoosterItsOwnRuleSwitchedOffGreyAndItSpendsNothing) {
    Currency(CurrencyID::HintID).SetCurrency(2);
    Currency(CurrencyID::HammerID).SetCurrency(2);
    auto& hint = Make<boosters::HintBooster>();
    auto& hammer = Make<boosters::HammerBooster>();
    // Gives the greyscale blend time to reach its end value; the later 0.3 s runs do the same.
    RunSeconds(0.3);
    EXPECT_TRUE(hint.IsEnabled());
    EXPECT_FLOAT_EQ(hint.GreyscaleBlend(), 0.0f);

    // The row is complete; the keyboard has no useful key left.
    bus->Fire(board::TWDCompletedSignal{});
    bus->Fire(board::KeyboardStateChangedSignal{false});
    // The change that could wrongly wake the buttons: each stock goes from 2 to 3 while its
    // booster is switched off.
    Currency(CurrencyID::HintID).AddCurrency(1);
    Currency(CurrencyID::HammerID).AddCurrency(1);
    RunSeconds(0.3);
    EXPECT_FALSE(hint.IsEnabled());
    EXPECT_FALSE(hammer.IsEnabled());
    EXPECT_FLOAT_EQ(hint.GreyscaleBlend(), 1.0f);
    EXPECT_FLOAT_EQ(hammer.GreyscaleBlend(), 1.0f);

    // Both entrances are tried, the tap and the direct Use, since each has to respect the switch.
    // The stocks staying at 3 show that neither paid.
    hint.BoosterClicked();
    hint.Use(nullptr);
    hammer.BoosterClicked();
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 3);
    EXPECT_EQ(Currency(CurrencyID::HammerID).Currency(), 3);
    EXPECT_EQ(hintClicks, 0);
    EXPECT_TRUE(activated.empty());

    // Keys free again: the hammer comes back.
    bus->Fire(board::KeyboardStateChangedSignal{true});
    RunSeconds(0.3);
    EXPECT_TRUE(hammer.IsEnabled());
    EXPECT_FLOAT_EQ(hammer.GreyscaleBlend(), 0.0f);
}

TEST_F(BoosterButtonTest, TheHintBoosterSendsTheHintBeforeItsActivationAndTakesOneHint) {
    Currency(CurrencyID::HintID).SetCurrency(1);
    auto& hint = Make<boosters::HintBooster>();
    std::vector<std::string> order;
    // Both handlers append to one list, which keeps the order across the two signals; separate
    // counters could not show it.
    auto a = bus->Subscribe<board::HintButtonClickSignal>([&](const board::HintButtonClickSignal& s) {
        order.push_back("hint " + std::to_string(s.overwrittenIndex));
    });
    auto b = bus->Subscribe<board::BoosterActivatedSignal>([&](const board::BoosterActivatedSignal&) { order.push_back("activated"); });
    hint.Use(nullptr);
    // The first use took the stock from 1 to 0, so this one pays the 40 gems and must send the
    // same pair of signals.
    Currency(CurrencyID::GemID).SetCurrency(40);
    hint.Use(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"hint -1", "activated", "hint -1", "activated"}));
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 0);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 0);
    EXPECT_EQ(EconomyEvents().back().parameters["placement"], "hint_booster");
}

TEST_F(BoosterButtonTest, TheUnlockLevelAndTheOneTimeGrant) {
    Currency(CurrencyID::HammerID).SetCurrency(0);
    auto& hammer = Make<boosters::HammerBooster>();
    board::HammerBoosterData locked;
    locked.unlockLevel = 7;
    hammer.SetBoosterData(locked);
    // With none owned and an unlock level of 7 the hammer is locked, and both the amount and the
    // gem panel are hidden.
    hammer.Refresh();
    EXPECT_FALSE(hammer.IsUnlocked());
    EXPECT_FALSE(hammer.boosterAmountPanel->activeSelf());
    EXPECT_FALSE(hammer.gemAmountPanel->activeSelf());
    hammer.BoosterClicked();
    EXPECT_TRUE(activated.empty());
    // One owned unlocks it below its level.
    Currency(CurrencyID::HammerID).SetCurrency(1);
    // Refresh is not called again, so the currency change alone has to bring back the panel and
    // its text.
    EXPECT_TRUE(hammer.IsUnlocked());
    EXPECT_TRUE(hammer.boosterAmountPanel->activeSelf());
    EXPECT_EQ(hammer.boosterAmountText->text(), "1");
}

} // namespace
