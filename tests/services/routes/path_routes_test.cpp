/*
 * Checks PathRoutes, a table that matches request paths against brace patterns and hands the
 * captured pieces to a handler. The first test uses std::regex as the reference and compares both
 * matchers over every pair of pattern and path. The second pins down which route wins when several
 * fit, and the last installs a table in a running httplib server and calls it through a client.
 */
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include <gtest/gtest.h>

#include "services/routes/PathRoutes.h"

namespace {

using services::PathRoutes;

// Each pattern with the regex the servers used to be given for it: a path must match the one as it
// matches the other, with the same groups.
struct Pattern {
    // In this table {} takes one or more characters other than a slash and {*} takes zero or more.
    // {id} takes one or more letters, digits, underscores or hyphens, and names split by bars must
    // match one of them in full.
    const char* pattern;
    const char* regex;
};
// Two patterns have neighbouring or ambiguous captures on purpose. For "/a{}b{}" the first capture
// is greedy: "/abbbb" gives "bb" and "b", and "/axbyb" gives "x" and "yb".
const Pattern kPatterns[] = {
    {"/session/1/apps/{}/sessions/login", "/session/1/apps/([^/]+)/sessions/login"},
    {"/session/1/apps/{}/players/me/networks/{}", "/session/1/apps/([^/]+)/players/me/networks/([^/]+)"},
    {"/payment/1/apps/{}/stores/{}/{prepare|purchase|restore}",
     "/payment/1/apps/([^/]+)/stores/([^/]+)/(prepare|purchase|restore)"},
    {"/consent/2/apps/{}/players/{*}/consents", "/consent/2/apps/([^/]+)/players/([^/]*)/consents"},
    {"/{privacyweb/index.html|legal/terms.html|legal/privacy.html}",
     "/(privacyweb/index\\.html|legal/terms\\.html|legal/privacy\\.html)"},
    {"/checkout/{id}/pay", "/checkout/([A-Za-z0-9_-]+)/pay"},
    {"/a{}b{}", "/a([^/]+)b([^/]+)"},
    {"/x{*}{*}y", "/x([^/]*)([^/]*)y"},
    {"/api/servertime", "/api/servertime"},
};
// Many paths are near misses: an empty segment, an extra slash, a longer or shorter word, or
// another character where the pattern has a dot. Every path is tried on every pattern, so a new
// entry here needs no expected result.
const char* const kPaths[] = {
    "/session/1/apps/game/sessions/login",
    "/session/1/apps//sessions/login",
    "/session/1/apps/a/b/sessions/login",
    "/session/1/apps/game/sessions/login/",
    "/session/1/apps/game/players/me/networks/fb",
    "/session/1/apps/game/players/me/networks/",
    "/payment/1/apps/g/stores/play/purchase",
    "/payment/1/apps/g/stores/play/purchases",
    "/payment/1/apps/g/stores/play/pre",
    "/consent/2/apps/g/players//consents",
    "/consent/2/apps/g/players/p1/consents",
    "/legal/terms.html",
    "/legal/termsxhtml",
    "/privacyweb/index.html",
    "/checkout/abc_D-9/pay",
    "/checkout/ab%20c/pay",
    "/checkout//pay",
    "/abbbb",
    "/ab",
    "/abb",
    "/axbyb",
    "/xy",
    "/xaaay",
    "/x/y",
    "/api/servertime",
    "/api/servertime2",
    "",
    "/",
    "/session/1/apps/g\nh/sessions/login",
};

TEST(PathRoutesTest, PathsMatchAsTheirRegexDid) {
    for (const auto& [pattern, regex] : kPatterns) {
        PathRoutes routes;
        // The handler does nothing, since this test looks only at whether a route is found and
        // what it captured.
        routes.Add("GET", pattern, [](const auto&, auto&, const auto&) {});
        const std::regex compiled(regex);
        for (const char* path : kPaths) {
            std::smatch match;
            // The match results point into this string, so it has to be a named variable that
            // lives as long as they are read.
            const std::string text = path;
            const bool expected = std::regex_match(text, match, compiled);
            PathRoutes::Captures captures;
            ASSERT_EQ(routes.Find("GET", text, captures) != nullptr, expected) << pattern << " on " << path;
            if (!expected) continue;
            // Group 0 is the whole path, so the captures hold one entry more than the pattern has
            // braces. "/axbyb" gives three: the path, "x" and "yb".
            ASSERT_EQ(captures.size(), match.size()) << pattern << " on " << path;
            for (std::size_t i = 0; i < match.size(); ++i)
                EXPECT_EQ(captures[i], match[i].str()) << pattern << " on " << path << " group " << i;
        }
    }
}

TEST(PathRoutesTest, TheFirstRouteOfTheMethodTakesThePathAndHeadTakesGetRoutes) {
    PathRoutes routes;
    int taken = 0;
    routes.Add("POST", "/a/{}", [&](const auto&, auto&, const auto&) { taken = 1; });
    routes.Add("GET", "/a/{}", [&](const auto&, auto&, const auto&) { taken = 2; });
    // This exact route fits "/a/b" better, but the GET route with a capture was added earlier and
    // wins. Order of adding decides, not how specific a pattern is.
    routes.Add("GET", "/a/b", [&](const auto&, auto&, const auto&) { taken = 3; });
    PathRoutes::Captures captures;
    const struct {
        const char* method;
        const char* path;
        int taken;
    } cases[] = {
        {"POST", "/a/b", 1}, {"GET", "/a/b", 2}, {"HEAD", "/a/b", 2}, {"PUT", "/a/b", 0}, {"GET", "/b", 0}};
    for (const auto& c : cases) {
        // Zero stands for no handler run, so it must be set again before each case.
        taken = 0;
        const auto* handler = routes.Find(c.method, c.path, captures);
        httplib::Response response;
        if (handler) (*handler)(httplib::Request{}, response, captures);
        EXPECT_EQ(taken, c.taken) << c.method << " " << c.path;
    }
}

// Through a real server: bodies reach the handlers, unknown paths and methods are answered as httplib
// answers them.
TEST(PathRoutesTest, AServerAnswersThroughTheTable) {
    PathRoutes routes;
    routes.Add("POST", "/echo/{}",
               [](const httplib::Request& req, httplib::Response& res, const auto& captures) {
                   // The first brace is captures[1], because captures[0] is the whole path.
                   res.set_content(captures[1] + ":" + req.body, "text/plain");
               });
    routes.Add("GET", "/hello",
               [](const auto&, httplib::Response& res, const auto&) { res.set_content("hi", "text/plain"); });
    httplib::Server server;
    routes.Install(server);
    // The port is bound before the thread starts, so the client knows where to connect.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listener([&] { server.listen_after_bind(); });
    // The listener starts on its own thread, so the test waits until the server reports that it is
    // running.
    while (!server.is_running())
        std::this_thread::yield();
    httplib::Client client("127.0.0.1", port);
    const auto echo = client.Post("/echo/room", "body text", "text/plain");
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->status, 200);
    EXPECT_EQ(echo->body, "room:body text");
    // A line break in the path (sent encoded) still reaches the table.
    const auto broken = client.Post("/echo/a%0Ab", "x", "text/plain");
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->body, "a\nb:x");
    const auto hello = client.Get("/hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->body, "hi");
    const auto head = client.Head("/hello");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // The three misses differ: no such path, a path without its last segment, and a known path
    // asked with another method. The last is also a 404, not a 405.
    for (const auto& missing : {client.Get("/nothing"), client.Post("/echo", "x", "text/plain"),
                                client.Put("/hello", "x", "text/plain")}) {
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
    }
    // The join waits for listen_after_bind to return, which happens only once the server has been
    // stopped.
    server.stop();
    listener.join();
}

} // namespace
