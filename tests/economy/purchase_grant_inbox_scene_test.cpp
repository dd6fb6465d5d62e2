// Purchases that billing completes outside a purchase call are reported once, mostly before the main
// scene exists, and forgotten right after: the inbox keeps them on disk until the inventory has granted
// them into the loaded profile, once.
#include <gtest/gtest.h>

#include "EconomyRig.h"
#include "core/context/ProcessContext.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/scenes/SceneService.h"

namespace {

using economytest::CurrencyID;
using framework::billing::KorvelPurchaseStatus;

class PurchaseGrantInboxTest : public economytest::EconomyRig {
protected:
    PurchaseGrantInboxTest() {
        container->Bind<foundation::SceneService>().FromInstance(scenes);
        Inbox().Initialize();
    }
    economy::PurchaseGrantInbox& Inbox() { return *container->Resolve<economy::PurchaseGrantInbox>(); }
    economy::InventoryService& Inventory() { return *container->Resolve<economy::InventoryService>(); }

    void Report(std::string id, framework::billing::ProductItems items, bool isFromInit = true,
                KorvelPurchaseStatus status = KorvelPurchaseStatus::Succeeded) {
        framework::billing::PurchaseData data;
        data.status = status;
        data.purchaseId = std::move(id);
        data.Product = std::make_shared<economytest::ItemsProduct>(std::move(items), "pack");
        billing->complete.Invoke(data, isFromInit);
    }
    // A later start of the app on this data folder: a process context of its own.
    struct LaterStart {
        explicit LaterStart(const std::filesystem::path& folder) { engine::Paths::SetPersistentDataPath(folder); }
        core::ProcessContext context;
    };
    // What a later start would find: the preferences and the save file as they are on disk.
    std::string PrefsOnDisk() {
        LaterStart later(folder.path());
        return engine::PlayerPrefs::GetString(economy::PurchaseGrantInbox::PrefsKey);
    }
    static std::vector<std::string> GrantedOnDisk() {
        foundation::SaveService fresh;
        return fresh.Get<std::vector<std::string>>(economy::InventoryService::GrantedPurchasesKey, {});
    }

    std::shared_ptr<foundation::SceneService> scenes = std::make_shared<foundation::SceneService>(
        std::make_shared<foundation::SceneService::Settings>(), nullptr, nullptr, nullptr, nullptr);
};

TEST_F(PurchaseGrantInboxTest, APurchaseReportedBeforeTheSceneIsKeptOnDiskAndGrantedOnceTheProfileIsLoaded) {
    core::LogCapture log;
    Report("p1", {{"gem", 50}, {"RemovesAds", 1}});
    // Failed, restored: nothing for the inbox.
    Report("p3", {{"gem", 9}}, true, KorvelPurchaseStatus::Failed);
    Report("p4", {{"gem", 11}}, true, KorvelPurchaseStatus::Restored);
    framework::billing::PurchaseData unknown;
    billing->complete.Invoke(unknown, true);
    EXPECT_TRUE(log.Contains(core::LogSeverity::Warning, "IAP product is null!"));
    ASSERT_EQ(Inbox().Pending().size(), 1u);
    EXPECT_NE(PrefsOnDisk().find("\"p1\""), std::string::npos) << "on disk before billing forgets it";

    Inventory().Initialize();
    RunFrames(3);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 0) << "the profile is not loaded yet";
    scenes->SetIsSceneActivated(true);
    RunFrames(2);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 50);
    EXPECT_EQ(log.Count("Giving items from init sequence!"), 1u);
    EXPECT_TRUE(Inbox().Pending().empty());
    EXPECT_EQ(PrefsOnDisk(), "");
    EXPECT_EQ(GrantedOnDisk(), std::vector<std::string>{"p1"}) << "the save file is written at once";

    // Later in the run: granted as it comes. A report billing repeats (the app ended before it could
    // forget it) is not granted again.
    Report("p5", {{"hint", 2}});
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 2);
    Report("p5", {{"hint", 2}});
    Report("p1", {{"gem", 50}});
    EXPECT_EQ(Currency(CurrencyID::HintID).Currency(), 2);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 50);
    EXPECT_EQ(GrantedOnDisk(), (std::vector<std::string>{"p1", "p5"}));
    ASSERT_EQ(EconomyEvents().size(), 2u);
    EXPECT_EQ(EconomyEvents()[0].parameters["placement"], "inventory_service");
}

TEST_F(PurchaseGrantInboxTest, APurchaseThePlayerStartedWaitsForItsPopupOrElseForTheNextStart) {
    Inventory().Initialize();
    scenes->SetIsSceneActivated(true);
    RunFrames(2);
    Report("b1", {{"gem", 100}}, false);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 0) << "its popup grants it";
    EXPECT_NE(PrefsOnDisk().find("\"b1\""), std::string::npos) << "kept until then";
    // The popup shows the rewards: granted, let go by the inbox, and the save file written.
    auto product = std::make_shared<economytest::ItemsProduct>(framework::billing::ProductItems{{"gem", 100}}, "pack");
    Inventory().GiveProductItems(product);
    Inventory().OnPurchaseGranted(product);
    EXPECT_EQ(Currency(CurrencyID::GemID).Currency(), 100);
    EXPECT_TRUE(Inbox().Pending().empty());
    EXPECT_EQ(GrantedOnDisk(), std::vector<std::string>{"b1"});

    // A purchase whose popup never came (the app ended first) is handed over at the next start.
    Report("b2", {{"hint", 3}}, false);
    LaterStart later(folder.path());
    auto next = container->Instantiate<economy::PurchaseGrantInbox>();
    next->Initialize();
    std::vector<std::string> handed;
    next->SetReceiver([&](const economy::PendingPurchase& purchase) {
        handed.push_back(purchase.purchaseId);
        return true;
    });
    EXPECT_EQ(handed, std::vector<std::string>{"b2"});
    EXPECT_TRUE(next->Pending().empty());
    next->Dispose();
    next.reset();
}

TEST_F(PurchaseGrantInboxTest, AWaitingPurchaseOutlivesTheAppAndABrokenListIsKeptAside) {
    Report("p1", {{"gem", 30}});
    Report("p1", {{"gem", 30}});
    {
        // The app ends before the main scene: the next start's inbox finds the purchase once.
        LaterStart later(folder.path());
        auto next = container->Instantiate<economy::PurchaseGrantInbox>();
        next->Initialize();
        ASSERT_EQ(next->Pending().size(), 1u);
        EXPECT_EQ(next->Pending()[0].purchaseId, "p1");
        EXPECT_EQ(next->Pending()[0].items, (framework::billing::ProductItems{{"gem", 30}}));
        next->Dispose();
    }

    engine::PlayerPrefs::SetString(economy::PurchaseGrantInbox::PrefsKey, "[{\"items\": 5}");
    engine::PlayerPrefs::SaveNow();
    core::LogCapture log;
    auto broken = container->Instantiate<economy::PurchaseGrantInbox>();
    broken->Initialize();
    EXPECT_TRUE(broken->Pending().empty());
    EXPECT_TRUE(log.Contains(core::LogSeverity::Error, "cannot be read"));
    EXPECT_EQ(engine::PlayerPrefs::GetString("Korvel.InventoryService.PendingPurchases.broken"), "[{\"items\": 5}");
    broken->Dispose();
}

} // namespace
