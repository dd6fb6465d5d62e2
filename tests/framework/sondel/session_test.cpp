/*
 * Drives a session through registering, restoring, network login, token update and disposal
 * against a local backend that can be told to misbehave. Callback-form calls go through Run, which
 * gathers what the callbacks saw into an Outcome; task-form calls go through Await. A successful
 * login leaves its refresh token in the registry, so a second session from NewSession plays the
 * part of a later launch and can restore the first one's account. The mapping from HTTP answers to
 * failure details is checked directly, with no backend.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/sondel/Player.h"
#include "framework/sondel/Session.h"
#include "framework/sondel/SondelErrors.h"
#include "framework/sondel/SondelSDK.h"
#include "framework/sondel/native/Registry.h"
#include "support/SondelBackendFixture.h"

using Sondel::Session;
using ErrorCode = Sondel::Session::ErrorCode;
using services::SondelBackendFault;

namespace {

// What one callback-form call produced. The call count is kept beside the flags so that a callback
// arriving twice shows up, and details are filled on failure alone.
struct Outcome {
    bool done = false;
    bool ok = false;
    int calls = 0;
    ErrorCode code = ErrorCode::None;
    std::shared_ptr<const Session::FailureDetails> details;
};

struct SessionTest : testsupport::SondelBackendFixture {
    // Runs a callback-form login and waits for its one callback.
    template <typename Start> Outcome Run(Session& session, Start start) {
        // Shared with both callbacks, so one that fires after this function has returned still
        // writes to living memory.
        auto outcome = std::make_shared<Outcome>();
        // The failure callback keeps this plain pointer, so the session has to outlive the login
        // started on it.
        Session* raw = &session;
        start(
            [outcome] {
                outcome->done = true;
                outcome->ok = true;
                ++outcome->calls;
            },
            [outcome, raw](ErrorCode code) {
                outcome->done = true;
                outcome->code = code;
                // Must be read here: GetFailureDetails returns null again once the callback is
                // over. Holding the shared pointer keeps the details for the test to look at.
                outcome->details = raw->GetFailureDetails();
                ++outcome->calls;
            });
        RunUntil([&] { return outcome->done; });
        // Two spare frames give a mistaken second callback time to arrive, which would raise calls
        // to 2.
        loop.RunFrames(2);
        return *outcome;
    }
    Outcome Register(Session& s) {
        return Run(s, [&](auto ok, auto fail) { s.RegisterPlayer(ok, fail); });
    }
    Outcome Restore(Session& s) {
        return Run(s, [&](auto ok, auto fail) { s.Restore(ok, fail); });
    }
};

} // namespace

TEST_F(SessionTest, AnAccessTokenLifetimeOutOfRangeIsClampedWithALogLine) {
    // Each pair holds the lifetime as it stands in the JSON and the seconds that must result. The
    // upper bound is 366 days, or 31,622,400 seconds. The long literals are the largest signed,
    // largest unsigned and smallest signed 64-bit values, where a careless conversion would
    // overflow; negative lifetimes end at 0, so the token expires at once.
    const std::pair<const char*, std::int64_t> lifetimes[] = {
        {"3600", 3600},
        {"1e30", 366LL * 24 * 3600},
        {"9223372036854775807", 366LL * 24 * 3600},
        {"18446744073709551615", 366LL * 24 * 3600},
        {"-9223372036854775808", 0},
        {"-1e30", 0},
    };
    for (auto [lifetime, seconds] : lifetimes) {
        auto session = NewSession();
        // A new capture for each pass, so a line logged for an earlier lifetime cannot satisfy the
        // check.
        core::LogCapture log;
        const auto before = engine::Time::utcNow();
        // The number is pasted in as text, so the parser meets it exactly as written, including
        // forms no integer type could hold.
        ASSERT_TRUE(session->Attach(std::string(R"({"player":{"id":"P1"},"accessToken":"a","accessTokenExpiresIn":)") +
                                    lifetime + "}"))
            << lifetime;
        const auto token = session->GetAccessToken();
        ASSERT_TRUE(token) << lifetime;
        const auto expected = std::chrono::time_point_cast<std::chrono::milliseconds>(before) +
                              std::chrono::seconds(seconds);
        // The clock is read a little before Attach reads it, and the minute of tolerance covers
        // that gap.
        EXPECT_LE(std::chrono::abs(token->Expiry - expected), std::chrono::minutes(1)) << lifetime;
        // Of the six lifetimes 3600 alone is in range, so the line must be missing there and
        // present for the other five.
        EXPECT_EQ(log.Contains("out of range"), seconds != 3600) << lifetime;
    }
}

TEST_F(SessionTest, RegisterThenRestoreKeepsTheAccountAndSignsTheClock) {
    StartServer();
    auto first = NewSession();
    // Zero stands for a time not yet known; the first signed answer from the backend replaces it.
    EXPECT_EQ(Session::GetTime(), 0);
    EXPECT_FALSE(Session::HasRestorableSession());
    EXPECT_FALSE(first->GetAccountId().has_value());

    Outcome registered = Register(*first);
    ASSERT_TRUE(registered.ok) << static_cast<int>(registered.code);
    EXPECT_EQ(registered.calls, 1);
    ASSERT_TRUE(first->GetAccountId().has_value());
    EXPECT_EQ(first->GetInitStatus(), Session::InitStatus::Initialized);
    ASSERT_TRUE(first->GetAccessToken().has_value());
    EXPECT_FALSE(first->GetAccessToken()->Token.empty());
    EXPECT_TRUE(Session::HasRestorableSession());
    // The registry entry is what a later session restores from, so it has to match the token held
    // in memory.
    EXPECT_EQ(Sondel::Native::Registry::Get("session", "refreshToken"), first->GetRefreshToken());
    EXPECT_GT(first->GetSessionId(), 0u);
    EXPECT_TRUE(first->RemoteConfig().Has("sdkConfiguration"));
    // The backend's clock (real time) is known now.
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    EXPECT_NEAR(static_cast<double>(Session::GetTime()), static_cast<double>(now), 5.0);

    // Nothing is handed over from the first session; the stored token is the link between the two.
    auto second = NewSession();
    Outcome restored = Restore(*second);
    ASSERT_TRUE(restored.ok);
    EXPECT_EQ(second->GetAccountId(), first->GetAccountId());
    EXPECT_EQ(second->GetCurrentPlayer()->GetCustomerId(), first->GetCurrentPlayer()->GetCustomerId());
    // A restore replaces the refresh token, so the one the first session still holds is no longer
    // the current one.
    EXPECT_NE(second->GetRefreshToken(), first->GetRefreshToken());
    // Still one player: the restore found the existing account and did not register another.
    EXPECT_EQ(server.PlayerCount(), 1u);

    // A second login on a session that is already in is refused at once.
    Outcome twice = Register(*second);
    EXPECT_EQ(twice.code, ErrorCode::ErrorSessionAlreadyInitialized);
}

TEST_F(SessionTest, TheIdentityRequestsCarryTheSignedEnvironmentAndTheSdkVersion) {
    StartServer();
    auto session = NewSession();
    ASSERT_TRUE(Register(*session).ok);
    // The register call must be the last request the server got, since the checks below read its
    // path, header and body.
    auto request = server.Requests().back();
    EXPECT_EQ(request.path, "/session/1/apps/pellum-test/sessions/register");
    EXPECT_EQ(request.headers["sondel-sdk-version"], "7.20.0.0");
    auto body = core::ParseJson(request.body);
    ASSERT_TRUE(body);
    std::vector<std::string> keys;
    for (auto it = body.value->begin(); it != body.value->end(); ++it)
        keys.push_back(it.key());
    // The comparison covers order as well as names: an added, missing or moved key fails it.
    EXPECT_EQ(keys, (std::vector<std::string>{"env", "signature", "includeSdkConfiguration"}));

    // Built from the parameters alone, without the session, so the content can be read directly
    // and not out of the signed request.
    auto env = core::ParseJson(Session::GetEnvironment(Params()));
    ASSERT_TRUE(env);
    const core::Json& app = (*env.value)["app"];
    EXPECT_EQ(app["appId"], "pellum-test");
    EXPECT_EQ(app["buildId"], "Android");
    EXPECT_FALSE(app.contains("definition"));
    const std::string installation = app["installationId"];
    // A UUID in text form has 36 characters: 32 hex digits and 4 hyphens. The next check rules out
    // lower-case hex letters.
    EXPECT_EQ(installation.size(), 36u);
    EXPECT_EQ(installation.find_first_of("abcdef"), std::string::npos);
    EXPECT_EQ((*env.value)["device"]["os"], "Android");
    EXPECT_TRUE((*env.value)["device"].contains("utcOffset"));
}

TEST_F(SessionTest, NeitherTokensNorTheSecretReachTheLogAndThePreferencesAreOwnerOnly) {
    StartServer();
    // Starts before the first session exists, so lines from its construction and from both logins
    // are searched.
    core::LogCapture capture;
    auto session = NewSession();
    ASSERT_TRUE(Register(*session).ok);
    auto again = NewSession();
    ASSERT_TRUE(Restore(*again).ok);
    // Both refresh tokens are listed because the restore replaced the first with the second, and
    // either one appearing in a line would be a leak.
    const std::string secrets[] = {session->GetRefreshToken(), again->GetRefreshToken(),
                                   session->GetAccessToken()->Token, testsupport::kTestClientSecret};
    for (const auto& line : capture.Lines())
        for (const auto& secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
    EXPECT_EQ(test::ModeOf(engine::PlayerPrefs::Store().filePath()), 0600u);
}

TEST_F(SessionTest, ABanReportsItsDetailsOnlyDuringTheFailureCallback) {
    StartServer(SondelBackendFault::Ban);
    auto session = NewSession();
    Outcome banned = Register(*session);
    EXPECT_FALSE(banned.ok);
    // A ban must call the failure callback once and leave the success callback alone.
    EXPECT_EQ(banned.calls, 1);
    EXPECT_EQ(banned.code, ErrorCode::ErrorBanned);
    ASSERT_TRUE(banned.details);
    EXPECT_EQ(banned.details->ReasonCode, "Violation of the terms of service");
    // The largest time stands for a ban without an end.
    EXPECT_EQ(banned.details->BannedUntil, Sondel::DateTimeOffsetMaxValue);
    // The session has let go of the details, while the copy of the pointer taken inside the
    // callback still reads correctly above.
    EXPECT_EQ(session->GetFailureDetails(), nullptr);
    EXPECT_EQ(session->GetInitStatus(), Session::InitStatus::NotInitialized);

    // A player banned until a given time, on restore.
    server.SetFault(SondelBackendFault::None);
    // The same object can try again, because the failed attempt put it back to NotInitialized.
    ASSERT_TRUE(Register(*session).ok);
    const std::string id = *session->GetAccountId();
    server.BanPlayer(id, "Chargeback", 1893456000000);
    auto next = NewSession();
    // The account was registered just above, so its token is in the registry and the restore gets
    // as far as the ban.
    Outcome restore = Restore(*next);
    EXPECT_EQ(restore.code, ErrorCode::ErrorBanned);
    ASSERT_TRUE(restore.details);
    EXPECT_EQ(restore.details->ReasonCode, "Chargeback");
    EXPECT_EQ(restore.details->PlayerId, id);
    EXPECT_EQ(Sondel::ToUnixMilliseconds(restore.details->BannedUntil), 1893456000000);
}

TEST_F(SessionTest, ADeletedPlayerIsReportedOnRestore) {
    StartServer();
    auto session = NewSession();
    ASSERT_TRUE(Register(*session).ok);
    server.DeletePlayer(*session->GetAccountId());
    auto next = NewSession();
    EXPECT_EQ(Restore(*next).code, ErrorCode::ErrorPlayerDeleted);

    // Here the fault alone makes restores report a deletion; the account registered next is never
    // deleted itself.
    server.SetFault(SondelBackendFault::Deleted);
    auto other = NewSession();
    ASSERT_TRUE(Register(*other).ok); // registering is not touched
    auto again = NewSession();
    EXPECT_EQ(Restore(*again).code, ErrorCode::ErrorPlayerDeleted);
}

TEST_F(SessionTest, ClockSignaturesThatDoNotMatchLeaveTheTimeUnknown) {
    StartServer(SondelBackendFault::BadSignature);
    auto session = NewSession();
    // A clock signature that does not match costs the login nothing. The time it came with is
    // dropped, and GetTime stays at its unknown value of 0.
    ASSERT_TRUE(Register(*session).ok);
    EXPECT_EQ(Session::GetTime(), 0);
}

TEST_F(SessionTest, NoAnswerIsANetworkFailureWithEmptyDetails) {
    StartServer(SondelBackendFault::Down);
    auto session = NewSession();
    Outcome refused = Register(*session);
    EXPECT_EQ(refused.code, ErrorCode::ErrorNetworkFailure);
    // The details object exists even without an answer to fill it, so a failure handler may read
    // it without a null check.
    ASSERT_TRUE(refused.details);
    EXPECT_TRUE(refused.details->Message.empty());

    // Offline: the callback runs before the call returns.
    SetNetwork(false);
    int calls = 0;
    ErrorCode code = ErrorCode::None;
    // Called directly and not through Run, whose frames would hide whether the callback came
    // before the return. No frame runs before the count is checked.
    session->RegisterPlayer([&] { ++calls; },
                            [&](ErrorCode c) {
                                ++calls;
                                code = c;
                            });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, ErrorCode::ErrorNetworkFailure);
}

TEST_F(SessionTest, AMalformedAnswerIsAnOtherReasonFailureWithTheError) {
    StartServer(SondelBackendFault::Malformed);
    auto session = NewSession();
    // The task form never throws this failure at the caller; the error travels in the result
    // beside the code.
    auto result = Await(session->RegisterPlayerAsync());
    EXPECT_FALSE(result.IsSuccessful());
    EXPECT_FALSE(static_cast<bool>(result));
    EXPECT_EQ(result.Code, ErrorCode::ErrorOtherReason);
    EXPECT_NE(result.Exception, nullptr);
    EXPECT_EQ(session->GetInitStatus(), Session::InitStatus::NotInitialized);
    EXPECT_FALSE(session->GetAccountId().has_value());
}

TEST_F(SessionTest, RestoringWithoutATokenFailsAtOnceWithTheReasonLogged) {
    StartServer();
    core::LogCapture capture;
    auto session = NewSession();
    auto task = session->RestoreAsync();
    // Checked without running the loop: with no token there is nothing to wait for, and no request
    // is sent either.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().Code, ErrorCode::ErrorOtherReason);
    EXPECT_TRUE(capture.Contains("Unable to restore player: refresh token is null or empty"));
    EXPECT_EQ(server.Requests().size(), 0u);

    // The older framework's stored token counts too.
    Sondel::Native::Registry::Set("IdentitySession", "CurrentPlayerRefreshToken", "legacy-token");
    // True although this session never logged in, so the older entry is enough by itself.
    EXPECT_TRUE(Session::HasRestorableSession());
}

TEST_F(SessionTest, MisuseThrowsAndCallbackFailuresAreContained) {
    // This has to come before the SDK is initialized, since that is what the constructor refuses.
    // The braces matter too: with parentheses the statement could be read as declaring a function
    // called Params.
    EXPECT_THROW(Session{Params()}, Sondel::InvalidOperationException);
    try {
        // That it throws is settled by the line above; this second attempt is there to read the
        // message.
        Session s(Params());
    } catch (const Sondel::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Initialize the SDK with SondelSDK.Initialize() before setting up Session.");
    }
    StartServer();
    auto session = NewSession();
    try {
        // A missing callback is reported by throwing at the call, with the parameter's name, as no
        // callback pair exists to report through.
        session->RegisterPlayer(nullptr, [](ErrorCode) {});
        ADD_FAILURE() << "no exception";
    } catch (const Sondel::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "onSuccess");
    }
    try {
        session->Restore([] {}, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Sondel::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "onFailure");
    }

    core::LogCapture capture;
    bool called = false;
    session->RegisterPlayer(
        [&] {
            called = true;
            // The exception must stop at the session and become an error line. If it escaped, it
            // would come out of RunUntil and end the test.
            throw std::runtime_error("the caller's own bug");
        },
        [](ErrorCode) {});
    RunUntil([&] { return called; });
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "the caller's own bug"));

    session->Dispose();
    // A second Dispose has no effect, so owners need not track whether it was already called.
    session->Dispose();
    EXPECT_FALSE(session->IsAlive());
    // Using a disposed session is a mistake in the calling code, so it throws and does not go to
    // the failure callback.
    EXPECT_THROW(session->RegisterPlayer([] {}, [](ErrorCode) {}), Sondel::ObjectDisposedException);
}

TEST_F(SessionTest, DisposingEndsALoginInFlightAsOtherReason) {
    // The slow answer keeps the login open over the three frames below, so Dispose meets it
    // halfway.
    services::SondelBackendOptions options = Options(SondelBackendFault::Slow);
    ASSERT_GT(server.Start(options), 0);
    auto session = NewSession();
    int calls = 0;
    ErrorCode code = ErrorCode::None;
    session->RegisterPlayer([&] { ++calls; },
                            [&](ErrorCode c) {
                                ++calls;
                                code = c;
                            });
    loop.RunFrames(3);
    EXPECT_EQ(calls, 0);
    session->Dispose();
    loop.RunFrames(1);
    // A caller waiting on a login is always owed one callback, even when the session goes away
    // first. One, not two: the late answer may not add another.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(code, ErrorCode::ErrorOtherReason);
}

// Needs no fixture, because FromResponse is static and works from the status and body alone.
TEST(SessionFailureDetails, StatusesAndBanEndsMapAsTheBackendMeansThem) {
    // 401 and 403 share one code, as both mean the player may not log in this way. Statuses
    // without a meaning of their own, such as 402, 409 and 500, fall back to ErrorOtherReason.
    const std::pair<long, ErrorCode> statuses[] = {
        {400, ErrorCode::ErrorInvalidParameters},
        {401, ErrorCode::ErrorNotAvailable},
        {402, ErrorCode::ErrorOtherReason},
        {403, ErrorCode::ErrorNotAvailable},
        {404, ErrorCode::ErrorPlayerNotFound},
        {405, ErrorCode::ErrorOtherReason},
        {409, ErrorCode::ErrorOtherReason},
        {410, ErrorCode::ErrorPlayerDeleted},
        {460, ErrorCode::ErrorBanned},
        {500, ErrorCode::ErrorOtherReason},
        {573, ErrorCode::ErrorAppDisabled},
    };
    for (auto [status, code] : statuses)
        EXPECT_EQ(Session::FailureDetails::FromResponse(status, "").ErrorCode, code) << status;

    using Sondel::DateTimeOffsetMaxValue;
    using Sondel::DateTimeOffsetMinValue;
    // A missing, negative or unreadable end gives the smallest time, while 0 gives the largest, so
    // absent and zero must not be confused. A fraction of a millisecond is cut off:
    // 1700000000000.5 becomes 1700000000000. Numbers too large to represent become a ban without
    // end and do not wrap round to a past time.
    const std::pair<const char*, Sondel::DateTimeOffset> ends[] = {
        {"", DateTimeOffsetMinValue},
        {R"({"message":"x"})", DateTimeOffsetMinValue},
        {R"({"bannedUntil":-5})", DateTimeOffsetMinValue},
        {R"({"bannedUntil":0})", DateTimeOffsetMaxValue},
        {R"({"bannedUntil":1700000000000})", Sondel::FromUnixMilliseconds(1700000000000)},
        {R"({"bannedUntil":1700000000000.5})", Sondel::FromUnixMilliseconds(1700000000000)},
        // Past the largest time (or past what a 64-bit count holds): a ban without end.
        {R"({"bannedUntil":1e30})", DateTimeOffsetMaxValue},
        {R"({"bannedUntil":9223372036854775807})", DateTimeOffsetMaxValue},
        {R"({"bannedUntil":18446744073709551615})", DateTimeOffsetMaxValue},
        {R"({"bannedUntil":-1e30})", DateTimeOffsetMinValue},
        {"not json", DateTimeOffsetMinValue},
    };
    for (auto [body, end] : ends)
        EXPECT_EQ(Session::FailureDetails::FromResponse(460, body).BannedUntil, end) << body;

    auto details = Session::FailureDetails::FromResponse(
        460, R"({"message":"m","reasonCode":"r","playerId":"p","customerId":"c","bannedUntil":0})");
    EXPECT_EQ(details.Message, "m");
    EXPECT_EQ(details.ReasonCode, "r");
    EXPECT_EQ(details.PlayerId, "p");
    EXPECT_EQ(details.CustomerId, "c");
}

TEST_F(SessionTest, PlayerDataAndNetworkAccountsRoundTripAndANetworkLoginNeedsItsProof) {
    StartServer();
    auto session = NewSession();
    ASSERT_TRUE(Register(*session).ok);
    auto player = session->GetCurrentPlayer();
    ASSERT_TRUE(player);

    Sondel::PlayerData data;
    data.Public["name"] = "Ada";
    data.SetGender("female");
    data.SetBirthday("1990-12-10");
    // The call is made on the player, but failures are still reported through the session, which
    // is why Run is given that.
    Outcome saved = Run(*session, [&](auto ok, auto fail) { player->SetData(data, ok, fail); });
    ASSERT_TRUE(saved.ok);
    Outcome linked = Run(*session, [&](auto ok, auto fail) {
        player->AddNetwork({"facebook", "fb-1", "proof"}, ok, fail);
    });
    ASSERT_TRUE(linked.ok);
    EXPECT_EQ(player->GetNetworks().at("facebook"), "fb-1");
    EXPECT_EQ(player->GetData().GetGender(), "female");
    EXPECT_EQ((*server.PlayerJson(player->GetPlayerId()))["data"]["public"]["name"], "Ada");

    auto other = NewSession();
    Outcome wrong = Run(*other, [&](auto ok, auto fail) {
        other->Login({"facebook", "fb-1", "guess"}, ok, fail);
    });
    // The same code that 401 and 403 map to: a known network account with a wrong proof is
    // refused, not reported as not found.
    EXPECT_EQ(wrong.code, ErrorCode::ErrorNotAvailable);
    // The refused attempt leaves the session free to log in again with the right proof.
    Outcome right = Run(*other, [&](auto ok, auto fail) {
        other->Login({"facebook", "fb-1", "proof"}, ok, fail);
    });
    ASSERT_TRUE(right.ok);
    EXPECT_EQ(other->GetAccountId(), session->GetAccountId());
    // This session never set the birthday, so it must have come back from the backend with the
    // login.
    EXPECT_EQ(other->GetCurrentPlayer()->GetData().GetBirthday(), "1990-12-10");

    // Two identifiers are asked for and one is known. The unknown one is left out of the result
    // and does not make the call fail.
    auto found = Await(other->FindPlayersAsync(Session::IdType::FacebookId, {"fb-1", "fb-unknown"}));
    ASSERT_TRUE(found.IsSuccessful());
    ASSERT_EQ(found.Players.size(), 1u);
    EXPECT_EQ(found.Players.at("fb-1")->GetPlayerId(), *session->GetAccountId());
    EXPECT_TRUE(
        found.Players.at("fb-1")->GetData().Private.empty()); // someone else's private data stays private

    auto updated = Await(session->UpdateAccessTokenAsync());
    ASSERT_TRUE(updated.IsSuccessful());
    ASSERT_TRUE(updated.Token.has_value());
    // The new token is also put into the session, so later requests use the same one the caller
    // was given.
    EXPECT_EQ(updated.Token->Token, session->GetAccessToken()->Token);
}

TEST_F(SessionTest, RequestHeadersAndProfileFields) {
    StartServer();
    auto session = NewSession();
    EXPECT_EQ(session->GetProfileFieldsAsJsonString(), "{}");
    auto before = session->GetRequestHeaders();
    ASSERT_EQ(before.size(), 1u);
    // A search that may start at position 0 alone is a prefix test. Before a login there is no
    // token, so the environment is the single header.
    EXPECT_EQ(before[0].rfind("Halvo-App-Env: ", 0), 0u);
    ASSERT_TRUE(Register(*session).ok);
    auto after = session->GetRequestHeaders();
    ASSERT_EQ(after.size(), 2u);
    // Once logged in, the token header takes first place and the count rises to two.
    EXPECT_EQ(after[0], "Halvo-Access-Token: " + session->GetAccessToken()->Token);

    session->SetProfileField("level", 3);
    // Setting several fields adds to those already there: "level" from the line before is still in
    // the result.
    session->SetProfileFields(core::Json{{"vip", true}});
    EXPECT_EQ(session->GetProfileFieldsAsJsonString(), R"({"level":3,"vip":true})");
    session->ClearProfileFields();
    EXPECT_EQ(session->GetProfileFieldsAsJsonString(), "{}");
}
