/*
 * Runs the configuration client against the fixture's test server and checks caching, error codes,
 * and the handling of bad arguments and disposed objects. A test starts the server, logs a session
 * in where it needs one, and hands the session to a client. Fetch turns the client's two callbacks
 * into one Fetched record that can be checked in sequence.
 */
#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "framework/sondel/AppConfiguration.h"
#include "framework/sondel/SondelErrors.h"
#include "support/SondelBackendFixture.h"

using Sondel::AppConfiguration;
using ConfigError = Sondel::AppConfiguration::ErrorCode;
using services::SondelBackendFault;
using services::SondelBackendPart;

namespace {

// done is set by either callback and ok only by the success one, so a failure is done without ok.
// On success, code stays None.
struct Fetched {
    bool done = false;
    bool ok = false;
    AppConfiguration::ConfigurationDetails details;
    ConfigError code = ConfigError::None;
    std::string message;
};

struct AppConfigurationTest : testsupport::SondelBackendFixture {
    std::shared_ptr<Sondel::Session> LoggedIn() {
        auto session = NewSession();
        auto result = Await(session->RegisterPlayerAsync());
        EXPECT_TRUE(result.IsSuccessful());
        return session;
    }
    Fetched Fetch(AppConfiguration& client) {
        // Both callbacks share ownership of the result, so a callback that ran after this function
        // had returned would still write to live memory.
        auto out = std::make_shared<Fetched>();
        client.FetchDetailed(
            [out](const AppConfiguration::ConfigurationDetails& d) {
                out->done = out->ok = true;
                out->details = d;
            },
            [out](ConfigError code, const std::string& message) {
                out->done = true;
                out->code = code;
                out->message = message;
            });
        // Waits until one of the callbacks has reported, which makes the asynchronous call look
        // like a plain one to the tests.
        RunUntil([&] { return out->done; });
        return *out;
    }
};

// Compared character by character with what the client hands out, so spacing and member order
// matter.
const char* kConfig = R"({"KorvelFrameworkConfigData":{"isAdsEnabled":false},"StandardSetupConfigData":{}})";

} // namespace

TEST_F(AppConfigurationTest, AVerifiedConfigurationIsKeptAndAnUnchangedOneIsServedFromIt) {
    StartServer();
    AppConfiguration client(LoggedIn());
    Fetched first = Fetch(client);
    ASSERT_TRUE(first.ok) << first.message;
    EXPECT_EQ(first.details.Configuration, kConfig);
    EXPECT_FALSE(first.details.Signature.empty());
    EXPECT_TRUE(first.details.ManageRules.empty());
    auto firstRequest = server.Requests().back();
    EXPECT_EQ(firstRequest.path, "/configuration/1/apps/pellum-test/config");
    // Nothing has been kept yet, so the first request must not carry a condition.
    EXPECT_EQ(firstRequest.headers.count("if-none-match"), 0u);
    auto body = core::ParseJson(firstRequest.body);
    ASSERT_TRUE(body);
    EXPECT_TRUE(body.value->contains("app") && body.value->contains("variables") &&
                body.value->contains("request"));

    // Uses the same client on purpose, since the kept configuration and its signature belong to
    // the first fetch. The signature is sent back as the If-None-Match value.
    Fetched second = Fetch(client);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(server.Requests().back().headers["if-none-match"], first.details.Signature);
    EXPECT_EQ(second.details.Configuration, kConfig);
    EXPECT_EQ(second.details.Signature, first.details.Signature);
}

TEST_F(AppConfigurationTest, FailuresMapToTheirErrorCodes) {
    StartServer();
    auto session = LoggedIn();
    struct Case {
        SondelBackendFault fault;
        ConfigError code;
        const char* message;
    };
    const Case cases[] = {
        {SondelBackendFault::BadSignature, ConfigError::ErrorSignatureMismatch, "Signature didn't match"},
        {SondelBackendFault::Malformed, ConfigError::ErrorOther, "Parse error"},
        {SondelBackendFault::Down, ConfigError::ErrorOther, "Service unavailable"}, // 503: this part only
    };
    for (const auto& c : cases) {
        // The fault is limited to the configuration part, and each case gets a new client, so no
        // configuration kept from an earlier fetch can hide the failure.
        server.SetFault(c.fault, SondelBackendPart::Configuration);
        AppConfiguration client(session);
        Fetched result = Fetch(client);
        EXPECT_FALSE(result.ok) << services::ToString(c.fault);
        EXPECT_EQ(result.code, c.code) << services::ToString(c.fault);
        EXPECT_EQ(result.message, c.message) << services::ToString(c.fault);
    }
    server.SetFault(SondelBackendFault::None, SondelBackendPart::Configuration);
    // Without a part, the fault hits the whole server. The result is then a network error, while
    // the same fault on one part gave a 503 and ErrorOther. The part's own fault is cleared first.
    server.SetFault(SondelBackendFault::Down);
    AppConfiguration unreachable(session);
    EXPECT_EQ(Fetch(unreachable).code, ConfigError::ErrorNetwork);
}

TEST_F(AppConfigurationTest, ARequestWithoutALoginIsRefusedAsOther) {
    StartServer();
    // This session has never registered a player, unlike the one from LoggedIn().
    AppConfiguration client(NewSession());
    Fetched result = Fetch(client);
    EXPECT_EQ(result.code, ConfigError::ErrorOther); // 401
}

TEST_F(AppConfigurationTest, ArgumentsAndDisposalAreChecked) {
    StartServer();
    // Caught by hand because the name of the refused parameter is checked as well.
    try {
        AppConfiguration client(nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Sondel::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "session");
    }
    auto session = NewSession();
    AppConfiguration client(session);
    // A missing success callback is refused by an exception at the call itself, not through the
    // failure callback.
    EXPECT_THROW(client.FetchDetailed(nullptr, [](ConfigError, const std::string&) {}),
                 Sondel::ArgumentNullException);

    // A disposed session does not make the call throw: the failure arrives through the callback,
    // along with a log line. A disposed client, tried last because it cannot be used afterwards,
    // throws at once.
    session->Dispose();
    core::LogCapture capture;
    Fetched result = Fetch(client);
    EXPECT_EQ(result.code, ConfigError::ErrorOther);
    EXPECT_TRUE(capture.Contains("[Sondel/AppConfiguration]: Can't perform request - session was disposed!"));

    client.Dispose();
    EXPECT_THROW(client.FetchDetailed([](const auto&) {}, [](ConfigError, const std::string&) {}),
                 Sondel::ObjectDisposedException);
}
