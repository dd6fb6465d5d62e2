#pragma once
// The web shop, played by a small HTTP server of our own on 127.0.0.1: it makes checkout links for the
// game's products, serves the checkout page with its pay button (to a browser, or as JSON to the
// game's in-window checkout card), takes the payment, and answers the payment-status service. Checkout
// sessions and payments persist in SQLite in the folder it is given. The two server calls of the game
// need the shop's key in "X-Stash-Api-Key"; the page and the pay button are the player's and need none.
//
// The server answers on worker threads of its own; everything here may be called from any thread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace services::webshop {

struct WebShopOptions {
    std::filesystem::path dataFolder; // created owner-only
    std::string apiKey;               // empty: every server call is refused
    std::string returnScheme = "pellum";
    int port = 0; // 0: any free port
};

struct WebShopRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers; // names lower-cased
    std::string body;
};

class WebShopServer {
public:
    static constexpr const char* kFileName = "shop.db";
    static constexpr const char* CheckoutPath = "/sdk/server/checkout_links/generate_quick_pay_url";
    static constexpr const char* PaymentPath = "/sdk/server/payment";

    WebShopServer();
    ~WebShopServer();
    WebShopServer(const WebShopServer&) = delete;
    WebShopServer& operator=(const WebShopServer&) = delete;

    // Returns the port, or 0 when the shop could not start (logged).
    int Start(WebShopOptions options);
    void Stop();
    bool IsRunning() const;
    // "http://127.0.0.1:<port>"
    std::string BaseUrl() const;

    // What the pay button does; false for an unknown or closed checkout.
    bool Pay(const std::string& checkoutId);
    // Payments are declined from now on (a card that does not go through).
    void SetDeclining(bool declining);
    // The checkout as the shop keeps it ({"id", "state", "orderId", "item", ...}).
    std::optional<core::Json> Checkout(const std::string& checkoutId);
    std::vector<WebShopRequest> Requests() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace services::webshop
