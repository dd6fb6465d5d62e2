/*
 * Checks how the address of the privacy page is built, opened and served. The access token goes
 * into the part after '#', which browsers do not send to the server, and it must not appear in the
 * query or the log. Opened addresses are recorded in static application state, so tests clear that
 * list or switch its mode around a call.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "privacy/sdk/PrivacyWeb.h"
#include "support/PrivacyBackendFixture.h"
#include "support/TempFolder.h"

using Sondel::PrivacyWeb;

namespace {

struct PrivacyWebTest : testsupport::PrivacyBackendFixture {
    PrivacyWebTest() { StartBackend(); }
    // Returns the query with its leading '?' and stops before the fragment: "h?a=1#t" gives
    // "?a=1". An address without '?' gives an empty string.
    static std::string QueryOf(const std::string& url) {
        const auto q = url.find('?');
        const auto f = url.find('#');
        return q == std::string::npos ? std::string() : url.substr(q, f == std::string::npos ? std::string::npos : f - q);
    }
};

} // namespace

TEST_F(PrivacyWebTest, TheTokenTravelsInTheFragmentNeverInTheQuery) {
    auto session = LoggedIn();
    const std::string token = session->GetAccessToken()->Token;
    ASSERT_FALSE(token.empty());
    // The empty base address selects the backend's own. Extra arguments follow appId and locale,
    // and their values are percent-encoded, so the space becomes %20.
    const auto url = PrivacyWeb::BuildURL(*session, "en-GB", "", PrivacyWeb::Arguments{{"from", "a b"}});
    EXPECT_TRUE(url.starts_with(server.BaseUrl() + "/privacyweb/index.html?appId=" + testsupport::kTestClientId +
                                "&locale=en-GB&from=a%20b"))
        << url;
    EXPECT_EQ(QueryOf(url).find(token), std::string::npos);
    EXPECT_EQ(QueryOf(url).find("token"), std::string::npos);
    EXPECT_TRUE(url.ends_with("#token=" + token));

    // Without a login: no fragment, and appId still leads the query.
    auto anonymous = NewSession();
    const auto plain = PrivacyWeb::BuildURL(*anonymous, "", "https://privacy.example", std::nullopt);
    EXPECT_TRUE(plain.starts_with("https://privacy.example/privacyweb/index.html?appId=")) << plain;
    EXPECT_EQ(plain.find('#'), std::string::npos);
}

TEST_F(PrivacyWebTest, OpeningHandsTheAddressToTheBrowserAndNeverLogsIt) {
    auto session = LoggedIn();
    const std::string token = session->GetAccessToken()->Token;
    engine::Application::ClearOpenedUrls();
    core::LogCapture capture;
    EXPECT_TRUE(PrivacyWeb::Open(*session, "en"));
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_NE(engine::Application::OpenedUrls()[0].find("#token="), std::string::npos);
    EXPECT_FALSE(capture.Contains(token));

    // A desktop without a browser: the page is reported as not available, the address still unlogged.
    test::TempFolder emptyPath;
    // The value is copied into a string, since the pointer from getenv may not survive the setenv
    // that follows.
    const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", emptyPath.path().c_str(), 1);
    // Launch mode looks for a real browser, and the empty PATH makes sure none is found. Both
    // settings are process-wide, so they are put back before the results are checked.
    engine::Application::SetUrlOpenMode(engine::UrlOpenMode::Launch);
    const bool opened = PrivacyWeb::Open(*session, "en");
    ::setenv("PATH", savedPath.c_str(), 1);
    engine::Application::SetUrlOpenMode(engine::UrlOpenMode::Record);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(capture.Contains(core::LogSeverity::Warning, "The privacy page cannot be opened: no browser is available"));
    EXPECT_FALSE(capture.Contains(token));
}

TEST_F(PrivacyWebTest, TheBackendServesThePageThatReadsTheFragment) {
    auto session = LoggedIn();
    engine::WebRequest request("GET", server.BaseUrl() + "/privacyweb/index.html?appId=x");
    auto page = Await(engine::WebClient::Send(request));
    EXPECT_EQ(page.statusCode, 200);
    EXPECT_NE(page.body.find("location.hash"), std::string::npos);
    // The page needs both calls: the hash gives it the token, and replaceState can change the
    // shown address without loading the page again.
    EXPECT_NE(page.body.find("history.replaceState"), std::string::npos);
    // A path that climbs out of the page's folder gets a 404 and no file.
    engine::WebRequest other("GET", server.BaseUrl() + "/privacyweb/../../consents.json");
    EXPECT_EQ(Await(engine::WebClient::Send(other)).statusCode, 404);
}
