/*
 * Exercises WebClient against the fixture's backend server and checks both ends of an exchange:
 * the WebResponse the caller gets and the requests the server recorded. A test starts the server,
 * hands a WebRequest to Send and takes the outcome from the returned task, so failures arrive as
 * an error value in the response. The loop supplies the frames and the clock, which lets the
 * timeout and cancellation tests step time themselves. The last test needs no server and covers
 * how a URL is reduced to its origin.
 */
#include <gtest/gtest.h>

#include "core/tasks/Cancellation.h"
#include "engine/net/WebRequest.h"
#include "support/SondelBackendFixture.h"

using engine::WebClient;
using engine::WebRequest;
using engine::WebRequestError;
using engine::WebResponse;
using services::SondelBackendFault;

namespace {

// The pump wait is a static setting of WebClient that outlives a test, so it is saved on
// construction and put back in the destructor, even when an ASSERT ends the test early.
struct WebClientTest : testsupport::SondelBackendFixture {
    double savedWait = WebClient::ManualPumpWaitSeconds();
    ~WebClientTest() override { WebClient::SetManualPumpWaitSeconds(savedWait); }

    // Joins without adding a separator, so callers pass paths with a leading slash.
    std::string Url(const std::string& path) const { return server.BaseUrl() + path; }
};

} // namespace

TEST_F(WebClientTest, AnAnswerBringsStatusHeadersAndBodyAndTheRequestArrivesAsSent) {
    StartServer();
    WebRequest request("POST", Url("/session/1/apps/pellum-test/sessions/register"));
    request.Header("X-Probe", "probe value").Header("Content-Type", "application/json");
    request.body = R"({"includeSdkConfiguration":true})";
    WebResponse response = Await(WebClient::Send(request));

    // A 400 is still a complete answer: error stays None, and the refusal shows in statusCode and
    // IsSuccess.
    EXPECT_EQ(response.error, WebRequestError::None);
    EXPECT_EQ(response.statusCode, 400); // no env: the backend refuses it
    EXPECT_FALSE(response.IsSuccess());
    // The two lookups differ in letter case on purpose, as header names are case-insensitive. The
    // ASSERT protects the dereference below.
    ASSERT_TRUE(response.Header("content-type").has_value());
    EXPECT_EQ(*response.Header("CONTENT-TYPE"), "application/json");
    EXPECT_NE(response.body.find("env and signature are required"), std::string::npos);

    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    // The server records header names in lower case, so X-Probe is found as x-probe.
    EXPECT_EQ(requests[0].headers["x-probe"], "probe value");
    EXPECT_EQ(requests[0].body, request.body);
    // An Expect header would ask the server for an interim reply before the body is sent; the
    // client must not add one.
    EXPECT_EQ(requests[0].headers.count("expect"), 0u);
}

TEST_F(WebClientTest, MethodsReachTheServerAsAsked) {
    StartServer();
    struct Case {
        const char* method;
        const char* path;
        long status;
    };
    // Refusals serve well here: they show that the method arrived and the answer came back, with
    // no player set up first.
    const Case cases[] = {
        {"GET", "/player/NOBODY/public", 404},
        {"PUT", "/session/1/apps/pellum-test/players/me/data", 401},
        {"DELETE", "/session/1/apps/pellum-test/players/me/networks/facebook", 401},
    };
    for (const auto& c : cases) {
        WebRequest request(c.method, Url(c.path));
        if (std::string(c.method) == "PUT") request.body = R"({"data":{}})";
        WebResponse response = Await(WebClient::Send(request));
        EXPECT_EQ(response.error, WebRequestError::None) << c.method;
        EXPECT_EQ(response.statusCode, c.status) << c.method;
        EXPECT_EQ(server.Requests().back().method, c.method);
    }
}

TEST_F(WebClientTest, WithoutReachabilityARequestFailsAtOnceAndNothingIsSent) {
    StartServer();
    // The server is up, so the failure below comes from the reachability state and not from a
    // refused connection.
    SetNetwork(false);
    auto task = WebClient::Send(WebRequest("GET", Url("/player/NOBODY/public")));
    ASSERT_TRUE(task.IsCompleted()); // no frame needed
    WebResponse response = task.Result();
    EXPECT_EQ(response.error, WebRequestError::Network);
    EXPECT_EQ(response.statusCode, 0);
    // These frames give a wrongly queued transfer the chance to show up; without them a count of
    // zero would prove little.
    loop.RunFrames(3);
    EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(WebClientTest, ARefusedConnectionIsANetworkError) {
    StartServer(SondelBackendFault::Down);
    WebResponse response = Await(WebClient::Send(WebRequest("GET", Url("/player/NOBODY/public"))));
    EXPECT_EQ(response.error, WebRequestError::Network);
    EXPECT_FALSE(response.errorText.empty());
    // Zero stands for no HTTP answer at all.
    EXPECT_EQ(response.statusCode, 0);
}

TEST_F(WebClientTest, ASilentServerTimesOutOnTheLoopsClockNotBefore) {
    WebClient::SetManualPumpWaitSeconds(0.001);
    StartServer(SondelBackendFault::Slow);
    WebRequest request("GET", Url("/player/NOBODY/public"));
    request.timeoutSeconds = 2.0;
    const double start = loop.clock().unscaledTime();
    auto task = WebClient::Send(request);
    // 1.9 seconds stays just under the limit of 2.0, so the task must still be pending.
    loop.RunSeconds(1.9);
    EXPECT_FALSE(task.IsCompleted());
    WebResponse response = Await(task, 60);
    EXPECT_EQ(response.error, WebRequestError::Timeout);
    // The small tolerance absorbs rounding from adding up frame times.
    EXPECT_GE(loop.clock().unscaledTime() - start, 2.0 - 1e-9);
    EXPECT_EQ(WebClient::ActiveCount(), 0u);
}

TEST_F(WebClientTest, CancellingEndsTheRequestAtOnce) {
    WebClient::SetManualPumpWaitSeconds(0.001);
    StartServer(SondelBackendFault::Slow);
    core::CancellationTokenSource source;
    auto task = WebClient::Send(WebRequest("GET", Url("/player/NOBODY/public")), source.Token());
    // Lets the transfer get under way, so that the cancel meets a request in flight.
    loop.RunFrames(5);
    ASSERT_FALSE(task.IsCompleted());
    source.Cancel();
    // No frame runs in between: the task completes inside Cancel itself.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().error, WebRequestError::Cancelled);
    EXPECT_EQ(WebClient::ActiveCount(), 0u);

    // A token cancelled before sending never starts a transfer.
    auto early = WebClient::Send(WebRequest("GET", Url("/player/NOBODY/public")), source.Token());
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_EQ(early.Result().error, WebRequestError::Cancelled);
}

TEST_F(WebClientTest, ALoopThatShutsDownCancelsWhatIsInFlight) {
    WebClient::SetManualPumpWaitSeconds(0.001);
    StartServer(SondelBackendFault::Slow);
    auto task = WebClient::Send(WebRequest("GET", Url("/player/NOBODY/public")));
    loop.RunFrames(3);
    loop.Shutdown();
    // Shutdown has to complete the task, or code waiting on it would be left without a result.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().error, WebRequestError::Cancelled);
}

// The origin is the scheme, the lower-cased host and a port that is always written out, 443 for
// https and 80 for http when the URL names none. Path, query and user info are dropped, so
// user:pw@ does not become part of the host. Text without a scheme and host gives an empty
// optional.
TEST(WebUrlOrigin, SchemeHostAndPortDecideTheOrigin) {
    EXPECT_EQ(engine::UrlOrigin("https://Api.Example.com/a/b?c=1"), "https://api.example.com:443");
    EXPECT_EQ(engine::UrlOrigin("https://api.example.com:443/x"), "https://api.example.com:443");
    EXPECT_EQ(engine::UrlOrigin("http://127.0.0.1:8080/session"), "http://127.0.0.1:8080");
    EXPECT_EQ(engine::UrlOrigin("http://user:pw@evil.example/"), "http://evil.example:80");
    EXPECT_NE(engine::UrlOrigin("http://127.0.0.1:8080"), engine::UrlOrigin("http://127.0.0.1:8081"));
    EXPECT_FALSE(engine::UrlOrigin("player/1/public").has_value());
    EXPECT_FALSE(engine::UrlOrigin("").has_value());
}
