/*
 * Tests the month words read from documents of the local cloud, including what happens when a read
 * fails, is cancelled or is made offline. Each test stores a document through the admin call,
 * chooses a fault, asks the controller and pumps frames through Await. Two stores matter: the
 * months a controller holds in memory, and the device's own copy of documents already read, which
 * outlives the controller.
 */
#include <memory>

#include <gtest/gtest.h>

#include "cloud/content/CloudContentFixture.h"
#include "cloud/content/DailyController.h"
#include "core/tasks/Cancellation.h"

namespace {

using services::firebase::CloudFault;
using services::firebase::LocalCloud;

struct DailyControllerTest : contenttest::CloudContentFixture {
    // A new controller for each test, holding no months yet. As a member of the derived fixture it
    // is destroyed before the base stops the cloud.
    cloud::DailyController controller;
};

TEST_F(DailyControllerTest, AMonthIsReadFromItsDocumentOncePerRun) {
    EXPECT_EQ(cloud::DailyController::DocumentName(2025, 1), "1-2025");
    EXPECT_EQ(cloud::DailyController::DocumentName(2024, 12), "12-2024");
    LocalCloud::AdminSetDocument(
        "Daily/1-2025", core::Json{{"0", {{"en", "APPLE"}, {"fr", "POMME"}}}, {"1", {{"en", "BREAD"}}}});
    LocalCloud::AdminSetDocument("Daily/12-2024", core::Json{{"30", {{"en", "WALTZ"}}}});

    auto january = Await(controller.GetMonthWords(2025, 1));
    EXPECT_EQ(january.year, 2025);
    EXPECT_EQ(january.month, 1);
    ASSERT_EQ(january.dailyWords.size(), 2u);
    EXPECT_EQ(january.dailyWords[0].day, 0);
    EXPECT_EQ(january.dailyWords[0].words[1].language, "fr");
    EXPECT_EQ(january.dailyWords[0].words[1].word, "POMME");
    EXPECT_EQ(january.dailyWords[1].words[0].word, "BREAD");

    // With this fault a new read would fail and give an empty month, so two days returned at once
    // prove that the held month was used.
    SetFault(CloudFault::Error);
    auto again = controller.GetMonthWords(2025, 1);
    ASSERT_TRUE(again.IsCompleted()); // no second read
    EXPECT_EQ(again.Result().dailyWords.size(), 2u);

    // December has not been read yet and needs a working cloud.
    SetFault(CloudFault::None);
    auto december = Await(controller.GetMonthWords(2024, 12));
    ASSERT_EQ(december.dailyWords.size(), 1u);
    EXPECT_EQ(december.dailyWords[0].day, 30);
}

// A month without a document still carries its year and month, but the empty result is not held.
// Keeping it would hide a document that is published later in the same run.
TEST_F(DailyControllerTest, AMissingMonthIsEmptyAndAskedForAgain) {
    auto missing = Await(controller.GetMonthWords(2023, 3));
    EXPECT_EQ(missing.year, 2023);
    EXPECT_EQ(missing.month, 3);
    EXPECT_TRUE(missing.dailyWords.empty());
    LocalCloud::AdminSetDocument("Daily/3-2023", core::Json{{"0", {{"en", "MARCH"}}}});
    EXPECT_EQ(Await(controller.GetMonthWords(2023, 3)).dailyWords.size(), 1u);
}

TEST_F(DailyControllerTest, AnyFailureGivesAnEmptyMonthAfterALogLine) {
    struct Case {
        const char* name;
        core::Json document;
        CloudFault fault;
    };
    // One bad entry empties the whole month: the first case has a good day "0" beside the bad key
    // "x", and even that day is dropped.
    const Case cases[] = {
        {"a day that is not a number", core::Json{{"0", {{"en", "APPLE"}}}, {"x", {{"en", "NOPE"}}}},
         CloudFault::None},
        {"a day that is not a map", core::Json{{"0", "APPLE"}}, CloudFault::None},
        {"a word that is not text", core::Json{{"0", {{"en", core::Json::array({"A"})}}}}, CloudFault::None},
        {"offline, never read on this device", core::Json{{"0", {{"en", "APPLE"}}}}, CloudFault::Offline},
    };
    int month = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes its own month, 1 to 4, so nothing held or copied for one case can answer
        // the next.
        const std::string name = cloud::DailyController::DocumentName(2030, month);
        LocalCloud::AdminSetDocument("Daily/" + name, c.document);
        SetFault(c.fault);
        // The log gathers lines over all the cases, so the check is on the increase by one and not
        // on the total.
        const auto before = log.Count("could not be read");
        auto words = Await(controller.GetMonthWords(2030, month));
        EXPECT_EQ(words.month, month);
        EXPECT_TRUE(words.dailyWords.empty());
        EXPECT_EQ(log.Count("could not be read"), before + 1);
        SetFault(CloudFault::None);
        ++month;
    }
}

TEST_F(DailyControllerTest, ACancelledWaitGivesAnEmptyMonth) {
    LocalCloud::AdminSetDocument("Daily/5-2024", core::Json{{"0", {{"en", "APPLE"}}}});
    SetFault(CloudFault::Slow);
    core::CancellationTokenSource cancel;
    auto task = controller.GetMonthWords(2024, 5, cancel.Token());
    // Leaves the request under way: in the level tests the same fault has still given no answer
    // after 4.9 seconds.
    RunSeconds(1);
    cancel.Cancel();
    // The cancellation is seen by the waiting task while frames run, so the task is checked after
    // two of them.
    RunFrames(2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(task.Result().dailyWords.empty());
    SetFault(CloudFault::None);
    EXPECT_EQ(Await(controller.GetMonthWords(2024, 5)).dailyWords.size(), 1u); // nothing was kept
}

TEST_F(DailyControllerTest, OfflineTheDevicesCopyOfAMonthServes) {
    LocalCloud::AdminSetDocument("Daily/6-2024", core::Json{{"0", {{"en", "APPLE"}}}});
    // This read is what leaves a copy of the document on the device.
    Await(controller.GetMonthWords(2024, 6));
    SetFault(CloudFault::Offline);
    // A new controller has no months in memory, so the answer offline has to come from the
    // device's copy. Using the first controller would only test its own memory.
    cloud::DailyController later; // a later run
    EXPECT_EQ(Await(later.GetMonthWords(2024, 6)).dailyWords.size(), 1u);
}

} // namespace
