/*
 * A price document is written into the local cloud, a StoreController fetches it, and the tests
 * check the list that comes back. The document path comes from the StoreFetchKey of the configs
 * the controller was built with, and the argument of FetchStoreItems does not select it. A failed,
 * late or cancelled read ends as a completed task with an empty list, not as an exception. Faults
 * are set before the fetch they should hit, and slow answers need the test to run the loop forward
 * by hand.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "cloud/content/CloudContentFixture.h"
#include "cloud/content/StoreController.h"
#include "core/tasks/Cancellation.h"
#include "foundation/locator/KorvelFrameworkWrapper.h"

namespace {

using services::firebase::CloudFault;
using services::firebase::LocalCloud;

std::shared_ptr<foundation::StandardSetupConfigs> ConfigsWithStoreKey(const std::string& key) {
    return std::make_shared<foundation::StandardSetupConfigs>(
        core::FromJson<foundation::StandardSetupConfigData>(core::Json{{"StoreFetchKey", key}}, "test"));
}

struct StoreControllerTest : contenttest::CloudContentFixture {
    cloud::StoreController controller;
};

TEST_F(StoreControllerTest, ThePriceListKeepsDocumentOrderAndDefaultsAMissingPrice) {
    // Hammer before Gift is not alphabetical, so a reader that sorts its keys fails the order
    // checks. The prices cover a number, an absent field and digits in a string, giving 10, 0 and
    // 7.
    LocalCloud::AdminSetDocument(
        "StoreItems/main",
        core::Json{{"Hammer", {{"Price", 10}}}, {"Gift", core::Json::object()}, {"Skip", {{"Price", "7"}}}});
    auto holder = Await(controller.FetchStoreItems("ignored"));
    ASSERT_EQ(holder.storeItems.size(), 3u);
    EXPECT_EQ(holder.storeItems[0].Id, "Hammer");
    EXPECT_EQ(holder.storeItems[0].Price, 10);
    EXPECT_EQ(holder.storeItems[1].Id, "Gift");
    EXPECT_EQ(holder.storeItems[1].Price, 0);
    EXPECT_EQ(holder.storeItems[2].Price, 7);
}

TEST_F(StoreControllerTest, AnyFailureGivesAnEmptyListAfterALogLine) {
    struct Case {
        const char* name;
        core::Json document;
        std::string key;
        CloudFault fault;
    };
    // The first row has a good item ahead of the bad one: the whole list is dropped, not just B.
    // 1LL << 40 is 1,099,511,627,776, far beyond 32 bits. The key "StoreItems" has one segment, so
    // it ends on a collection.
    const Case cases[] = {
        {"a price that is not whole", core::Json{{"A", {{"Price", 10}}}, {"B", {{"Price", 2.5}}}},
         "StoreItems/main", CloudFault::None},
        {"a price too large", core::Json{{"A", {{"Price", 1LL << 40}}}}, "StoreItems/main", CloudFault::None},
        {"an item that is not a map", core::Json{{"A", 10}}, "StoreItems/main", CloudFault::None},
        {"a key ending on a collection", core::Json{{"A", {{"Price", 10}}}}, "StoreItems", CloudFault::None},
        {"a missing document", core::Json{{"A", {{"Price", 10}}}}, "StoreItems/other", CloudFault::None},
        {"a failing server", core::Json{{"A", {{"Price", 10}}}}, "StoreItems/main", CloudFault::Error},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The document goes to the same path in each row; only the key decides whether the
        // controller finds it.
        LocalCloud::AdminSetDocument("StoreItems/main", c.document);
        SetFault(c.fault);
        cloud::StoreController configured(ConfigsWithStoreKey(c.key));
        // The log gathers lines over all rows, so the count before the fetch is the base, and
        // exactly one new line must follow.
        const auto before = log.Count("The store prices could not be read");
        EXPECT_TRUE(Await(configured.FetchStoreItems("main")).storeItems.empty());
        EXPECT_EQ(log.Count("The store prices could not be read"), before + 1);
        SetFault(CloudFault::None);
    }
}

TEST_F(StoreControllerTest, TheConfiguredKeyIsReadAtEachRequest) {
    LocalCloud::AdminSetDocument("Shop/v2/Prices/now", core::Json{{"Hint", {{"Price", 5}}}});
    auto configs = ConfigsWithStoreKey("StoreItems/main");
    cloud::StoreController configured(configs);
    EXPECT_TRUE(Await(configured.FetchStoreItems("main")).storeItems.empty());
    // The controller shares this configs object, so replacing the data inside it must reach the
    // next fetch without building a new controller.
    configs->SetData(std::make_shared<foundation::StandardSetupConfigData>(
        core::FromJson<foundation::StandardSetupConfigData>(
            core::Json{{"StoreFetchKey", "Shop/v2/Prices/now"}}, "test")));
    // at(0) throws on an empty list, so a failed read ends the test instead of reading out of
    // range.
    EXPECT_EQ(Await(configured.FetchStoreItems("main")).storeItems.at(0).Price, 5);
}

TEST_F(StoreControllerTest, AnAnswerAfterFourSecondsIsDropped) {
    LocalCloud::AdminSetDocument("StoreItems/main", core::Json{{"Hint", {{"Price", 40}}}});
    SetFault(CloudFault::Slow);
    auto task = controller.FetchStoreItems("main");
    // 3.9 s is just inside the limit and the next 0.2 s brings the total to 4.1 s, just past it.
    RunSeconds(3.9);
    EXPECT_FALSE(task.IsCompleted());
    RunSeconds(0.2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result().storeItems.empty());
    RunSeconds(7); // the late answer changes nothing
    EXPECT_TRUE(task.Result().storeItems.empty());
}

TEST_F(StoreControllerTest, ACancelledReadGivesAnEmptyList) {
    LocalCloud::AdminSetDocument("StoreItems/main", core::Json{{"Hint", {{"Price", 40}}}});
    SetFault(CloudFault::Slow);
    core::CancellationTokenSource cancel;
    auto task = controller.FetchStoreItems("main", cancel.Token());
    cancel.Cancel();
    // Two frames are far less than the four-second limit, so it is the cancel that ends the read.
    RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result().storeItems.empty());
}

// The prices the game ships with, seeded into a new local cloud.
TEST_F(StoreControllerTest, TheShippedPriceListReadsBack) {
    // The cloud is static state, so the running one has to stop before another starts on the new
    // folder.
    LocalCloud::Stop();
    test::TempFolder fresh;
    ASSERT_TRUE(LocalCloud::Start(fresh.path(), std::filesystem::path(PELLUM_CONTENT_DIR) / "cloud"));
    auto holder = Await(controller.FetchStoreItems("main"));
    ASSERT_EQ(holder.storeItems.size(), 5u);
    EXPECT_EQ(holder.storeItems[0].Id, "Hint");
    EXPECT_EQ(holder.storeItems[0].Price, 40);
    EXPECT_EQ(holder.storeItems[4].Id, "Skip");
    EXPECT_EQ(holder.storeItems[4].Price, 80);
    // Stopped here, before the local folder object goes out of scope.
    LocalCloud::Stop();
}

} // namespace
