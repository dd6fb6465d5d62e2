/*
 * Checks how the Facebook wrapper holds events back until its SDK is up. Events logged early wait
 * in a queue, which a successful start flushes in order and withdrawn consent empties. A start
 * that fails or gets no answer leaves the queue alone, so a later start can still deliver it.
 */
#include <gtest/gtest.h>

#include "analytics/AnalyticsSinkFixture.h"
#include "core/log/Log.h"
#include "services/analytics/FacebookAppEvents.h"

using framework::analytics::FacebookWrapper;
using services::analytics::FacebookAppEvents;

namespace {
struct FacebookTest : testsupport::AnalyticsSinkFixture {
    // Lists the sink's records of every kind in order of arrival, adding the name to events so
    // that one comparison covers both order and content.
    std::vector<std::string> Kinds() {
        std::vector<std::string> kinds;
        for (const auto& r : services::analytics::LocalAnalyticsSink::Get("facebook").Records()) {
            const std::string kind = r["kind"];
            kinds.push_back(kind == "event" ? "event:" + r["name"].get<std::string>() : kind);
        }
        return kinds;
    }
};
} // namespace

TEST_F(FacebookTest, EventsBeforeTheSdkIsUpAreSentInOrderAfterTheActivation) {
    FacebookWrapper::LogAppEvent("one", std::nullopt, core::Json::object());
    FacebookWrapper::LogAppEvent("two", 2.5f, core::Json{{"k", "v"}});
    EXPECT_EQ(FacebookWrapper::QueuedEventCount(), 2u);
    EXPECT_TRUE(Await(FacebookWrapper::Init(true, true)));
    EXPECT_EQ(Kinds(), (std::vector<std::string>{"initialized", "setting", "setting", "setting", "activate_app",
                                                 "event:one", "event:two"}));
    EXPECT_EQ(Sink("facebook").back()["valueToSum"], 2.5);
    // Already up: a second start flushes what queued meanwhile at once, without waiting a frame.
    FacebookWrapper::SetConsent(true);
    // Deliberately not awaited: Await could run frames, and the point is that the task is complete
    // on return.
    auto again = FacebookWrapper::Init(true, true);
    EXPECT_TRUE(again.IsCompleted());
}

TEST_F(FacebookTest, WithdrawnConsentDropsTheQueueAndIgnoresEventsUntilGivenAgain) {
    FacebookWrapper::LogAppEvent("queued", std::nullopt, core::Json::object());
    FacebookWrapper::SetConsent(false);
    FacebookWrapper::LogAppEvent("ignored", std::nullopt, core::Json::object());
    EXPECT_EQ(FacebookWrapper::QueuedEventCount(), 0u);
    // The refusal also reaches the SDK's own automatic logging, not just the wrapper's queue.
    EXPECT_FALSE(FacebookAppEvents::AutoLogAppEventsEnabled());
    FacebookWrapper::SetConsent(true);
    FacebookWrapper::LogAppEvent("kept", std::nullopt, core::Json::object());
    // One, not three: neither the dropped event nor the ignored one comes back with the consent.
    EXPECT_EQ(FacebookWrapper::QueuedEventCount(), 1u);
}

TEST_F(FacebookTest, AnSdkThatNeverAnswersEndsTheStartAfterFiveSecondsAndALateAnswerStillFlushes) {
    // The outcome has to be chosen before Init, which starts the wait for the answer.
    FacebookAppEvents::SetInitOutcomeForTests(FacebookAppEvents::InitOutcome::NeverAnswers);
    FacebookWrapper::LogAppEvent("waiting", std::nullopt, core::Json::object());
    auto init = FacebookWrapper::Init(true, true);
    loop.RunSeconds(4.9);
    EXPECT_FALSE(init.IsCompleted());
    // 4.9 s and 0.2 s make 5.1 s, so the two checks stand on either side of the five-second limit.
    loop.RunSeconds(0.2);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_FALSE(init.Result());
    // Giving up on the wait does not discard what was queued.
    EXPECT_EQ(FacebookWrapper::QueuedEventCount(), 1u);

    FacebookAppEvents::SetInitOutcomeForTests(FacebookAppEvents::InitOutcome::Failed);
    core::LogCapture capture;
    EXPECT_FALSE(Await(FacebookWrapper::Init(true, true)));
    EXPECT_TRUE(capture.Contains("Facebook failed to initialize!"));
    EXPECT_EQ(FacebookWrapper::QueuedEventCount(), 1u);
    FacebookAppEvents::SetInitOutcomeForTests(FacebookAppEvents::InitOutcome::Initialized);
    EXPECT_TRUE(Await(FacebookWrapper::Init(true, true)));
    // The event logged before the first attempt has outlasted a timeout and a failure and goes out
    // with the third start.
    EXPECT_EQ(Sink("facebook").back()["name"], "waiting");
}
