/*
 * Answers checkout, payment and status requests over HTTP from a single SQLite table. A checkout
 * is stored as OPEN and moves at most once, to PAID or DECLINED; the pay button and the public Pay
 * share the code that moves it. Every routed request and the public calls that read or change
 * checkouts, the declining switch or the request log take the same mutex, and the helpers beneath
 * them expect it to be held. Start opens the store, binds the port and only then starts the
 * listening thread; Stop ends the thread before it closes the store.
 */
#include "services/webshop/WebShopServer.h"

#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "core/log/Log.h"
#include "core/text/AsciiCase.h"
#include "services/crypto/Crypto.h"
#include "services/routes/PathRoutes.h"
#include "services/sqlite/SqliteDatabase.h"
#include "services/threads/ServerThreads.h"

namespace services::webshop {
namespace {

constexpr const char* kHost = "127.0.0.1";
// The request log keeps the newest 200 entries; older ones drop off the front.
constexpr std::size_t kKeptRequests = 200;
// IF NOT EXISTS lets the same text run at every Start and leaves the rows of earlier runs in
// place. The price is TEXT, so it is kept exactly as it came in.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS checkouts(id TEXT PRIMARY KEY, transaction_id TEXT NOT NULL, item_id TEXT NOT "
    "NULL, item_name TEXT NOT NULL, price TEXT NOT NULL, currency TEXT NOT NULL, user_id TEXT NOT NULL, region "
    "TEXT NOT NULL, state TEXT NOT NULL, order_id TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL, paid_at "
    "INTEGER NOT NULL DEFAULT 0);";

// Wall-clock time in milliseconds since the Unix epoch, so the stored times still mean the same
// after a restart.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Log(const std::string& line) {
    // Worker threads must not run the game's log hooks.
    std::fprintf(stderr, "[WebShop] %s\n", line.c_str());
}

void Reply(httplib::Response& res, int status, const core::Json& body) {
    res.status = status;
    res.set_content(core::WriteJson(body), "application/json");
}

// Makes text fit for both element content and quoted attributes. It goes through the input once,
// character by character, so the ampersand of an entity it has just written is not escaped again:
// "Tom & Co" becomes "Tom &amp; Co".
std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// Reads a member leniently: a price sent as the number 3.99 or as the string "3.99" gives the same
// text. A missing key, a null, a boolean or a nested value gives an empty string, so callers test
// for empty instead of catching errors.
std::string Text(const core::Json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

// A copy of one table row; changing it does not change the store. The state is OPEN, PAID or
// DECLINED, and paidAt stays 0 until a payment is tried.
struct CheckoutRecord {
    std::string id, transactionId, itemId, itemName, price, currency, userId, region, state, orderId;
    std::int64_t created = 0, paidAt = 0;

    core::Json ToJson() const {
        return core::Json{{"id", id},
                          {"state", state},
                          {"orderId", orderId},
                          {"item", {{"id", itemId}, {"name", itemName}, {"pricePerItem", price}}},
                          {"currency", currency},
                          {"userId", userId},
                          {"regionCode", region},
                          {"transactionId", transactionId}};
    }
    // The amount in minor units, as the status service reports totals ("399" for 3.99).
    std::string MinorUnits() const {
        // Rounding matters because binary fractions can fall just short: 19.99 times 100 comes out
        // slightly under 1999, and cutting it off would give 1998. A price that does not start
        // with a number makes stod throw, and the total is then "0".
        try {
            return std::to_string(std::llround(std::stod(price) * 100.0));
        } catch (const std::exception&) {
            return "0";
        }
    }
};

} // namespace

// The state shared by the handlers and the public calls. The routes are registered once, in the
// constructor, and installed on each new HTTP server, so they outlast a Stop and a later Start.
struct WebShopServer::Impl {
    Impl() { Routes(); }

    WebShopOptions options;
    mutable std::mutex mutex;
    // The store reports through Log because its statements also run on the worker threads.
    SqliteDatabase db{[](const std::string& line) { Log("store: " + line); }};
    bool declining = false;
    std::deque<WebShopRequest> requests;
    PathRoutes routes;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;
    bool started = false;

    // The caller holds the mutex. Columns are read by their place in the SELECT list, counted from
    // 0, while bound parameters count from 1; a new column has to be added to both the list and
    // the reads below.
    std::optional<CheckoutRecord> Find(const std::string& id) {
        SqliteStatement select(db, "SELECT id, transaction_id, item_id, item_name, price, currency, user_id, region, "
                                   "state, order_id, created, paid_at FROM checkouts WHERE id = ?1");
        select.Bind(1, id);
        if (!select.NextRow()) return std::nullopt;
        CheckoutRecord c;
        c.id = select.Text(0);
        c.transactionId = select.Text(1);
        c.itemId = select.Text(2);
        c.itemName = select.Text(3);
        c.price = select.Text(4);
        c.currency = select.Text(5);
        c.userId = select.Text(6);
        c.region = select.Text(7);
        c.state = select.Text(8);
        c.orderId = select.Text(9);
        c.created = select.Int(10);
        c.paidAt = select.Int(11);
        return c;
    }

    // The caller holds the mutex. True means that this very call took the payment: an unknown id,
    // a decline and a checkout that was already paid all give false.
    bool PayLocked(const std::string& id) {
        auto checkout = Find(id);
        if (!checkout || checkout->state != "OPEN") return false;
        const std::string state = declining ? "DECLINED" : "PAID";
        const std::string orderId = declining ? std::string() : "ORD-" + crypto::ToHex(crypto::RandomBytes(6));
        // The state is tested again in the WHERE clause, so only an OPEN row can change, and a
        // change count of 1 confirms that it did. A decline fills in paid_at too, with an empty
        // order id.
        SqliteStatement update(db, "UPDATE checkouts SET state = ?2, order_id = ?3, paid_at = ?4 WHERE id = ?1 AND "
                                   "state = 'OPEN'");
        update.Bind(1, id).Bind(2, state).Bind(3, orderId).Bind(4, NowMs());
        if (!update.Run() || db.Changes() != 1) return false;
        Log(fmt::format("checkout {} {}", id, declining ? "declined" : "paid as " + orderId));
        // A declined payment has still closed the checkout, so trying the same id again cannot pay
        // it.
        return !declining;
    }

    // Runs before the handler, so requests that end in 401, 404 or 500 are in the log as well.
    void Record(const httplib::Request& req) {
        WebShopRequest r;
        r.method = req.method;
        r.path = req.path;
        // HTTP allows a header name to repeat, but the map has one place per name, so the last
        // value read wins.
        for (const auto& [name, value] : req.headers)
            r.headers[core::AsciiLower(name)] = value;
        r.body = req.body;
        requests.push_back(std::move(r));
        while (requests.size() > kKeptRequests)
            requests.pop_front();
    }

    // A missing header reads as an empty string, so an unset key has to be ruled out before the
    // comparison or the two would match.
    bool KeyMatches(const httplib::Request& req) const {
        return !options.apiKey.empty() &&
               crypto::ConstantTimeEquals(req.get_header_value("X-Stash-Api-Key"), options.apiKey);
    }

    std::string Base() const { return fmt::format("http://{}:{}", kHost, port); }

    void CheckoutLink(const httplib::Request& req, httplib::Response& res, const PathRoutes::Captures&) {
        if (!KeyMatches(req)) return Reply(res, 401, core::Json{{"message", "Unauthorized"}});
        auto parsed = core::ParseJson(req.body);
        // The body must be known to be an object before "item" is looked up in it. Past this point
        // item is an object, which the reads through the const reference below depend on.
        if (!parsed || !parsed.value->is_object() || !(*parsed.value)["item"].is_object())
            return Reply(res, 400, core::Json{{"message", "item is required"}});
        const core::Json& body = *parsed.value;
        CheckoutRecord c;
        c.id = "cs_" + crypto::RandomToken(18);
        c.transactionId = Text(body, "transactionId");
        c.itemId = Text(body["item"], "id");
        c.itemName = Text(body["item"], "name");
        c.price = Text(body["item"], "pricePerItem");
        c.currency = Text(body, "currency");
        // The user is optional: without one, an empty object stands in and the user id is stored
        // as an empty string.
        c.userId = Text(body.value("user", core::Json::object()), "id");
        c.region = Text(body, "regionCode");
        c.state = "OPEN";
        c.created = NowMs();
        // Only the item's id and price are required. The other texts may be empty, which still
        // satisfies the NOT NULL columns. Nothing has been stored yet when this refuses.
        if (c.itemId.empty() || c.price.empty()) return Reply(res, 400, core::Json{{"message", "item id and price"}});
        SqliteStatement insert(db, "INSERT INTO checkouts(id, transaction_id, item_id, item_name, price, currency, "
                                   "user_id, region, state, created) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)");
        insert.Bind(1, c.id).Bind(2, c.transactionId).Bind(3, c.itemId).Bind(4, c.itemName).Bind(5, c.price);
        insert.Bind(6, c.currency).Bind(7, c.userId).Bind(8, c.region).Bind(9, c.state).Bind(10, c.created);
        if (!insert.Run()) return Reply(res, 500, core::Json{{"message", "The checkout could not be stored"}});
        Log("checkout " + c.id + " opened for " + c.itemId);
        // The link carries the port in use now. If a later Start binds another port, the checkout
        // is still found by its id, but under the new base.
        Reply(res, 200, core::Json{{"url", Base() + "/checkout/" + c.id}, {"id", c.id}, {"regionCode", c.region}});
    }

    void Page(const httplib::Request& req, httplib::Response& res, const PathRoutes::Captures& matches) {
        auto c = Find(matches[1]);
        if (!c) return Reply(res, 404, core::Json{{"message", "No such checkout"}});
        if (req.get_param_value("view") == "json") return Reply(res, 200, c->ToJson());
        // Empty while the checkout is open. It goes into the page as markup, so the state is
        // escaped here and not again below.
        const std::string done = c->state == "OPEN" ? "" : "<p>This checkout is " + Html(c->state) + ".</p>";
        res.set_content(fmt::format("<!doctype html><html><head><meta charset=\"utf-8\"><title>Checkout</title></head>"
                                    "<body><h1>{}</h1><p>{} {}</p>{}<form method=\"post\" action=\"/checkout/{}/pay\">"
                                    "<button type=\"submit\">Pay</button></form><p><a href=\"{}://stash/"
                                    "purchaseFailure\">Cancel</a></p></body></html>",
                                    Html(c->itemName), Html(c->price), Html(c->currency), done, Html(c->id),
                                    Html(options.returnScheme)),
                        "text/html; charset=utf-8");
    }

    void PayButton(const httplib::Request& req, httplib::Response& res, const PathRoutes::Captures& matches) {
        const std::string id = matches[1];
        // With unknown ids answered here, an unpaid result below can only mean a decline, a
        // checkout closed earlier or a failed update.
        if (!Find(id)) return Reply(res, 404, core::Json{{"message", "No such checkout"}});
        const bool paid = PayLocked(id);
        // Read again so that the JSON answer shows the new state and order id. The row must still
        // be there: the lock is held throughout and no statement here deletes checkouts.
        const auto c = Find(id);
        if (req.get_param_value("view") == "json") return Reply(res, paid ? 200 : 402, c->ToJson());
        const std::string back = options.returnScheme + (paid ? "://stash/purchaseSuccess" : "://stash/purchaseFailure");
        res.status = paid ? 200 : 402;
        res.set_content(fmt::format("<!doctype html><html><body><p>{}</p><p><a href=\"{}\">Back to the game</a></p>"
                                    "</body></html>",
                                    paid ? "Payment complete." : "The payment did not go through.", Html(back)),
                        "text/html; charset=utf-8");
    }

    void Status(const httplib::Request& req, httplib::Response& res, const PathRoutes::Captures& matches) {
        if (!KeyMatches(req)) return Reply(res, 401, core::Json{{"message", "Unauthorized"}});
        auto c = Find(matches[1]);
        if (!c) return Reply(res, 404, core::Json{{"message", "No such payment"}});
        // OPEN is reported as PENDING, and DECLINED goes out under its own name. Only a PAID
        // checkout gets the full answer with the order and its items.
        if (c->state != "PAID") return Reply(res, 200, core::Json{{"id", c->id}, {"status", c->state == "OPEN" ? "PENDING" : c->state}});
        // One checkout is one item with quantity 1, so the same amount serves as the total and as
        // the item's price.
        const std::string total = c->MinorUnits();
        Reply(res, 200,
              core::Json{{"type", "PURCHASE_SUCCEEDED"},
                         {"status", "COMPLETED"},
                         {"id", c->id},
                         {"purchaseSucceeded",
                          {{"orderId", c->orderId},
                           {"currency", c->currency},
                           {"total", total},
                           {"regionCode", c->region},
                           {"timeMillis", c->paidAt},
                           {"items", core::Json::array({{{"id", c->itemId}, {"name", c->itemName}, {"quantity", 1}, {"price", total}}})}}}});
    }

    void Routes() {
        using Handler =
            void (Impl::*)(const httplib::Request&, httplib::Response&, const PathRoutes::Captures&);
        // Wraps a handler so that it runs with the mutex held from logging to reply; requests are
        // therefore handled one at a time. The mutex is not recursive, so a handler must call
        // PayLocked and not the public Pay, which would lock it again.
        auto route = [this](Handler handler) {
            return [this, handler](const httplib::Request& req, httplib::Response& res,
                                   const PathRoutes::Captures& matches) {
                std::lock_guard lock(mutex);
                Record(req);
                // An exception, from an unexpected JSON type for instance, becomes a 500 reply
                // here instead of leaving the handler.
                try {
                    (this->*handler)(req, res, matches);
                } catch (const std::exception& e) {
                    Log(std::string("request failed: ") + e.what());
                    Reply(res, 500, core::Json{{"message", "Internal error"}});
                }
            };
        };
        routes.Add("POST", CheckoutPath, route(&Impl::CheckoutLink));
        routes.Add("GET", "/checkout/{id}", route(&Impl::Page));
        routes.Add("POST", "/checkout/{id}/pay", route(&Impl::PayButton));
        routes.Add("GET", std::string(PaymentPath) + "/{}", route(&Impl::Status));
    }
};

WebShopServer::WebShopServer() : impl_(std::make_unique<Impl>()) {}

WebShopServer::~WebShopServer() {
    Stop();
}

// Starting a running shop stops it first, so this also serves as a restart with new options. Each
// failure returns 0 with no thread running.
int WebShopServer::Start(WebShopOptions options) {
    Stop();
    auto& d = *impl_;
    if (options.dataFolder.empty() || !d.db.Open(options.dataFolder / kFileName, kSchema)) {
        core::Log::Error("[WebShop] the shop's store cannot be opened");
        return 0;
    }
    // The options are moved only after the data folder has been used. No worker thread exists yet,
    // so this needs no lock.
    d.options = std::move(options);
    auto server = std::make_unique<httplib::Server>();
    PrepareServerThreads(*server);
    // Each connection carries one request and is then closed, so an idle client does not keep a
    // worker thread waiting.
    server->set_keep_alive_max_count(1);
    d.routes.Install(*server);
    // Brings two conventions together: bind_to_any_port returns the port or a negative number,
    // bind_to_port only true or false. A requested port 8080 gives 8080 when it is free and -1
    // when it is taken.
    const int port = d.options.port == 0 ? server->bind_to_any_port(kHost)
                                         : (server->bind_to_port(kHost, d.options.port) ? d.options.port : -1);
    if (port <= 0) {
        core::Log::Error("[WebShop] cannot listen on 127.0.0.1");
        d.db.Close();
        return 0;
    }
    // The thread gets a plain pointer because the owning one is moved into d.http below; the
    // server object itself stays where it is.
    httplib::Server* raw = server.get();
    d.thread = std::thread([raw] { raw->listen_after_bind(); });
    // Waits until the server is listening, because a stop() that came before that could be missed
    // and Stop would then wait for the thread without end.
    while (!raw->is_running())
        std::this_thread::yield();
    d.http = std::move(server);
    d.port = port;
    d.started = true;
    core::Log::Info(fmt::format("[WebShop] answering on {}", d.Base()));
    return port;
}

void WebShopServer::Stop() {
    auto& d = *impl_;
    if (!d.started) return;
    // The order matters: stop() ends the listening loop, and the join waits for it and its
    // workers. Only then are the server and the store released, so no handler meets a closed
    // database. The request log and the declining switch are kept for the next Start.
    d.http->stop();
    if (d.thread.joinable()) d.thread.join();
    d.http.reset();
    d.db.Close();
    d.started = false;
    d.port = 0;
}

bool WebShopServer::IsRunning() const {
    return impl_->started;
}

std::string WebShopServer::BaseUrl() const {
    return impl_->Base();
}

bool WebShopServer::Pay(const std::string& checkoutId) {
    std::lock_guard lock(impl_->mutex);
    return impl_->PayLocked(checkoutId);
}

// Takes effect when a payment is tried, so checkouts opened earlier are declined as well.
void WebShopServer::SetDeclining(bool declining) {
    std::lock_guard lock(impl_->mutex);
    impl_->declining = declining;
}

std::optional<core::Json> WebShopServer::Checkout(const std::string& checkoutId) {
    std::lock_guard lock(impl_->mutex);
    auto c = impl_->Find(checkoutId);
    if (!c) return std::nullopt;
    return c->ToJson();
}

// Returns a copy, oldest first, which the caller can read without the lock while new requests come
// in.
std::vector<WebShopRequest> WebShopServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->requests.begin(), impl_->requests.end()};
}

} // namespace services::webshop
