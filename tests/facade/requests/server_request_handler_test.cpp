/*
 * Sends requests through the handler to a local backend server and checks when each one is sent,
 * repeated or refused, and which error its callback gets. Login state comes from a fake session
 * provider that the tests switch by hand, while LogIn registers a real session with the server, so
 * StartServer has to come first. Callbacks made by Into write into a shared Answer, which the
 * tests read once the task is done. Tests that stop at the login gate need no server.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/net/WebRequest.h"
#include "facade/requests/ServerRequestHandler.h"
#include "framework/sondel/Player.h"
#include "support/FakeSessionProvider.h"
#include "support/SondelBackendFixture.h"

using framework::GameRequestError;
using framework::LoginStates;
using framework::RequestPublicPlayerProgress;
using framework::RequestType;
using framework::ServerRequestHandler;

namespace {

// Holds what the callback was last given. The error starts as NoError, so only the call count
// tells a success from a callback that has not run.
struct Answer {
    int calls = 0;
    GameRequestError error = GameRequestError::NoError;
    std::string name;
};

struct ServerRequestHandlerTest : testsupport::SondelBackendFixture {
    // Shared with the handler, so a test can change the login state after Construct and the
    // handler sees it on its next pass.
    std::shared_ptr<testsupport::FakeSessionProvider> sessions =
        std::make_shared<testsupport::FakeSessionProvider>();
    ServerRequestHandler handler;
    std::shared_ptr<Sondel::Session> session;
    std::shared_ptr<Answer> answer = std::make_shared<Answer>();

    // Both values are read while members are initialised, before the constructor body changes the
    // log level, and the destructor puts them back for later tests.
    framework::KorvelLogLevel savedLevel = framework::KorvelLog::GetLogLevel();
    double savedWait = engine::WebClient::ManualPumpWaitSeconds();

    ServerRequestHandlerTest() {
        // Tests count the handler's log lines, so the level must let them through.
        framework::KorvelLog::SetLogLevel(framework::KorvelLogLevel::ALL);
        handler.Construct(nullptr, nullptr, sessions);
    }
    ~ServerRequestHandlerTest() override {
        framework::KorvelLog::SetLogLevel(savedLevel);
        engine::WebClient::SetManualPumpWaitSeconds(savedWait);
    }

    // The lambda holds its own reference to the current Answer. When a test later replaces the
    // member, callbacks made earlier still write into the old object.
    ServerRequestHandler::Handler<framework::PlayerPublicStateResponse> Into() {
        auto out = answer;
        return [out](GameRequestError error, const framework::PlayerPublicStateResponse& response) {
            ++out->calls;
            out->error = error;
            out->name = response.PlayerName;
        };
    }

    // Registers a player, saves the public name and only then tells the provider about the
    // session. The name is what a progress request later returns as PlayerName. A failed ASSERT
    // here leaves this helper, not the calling test.
    void LogIn(const std::string& name = "Ada") {
        session = NewSession();
        ASSERT_TRUE(Await(session->RegisterPlayerAsync()).IsSuccessful());
        Sondel::PlayerData data;
        data.Public["name"] = name;
        bool saved = false;
        session->GetCurrentPlayer()->SetData(
            data, [&] { saved = true; }, [](auto) {});
        // The success callback writes to a local variable, so the helper has to stay here until it
        // has run.
        RunUntil([&] { return saved; });
        // Switched last: a mandatory request that is already waiting goes out as soon as it sees
        // the login, and by then the name must be stored.
        sessions->Use(session);
        sessions->ready = true;
        sessions->state = LoginStates::LoggedIn;
    }

    std::shared_ptr<RequestPublicPlayerProgress> Progress(const std::string& id) {
        return std::make_shared<RequestPublicPlayerProgress>(id);
    }
};

} // namespace

TEST_F(ServerRequestHandlerTest, OptionalRequestsWhileLoggedOutGetSondelErrorAtOnce) {
    core::LogCapture capture;
    for (auto type : {RequestType::Optional, RequestType::WalletOptional}) {
        auto task = handler.Run<framework::PlayerPublicStateResponse>(Progress("P1"), Into(), type, 0);
        // No frame has run and no server is up, so the answer must have come from inside Run
        // itself.
        ASSERT_TRUE(task.IsCompleted());
    }
    EXPECT_EQ(answer->calls, 2);
    EXPECT_EQ(answer->error, GameRequestError::SondelError);
    // One start line for each of the two runs shows that an optional request makes a single pass
    // and is not repeated.
    EXPECT_EQ(capture.Count("[Korvel/ServerRequestHandler]: [ServerRequestHandler] Start ServerRequest to: "
                            "player/P1/public, override Url: "),
              2u);
    EXPECT_EQ(capture.Count("[ServerRequestHandler] Sondel not logged in"), 2u);
    EXPECT_EQ(capture.Count("[ServerRequestHandler] Sondel login retry failed"), 2u);
}

TEST_F(ServerRequestHandlerTest, WhileTheLoginRunsTheGateSaysNotLoggedIn) {
    sessions->state = LoginStates::LoggingIn;
    auto task =
        handler.Run<framework::PlayerPublicStateResponse>(Progress("P1"), Into(), RequestType::Optional, 0);
    ASSERT_TRUE(task.IsCompleted());
    // A login under way gets its own error, distinct from the SondelError of a provider that is
    // logged out.
    EXPECT_EQ(answer->error, GameRequestError::NotLoggedInError);
}

TEST_F(ServerRequestHandlerTest, AMandatoryRequestWaitsAFrameBetweenPassesUntilTheLoginIsDone) {
    StartServer();
    core::LogCapture capture;
    auto task = handler.Run<framework::PlayerPublicStateResponse>(Progress("unknown"), Into(),
                                                                  RequestType::Mandatory, 0);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(capture.Count("Start ServerRequest to: "), 1u);
    loop.RunFrames(10);
    EXPECT_EQ(answer->calls, 0);
    // The first pass ran inside Run and each of the ten frames added one: 1 + 10 = 11.
    EXPECT_EQ(capture.Count("Start ServerRequest to: "), 11u); // one pass per frame, not a spin

    LogIn("Grace");
    // Sent once logged in: its answer (no such player) is handed over, not retried.
    RunUntil([&] { return task.IsCompleted(); });
    EXPECT_EQ(answer->calls, 1);
    EXPECT_EQ(answer->error, GameRequestError::HttpError);
    // A count of one shows two things: the passes before the login never reached the server, and
    // the HTTP error was not tried again.
    EXPECT_EQ(server.RequestCount("/player/unknown/public"), 1u);

    auto request = Progress(*session->GetAccountId());
    // A fresh Answer starts the call count at zero for the second request.
    answer = std::make_shared<Answer>();
    auto sent = handler.Run<framework::PlayerPublicStateResponse>(request, Into(), RequestType::Wallet, 0);
    Await(sent);
    EXPECT_EQ(answer->calls, 1);
    EXPECT_EQ(answer->error, GameRequestError::NoError);
    EXPECT_EQ(answer->name, "Grace");
    // The parsed response is also kept on the request object, not just passed to the callback.
    EXPECT_EQ(request->Response.PlayerName, "Grace");
}

TEST_F(ServerRequestHandlerTest, AMandatoryRequestGivesUpAtItsLimitWithTheLastOutcome) {
    auto task = handler.Run<framework::PlayerPublicStateResponse>(Progress("P1"), Into(),
                                                                  RequestType::Mandatory, 1.0);
    // At 0.9 s the 1 s limit has not passed, so the callback must still be silent although many
    // passes have failed. The next 0.2 s bring the total to 1.1 s, and the last failure is then
    // reported once.
    loop.RunSeconds(0.9);
    EXPECT_EQ(answer->calls, 0);
    loop.RunSeconds(0.2);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(answer->calls, 1);
    EXPECT_EQ(answer->error, GameRequestError::SondelError);
}

TEST_F(ServerRequestHandlerTest, SessionHeadersGoOnlyToTheBackendItself) {
    StartServer();
    LogIn();
    // A second backend with its own data folder and base URL stands for a foreign host. It has no
    // player P1, hence the 404 below.
    services::SondelBackendServer elsewhere;
    auto options = Options();
    options.dataFolder = folder.path() / "elsewhere";
    ASSERT_GT(elsewhere.Start(options), 0);

    Await(handler.Run<framework::PlayerPublicStateResponse>(Progress(*session->GetAccountId()), Into(),
                                                            RequestType::Optional, 0));
    // LogIn has already sent requests to this server, so the last one recorded is the one just
    // made.
    auto home = server.Requests().back();
    EXPECT_EQ(home.path, "/player/" + *session->GetAccountId() + "/public");
    EXPECT_EQ(home.headers["halvo-access-token"], session->GetAccessToken()->Token);
    EXPECT_EQ(home.headers.count("halvo-app-env"), 1u);

    auto away = Progress("P1");
    // The override sends this single request elsewhere while the handler's session stays logged
    // in, so only the target address can be the reason for the headers to be left out.
    away->OverrideServerUrl = elsewhere.BaseUrl();
    Await(handler.Run<framework::PlayerPublicStateResponse>(away, Into(), RequestType::Optional, 0));
    ASSERT_EQ(elsewhere.Requests().size(), 1u);
    auto sent = elsewhere.Requests().back();
    EXPECT_EQ(sent.headers.count("halvo-access-token"), 0u);
    EXPECT_EQ(sent.headers.count("halvo-app-env"), 0u);
    EXPECT_EQ(answer->error, GameRequestError::HttpError); // 404 there
    // The same rule asked directly, with full URLs rather than bare base addresses.
    EXPECT_TRUE(handler.MaySendSessionHeaders(server.BaseUrl() + "/x"));
    EXPECT_FALSE(handler.MaySendSessionHeaders(elsewhere.BaseUrl() + "/x"));
}

TEST_F(ServerRequestHandlerTest, TransferOutcomesAreSortedIntoRequestErrors) {
    StartServer();
    LogIn();
    // A server error: the configuration service without its file.
    std::filesystem::remove(folder.path() / "remote-config.json");
    // Address, method and body are set by hand here, as this request has no class of its own.
    auto broken = std::make_shared<framework::RequestBase<std::string>>();
    broken->Url = "configuration/1/apps/pellum-test/config";
    broken->Type = framework::HttpRequestType::POST;
    broken->PostData = "{}";
    GameRequestError error = GameRequestError::NoError;
    auto capture = [&error](GameRequestError e, const std::string&) { error = e; };
    Await(handler.Run<std::string>(broken, capture, RequestType::Optional, 0));
    EXPECT_EQ(error, GameRequestError::ServerError);
    // Status 500 is sorted as ServerError and kept as text in the message, while the 404 in the
    // header test counts as HttpError.
    EXPECT_EQ(broken->ErrorMessage, "HTTP 500");

    engine::WebClient::SetManualPumpWaitSeconds(0);
    server.SetFault(services::SondelBackendFault::Slow);
    // This request passes the login gate and is then held up by the slow server, so its 1 s limit
    // gives TimeoutError. A mandatory request stuck at the gate reports its last gate error
    // instead.
    Await(handler.Run<framework::PlayerPublicStateResponse>(Progress("P1"), Into(), RequestType::Optional,
                                                            1.0));
    EXPECT_EQ(answer->error, GameRequestError::TimeoutError);
    // The usual wait is back before the next case runs.
    engine::WebClient::SetManualPumpWaitSeconds(savedWait);

    server.SetFault(services::SondelBackendFault::Down);
    Await(
        handler.Run<framework::PlayerPublicStateResponse>(Progress("P1"), Into(), RequestType::Optional, 0));
    // With the server down there is no HTTP status to sort, so the result is a network error.
    EXPECT_EQ(answer->error, GameRequestError::NetworkError);
}

TEST_F(ServerRequestHandlerTest, WithoutASessionTheGateIsNotInitialised) {
    // Construct is not called, so there is no session provider to ask. That is told apart from a
    // provider that is merely logged out.
    ServerRequestHandler bare;
    auto task =
        bare.Run<framework::PlayerPublicStateResponse>(Progress("P1"), Into(), RequestType::Optional, 0);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(answer->error, GameRequestError::NotInitError);
    bare.IsLoggedIn = true;
    // Logout must clear the flag even though this handler never had a session.
    bare.Logout();
    EXPECT_FALSE(bare.IsLoggedIn);
}
