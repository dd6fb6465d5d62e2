/*
 * Tests the local backend server over real HTTP: signed registration, refresh token rotation,
 * signed configuration, bans, and the faults it can be told to simulate. Most tests start the
 * server through the fixture, register a player and send requests with the tokens from that
 * answer. Requests and answers are both signed with a shared test secret, so the tests check
 * signatures in both directions. The player store is also tested directly, and restarts reuse the
 * same folder to show what is kept.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "core/log/Log.h"
#include "services/crypto/Crypto.h"
#include "services/sondel/SondelBackendFault.h"
#include "services/sondel/SondelPlayerStore.h"
#include "services/sondel/SondelSignature.h"
#include "services/sqlite/SqliteDatabase.h"
#include "support/SondelBackendFixture.h"
#include "support/TempFolder.h"

using engine::WebClient;
using engine::WebRequest;
using engine::WebResponse;
using services::SondelBackendFault;
using services::SondelBackendPart;
using testsupport::kTestClientSecret;

namespace {

struct SondelBackendServerTest : testsupport::SondelBackendFixture {
    // The wait is a static setting of WebClient, so the value found at the start is put back when
    // the test ends.
    double savedWait = WebClient::ManualPumpWaitSeconds();
    ~SondelBackendServerTest() override { WebClient::SetManualPumpWaitSeconds(savedWait); }

    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }

    WebResponse Post(const std::string& path, const core::Json& body, const std::string& token = {},
                     const std::string& ifNoneMatch = {}) {
        WebRequest request("POST", Url(path));
        request.body = core::WriteJson(body);
        // An empty token or tag leaves its header out altogether, which is how a request without
        // an access token is made.
        if (!token.empty()) request.Header("Halvo-Access-Token", token);
        if (!ifNoneMatch.empty()) request.Header("If-None-Match", ifNoneMatch);
        return Await(WebClient::Send(request));
    }

    // An identity request body signed as the SDK signs it.
    core::Json Signed(core::Json extra, const std::string& secret = kTestClientSecret) {
        const std::string env = R"({"app":{"appId":"pellum-test"},"device":{}})";
        // The signature covers the plain env text while the body carries that text in Base64, so
        // both must be made from the same string.
        core::Json body{{"env", services::crypto::Base64Encode(std::string_view(env))},
                        {"signature", services::SignSondelText(secret, env)}};
        // The extra members are added after signing and are not covered by the signature. One
        // named "env" or "signature" would replace the signed value.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body[it.key()] = it.value();
        return body;
    }

    core::Json Json(const WebResponse& response) {
        auto parsed = core::ParseJson(response.body);
        EXPECT_TRUE(parsed) << response.body;
        // A body that does not parse is recorded as a failure and gives a null value, so the
        // caller can go on without dereferencing nothing.
        return parsed ? *parsed.value : core::Json();
    }

    // Each call creates a new player on the server, which the tests that check PlayerCount rely
    // on.
    core::Json Register() {
        WebResponse response =
            Post("/session/1/apps/pellum-test/sessions/register", Signed(core::Json::object()));
        EXPECT_EQ(response.statusCode, 200) << response.body;
        return Json(response);
    }
};

} // namespace

TEST(SondelBackendFault, NamesReadBackAndUnknownOnesAreRefused) {
    // Every fault listed must survive the trip to its name and back, so a new one should be added
    // here too.
    for (auto fault : {SondelBackendFault::None, SondelBackendFault::Down, SondelBackendFault::Slow,
                       SondelBackendFault::Ban, SondelBackendFault::Deleted, SondelBackendFault::BadSignature,
                       SondelBackendFault::Malformed}) {
        EXPECT_EQ(services::ParseSondelBackendFault(services::ToString(fault)), fault);
    }
    EXPECT_EQ(services::ParseSondelBackendFault("bad-signature"), SondelBackendFault::BadSignature);
    // Names are matched by exact case, and an empty name gives no value rather than None.
    EXPECT_FALSE(services::ParseSondelBackendFault("Down").has_value());
    EXPECT_FALSE(services::ParseSondelBackendFault("").has_value());
}

TEST_F(SondelBackendServerTest, RegisterAnswersASignedLoginAndRefreshRotatesTheToken) {
    StartServer();
    core::Json login = Register();
    ASSERT_TRUE(login["player"].is_object());
    const std::string playerId = login["player"]["id"];
    EXPECT_FALSE(playerId.empty());
    EXPECT_TRUE(login["accessToken"].is_string());
    const std::int64_t seconds = login["timeSeconds"];
    // The signed text is the time written as plain decimal digits, so the number is turned back
    // into the same string before checking.
    EXPECT_TRUE(services::VerifySondelSignature(kTestClientSecret, std::to_string(seconds),
                                                login["timeSignature"].get<std::string>()));

    auto refreshWith = [&](const core::Json& token) {
        return Post("/session/1/apps/pellum-test/sessions/refresh", Signed(core::Json{{"refreshToken", token}}));
    };
    const std::string refresh = login["refreshToken"];
    core::Json again = Json(refreshWith(refresh));
    EXPECT_EQ(again["player"]["id"], playerId);
    // The player stays the same while the refresh token changes with each use.
    EXPECT_NE(again["refreshToken"], refresh);

    // The answer never reached the client (or it was killed before storing the new token): the token
    // it still holds works until the new one is used.
    WebResponse lost = refreshWith(refresh);
    ASSERT_EQ(lost.statusCode, 200) << lost.body;
    const core::Json retried = Json(lost);
    EXPECT_EQ(retried["player"]["id"], playerId);
    // The first token now has two successors, and each retry gets a fresh one instead of the same
    // answer again.
    EXPECT_NE(retried["refreshToken"], again["refreshToken"]);

    // Using the newest token ends the one before it and the successor that was never used.
    ASSERT_EQ(refreshWith(retried["refreshToken"]).statusCode, 200);
    EXPECT_EQ(refreshWith(refresh).statusCode, 404);
    EXPECT_EQ(refreshWith(again["refreshToken"]).statusCode, 404);
}

TEST(SondelPlayerStore, ARotationIsOneTransactionAndAnOldStoreGainsTheParentColumn) {
    test::TempFolder folder;
    {
        // A store of an older game: refresh tokens without a parent.
        services::SqliteDatabase old(nullptr);
        // The inner scope closes this connection before the store opens the same file. The row
        // "old" has no parent, as the table has no column for one yet.
        ASSERT_TRUE(old.Open(folder / services::SondelPlayerStore::kFileName,
                             "CREATE TABLE refresh_tokens(token_hash TEXT PRIMARY KEY, player_id TEXT NOT NULL);"
                             "INSERT INTO refresh_tokens VALUES('old', 'P1');"));
    }
    services::SondelPlayerStore store;
    ASSERT_TRUE(store.Open(folder.path()));
    // The row written under the old layout must still be found after the store has opened the
    // file.
    EXPECT_EQ(store.FindRefreshToken("old"), "P1");
    ASSERT_TRUE(store.RotateRefreshToken("old", "new", "P1"));
    EXPECT_EQ(store.FindRefreshToken("old"), "P1") << "kept until its successor is used";
    EXPECT_EQ(store.FindRefreshToken("new"), "P1");
    // Another player's token, or one that is gone, rotates nothing and leaves no half-done change.
    EXPECT_FALSE(store.RotateRefreshToken("new", "stolen", "P2"));
    EXPECT_FALSE(store.RotateRefreshToken("missing", "other", "P1"));
    // The refused rotations must not have inserted their new tokens, even though those names were
    // free.
    EXPECT_FALSE(store.FindRefreshToken("stolen"));
    EXPECT_FALSE(store.FindRefreshToken("other"));
    // Rotating "new" counts as using it, so its parent "old" goes. "new" itself stays until
    // "newer" is used in turn.
    ASSERT_TRUE(store.RotateRefreshToken("new", "newer", "P1"));
    EXPECT_FALSE(store.FindRefreshToken("old"));
    EXPECT_EQ(store.FindRefreshToken("new"), "P1");
}

TEST_F(SondelBackendServerTest, RequestsThatAreNotSignedByTheAppAreRefused) {
    StartServer();
    // A wrong or unreadable signature answers 400, while an unknown app or a missing access token
    // answers 401.
    struct Case {
        std::string path;
        core::Json body;
        long status;
    };
    const Case cases[] = {
        {"/session/1/apps/pellum-test/sessions/register", Signed(core::Json::object(), "another-secret"),
         400},
        {"/session/1/apps/pellum-test/sessions/register",
         core::Json{{"env", "e30"}, {"signature", "!!!"}, {"includeSdkConfiguration", true}}, 400},
        {"/session/1/apps/unknown-app/sessions/register", Signed(core::Json::object()), 401},
        {"/configuration/1/apps/pellum-test/config", core::Json::object(), 401}, // no access token
    };
    for (const auto& c : cases)
        EXPECT_EQ(Post(c.path, c.body).statusCode, c.status) << c.path << " " << core::WriteJson(c.body);
    // A refusal must come before a player is created, so the store stays empty after all the
    // cases.
    EXPECT_EQ(server.PlayerCount(), 0u);
}

TEST_F(SondelBackendServerTest, TheConfigurationComesSignedAndUnchangedIsNotModified) {
    StartServer();
    const std::string token = Register()["accessToken"];
    WebResponse first = Post("/configuration/1/apps/pellum-test/config", core::Json::object(), token);
    ASSERT_EQ(first.statusCode, 200);
    core::Json body = Json(first);
    const std::string signature = body["signature"];
    // The configuration is sent as a string holding JSON, and the signature covers that exact
    // string. Parsing it and writing it out again could change the text and break the check.
    EXPECT_TRUE(services::VerifySondelSignature(kTestClientSecret, body["configuration"].get<std::string>(),
                                                signature));
    // The ETag is the signature in double quotes, so it changes whenever the signed text does.
    EXPECT_EQ(first.Header("ETag"), "\"" + signature + "\"");

    // The tag is sent back here without its quotes and must still count as a match.
    WebResponse same =
        Post("/configuration/1/apps/pellum-test/config", core::Json::object(), token, signature);
    EXPECT_EQ(same.statusCode, 304);
    EXPECT_TRUE(same.body.empty());

    // The file is rewritten while the server runs, and the next request must see it without a
    // restart. The old signature no longer matches, so the full body comes back.
    WriteConfig(R"({"KorvelFrameworkConfigData":{"isAdsEnabled":true}})");
    WebResponse changed =
        Post("/configuration/1/apps/pellum-test/config", core::Json::object(), token, signature);
    ASSERT_EQ(changed.statusCode, 200);
    EXPECT_EQ(Json(changed)["configuration"], R"({"KorvelFrameworkConfigData":{"isAdsEnabled":true}})");
}

TEST_F(SondelBackendServerTest, PlayersOutliveARestartOfTheServer) {
    StartServer();
    core::Json login = Register();
    server.Stop();
    // The second start uses the same folder, so the player count and the refresh token can come
    // only from the store on disk.
    StartServer();
    EXPECT_EQ(server.PlayerCount(), 1u);
    core::Json again = Json(Post("/session/1/apps/pellum-test/sessions/refresh",
                                 Signed(core::Json{{"refreshToken", login["refreshToken"]}})));
    EXPECT_EQ(again["player"]["id"], login["player"]["id"]);
}

TEST_F(SondelBackendServerTest, AStoreFileThatIsNotADatabaseIsSetAsideAndAFreshOneStarts) {
    // The server has not run yet, so its folder has to be made before the bad file can be placed
    // in it.
    std::filesystem::create_directories(folder.path() / "backend");
    {
        // The stream closes at the end of this scope, so the text is on disk before the server
        // tries to open the file.
        std::ofstream out(folder.path() / "backend" / services::SondelPlayerStore::kFileName);
        out << "this is not a database, but somebody's notes that must not be overwritten\n";
    }
    // Capturing has to begin before the start, because that is when the error is logged.
    core::LogCapture capture;
    StartServer();
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Error, "cannot open the player store"));
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "backend"))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) ++asideCount;
    // The bad file is renamed rather than deleted, and exactly one such file must appear.
    EXPECT_EQ(asideCount, 1);
    // Registering shows that the fresh store accepts writes, not merely that the server came up.
    Register();
    EXPECT_EQ(server.PlayerCount(), 1u);
}

TEST_F(SondelBackendServerTest, BanAndDeletionAnswerWithTheirStatusAndDetails) {
    StartServer();
    core::Json login = Register();
    const std::string id = login["player"]["id"];
    // The same signed body is sent while banned and again after the deletion, so only the state of
    // the player differs between the two answers.
    core::Json refresh = Signed(core::Json{{"refreshToken", login["refreshToken"]}});

    ASSERT_TRUE(server.BanPlayer(id, "Cheating", 1893456000000));
    WebResponse banned = Post("/session/1/apps/pellum-test/sessions/refresh", refresh);
    EXPECT_EQ(banned.statusCode, 460);
    core::Json details = Json(banned);
    EXPECT_EQ(details["reasonCode"], "Cheating");
    EXPECT_EQ(details["bannedUntil"], 1893456000000);
    EXPECT_EQ(details["playerId"], id);

    // The ban is lifted first, so the 410 below can come only from the deletion.
    server.UnbanPlayer(id);
    ASSERT_TRUE(server.DeletePlayer(id));
    EXPECT_EQ(Post("/session/1/apps/pellum-test/sessions/refresh", refresh).statusCode, 410);

    // This fault bans whoever asks: even a registration, which names no player, gets the ban
    // status.
    server.SetFault(SondelBackendFault::Ban);
    WebResponse anyone = Post("/session/1/apps/pellum-test/sessions/register", Signed(core::Json::object()));
    EXPECT_EQ(anyone.statusCode, 460);
    EXPECT_EQ(Json(anyone)["bannedUntil"], 0); // permanent
}

TEST_F(SondelBackendServerTest, DownRefusesConnectionsUntilItIsLiftedOnTheSamePort) {
    StartServer();
    const int port = server.port();
    server.SetFault(SondelBackendFault::Down);
    WebResponse refused = Await(WebClient::Send(WebRequest("GET", Url("/player/X/public"))));
    // The connection itself fails, so the client reports a network error rather than an HTTP
    // status.
    EXPECT_EQ(refused.error, engine::WebRequestError::Network);
    server.SetFault(SondelBackendFault::None);
    // The port must stay the same, or clients holding the old address could not come back once the
    // fault is lifted.
    EXPECT_EQ(server.port(), port);
    WebResponse back = Await(WebClient::Send(WebRequest("GET", Url("/player/X/public"))));
    // A 404 is enough here: the player does not exist, but the server has answered.
    EXPECT_EQ(back.statusCode, 404);

    // One part down answers 503 while the rest works.
    const std::string token = Register()["accessToken"];
    server.SetFault(SondelBackendFault::Down, SondelBackendPart::Configuration);
    EXPECT_EQ(Post("/configuration/1/apps/pellum-test/config", core::Json::object(), token).statusCode, 503);
}

TEST_F(SondelBackendServerTest, SlowHoldsRequestsAndStopLetsThemGo) {
    WebClient::SetManualPumpWaitSeconds(0.001);
    StartServer(SondelBackendFault::Slow);
    WebRequest request("GET", Url("/player/X/public"));
    // The request must stay pending through all the frames below, so no client timeout may end it
    // first.
    request.timeoutSeconds = 0;
    auto task = WebClient::Send(request);
    loop.RunFrames(200);
    EXPECT_FALSE(task.IsCompleted());
    // The count shows that the request did reach the server and is held there, rather than still
    // waiting to connect.
    EXPECT_EQ(server.RequestCount("/player/X/public"), 1u);
    server.Stop(); // must not hang on the held request
    EXPECT_FALSE(server.IsRunning());
}

TEST_F(SondelBackendServerTest, BadSignatureAndMalformedSpoilWhatTheyPromise) {
    StartServer(SondelBackendFault::BadSignature);
    // Under this fault the status and the JSON stay good and only the signatures are wrong.
    // Register therefore still works, and its access token is accepted for the configuration.
    core::Json login = Register();
    EXPECT_FALSE(services::VerifySondelSignature(kTestClientSecret,
                                                 std::to_string(login["timeSeconds"].get<std::int64_t>()),
                                                 login["timeSignature"].get<std::string>()));
    core::Json config =
        Json(Post("/configuration/1/apps/pellum-test/config", core::Json::object(), login["accessToken"]));
    EXPECT_FALSE(services::VerifySondelSignature(kTestClientSecret,
                                                 config["configuration"].get<std::string>(),
                                                 config["signature"].get<std::string>()));

    server.SetFault(SondelBackendFault::Malformed);
    // Post is called directly because Register would record the broken body as a test failure. The
    // status stays 200, so a client can notice this fault only by parsing.
    WebResponse cut = Post("/session/1/apps/pellum-test/sessions/register", Signed(core::Json::object()));
    EXPECT_EQ(cut.statusCode, 200);
    EXPECT_FALSE(core::ParseJson(cut.body));
}
