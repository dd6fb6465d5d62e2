/*
 * Drives the consents client against a test backend and checks which data answers its questions. A
 * fetch fills a process-wide cache and a copy in the registry, and the static questions about
 * features and age read that shared state. Resetting the cache between steps imitates a new
 * process, while the registry keeps its copy. The remaining checks cover refused updates and a
 * session that was disposed.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "framework/sondel/native/Registry.h"
#include "privacy/sdk/Consents.h"
#include "support/PrivacyBackendFixture.h"

using Sondel::Consents;

namespace {

struct ConsentsClientTest : testsupport::PrivacyBackendFixture {
    ConsentsClientTest() { StartBackend(); }
};

// The result points into the given list, so it is valid only while that list lives unchanged. It
// is null when the id is absent.
const Consents::Consent* Find(const std::vector<Consents::Consent>& list, const std::string& id) {
    for (const auto& c : list)
        if (c.Id == id) return &c;
    return nullptr;
}

} // namespace

TEST_F(ConsentsClientTest, TheQuestionsFollowTheFetchAndTheAge) {
    // Nothing fetched or stored: every feature is gated and no age is asked for.
    EXPECT_FALSE(Consents::IsFeatureEligible(Consents::Fev::PushMessages));
    EXPECT_FALSE(Consents::ShouldPromptForAgeCheck());
    EXPECT_FALSE(Consents::IsTcfConsentReady());

    auto session = LoggedIn();
    Consents consents(session);
    auto fetched = Await(consents.GetConsentsAsync("en-GB"));
    ASSERT_TRUE(fetched.IsSuccessful()) << fetched.DebugMessage;
    const auto* tos = Find(fetched.ConsentList, "tos");
    ASSERT_NE(tos, nullptr);
    EXPECT_EQ(tos->Answer, Consents::Answer::NotAnswered);
    EXPECT_EQ(tos->Version, "1.0");
    // The fetch also leaves two values in the registry: the consents and the player they belong
    // to. The second lets a later client tell whether the copy is its own.
    EXPECT_NE(Sondel::Native::Registry::Get(Consents::Tag, Consents::CachedConsentsKeyInRegistry), "");
    EXPECT_EQ(Sondel::Native::Registry::Get(Consents::Tag, Consents::CachedPlayerIdKeyInRegistry), PlayerId(*session));
    EXPECT_TRUE(Consents::ShouldPromptForAgeCheck());
    EXPECT_TRUE(Consents::IsTcfConsentReady());
    // Before the age is known each gated feature takes its default answer.
    EXPECT_FALSE(Consents::IsFeatureEligible(Consents::Fev::ATT));
    EXPECT_TRUE(Consents::IsFeatureEligible(Consents::Fev::PushMessages));
    EXPECT_FALSE(Consents::IsFeatureEligible(Consents::Fev::SocialSharing)); // not served: gated

    struct Case {
        int age;
        bool att;
        bool push;
    };
    // The ages fall on different sides of the two limits: 30 passes both, 14 passes only the one
    // for push messages, and 11 passes neither. Each answer replaces the one before, so
    // eligibility can also be lost again.
    for (const Case c : {Case{30, true, true}, Case{14, false, true}, Case{11, false, false}}) {
        auto answered = Await(consents.SetPlayerAgeAsync(c.age));
        ASSERT_TRUE(answered.IsSuccessful()) << answered.DebugMessage;
        EXPECT_FALSE(Consents::ShouldPromptForAgeCheck());
        EXPECT_EQ(Consents::IsFeatureEligible(Consents::Fev::ATT), c.att) << c.age;
        EXPECT_EQ(Consents::IsFeatureEligible(Consents::Fev::PushMessages), c.push) << c.age;
    }
    const auto stored = server.ConsentAnswer(PlayerId(*session), "agecheck");
    ASSERT_TRUE(stored);
    // The backend keeps the last age sent, and keeps it as text.
    EXPECT_EQ((*stored)["properties"]["age"], "11");
}

TEST_F(ConsentsClientTest, WithoutAnAnswerTheDeviceCopyServesAndAnotherPlayersCopyIsDropped) {
    auto session = LoggedIn();
    {
        Consents consents(session);
        ASSERT_TRUE(Await(consents.GetConsentsAsync()).IsSuccessful());
    }
    // A new process: the cache starts empty, the registry still holds the copy.
    Consents::ResetForTests();
    // With the backend down and the cache empty, the registry is the one place left from which
    // "tos" can come.
    server.SetFault(services::SondelBackendFault::Down);
    {
        Consents consents(session);
        auto fetched = Await(consents.GetConsentsAsync());
        // The fetch counts as successful even though the device copy supplied the list.
        EXPECT_TRUE(fetched.IsSuccessful());
        EXPECT_NE(Find(fetched.ConsentList, "tos"), nullptr);
    }
    server.SetFault(services::SondelBackendFault::None);
    Consents::ResetForTests();
    auto other = LoggedIn();
    // This client makes no fetch, so the stored copy goes away without any answer from the
    // backend. Otherwise the first player's consents would answer for the second.
    Consents consents(other);
    EXPECT_EQ(Sondel::Native::Registry::Get(Consents::Tag, Consents::CachedConsentsKeyInRegistry), "");
    EXPECT_FALSE(Consents::IsTcfConsentReady());
}

TEST_F(ConsentsClientTest, AFailedAnswerStaysAFailureAndADeadSessionSendsNothing) {
    auto session = LoggedIn();
    Consents consents(session);
    // The cache is filled first so that a list is at hand when the update is refused. The failure
    // must still come through.
    ASSERT_TRUE(Await(consents.GetConsentsAsync()).IsSuccessful());
    // The consents the device holds are no answer to a refused update.
    auto refused = Await(consents.UpdateAnswerAsync("no-such-consent", "1.0", Consents::Answer::Yes));
    EXPECT_FALSE(refused.IsSuccessful());
    EXPECT_EQ(refused.Code, Consents::ErrorCode::OtherError);
    // The consent exists, but the backend serves version 1.0, so an answer given to 0.9 is
    // refused.
    auto stale = Await(consents.UpdateAnswerAsync("tos", "0.9", Consents::Answer::Yes));
    EXPECT_FALSE(stale.IsSuccessful());
    // An empty set of updates fails with its own message.
    EXPECT_EQ(Await(consents.UpdateAnswersAsync({})).DebugMessage, "No consent updates provided");

    // The count is taken before the session is disposed and compared at the end, which shows that
    // the call sent no request.
    const auto before = server.RequestCount("/consent/");
    session->Dispose();
    core::LogCapture capture;
    bool called = false;
    std::string message;
    // The callbacks write to locals by reference, so the test has to keep running the loop until
    // one of them has fired.
    consents.GetConsents("en", [&](const auto&) { called = true; },
                         [&](Consents::ErrorCode, const std::string& m) {
                             called = true;
                             message = m;
                         });
    EXPECT_FALSE(called); // never inside the call
    RunUntil([&] { return called; }, 10);
    EXPECT_EQ(message, "Session was disposed");
    EXPECT_TRUE(capture.Contains("Can't perform request - session was disposed!"));
    EXPECT_EQ(server.RequestCount("/consent/"), before);
}
