// The chest popup: spawns, rests closed, opens on the first tap (the rewards granted once, fanned out,
// the chest back to 0 and the opening recorded) and closes on the second, which alone reports
// "chest_open". A tap while it spawns opens it at once.
#include <gtest/gtest.h>

#include "../StoreRig.h"
#include "economy/chests/ChestService.h"
#include "economy/inventory/RewardView.h"
#include "engine/ui/RectTransform.h"
#include "store/chests/ChestBasePopup.h"
#include "store/chests/ChestTemplates.h"

namespace {

using economytest::CurrencyID;

// Starts each test with a level chest that has exactly the 3 points it requires, and with the
// chest service built on published settings.
class ChestPopupTest : public storetest::StoreRig {
protected:
    ChestPopupTest() {
        store::EnsureChestPopupTemplates();
        economy::EnsureRewardViewTemplate();
        core::Json four = core::Json::array();
        // Amounts 10, 20, 30 and 40 of a single currency, so one total of 100 shows that every
        // reward was granted, and granted once.
        for (int i = 1; i <= 4; ++i) four.push_back({{"currencyType", 0}, {"amount", 10 * i}});
        // The list holds a single reward set, so there is no choice between sets and the outcome
        // is the same on every run.
        PublishConfigs({{"LevelChestSettings",
                         core::WriteJson(core::Json{{"requiredAmount", 3},
                                                    {"chestRewards", core::Json::array({{{"rewardDatas", four}}})}})}});
        auto settings = std::make_shared<economy::ChestServiceSettings>();
        core::Populate(core::Json{{"chestDataBases", core::Json::parse(R"([{"kind": "LevelChestData", "analyticsId": "Level_Chest", "skinName": "level"}])")}},
                       *settings, "test");
        container->Bind<economy::ChestService::Settings>().FromInstance(settings);
        container->Bind<economy::ChestService>().AsSingle();
        container->Bind<framework::analytics::IAnalyticsProvider>().FromInstance(
            std::static_pointer_cast<framework::analytics::IAnalyticsProvider>(analytics));
        // Resolved only after the configs are published and the settings and analytics are bound,
        // because the service is created here.
        chests = container->Resolve<economy::ChestService>();
        chests->AddCurrency<economy::LevelChestData>(3);
    }
    // Creation is asynchronous: a frame has to run before the task has its result. The chest data
    // goes in before Appear, so the popup knows its chest when it starts to spawn.
    store::ChestBasePopup& Open() {
        auto task = popups->Create<store::ChestBasePopup>();
        RunFrames(1);
        auto* popup = task.Result();
        EXPECT_NE(popup, nullptr);
        popup->SetData(chests->GetData<economy::LevelChestData>());
        popup->Appear();
        return *popup;
    }
    int ChestOpenEvents() const {
        int n = 0;
        for (const auto& event : tracked)
            if (event.name == "chest_open") {
                ++n;
                // The id was configured as "Level_Chest" and is expected in lower case in the
                // event.
                EXPECT_EQ(event.parameters["chest_type"], "level_chest");
            }
        return n;
    }
    std::shared_ptr<economy::ChestService> chests;
};

TEST_F(ChestPopupTest, TheFirstTapGrantsOnceAndTheSecondReportsAndCloses) {
    auto& popup = Open();
    EXPECT_EQ(popup.CurrentAnimation(), "spawning");
    RunSeconds(1);
    EXPECT_EQ(popup.CurrentAnimation(), "idleClosed");

    popup.OpenChest();
    EXPECT_EQ(popup.CurrentAnimation(), "opening");
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 100) << "10 + 20 + 30 + 40, granted at the first tap";
    EXPECT_EQ(Currency(CurrencyID::LevelChestID).Currency(), 0);
    EXPECT_EQ(users->chestOpens, (std::vector<CurrencyID>{CurrencyID::LevelChestID}));
    EXPECT_EQ(ChestOpenEvents(), 0) << "reported on the closing tap only";
    RunSeconds(1);
    EXPECT_EQ(popup.CurrentAnimation(), "idleOpenLights") << "after the opening's spit event";

    // Four rewards: three at -45, 0 and 45 degrees at 550, the fourth straight up at 330 (each
    // starts 0.15 s after the one before and moves for 0.5 s).
    RunSeconds(0.5);
    // The fourth view starts 3 x 0.15 = 0.45 s after the first and moves for 0.5 s, so the fan
    // rests 0.95 s after it began. Positions read earlier would be those of views still moving.
    ASSERT_EQ(popup.RewardViews().size(), 4u);
    const auto at = [&popup](int i) { return popup.RewardViews()[static_cast<std::size_t>(i)]->RectTransform().anchoredPosition(); };
    // 550 x sin 45° = 388.9 on both axes. The view at -45 degrees lies on the right, the one at 45
    // on the left.
    EXPECT_NEAR(at(0).x, 388.9f, 0.5f);
    EXPECT_NEAR(at(0).y, 388.9f, 0.5f);
    EXPECT_NEAR(at(1).x, 0, 0.5f);
    EXPECT_NEAR(at(1).y, 550, 0.5f);
    EXPECT_NEAR(at(2).x, -388.9f, 0.5f);
    EXPECT_NEAR(at(3).x, 0, 0.5f);
    EXPECT_NEAR(at(3).y, 330, 0.5f);

    // Two taps in a row: the first closes the chest, and the second must not send another event,
    // so the count below stays at 1.
    popup.OpenChest();
    popup.OpenChest();
    RunSeconds(3);
    EXPECT_EQ(ChestOpenEvents(), 1);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 100) << "the flight shows, it does not grant again";
    EXPECT_TRUE(popup.IsDestroyed());
}

TEST_F(ChestPopupTest, ATapWhileTheChestSpawnsOpensItAtOnce) {
    auto& popup = Open();
    RunFrames(3);
    // Guards the premise: if the chest had already come to rest, the tap below would be an
    // ordinary first tap and prove nothing about spawning.
    ASSERT_EQ(popup.CurrentAnimation(), "spawning");
    popup.OpenChest();
    RunSeconds(0.7);
    EXPECT_NE(popup.CurrentAnimation(), "idleClosed") << "the spawn's end no longer closes the chest";
    EXPECT_TRUE(popup.ChestIsOpen());
}

} // namespace
