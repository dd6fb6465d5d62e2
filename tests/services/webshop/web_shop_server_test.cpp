/*
 * Runs the web shop server on a temporary data folder and talks to it over its own base URL, as
 * the game's server calls and a buyer's browser would. Every request goes through the fixture's
 * Send, which pumps the frame loop until the answer is there. The server calls carry the shop's
 * key, while the checkout page and its payment are requested without one. The data folder outlives
 * a stop of the server, and the restart test relies on that to find its payment again.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/app/Application.h"
#include "engine/loop/FrameLoop.h"
#include "engine/net/WebRequest.h"
#include "services/webshop/WebShopServer.h"
#include "support/TempFolder.h"

using engine::WebClient;
using engine::WebRequest;
using engine::WebResponse;
using services::webshop::WebShopServer;

namespace {

struct WebShopServerTest : ::testing::Test {
    test::TempFolder folder;
    engine::FrameLoop loop;
    WebShopServer shop;

    // A positive result from Start counts as started. EXPECT only records a failure here, so the
    // test body still runs after a failed start.
    WebShopServerTest() {
        engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        EXPECT_GT(Start(), 0);
    }
    // The server is stopped while the loop still exists. The folder is the first member and so is
    // destroyed last, after the server that writes into it.
    ~WebShopServerTest() override {
        shop.Stop();
        loop.Shutdown();
    }
    // Each call names the same folder, so a Start after Stop works on the records the earlier run
    // left.
    int Start() {
        services::webshop::WebShopOptions options;
        options.dataFolder = folder.path() / "shop";
        options.apiKey = "k";
        return shop.Start(options);
    }
    // Waits at most 600 frames for the answer. An empty key leaves the header out altogether,
    // which is a different case from sending a wrong key.
    WebResponse Send(std::string method, const std::string& path, const std::string& key = "k", std::string body = {}) {
        WebRequest request(std::move(method), shop.BaseUrl() + path);
        if (!key.empty()) request.Header("X-Stash-Api-Key", key);
        request.body = std::move(body);
        auto task = WebClient::Send(request);
        loop.RunUntil([&] { return task.IsCompleted(); }, 600);
        return task.Result();
    }
    std::string OpenCheckout(const std::string& name) {
        const core::Json body{{"item", {{"id", "web_x"}, {"name", name}, {"pricePerItem", "3.99"}}}, {"currency", "USD"}};
        auto answer = Send("POST", WebShopServer::CheckoutPath, "k", core::WriteJson(body));
        EXPECT_EQ(answer.statusCode, 200);
        return core::ParseJson(answer.body).value->at("id").get<std::string>();
    }
};

} // namespace

TEST_F(WebShopServerTest, TheServerCallsNeedTheShopsKey) {
    EXPECT_EQ(Send("POST", WebShopServer::CheckoutPath, "", "{}").statusCode, 401);
    EXPECT_EQ(Send("POST", WebShopServer::CheckoutPath, "wrong", "{}").statusCode, 401);
    EXPECT_EQ(Send("GET", std::string(WebShopServer::PaymentPath) + "/x", "").statusCode, 401);
    // With the right key the unknown id gives 404, which shows that the 401 above came from the
    // missing key and not from the id.
    EXPECT_EQ(Send("GET", std::string(WebShopServer::PaymentPath) + "/x").statusCode, 404);
}

TEST_F(WebShopServerTest, ACheckoutIsPaidOnItsPageAndReportedPaidAcrossARestart) {
    const std::string id = OpenCheckout("<b>Gems</b>");
    auto page = Send("GET", "/checkout/" + id, "");
    EXPECT_EQ(page.statusCode, 200);
    EXPECT_NE(page.body.find("&lt;b&gt;Gems&lt;/b&gt;"), std::string::npos); // shown, never run as markup
    auto pending = core::ParseJson(Send("GET", std::string(WebShopServer::PaymentPath) + "/" + id).body);
    EXPECT_EQ(pending.value->at("status"), "PENDING");

    auto paid = Send("POST", "/checkout/" + id + "/pay", "");
    EXPECT_EQ(paid.statusCode, 200);
    EXPECT_NE(paid.body.find("pellum://stash/purchaseSuccess"), std::string::npos);
    EXPECT_FALSE(shop.Pay(id)); // once

    // After this restart the payment can only be known from what was kept in the data folder.
    shop.Stop();
    ASSERT_GT(Start(), 0);
    auto status = core::ParseJson(Send("GET", std::string(WebShopServer::PaymentPath) + "/" + id).body);
    ASSERT_TRUE(status);
    EXPECT_EQ(status.value->at("status"), "COMPLETED");
    const auto& record = status.value->at("purchaseSucceeded");
    // The total is reported in cents and as text: a pricePerItem of "3.99" becomes "399".
    EXPECT_EQ(record.at("total"), "399");
    EXPECT_EQ(record.at("currency"), "USD");
    EXPECT_EQ(record.at("items").at(0).at("id"), "web_x");

    shop.SetDeclining(true);
    const std::string declined = OpenCheckout("Gems");
    EXPECT_EQ(Send("POST", "/checkout/" + declined + "/pay", "").statusCode, 402);
    EXPECT_EQ(shop.Checkout(declined)->at("state"), "DECLINED");
}
