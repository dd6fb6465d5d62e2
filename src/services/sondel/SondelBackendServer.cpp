/*
 * Runs a small HTTP server on this machine that plays the game's backend: identity, configuration,
 * analytics, billing and privacy. Start opens the stores and then a listener thread; a request
 * goes through the route table to Serve, which records it, picks the fault for its part and calls
 * the handler. Handlers run with the one mutex held, as do the public queries, so they share
 * players, tokens and logs without further locking. Down for the whole backend replaces the
 * listener with a bound socket that refuses connections. Stop ends the listener before it closes
 * the stores.
 */
#include "services/sondel/SondelBackendServer.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>
#include <httplib.h>

#include "core/errors/KillPoint.h"
#include "core/log/Log.h"
#include "core/text/AsciiCase.h"
#include "services/crypto/Crypto.h"
#include "services/routes/PathRoutes.h"
#include "services/sondel/SondelBackendLog.h"
#include "services/sondel/SondelBillingBackend.h"
#include "services/sondel/SondelPlayerStore.h"
#include "services/sondel/SondelPrivacyBackend.h"
#include "services/sondel/SondelSignature.h"
#include "services/sondel/SondelTimeAndPlace.h"
#include "services/threads/ServerThreads.h"

namespace services {
namespace {

constexpr const char* kHost = "127.0.0.1";
// The oldest requests drop out: the 201st recorded pushes out the first, so counts taken from the
// log stop at 200.
constexpr std::size_t kKeptRequests = 200;
// Signs with this instead of the client secret when the signatures must not match.
constexpr const char* kWrongKey = "not-the-client-secret";

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Takes an ETag value back to the bare signature: "abc" in quotes becomes abc. The size test keeps
// a lone quote character from counting as both the opening and the closing one.
std::string Unquote(std::string text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    return text;
}

void Reply(httplib::Response& res, int status, const core::Json& body) {
    res.status = status;
    res.set_content(core::WriteJson(body), "application/json");
}

void ReplyError(httplib::Response& res, int status, const std::string& message) {
    Reply(res, status, core::Json{{"message", message}});
}

// A held (never closed) bound socket: connections to its port are refused while nothing listens.
int BindPlaceholder(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    // Address reuse lets the bind succeed while old connections of the port are still winding
    // down, as can happen when a running listener has just been replaced.
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, kHost, &address.sin_addr);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Asks the system which port the socket got, which matters when port 0 was requested and the
// system chose one. The result is 0 on failure, and HoldPort takes that as its own failure.
int PortOf(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

struct AccessEntry {
    std::string playerId;
    std::int64_t expiresMs = 0;
};

// Works on a copy of the data, so leaving out "private" does not touch the record. Answers to the
// player themselves keep that part; FindPlayers, which shows players to others, leaves it out.
core::Json PlayerToJson(const SondelPlayerRecord& player, bool withPrivate) {
    core::Json networks = core::Json::object();
    for (const auto& [network, id] : player.networks)
        networks[network] = id;
    core::Json data = player.data;
    if (!withPrivate && data.is_object()) data.erase("private");
    return core::Json{{"id", player.id},
                      {"customerId", player.customerId},
                      {"migrated", player.migrated},
                      {"created", player.createdMs},
                      {"networks", networks},
                      {"data", data}};
}

// The network account named by login credentials: {"network": ..., "id": ..., "token": ...}.
struct Credentials {
    std::string network;
    std::string id;
    std::string token;
};

// Fields of a wrong type are read as empty, and an empty network or id makes the whole result
// nothing. An empty token is let through, so callers that need one, such as AddNetwork, check for
// it.
std::optional<Credentials> ReadCredentials(const core::Json& body) {
    auto it = body.find("credentials");
    if (it == body.end() || !it->is_object()) return std::nullopt;
    Credentials c;
    if (auto n = it->find("network"); n != it->end() && n->is_string()) c.network = n->get<std::string>();
    if (auto i = it->find("id"); i != it->end() && i->is_string()) c.id = i->get<std::string>();
    if (auto t = it->find("token"); t != it->end() && t->is_string()) c.token = t->get<std::string>();
    if (c.network.empty() || c.id.empty()) return std::nullopt;
    return c;
}

// Any number without a case gives null, not just 0, and FindPlayers then reads the ids as player
// ids.
const char* NetworkForIdType(std::int64_t type) {
    switch (type) {
    case 1:
        return "facebook";
    case 2:
        return "gamecenter";
    case 3:
        return "dummy";
    default:
        return nullptr; // 0: player ids
    }
}

} // namespace

struct SondelBackendServer::Impl {
    using Lock = std::unique_lock<std::mutex>;

    // The routes hold this object's address, so an Impl must stay where it was made; the server
    // keeps it behind a pointer for its whole life.
    Impl() { Routes(); }

    SondelBackendOptions options;
    // Guards what handlers and the public calls share. It is not recursive, so handlers and the
    // helpers they call must not lock it again.
    mutable std::mutex mutex;
    std::condition_variable released;
    // Grows whenever held requests are to be let go. A waiter compares it with the value it saw on
    // arrival, so a wake-up without a change keeps it waiting.
    std::uint64_t releaseGeneration = 0;
    bool stopping = false; // the listener is going away: nothing may be held any more
    SondelPlayerStore store;
    // Kept in memory and emptied by Start, unlike refresh tokens, whose hashes go to the store;
    // after a restart a client has to refresh or log in again.
    std::map<std::string, AccessEntry> accessTokens;
    std::uint64_t nextSessionId = 1;
    SondelBackendFault allFault = SondelBackendFault::None;
    SondelBackendFault identityFault = SondelBackendFault::None;
    SondelBackendFault configFault = SondelBackendFault::None;
    SondelBackendFault billingFault = SondelBackendFault::None;
    SondelBillingBackend billing;
    SondelBackendFault privacyFault = SondelBackendFault::None;
    SondelPrivacyBackend privacy;
    std::deque<SondelBackendRequest> requests;
    std::vector<core::Json> events;
    // Read and written without the mutex, so Start, Stop and SetFault belong to one controlling
    // thread.
    bool started = false;
    // What the backend's clock reads minus this machine's (see SondelBackendOptions::clockStartMs).
    std::int64_t clockOffsetMs = 0;

    PathRoutes routes;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> listenEnded;
    int placeholder = -1;
    int port = 0;

    // ---- listening

    bool Listen(int wantedPort) {
        {
            std::lock_guard lock(mutex);
            // StopListening leaves this set; without clearing it, a Slow fault would answer 503 at
            // once instead of holding requests.
            stopping = false;
        }
        auto server = std::make_unique<httplib::Server>();
        PrepareServerThreads(*server);
        // One request per connection: a kept-alive idle connection would hold Stop() for seconds.
        server->set_keep_alive_max_count(1);
        routes.Install(*server);
        int bound = 0;
        if (wantedPort == 0) {
            // Binding happens here rather than on the new thread, so that the port number is
            // known, and a port in use is reported, before Listen returns. Port 0 asks the system
            // for a free one; bound stays 0 when either way fails.
            bound = server->bind_to_any_port(kHost);
            if (bound <= 0) bound = 0;
        } else if (server->bind_to_port(kHost, wantedPort)) {
            bound = wantedPort;
        }
        if (bound == 0) {
            core::Log::Error(fmt::format("[SondelBackend] cannot listen on {}:{}", kHost, wantedPort));
            return false;
        }
        // Shared with the thread and set when its accept loop returns. The wait below looks at it
        // as well as at is_running, or a loop that ended at once would leave Listen waiting
        // forever.
        auto ended = std::make_shared<std::atomic<bool>>(false);
        httplib::Server* raw = server.get();
        thread = std::thread([raw, ended] {
            raw->listen_after_bind();
            ended->store(true);
        });
        // The server's stop() only takes effect once its accept loop runs.
        while (!raw->is_running() && !ended->load())
            std::this_thread::yield();
        http = std::move(server);
        listenEnded = ended;
        port = bound;
        return true;
    }

    void StopListening() {
        {
            std::lock_guard lock(mutex);
            // Two signals are needed. The new generation frees requests already waiting; the flag
            // covers one that reaches Serve afterwards, reads the new generation and would
            // otherwise wait for a change that does not come. Both are set before stop and join,
            // because a held handler would keep the join from returning.
            ++releaseGeneration;
            stopping = true;
        }
        released.notify_all();
        if (http) http->stop();
        if (thread.joinable()) thread.join();
        // Destroyed only after the join, since the thread uses the server through a raw pointer.
        http.reset();
    }

    // Keeps the port number reserved while the backend is Down, so the address clients know stays
    // the same and can be listened on again later. Reading the port back also covers a wanted port
    // of 0.
    bool HoldPort(int wantedPort) {
        placeholder = BindPlaceholder(wantedPort);
        if (placeholder < 0) {
            core::Log::Error(fmt::format("[SondelBackend] cannot hold port {}", wantedPort));
            return false;
        }
        port = PortOf(placeholder);
        return port != 0;
    }

    void ReleasePort() {
        if (placeholder >= 0) ::close(placeholder);
        placeholder = -1;
    }

    // ---- faults

    SondelBackendFault FaultFor(SondelBackendPart part) const {
        // A part's own fault wins over the general one: with Slow for the whole backend and Ban
        // for Identity, a login gets Ban and a wallet request Slow. None for a part means it has
        // no fault of its own, so it cannot exempt the part from the general one.
        SondelBackendFault specific = SondelBackendFault::None;
        if (part == SondelBackendPart::Identity) specific = identityFault;
        if (part == SondelBackendPart::Configuration) specific = configFault;
        if (part == SondelBackendPart::Billing) specific = billingFault;
        if (part == SondelBackendPart::Privacy) specific = privacyFault;
        return specific != SondelBackendFault::None ? specific : allFault;
    }

    // ---- request plumbing

    using Handler = void (Impl::*)(const httplib::Request&, httplib::Response&, SondelBackendFault,
                                   const PathRoutes::Captures&);

    void Record(const httplib::Request& req) {
        SondelBackendRequest record;
        record.method = req.method;
        record.path = req.path;
        for (const auto& [name, value] : req.headers)
            record.headers[core::AsciiLower(name)] = value;
        record.body = req.body;
        requests.push_back(std::move(record));
        while (requests.size() > kKeptRequests)
            requests.pop_front();
    }

    void Serve(const httplib::Request& req, httplib::Response& res, const PathRoutes::Captures& matches,
               SondelBackendPart part, Handler handler) {
        // Held until the handler returns, so handlers are run one at a time and the stores see no
        // two requests at once.
        Lock lock(mutex);
        // Recording comes before the fault is looked at, so refused and held requests are counted
        // as well.
        Record(req);
        const SondelBackendFault fault = FaultFor(part);
        if (fault == SondelBackendFault::Down) {
            ReplyError(res, 503, "Service unavailable");
            return;
        }
        if (fault == SondelBackendFault::Slow) {
            const auto generation = releaseGeneration;
            // Waiting gives up the lock, so other requests and SetFault can go on meanwhile. Any
            // SetFault call ends the wait, even one that sets Slow again, and the held request
            // then answers 503 instead of being carried out.
            released.wait(lock, [&] { return releaseGeneration != generation || stopping; });
            ReplyError(res, 503, "Service unavailable");
            return;
        }
        // A handler that throws a standard exception costs its own request a 500 and a log line;
        // the exception does not reach the HTTP library.
        try {
            (this->*handler)(req, res, fault, matches);
        } catch (const std::exception& e) {
            BackendLog(std::string("request failed: ") + e.what());
            ReplyError(res, 500, "Internal error");
        }
    }

    // Made once, for every listen: each server takes its requests through the table.
    void Routes() {
        // Ties a handler to the part whose fault applies to it. Routes given All, such as the
        // events and the server time, follow the general fault and have no setting of their own.
        auto route = [this](SondelBackendPart part, Handler handler) {
            return [this, part, handler](const httplib::Request& req, httplib::Response& res,
                                         const PathRoutes::Captures& matches) {
                Serve(req, res, matches, part, handler);
            };
        };
        using P = SondelBackendPart;
        // Placeholders are read by position: matches[1] is the app id in these paths, and
        // matches[2] in the networks path is the network name. Adding a placeholder in front of
        // another moves the indexes the handlers use.
        const std::string apps = "/session/1/apps/{}/";
        routes.Add("POST", apps + "sessions/register", route(P::Identity, &Impl::Register));
        routes.Add("POST", apps + "sessions/login", route(P::Identity, &Impl::Login));
        routes.Add("POST", apps + "sessions/refresh", route(P::Identity, &Impl::Refresh));
        routes.Add("POST", apps + "players/me/networks", route(P::Identity, &Impl::AddNetwork));
        routes.Add("DELETE", apps + "players/me/networks/{}", route(P::Identity, &Impl::RemoveNetwork));
        routes.Add("PUT", apps + "players/me/data", route(P::Identity, &Impl::SetData));
        routes.Add("POST", apps + "players/find", route(P::Identity, &Impl::FindPlayers));
        routes.Add("POST", apps + "players/findOne", route(P::Identity, &Impl::FindPlayer));
        routes.Add("POST", "/configuration/1/apps/{}/config", route(P::Configuration, &Impl::Configuration));
        routes.Add("POST", "/analytics/1/apps/{}/events", route(P::All, &Impl::Events));
        routes.Add("GET", "/player/{}/public", route(P::Identity, &Impl::PublicPlayer));
        routes.Add("GET", "/catalog2/1/apps/{}/player/catalog/match", route(P::Billing, &Impl::CatalogMatch));
        routes.Add("GET", "/payment/1/apps/{}/player/wallet", route(P::Billing, &Impl::WalletFetch));
        routes.Add("POST", "/payment/1/apps/{}/player/wallet/consume",
                   route(P::Billing, &Impl::WalletConsume));
        routes.Add("POST", "/payment/1/apps/{}/stores/{}/{prepare|purchase|restore}",
                   route(P::Billing, &Impl::StoreCall));
        routes.Add("GET", "/consent/1/apps/{}/player/consents", route(P::Privacy, &Impl::ConsentList));
        routes.Add("POST", "/consent/2/apps/{}/players/{*}/consents",
                   route(P::Privacy, &Impl::ConsentAnswer));
        routes.Add("POST", "/consent/2/apps/{}/player/batch", route(P::Privacy, &Impl::ConsentBatch));
        routes.Add("GET", "/erasure/1/apps/{}/player", route(P::Privacy, &Impl::ErasureState));
        routes.Add("PUT", "/erasure/1/apps/{}/player/{erase|cancel}",
                   route(P::Privacy, &Impl::ErasureChange));
        routes.Add("GET", "/{privacyweb/index.html|legal/terms.html|legal/privacy.html}",
                   route(P::Privacy, &Impl::PrivacyPage));
        routes.Add("GET", "/api/servertime", route(P::All, &Impl::ServerTime));
        routes.Add("GET", "/json", route(P::All, &Impl::GeoLocation));
    }

    // The time the backend tells.
    std::int64_t TellNowMs() const { return NowMs() + clockOffsetMs; }

    void ServerTime(const httplib::Request&, httplib::Response& res, SondelBackendFault fault,
                    const PathRoutes::Captures&) {
        std::string body = ServerTimeBody(TellNowMs());
        // Cuts the text in half, so 41 bytes become 20. The status stays 200, which leaves the
        // client to notice from the body.
        if (fault == SondelBackendFault::Malformed) body.resize(body.size() / 2);
        res.status = 200;
        res.set_content(body, "application/json");
    }

    void GeoLocation(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                     const PathRoutes::Captures&) {
        const auto answer = GeoLocationFor(req.get_param_value("key"), options.geoLocationApiKey,
                                           options.geoLocationCountry);
        Reply(res, answer.status, answer.body);
    }

    // ---- shared checks

    const std::string* SecretFor(const std::string& clientId) const {
        auto it = options.clientSecrets.find(clientId);
        return it == options.clientSecrets.end() ? nullptr : &it->second;
    }

    // Writes the 400 itself when it returns nothing, as App, Authenticated and CheckEnvironment do
    // for their refusals. A caller just returns then; writing another answer would replace the
    // right one.
    std::optional<core::Json> JsonBody(const httplib::Request& req, httplib::Response& res) {
        auto parsed = core::ParseJson(req.body);
        if (!parsed || !parsed.value->is_object()) {
            ReplyError(res, 400, "The body is not a JSON object");
            return std::nullopt;
        }
        return std::move(*parsed.value);
    }

    // The app's environment must come signed with the app's secret.
    bool CheckEnvironment(const core::Json& body, const std::string& clientId, const std::string& secret,
                          httplib::Response& res) {
        auto env = body.find("env");
        auto signature = body.find("signature");
        if (env == body.end() || !env->is_string() || signature == body.end() || !signature->is_string()) {
            ReplyError(res, 400, "env and signature are required");
            return false;
        }
        // The signature covers the decoded text, not its Base64 form, so decoding has to come
        // first; the text is parsed only once the signature has matched.
        const auto decoded = crypto::Base64Decode(env->get<std::string>());
        if (!decoded) {
            ReplyError(res, 400, "env is not Base64");
            return false;
        }
        const std::string text(decoded->begin(), decoded->end());
        if (!VerifySondelSignature(secret, text, signature->get<std::string>())) {
            ReplyError(res, 400, "Signature mismatch");
            return false;
        }
        auto parsed = core::ParseJson(text);
        if (!parsed || !parsed.value->is_object()) {
            ReplyError(res, 400, "env is not a JSON object");
            return false;
        }
        const core::Json& app = (*parsed.value)["app"];
        // The id inside the signed text must equal the one in the path, so an environment made for
        // one app is refused on the path of another even if both share a secret.
        if (!app.is_object() || !app.contains("appId") || app["appId"] != clientId) {
            ReplyError(res, 400, "env names another app");
            return false;
        }
        return true;
    }

    // Looks up the path's app id among the configured secrets. Handlers of app paths call it
    // first, so an unknown app gets 401 before tokens or bodies are looked at.
    const std::string* App(const PathRoutes::Captures& matches, httplib::Response& res) {
        const std::string* secret = SecretFor(matches[1]);
        if (!secret) ReplyError(res, 401, "Unknown application");
        return secret;
    }

    std::optional<SondelPlayerRecord> Authenticated(const httplib::Request& req, httplib::Response& res) {
        const std::string token = req.get_header_value("Halvo-Access-Token");
        auto it = accessTokens.find(token);
        // Expiry is measured on this machine's clock, the one ReplyLoggedIn used, so a shifted
        // backend clock does not shorten tokens. The last millisecond is excluded: with an expiry
        // of 61000, a request at 60999 passes and one at 61000 gets 401.
        if (token.empty() || it == accessTokens.end() || it->second.expiresMs <= NowMs()) {
            ReplyError(res, 401, "Access token missing or expired");
            return std::nullopt;
        }
        auto player = store.FindPlayer(it->second.playerId);
        // Checked whenever a token is used, so deleting a player also ends the access tokens
        // handed out before.
        if (!player || player->deleted) {
            ReplyError(res, 410, "Player deleted");
            return std::nullopt;
        }
        return player;
    }

    void ReplyBanned(httplib::Response& res, const std::string& reason, std::int64_t bannedUntilMs,
                     const SondelPlayerRecord* player) {
        core::Json body{
            {"message", "Player is banned"}, {"reasonCode", reason}, {"bannedUntil", bannedUntilMs}};
        if (player) {
            body["playerId"] = player->id;
            body["customerId"] = player->customerId;
        }
        Reply(res, 460, body);
    }

    // A player that may log in; otherwise the answer is written.
    bool MayLogIn(const SondelPlayerRecord& player, SondelBackendFault fault, httplib::Response& res) {
        // Deletion comes before bans, so a player who is both gets 410, not 460. The Ban fault
        // comes before the player's own ban and answers with the reason and end from the options.
        if (player.deleted || fault == SondelBackendFault::Deleted) {
            Reply(res, 410, core::Json{{"message", "Player deleted"}, {"playerId", player.id}});
            return false;
        }
        if (fault == SondelBackendFault::Ban) {
            ReplyBanned(res, options.banReason, options.bannedUntilMs, &player);
            return false;
        }
        if (player.banned) {
            ReplyBanned(res, player.banReason, player.bannedUntilMs, &player);
            return false;
        }
        return true;
    }

    std::string TimeSignature(const std::string& secret, std::int64_t seconds,
                              SondelBackendFault fault) const {
        // The text signed is the plain decimal number, for example "1700000000", so a checker has
        // to form the same digits from timeSeconds.
        return SignSondelText(fault == SondelBackendFault::BadSignature ? kWrongKey : secret,
                              std::to_string(seconds));
    }

    // `rotatedToken`: the refresh token a refresh already stored; otherwise a new one is added.
    void ReplyLoggedIn(httplib::Response& res, const SondelPlayerRecord& player, const std::string& secret,
                       bool includeSdkConfiguration, SondelBackendFault fault,
                       std::string rotatedToken = {}) {
        const std::string accessToken = crypto::RandomToken();
        std::string refreshToken = std::move(rotatedToken);
        const std::int64_t now = NowMs();
        accessTokens[accessToken] = {player.id, now + options.accessTokenLifetimeSeconds * 1000LL};
        if (refreshToken.empty()) {
            refreshToken = crypto::RandomToken();
            // The store gets a hash; the token itself leaves in this answer and cannot be read
            // back later.
            store.AddRefreshToken(crypto::ToHex(crypto::Sha256(refreshToken)), player.id);
        }
        // Taken once for both the field and its signature; two readings could fall in different
        // seconds and fail the check.
        const std::int64_t seconds = TellNowMs() / 1000;
        core::Json body{{"player", PlayerToJson(player, true)},
                        {"accessToken", accessToken},
                        {"accessTokenExpiresIn", options.accessTokenLifetimeSeconds},
                        {"refreshToken", refreshToken},
                        {"sessionId", nextSessionId++},
                        {"timeSeconds", seconds},
                        {"timeSignature", TimeSignature(secret, seconds, fault)},
                        {"sdkDebugLoggingEnabled", false}};
        if (includeSdkConfiguration) body["sdkConfiguration"] = core::Json{{"analyticsEnabled", true}};
        std::string text = core::WriteJson(body);
        if (fault == SondelBackendFault::Malformed) text.resize(text.size() / 2);
        res.status = 200;
        res.set_content(text, "application/json");
    }

    static bool IncludeSdkConfiguration(const core::Json& body) {
        auto it = body.find("includeSdkConfiguration");
        return it != body.end() && it->is_boolean() && it->get<bool>();
    }

    // ---- identity

    void Register(const httplib::Request& req, httplib::Response& res, SondelBackendFault fault,
                  const PathRoutes::Captures& matches) {
        const std::string* secret = App(matches, res);
        if (!secret) return;
        auto body = JsonBody(req, res);
        if (!body || !CheckEnvironment(*body, matches[1], *secret, res)) return;
        // Comes before CreatePlayer, so a refused registration leaves no player in the store.
        if (fault == SondelBackendFault::Ban) {
            ReplyBanned(res, options.banReason, options.bannedUntilMs, nullptr);
            return;
        }
        auto player = store.CreatePlayer(NowMs());
        if (!player) {
            ReplyError(res, 500, "Cannot create a player");
            return;
        }
        privacy.OnPlayerCreated(player->id, NowMs());
        ReplyLoggedIn(res, *player, *secret, IncludeSdkConfiguration(*body), fault);
    }

    // Goes from network account to player: FindNetwork gives the player id and the stored token
    // hash, and the hash of the token sent must equal it. An unknown account answers 404 and a
    // wrong token 403, which lets the client tell the two apart.
    void Login(const httplib::Request& req, httplib::Response& res, SondelBackendFault fault,
               const PathRoutes::Captures& matches) {
        const std::string* secret = App(matches, res);
        if (!secret) return;
        auto body = JsonBody(req, res);
        if (!body || !CheckEnvironment(*body, matches[1], *secret, res)) return;
        auto credentials = ReadCredentials(*body);
        if (!credentials) {
            ReplyError(res, 400, "credentials are required");
            return;
        }
        auto holder = store.FindNetwork(credentials->network, credentials->id);
        if (!holder) {
            ReplyError(res, 404, "Player not found");
            return;
        }
        if (!crypto::ConstantTimeEquals(crypto::ToHex(crypto::Sha256(credentials->token)), holder->second)) {
            ReplyError(res, 403, "The credentials do not match");
            return;
        }
        auto player = store.FindPlayer(holder->first);
        if (!player) {
            ReplyError(res, 404, "Player not found");
            return;
        }
        if (!MayLogIn(*player, fault, res)) return;
        ReplyLoggedIn(res, *player, *secret, IncludeSdkConfiguration(*body), fault);
    }

    // Finds the player by the hash of the refresh token and, if the player may log in, swaps that
    // token for a new one. The new token is made here and handed to ReplyLoggedIn, which otherwise
    // would store a second one.
    void Refresh(const httplib::Request& req, httplib::Response& res, SondelBackendFault fault,
                 const PathRoutes::Captures& matches) {
        const std::string* secret = App(matches, res);
        if (!secret) return;
        auto body = JsonBody(req, res);
        if (!body || !CheckEnvironment(*body, matches[1], *secret, res)) return;
        auto token = body->find("refreshToken");
        if (token == body->end() || !token->is_string() || token->get<std::string>().empty()) {
            ReplyError(res, 400, "refreshToken is required");
            return;
        }
        const std::string hash = crypto::ToHex(crypto::Sha256(token->get<std::string>()));
        auto playerId = store.FindRefreshToken(hash);
        auto player = playerId ? store.FindPlayer(*playerId) : std::nullopt;
        if (!player) {
            ReplyError(res, 404, "Player not found");
            return;
        }
        // The token stays valid: a ban or a deletion may be lifted.
        if (!MayLogIn(*player, fault, res)) return;
        core::KillPoint("backend-refresh-received");
        std::string next = crypto::RandomToken();
        if (!store.RotateRefreshToken(hash, crypto::ToHex(crypto::Sha256(next)), player->id)) {
            ReplyError(res, 500, "Cannot rotate the refresh token");
            return;
        }
        core::KillPoint("backend-refresh-rotated");
        ReplyLoggedIn(res, *player, *secret, IncludeSdkConfiguration(*body), fault, std::move(next));
    }

    void ReplyPlayer(httplib::Response& res, const std::string& playerId) {
        auto player = store.FindPlayer(playerId);
        if (!player) {
            ReplyError(res, 404, "Player not found");
            return;
        }
        Reply(res, 200, core::Json{{"player", PlayerToJson(*player, true)}});
    }

    // Three cases follow from who holds the account. Free, or already this player's: it is
    // attached, with the new token's hash. Another player's without acquireIfUsed: 409 and nothing
    // changes. Another player's with acquireIfUsed: it is attached to this player.
    void AddNetwork(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                    const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        auto credentials = ReadCredentials(*body);
        if (!credentials || credentials->token.empty()) {
            ReplyError(res, 400, "credentials with a token are required");
            return;
        }
        auto acquire = body->find("acquireIfUsed");
        const bool acquireIfUsed = acquire != body->end() && acquire->is_boolean() && acquire->get<bool>();
        auto holder = store.FindNetwork(credentials->network, credentials->id);
        if (holder && holder->first != player->id && !acquireIfUsed) {
            ReplyError(res, 409, "The network account belongs to another player");
            return;
        }
        store.AttachNetwork(player->id, credentials->network, credentials->id,
                            crypto::ToHex(crypto::Sha256(credentials->token)));
        ReplyPlayer(res, player->id);
    }

    void RemoveNetwork(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                       const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        if (!store.DetachNetwork(player->id, matches[2])) {
            ReplyError(res, 404, "No such network on the player");
            return;
        }
        ReplyPlayer(res, player->id);
    }

    void SetData(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                 const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        auto data = body->find("data");
        if (data == body->end() || !data->is_object()) {
            ReplyError(res, 400, "data must be an object");
            return;
        }
        store.UpdateData(player->id, *data);
        ReplyPlayer(res, player->id);
    }

    // Answers with an object keyed by the ids asked for, so a caller can match results without
    // knowing player ids. With type 1 and ids "a" and "b", where only "a" is linked, the answer
    // holds just "a". Unknown, deleted and non-string entries are left out without an error, and a
    // repeated id appears once.
    void FindPlayers(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                     const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        if (!Authenticated(req, res)) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        auto type = body->find("type");
        auto ids = body->find("ids");
        if (type == body->end() || !type->is_number_integer() || ids == body->end() || !ids->is_array()) {
            ReplyError(res, 400, "type and ids are required");
            return;
        }
        const char* network = NetworkForIdType(type->get<std::int64_t>());
        core::Json players = core::Json::object();
        for (const auto& id : *ids) {
            if (!id.is_string()) continue;
            std::optional<SondelPlayerRecord> player;
            if (network == nullptr) {
                player = store.FindPlayer(id.get<std::string>());
            } else if (auto holder = store.FindNetwork(network, id.get<std::string>())) {
                player = store.FindPlayer(holder->first);
            }
            if (player && !player->deleted) players[id.get<std::string>()] = PlayerToJson(*player, false);
        }
        Reply(res, 200, core::Json{{"players", players}});
    }

    // An unknown account and a wrong token give the same 404 here, unlike in Login. A match
    // returns the player id alone, with no tokens and no player data.
    void FindPlayer(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                    const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        if (!Authenticated(req, res)) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        auto credentials = ReadCredentials(*body);
        if (!credentials) {
            ReplyError(res, 400, "credentials are required");
            return;
        }
        auto holder = store.FindNetwork(credentials->network, credentials->id);
        if (!holder ||
            !crypto::ConstantTimeEquals(crypto::ToHex(crypto::Sha256(credentials->token)), holder->second)) {
            ReplyError(res, 404, "Player not found");
            return;
        }
        Reply(res, 200, core::Json{{"playerId", holder->first}});
    }

    void PublicPlayer(const httplib::Request&, httplib::Response& res, SondelBackendFault,
                      const PathRoutes::Captures& matches) {
        auto player = store.FindPlayer(matches[1]);
        if (!player || player->deleted) {
            ReplyError(res, 404, "Player not found");
            return;
        }
        std::string name;
        // The choice between a stored value and a new one yields a copy, and binding it to this
        // reference keeps the copy alive to the end of the method. Without a public name the
        // answer has an empty string.
        const core::Json& pub = player->data.contains("public") ? player->data["public"] : core::Json();
        if (pub.is_object() && pub.contains("name") && pub["name"].is_string())
            name = pub["name"].get<std::string>();
        Reply(res, 200, core::Json{{"PlayerName", name}});
    }

    // ---- configuration and analytics

    void Configuration(const httplib::Request& req, httplib::Response& res, SondelBackendFault fault,
                       const PathRoutes::Captures& matches) {
        const std::string* secret = App(matches, res);
        if (!secret) return;
        if (!Authenticated(req, res)) return;
        // Read anew for each request, so edits to the file show up without a restart.
        std::ifstream in(options.configFile, std::ios::binary);
        if (!in) {
            BackendLog("the configuration file cannot be read: " + options.configFile.string());
            ReplyError(res, 500, "No configuration");
            return;
        }
        std::ostringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        for (const auto& [name, value] : options.configVariables) {
            const std::string mark = "${" + name + "}";
            // The search goes on behind the inserted value, so a value that contains its own mark
            // is not expanded again and the loop ends. With A set to "xy", "${A}-${A}" becomes
            // "xy-xy": the second search starts at 2.
            for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
                text.replace(at, mark.size(), value);
        }
        // Signed after the variables are filled in, because that is the text the client gets and
        // checks. A changed variable therefore also changes the ETag.
        const std::string signature =
            SignSondelText(fault == SondelBackendFault::BadSignature ? kWrongKey : *secret, text);
        // The signature doubles as the ETag. A client that sends it back gets 304 with no body;
        // under BadSignature the signature differs, so a client holding the right one gets the
        // full, wrongly signed answer.
        res.set_header("ETag", "\"" + signature + "\"");
        const std::string previous = Unquote(req.get_header_value("If-None-Match"));
        if (!previous.empty() && crypto::ConstantTimeEquals(previous, signature)) {
            res.status = 304;
            return;
        }
        // The configuration goes out as a string inside the JSON, which keeps its text as it was
        // signed; nested as an object it could be written out differently.
        std::string answer = core::WriteJson(core::Json{
            {"configuration", text}, {"signature", signature}, {"manageRules", core::Json::array()}});
        if (fault == SondelBackendFault::Malformed) answer.resize(answer.size() / 2);
        res.status = 200;
        res.set_content(answer, "application/json");
    }

    void Events(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        if (!Authenticated(req, res)) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        auto list = body->find("events");
        if (list == body->end() || !list->is_array()) {
            ReplyError(res, 400, "events must be a list");
            return;
        }
        // Kept until the next Start, in the order they came in. The answer gives the count of this
        // request, not of the whole list.
        for (const auto& event : *list)
            events.push_back(event);
        Reply(res, 200, core::Json{{"accepted", list->size()}});
    }

    // ---- billing

    void ReplyBilling(httplib::Response& res, const SondelBillingReply& reply) {
        // A reply without a body is sent as a bare status, since writing the null would send the
        // text null as JSON.
        if (reply.body.is_null()) {
            res.status = reply.status;
            return;
        }
        Reply(res, reply.status, reply.body);
    }

    void CatalogMatch(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                      const PathRoutes::Captures& matches) {
        if (!App(matches, res) || !Authenticated(req, res)) return;
        // This local name hides the player store of the same name for the rest of the method.
        const std::string store = req.get_param_value("store");
        if (store.empty()) {
            ReplyError(res, 400, "store is required");
            return;
        }
        ReplyBilling(res, billing.Catalog(store, req.get_param_value("includeUpcomingCampaigns") == "true", NowMs()));
    }

    void WalletFetch(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                     const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        ReplyBilling(res, billing.Wallet(player->id, req.get_param_value("includeConsumed") == "true"));
    }

    void WalletConsume(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                       const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        ReplyBilling(res, billing.Consume(player->id, *body));
    }

    void StoreCall(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                   const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        const std::string store = matches[2];
        const std::string method = matches[3];
        // The route names three methods, so the other branch serves purchase and restore; Validate
        // is told which by the name. It also gets the current time, which Prepare does not.
        if (method == "prepare")
            ReplyBilling(res, billing.Prepare(player->id, store, *body));
        else
            ReplyBilling(res, billing.Validate(player->id, store, method, *body, NowMs()));
    }

    // ---- privacy: consents, erasure and their pages

    void ReplyPrivacy(httplib::Response& res, const SondelPrivacyReply& reply) {
        res.status = reply.status;
        // Text goes before the JSON body, so a reply with both is sent as text; with neither, the
        // status goes out alone.
        if (!reply.text.empty()) {
            res.set_content(reply.text, reply.contentType);
        } else if (!reply.body.is_null()) {
            res.set_content(core::WriteJson(reply.body), "application/json");
        }
    }

    std::string OwnBaseUrl() const { return fmt::format("http://{}:{}", kHost, port); }

    void ConsentList(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                     const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        ReplyPrivacy(res, privacy.Consents(player->id, req.get_param_value("locale"), OwnBaseUrl()));
    }

    void ConsentAnswer(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                       const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        // A player answers for nobody but themselves.
        if (matches[2] != player->id) {
            ReplyError(res, 403, "Not this player's consents");
            return;
        }
        auto body = JsonBody(req, res);
        if (!body) return;
        ReplyPrivacy(res, privacy.UpdateAnswer(player->id, *body, req.get_param_value("locale"), OwnBaseUrl(), NowMs()));
    }

    void ConsentBatch(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                      const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        auto body = JsonBody(req, res);
        if (!body) return;
        ReplyPrivacy(res, privacy.UpdateAnswers(player->id, *body, req.get_param_value("locale"), OwnBaseUrl(), NowMs()));
    }

    void ErasureState(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                      const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        ReplyPrivacy(res, privacy.ErasureState(player->id, NowMs()));
    }

    void ErasureChange(const httplib::Request& req, httplib::Response& res, SondelBackendFault,
                       const PathRoutes::Captures& matches) {
        if (!App(matches, res)) return;
        auto player = Authenticated(req, res);
        if (!player) return;
        ReplyPrivacy(res, matches[2] == "erase" ? privacy.RequestErasure(player->id, NowMs())
                                                : privacy.CancelErasure(player->id, NowMs()));
    }

    void PrivacyPage(const httplib::Request&, httplib::Response& res, SondelBackendFault,
                     const PathRoutes::Captures& matches) {
        // Asks for no app id or token, so a plain browser can open the pages.
        ReplyPrivacy(res, privacy.Page(matches[1]));
    }
};

SondelBackendServer::SondelBackendServer() : impl_(std::make_unique<Impl>()) {}

SondelBackendServer::~SondelBackendServer() {
    // The thread has to be joined before its std::thread member is destroyed, or the program would
    // be terminated.
    Stop();
}

// Returns the port, or 0 when something failed. Runs as a restart: a server already running is
// stopped first. The three stores are opened in turn and a failure closes those already open,
// because Stop does nothing while started is false.
int SondelBackendServer::Start(SondelBackendOptions options) {
    Stop();
    auto& d = *impl_;
    if (options.dataFolder.empty()) {
        core::Log::Error("[SondelBackend] no data folder given");
        return 0;
    }
    if (!d.store.Open(options.dataFolder)) return 0;
    if (!d.billing.Open(options.dataFolder, options.catalogFile, options.storeFolder)) {
        d.store.Close();
        return 0;
    }
    if (!d.privacy.Open(options.dataFolder, options.consentsFile, options.pagesFolder)) {
        d.billing.Close();
        d.store.Close();
        return 0;
    }
    d.privacy.SetNewPlayersAnswered(options.newPlayersAnswered);
    // Takes no lock: the privacy calls made by handlers and by the public methods already hold the
    // mutex, and locking it twice would hang. The reference stays good because the Impl lives as
    // long as the server.
    d.privacy.SetEraseHandler([&d](const std::string& playerId) { d.store.SetDeleted(playerId, true); });
    {
        std::lock_guard lock(d.mutex);
        // The folders and files above are read before this move; from here on the values have to
        // come from d.options.
        d.options = std::move(options);
        d.allFault = d.options.fault;
        // Faults set for single parts do not outlive a restart; the general one comes from the
        // options.
        d.identityFault = d.configFault = d.billingFault = d.privacyFault = SondelBackendFault::None;
        // With a wanted start of 5000 and this machine at 2000 the offset is 3000, so 600 ms later
        // the backend tells 5600: the clock starts where asked and then runs on.
        d.clockOffsetMs = d.options.clockStartMs ? *d.options.clockStartMs - NowMs() : 0;
        d.accessTokens.clear();
        d.requests.clear();
        d.events.clear();
    }
    // A start with Down holds the port without a listener, so SetFault can begin listening on the
    // same port later.
    const bool ok =
        d.allFault == SondelBackendFault::Down ? d.HoldPort(d.options.port) : d.Listen(d.options.port);
    if (!ok) {
        d.store.Close();
        d.billing.Close();
        d.privacy.Close();
        return 0;
    }
    d.started = true;
    port_ = d.port;
    core::Log::Info(
        fmt::format("[SondelBackend] answering on {} (fault: {})", BaseUrl(), ToString(d.allFault)));
    return d.port;
}

void SondelBackendServer::Stop() {
    auto& d = *impl_;
    if (!d.started) return;
    // The listener goes first: once its thread has been joined, no handler can still be using the
    // stores closed below. Either of the first two calls may find nothing to do, since a Down
    // backend has a held port instead of a listener.
    d.StopListening();
    d.ReleasePort();
    d.store.Close();
    d.billing.Close();
    d.privacy.Close();
    d.started = false;
    port_ = 0;
}

bool SondelBackendServer::IsRunning() const {
    return impl_->started;
}

std::string SondelBackendServer::BaseUrl() const {
    return fmt::format("http://{}:{}", kHost, port_.load());
}

void SondelBackendServer::SetFault(SondelBackendFault fault, SondelBackendPart part) {
    auto& d = *impl_;
    SondelBackendFault before;
    {
        std::lock_guard lock(d.mutex);
        before = d.allFault;
        if (part == SondelBackendPart::All) d.allFault = fault;
        if (part == SondelBackendPart::Identity) d.identityFault = fault;
        if (part == SondelBackendPart::Configuration) d.configFault = fault;
        if (part == SondelBackendPart::Billing) d.billingFault = fault;
        if (part == SondelBackendPart::Privacy) d.privacyFault = fault;
        // Requests held by a Slow that has just been lifted are let go.
        ++d.releaseGeneration;
    }
    d.released.notify_all();
    // Done after the lock is given up: StopListening takes the mutex itself and waits for handlers
    // that need it. A part's fault needs no more than the fields above, since Serve looks them up
    // for the next request.
    if (!d.started || part != SondelBackendPart::All) return;
    if (fault == SondelBackendFault::Down && before != SondelBackendFault::Down) {
        // Kept so that the same port is used again and BaseUrl stays the same across Down; a
        // client finds the backend at the old address once the fault is lifted.
        const int port = d.port;
        d.StopListening();
        d.HoldPort(port);
    } else if (fault != SondelBackendFault::Down && before == SondelBackendFault::Down) {
        const int port = d.port;
        d.ReleasePort();
        d.Listen(port);
    }
}

SondelBackendFault SondelBackendServer::fault(SondelBackendPart part) const {
    std::lock_guard lock(impl_->mutex);
    return impl_->FaultFor(part);
}

// Reaches the player at the next login or refresh, where MayLogIn reads the stored ban.
bool SondelBackendServer::BanPlayer(const std::string& playerId, const std::string& reason,
                                    std::int64_t bannedUntilMs) {
    std::lock_guard lock(impl_->mutex);
    return impl_->store.SetBan(playerId, true, reason, bannedUntilMs);
}

bool SondelBackendServer::UnbanPlayer(const std::string& playerId) {
    std::lock_guard lock(impl_->mutex);
    return impl_->store.SetBan(playerId, false, "", 0);
}

// Sets the same mark as the erase handler given in Start. Logins and requests with an older access
// token then get 410.
bool SondelBackendServer::DeletePlayer(const std::string& playerId) {
    std::lock_guard lock(impl_->mutex);
    return impl_->store.SetDeleted(playerId, true);
}

std::size_t SondelBackendServer::PlayerCount() {
    std::lock_guard lock(impl_->mutex);
    return impl_->store.PlayerCount();
}

std::optional<core::Json> SondelBackendServer::PlayerJson(const std::string& playerId) {
    std::lock_guard lock(impl_->mutex);
    auto player = impl_->store.FindPlayer(playerId);
    if (!player) return std::nullopt;
    return PlayerToJson(*player, true);
}

std::vector<core::Json> SondelBackendServer::PlayerPurchases(const std::string& playerId) {
    std::lock_guard lock(impl_->mutex);
    return impl_->billing.Purchases(playerId);
}

bool SondelBackendServer::SetErasure(const std::string& playerId, const std::string& state,
                                     std::int64_t scheduledMs) {
    std::lock_guard lock(impl_->mutex);
    return impl_->privacy.SetErasure(playerId, state, scheduledMs, NowMs());
}

std::optional<core::Json> SondelBackendServer::ConsentAnswer(const std::string& playerId,
                                                             const std::string& consentId) {
    std::lock_guard lock(impl_->mutex);
    return impl_->privacy.StoredAnswer(playerId, consentId);
}

std::vector<SondelBackendRequest> SondelBackendServer::Requests() const {
    std::lock_guard lock(impl_->mutex);
    return {impl_->requests.begin(), impl_->requests.end()};
}

// Matches a piece of the path anywhere: "sessions/" counts registrations, logins and refreshes
// together. Requests that have dropped out of the log are not counted.
std::size_t SondelBackendServer::RequestCount(const std::string& pathFragment) const {
    std::lock_guard lock(impl_->mutex);
    std::size_t count = 0;
    for (const auto& r : impl_->requests)
        if (r.path.find(pathFragment) != std::string::npos) ++count;
    return count;
}

std::vector<core::Json> SondelBackendServer::ReceivedEvents() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->events;
}

} // namespace services
