// Every balance change goes through a currency object: what it stores where, what it sends to the
// cloud profile and the league room, what it reports to analytics and what it tells the counters.
#include <stdexcept>

#include <gtest/gtest.h>

#include "EconomyRig.h"

namespace {

using economytest::CurrencyID;

// Follows a balance change from a currency object to each place that must hear of it. The rig's
// doubles record cloud increments, room scores and analytics events, while Watch records what the
// counters would be told. A plain set reaches all of these that apply to the currency, a fake one
// reaches only the counters, and an initial value reaches neither. The final test covers the
// arithmetic that turns a total into a number of flying pieces.
class CurrencyTest : public economytest::EconomyRig {
protected:
    // (change, isInstant) of every visible update of the currency.
    std::vector<std::pair<double, bool>>& Watch(economy::CurrencyScriptable& currency) {
        // A change arrives as the difference, not the new balance, paired with a flag that is the
        // reverse of the animate argument.
        handles += currency.OnVisibleCurrencyUpdate.Add([this](double c, bool i) { visible.emplace_back(c, i); });
        handles += currency.OnRealCurrencyUpdate.Add([this](double) { ++real; });
        return visible;
    }
    std::vector<std::pair<double, bool>> visible;
    int real = 0;
    // Declared last so that it is destroyed first: the handlers write to visible and real through
    // this.
    core::Subscriptions handles;
};

TEST_F(CurrencyTest, APlainSetStoresInTheProfileSendsTheChangeReportsItAndTellsTheCounters) {
    auto& gems = Currency(CurrencyID::GemID);
    Watch(gems);
    EXPECT_EQ(gems.AddCurrency(40, true, false, "inventory_service"), 40);
    EXPECT_EQ(users->user->GemScriptable->Currency(), 40) << "the balance lives in the profile";
    EXPECT_EQ(users->increments, (std::vector<std::pair<CurrencyID, double>>{{CurrencyID::GemID, 40}}));
    ASSERT_EQ(EconomyEvents().size(), 1u);
    EXPECT_EQ(EconomyEvents()[0].parameters,
              (core::Json{{"amount", 40}, {"balance", 40}, {"item_id", "GemID"}, {"placement", "inventory_service"}}));
    // The user property holds the balance as text with its own quotation marks, unlike the plain
    // numbers in the event.
    EXPECT_EQ(analytics->UserProperties().at("GemID"), "\"40\"");
    EXPECT_EQ(real, 1);
    EXPECT_EQ(visible, (std::vector<std::pair<double, bool>>{{40, false}})) << "animated: counted up";

    // The same balance again is still a write: amount 0 to analytics and the cloud.
    gems.SetCurrency(40);
    EXPECT_EQ(EconomyEvents().back().parameters["amount"], 0);
    // A change made without a placement is reported with the text "null", not with an absent
    // field.
    EXPECT_EQ(EconomyEvents().back().parameters["placement"], "null");
    EXPECT_EQ(users->increments.back().second, 0);
    EXPECT_EQ(visible.back(), std::make_pair(0.0, true));
}

TEST_F(CurrencyTest, AFakeSetOnlyTellsTheCounters) {
    auto& gems = Currency(CurrencyID::GemID);
    Watch(gems);
    // The third argument makes the change fake, and the call returns the untouched stored balance,
    // 0 rather than 25.
    EXPECT_EQ(gems.AddCurrency(25, false, true, "inventory_service"), 0);
    EXPECT_EQ(users->user->GemScriptable->Currency(), 0);
    EXPECT_TRUE(users->increments.empty());
    EXPECT_TRUE(EconomyEvents().empty());
    EXPECT_EQ(real, 0);
    EXPECT_EQ(visible, (std::vector<std::pair<double, bool>>{{25, true}}));
}

TEST_F(CurrencyTest, TheCloudGetsTheWholeChangeOfTheStoredValue) {
    struct Case {
        double start, request, stored, sent;
    };
    // Fractions are cut toward zero for the cloud only; a request below 0 is stored as 0 and sends
    // the way down to 0, so the cloud never goes below the device either.
    const Case cases[] = {{0, 2.7, 2.7, 2}, {10, 7.5, 7.5, -2}, {5, -3, 0, -5}, {0, -10, 0, 0}};
    for (const auto& c : cases) {
        auto& hints = Currency(CurrencyID::HintID);
        hints.SetInitialValue(c.start);
        // The same recorder serves all the cases, so the sends of the previous case are dropped
        // before the count of one is checked.
        users->increments.clear();
        // From 10 to 7.5 the change is -2.5, which is sent as -2. From 5 a request of -3 is stored
        // as 0, so -5 is sent and not -8.
        EXPECT_EQ(hints.SetCurrency(c.request), c.stored) << c.request;
        ASSERT_EQ(users->increments.size(), 1u);
        EXPECT_EQ(users->increments[0].second, c.sent) << "from " << c.start << " to " << c.request;
    }
}

TEST_F(CurrencyTest, CupsGoToTheLeagueRoomFirstThenToTheProfile) {
    auto& cups = Currency(CurrencyID::CupID);
    cups.AddCurrency(30);
    cups.SetCurrency(-5);
    // The request of -5 is stored as 0, so both the room and the cloud get -30, the way down from
    // 30.
    EXPECT_EQ(room->scores, (std::vector<std::int64_t>{30, -30}));
    EXPECT_EQ(journal, (std::vector<std::string>{"room", "cloud", "room", "cloud"}));
    EXPECT_EQ(users->increments.back(), std::make_pair(CurrencyID::CupID, -30.0));
    EXPECT_EQ(cups.Currency(), 0);
}

TEST_F(CurrencyTest, TheInitialValueOfALoadedProfileWritesNothing) {
    auto& gems = Currency(CurrencyID::GemID);
    Watch(gems);
    EXPECT_EQ(gems.SetInitialValue(120), 120);
    EXPECT_EQ(gems.Currency(), 120);
    EXPECT_TRUE(users->increments.empty());
    EXPECT_TRUE(EconomyEvents().empty());
    EXPECT_TRUE(visible.empty());
    EXPECT_EQ(real, 0);
    // The profile's own load sets the same record.
    users->user->HintCurrency->SetInitialValue(9);
    // The currency object reads through to the profile's record, so a value loaded there shows up
    // here without a call on the object.
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 9);
}

TEST_F(CurrencyTest, ALocalSaveCurrencyKeepsItsBalanceInTheSaveFileOnly) {
    auto& skips = Currency(CurrencyID::SkipID);
    EXPECT_EQ(skips.Currency(), 0) << "before its first write";
    skips.SetInitialValue(7);
    EXPECT_EQ(skips.Currency(), 0) << "a loaded profile does not touch it";
    skips.SetCurrency(-4);
    // The default of -1 tells a missing key apart from a stored 0, which is what the request of -4
    // must leave behind.
    EXPECT_EQ(save->Get<double>("currency_key_SkipID", -1.0), 0);
    skips.AddCurrency(3);
    EXPECT_EQ(save->Get<double>("currency_key_SkipID", -1.0), 3);
    EXPECT_TRUE(users->increments.empty()) << "no cloud";
    EXPECT_EQ(EconomyEvents().back().parameters["item_id"], "SkipID");
}

TEST_F(CurrencyTest, EveryCurrencyReportsUnderItsIdsMemberName) {
    const std::pair<CurrencyID, const char*> names[] = {
        {CurrencyID::GemID, "GemID"},         {CurrencyID::HintID, "HintID"},         {CurrencyID::CupID, "CupID"},
        {CurrencyID::PiggyBankID, "PiggyBankID"}, {CurrencyID::LevelChestID, "LevelChestID"},
        {CurrencyID::StarChestID, "StarChestID"}, {CurrencyID::HammerID, "HammerID"},
        {CurrencyID::ArrowID, "ArrowID"},     {CurrencyID::TargetID, "TargetID"},     {CurrencyID::SkipID, "SkipID"}};
    for (const auto& [id, name] : names) {
        economy::UserDataCurrencyScriptable currency(economytest::Asset(id, name));
        // Built outside the container, so it is given the rig's profile service and gateway by
        // hand; its reports then reach the analytics the test reads.
        currency.Construct(users, core::Optional<framework::IKorvelFrameworkGateway>(gateway));
        currency.AddCurrency(1);
        EXPECT_EQ(EconomyEvents().back().parameters["item_id"], name);
        EXPECT_TRUE(analytics->UserProperties().count(name)) << name;
    }
}

TEST_F(CurrencyTest, AFlowWithoutACounterOnScreenFailsAfterTheBalanceWasStored) {
    auto& gems = Currency(CurrencyID::GemID);
    // The overload with a position stores and reports first and looks for a counter afterwards. A
    // caller that catches the exception must not add the amount again.
    EXPECT_THROW(gems.AddCurrency(25, engine::Vector2{0, 0}), std::logic_error);
    EXPECT_EQ(gems.Currency(), 25);
    EXPECT_EQ(EconomyEvents().size(), 1u);
    EXPECT_EQ(flow->PiecesInFlight(), 0u);
}

TEST(CurrencyPieces, ThePieceCountOfATotal) {
    struct Case {
        double total, perPoint;
        std::uint32_t max, pieces;
    };
    // The total divided by the value per piece is cut to a whole number, then held between 1 and
    // the cap: 25 / 10 gives 2, and 1000 / 10 gives 100, capped at 50. Dividing 5 by 0 ends at the
    // cap, 0 by 0 gives 1, and a cap of 0 wins over the minimum of 1.
    const Case cases[] = {{25, 10, 50, 2}, {5, 10, 50, 1}, {19.9, 10, 50, 1}, {0, 10, 50, 1}, {-30, 10, 50, 1},
                          {1000, 10, 50, 50}, {30, 10, 50, 3}, {7, 1, 10, 7}, {5, 0, 50, 50}, {0, 0, 50, 1}, {5, 10, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(economy::CurrencyScriptable::GetVariableKorvelAmountClamped(c.total, c.perPoint, c.max), c.pieces)
            << c.total << " at " << c.perPoint << " capped at " << c.max;
    // The uncapped amount for 5 / 10 is 1.1 and not 0.5, so cutting it to a whole number still
    // leaves one piece.
    EXPECT_DOUBLE_EQ(economy::CurrencyScriptable::GetVariableKorvelAmount(5, 10), 1.1);
}

} // namespace
