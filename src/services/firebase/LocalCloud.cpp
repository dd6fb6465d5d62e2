#include "services/firebase/LocalCloud.h"
#include "services/firebase/LocalLeagueServer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/context/ProcessContext.h"
#include "core/json/JsonScanner.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "core/time/DeviceClock.h"
#include "engine/files/Files.h"
#include "services/firebase/LocalCloudRecovery.h"
#include "services/firebase/ParsedDocuments.h"
#include "services/firebase/RealtimeTreeStore.h"

namespace services::firebase {
namespace {

constexpr const char* kServerSchema =
    "CREATE TABLE IF NOT EXISTS documents(path TEXT PRIMARY KEY, data TEXT NOT NULL, updated INTEGER NOT "
    "NULL);"
    "CREATE TABLE IF NOT EXISTS accounts(uid TEXT PRIMARY KEY, email TEXT UNIQUE, password_hash TEXT, "
    "salt TEXT, display_name TEXT NOT NULL DEFAULT '', photo_url TEXT NOT NULL DEFAULT '', "
    "anonymous INTEGER NOT NULL, created INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS account_providers(provider_id TEXT NOT NULL, provider_uid TEXT NOT NULL, "
    "uid TEXT NOT NULL, PRIMARY KEY(provider_id, provider_uid));"
    "CREATE TABLE IF NOT EXISTS realtime(id INTEGER PRIMARY KEY CHECK(id = 1), data TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS secrets(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS damaged_documents(path TEXT NOT NULL, data TEXT NOT NULL, found INTEGER NOT "
    "NULL);";

constexpr const char* kDeviceSchema =
    "CREATE TABLE IF NOT EXISTS cached_documents(path TEXT PRIMARY KEY, data TEXT, present INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS pending_writes(seq INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, "
    "kind INTEGER NOT NULL, data TEXT NOT NULL, uid TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS signed_in(id INTEGER PRIMARY KEY CHECK(id = 1), uid TEXT NOT NULL, "
    "profile TEXT NOT NULL DEFAULT '{}');"
    "CREATE TABLE IF NOT EXISTS cached_realtime(id INTEGER PRIMARY KEY CHECK(id = 1), data TEXT NOT NULL);";

void CloudLog(const std::string& line) {
    core::Log::Error("[LocalCloud] " + line);
}

struct State {
    SqliteDatabase server{CloudLog};
    SqliteDatabase device{CloudLog};
    bool started = false;
    CloudFault fault = CloudFault::None;
    double slowSeconds = LocalCloud::DefaultSlowSeconds;
    std::vector<std::function<void()>> disconnectOperations;
    std::map<int, std::function<void()>> reconnectHooks;
    int nextHook = 1;
};

State& S() {
    return core::ProcessContext::Current().Get<State>();
}

// The realtime database's content roots. Each comes from <seed>/<name>.json (the whole node) or from
// <seed>/<name>/<child>.json (one child per file); a folder of these names is not a collection.
constexpr const char* kRealtimeRoots[] = {"LeagueInfo", "LeaguesEndTime"};
// Documents a new server should hold and every start reads; a missing one is logged (the game then
// works without it).
constexpr const char* kExpectedDocuments[] = {"levels/main", "StoreItems/main"};

bool IsRealtimeRoot(const std::string& name) {
    for (const char* root : kRealtimeRoots)
        if (name == root) return true;
    return false;
}

std::optional<core::Json> ReadSeedFile(const std::filesystem::path& file) {
    const auto text = engine::Files::ReadText(file);
    auto parsed = text ? core::ParseJson(*text) : core::JsonParseResult{};
    if (!parsed) {
        core::Log::Warning("[LocalCloud] skipping a content file that does not parse: " + file.string());
        return std::nullopt;
    }
    return std::move(*parsed.value);
}

// Takes every event: the quick reader then only checks the text.
class AnyJson final : public nlohmann::json_sax<core::Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

// Whether the text is JSON. The quick reader settles the common forms several times faster than
// nlohmann's; anything it is unsure of goes to nlohmann's.
bool IsJsonText(const std::string& text) {
    AnyJson any;
    return core::ScanJson(text, any) == core::JsonScan::Done || core::Json::accept(text);
}

bool IsExpectedDocument(const std::string& path) {
    for (const char* expected : kExpectedDocuments)
        if (path == expected) return true;
    return false;
}

// A document's file as it stands, once it is known to hold a JSON object. The text is stored as it is
// and parsed when the document is read; parsing it here and writing it out again would do that work
// twice (the level set alone is a few hundred kilobytes). A document every start reads is parsed here
// instead of only checked, and its parse is handed to that first read (`parsed`).
std::optional<std::string> ReadSeedDocument(const std::filesystem::path& file, std::optional<core::Json>* parsed) {
    auto text = engine::Files::ReadText(file);
    bool valid = false;
    if (text && parsed) {
        auto result = core::ParseJson(*text);
        if (result) *parsed = std::move(*result.value);
        valid = result.value.has_value();
    } else if (text) {
        valid = IsJsonText(*text);
    }
    if (!valid) {
        core::Log::Warning("[LocalCloud] skipping a content file that does not parse: " + file.string());
        return std::nullopt;
    }
    const auto first = text->find_first_not_of(" \t\r\n");
    if (first == std::string::npos || (*text)[first] != '{') {
        core::Log::Warning("[LocalCloud] skipping a content file that is not a JSON object: " +
                           file.string());
        return std::nullopt;
    }
    return text;
}

bool PutDocument(const std::string& path, const std::string& text) {
    SqliteStatement put(S().server,
                        "INSERT OR REPLACE INTO documents(path, data, updated) VALUES(?1, ?2, ?3)");
    return put.Bind(1, path).Bind(2, text).Bind(3, LocalCloud::NowMs()).Run();
}

// The realtime node `name`, or nothing when the content has none.
std::optional<core::Json> RealtimeSeed(const std::filesystem::path& seedFolder, const std::string& name) {
    std::error_code ec;
    const auto file = seedFolder / (name + ".json");
    if (std::filesystem::is_regular_file(file, ec)) return ReadSeedFile(file);
    const auto folder = seedFolder / name;
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    // In name order, so the node does not depend on how the folder lists.
    std::vector<std::filesystem::path> children;
    for (const auto& child : std::filesystem::directory_iterator(folder, ec))
        if (child.path().extension() == ".json") children.push_back(child.path());
    std::sort(children.begin(), children.end());
    core::Json node = core::Json::object();
    for (const auto& child : children)
        if (auto value = ReadSeedFile(child)) node[child.stem().string()] = std::move(*value);
    return node;
}

// The documents and realtime roots of the content folder, written into the server; `count` documents.
void SeedContent(const std::filesystem::path& seedFolder, int& count) {
    std::error_code ec;
    const bool hasContent = !seedFolder.empty() && std::filesystem::is_directory(seedFolder, ec);
    if (!hasContent)
        core::Log::Warning("[LocalCloud] no content folder to seed from: " + seedFolder.string());
    if (hasContent) {
        for (const auto& collection : std::filesystem::directory_iterator(seedFolder, ec)) {
            if (!collection.is_directory() || IsRealtimeRoot(collection.path().filename().string())) continue;
            for (const auto& file : std::filesystem::directory_iterator(collection.path(), ec)) {
                if (file.path().extension() != ".json") continue;
                const std::string path =
                    collection.path().filename().string() + "/" + file.path().stem().string();
                std::optional<core::Json> parsed;
                auto text = ReadSeedDocument(file.path(), IsExpectedDocument(path) ? &parsed : nullptr);
                if (!text || !PutDocument(path, *text)) continue;
                ++count;
                if (parsed) ParsedDocuments::Keep(path, std::move(*text), std::move(*parsed));
            }
        }
        for (const char* root : kRealtimeRoots) {
            auto node = RealtimeSeed(seedFolder, root);
            if (!node) {
                core::Log::Warning(std::string("[LocalCloud] no content for the realtime node ") + root);
                continue;
            }
            if (LocalCloud::AdminSetRealtimeValue(root, *node))
                core::Log::Info(std::string("[LocalCloud] realtime node seeded: ") + root);
        }
    }
    for (const char* path : kExpectedDocuments) {
        SqliteStatement has(S().server, "SELECT 1 FROM documents WHERE path = ?1");
        has.Bind(1, std::string(path));
        if (!has.NextRow())
            core::Log::Warning(std::string("[LocalCloud] no content for the document ") + path);
    }
}

// Content: <seed>/<collection>/<document>.json documents and the realtime roots, loaded once into a
// new server. All of it is one transaction: one flush to disk instead of one per document, and a
// start cut short half way seeds again from the beginning.
void Seed(const std::filesystem::path& seedFolder) {
    {
        SqliteStatement seeded(S().server, "SELECT value FROM meta WHERE name = 'seeded'");
        if (seeded.NextRow()) return;
    }
    int count = 0;
    const bool committed = S().server.Transaction([&] {
        SeedContent(seedFolder, count);
        SqliteStatement mark(S().server, "INSERT OR REPLACE INTO meta(name, value) VALUES('seeded', ?1)");
        return mark.Bind(1, std::to_string(count)).Run();
    });
    if (!committed) {
        ParsedDocuments::Forget();
        CloudLog("the content could not be seeded; the next start tries again");
        return;
    }
    core::Log::Info("[LocalCloud] content seeded: " + std::to_string(count) + " document(s)");
}

} // namespace

std::optional<CloudFault> ParseCloudFault(const std::string& text) {
    if (text == "none") return CloudFault::None;
    if (text == "offline") return CloudFault::Offline;
    if (text == "slow") return CloudFault::Slow;
    if (text == "error") return CloudFault::Error;
    return std::nullopt;
}

std::string ToString(CloudFault fault) {
    switch (fault) {
    case CloudFault::None:
        return "none";
    case CloudFault::Offline:
        return "offline";
    case CloudFault::Slow:
        return "slow";
    case CloudFault::Error:
        return "error";
    }
    return "none";
}

bool LocalCloud::Start(const std::filesystem::path& dataFolder, const std::filesystem::path& seedFolder,
                       bool endSeason) {
    Stop();
    const auto root = dataFolder / "cloud";
    if (!S().server.Open(root / "server" / "cloud.db", kServerSchema) ||
        !S().device.Open(root / "device" / "cache.db", kDeviceSchema)) {
        CloudLog("the local cloud could not start; every call will fail");
        Stop();
        return false;
    }
    S().started = true;
    RecoverLostStore(!S().server.MovedAside().empty());
    Seed(seedFolder);
    LocalLeagueServer::OnStart(seedFolder, std::chrono::system_clock::time_point(std::chrono::milliseconds(NowMs())),
                               endSeason);
    return true;
}

void LocalCloud::Stop() {
    if (S().started) RunDisconnectOperations();
    S().server.Close();
    S().device.Close();
    RealtimeTreeStore::Forget();
    ParsedDocuments::Forget();
    S().started = false;
    S().disconnectOperations.clear();
}

bool LocalCloud::IsStarted() {
    return S().started;
}

void LocalCloud::SetFault(CloudFault fault) {
    const bool wasOffline = S().fault == CloudFault::Offline;
    if (fault == CloudFault::Offline && !wasOffline) RunDisconnectOperations();
    S().fault = fault;
    if (wasOffline && fault != CloudFault::Offline) {
        // Copied first: a hook may add or remove hooks.
        auto hooks = S().reconnectHooks;
        for (auto& [id, hook] : hooks)
            hook();
    }
}

CloudFault LocalCloud::Fault() {
    return S().fault;
}
void LocalCloud::SetSlowSeconds(double seconds) {
    S().slowSeconds = seconds;
}

bool LocalCloud::ServerReachable() {
    return S().started && S().fault != CloudFault::Offline && S().fault != CloudFault::Error;
}

core::Task<void> LocalCloud::RoundTrip() {
    if (!S().started) throw CloudException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    if (S().fault == CloudFault::Offline)
        throw CloudException(CloudErrorCode::Unavailable, "The service is currently unavailable: offline.");
    if (S().fault == CloudFault::Slow)
        co_await core::Tasks::Delay(S().slowSeconds);
    else
        co_await core::Tasks::NextFrame();
    // The fault may have changed while the call was on its way.
    if (!S().started) throw CloudException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    if (S().fault == CloudFault::Offline)
        throw CloudException(CloudErrorCode::Unavailable, "The service is currently unavailable: offline.");
    if (S().fault == CloudFault::Error)
        throw CloudException(CloudErrorCode::Internal, "The server answered with an internal error.");
}

SqliteDatabase& LocalCloud::Server() {
    return S().server;
}
SqliteDatabase& LocalCloud::Device() {
    return S().device;
}

std::int64_t LocalCloud::NowMs() {
    const auto now = core::DeviceClock::Current().utcNow();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

std::string LocalCloud::SignedInUid() {
    SqliteStatement select(S().device, "SELECT uid FROM signed_in WHERE id = 1");
    return select.NextRow() ? select.Text(0) : std::string();
}

core::Json LocalCloud::SignedInProfile() {
    SqliteStatement select(S().device, "SELECT profile FROM signed_in WHERE id = 1");
    if (!select.NextRow()) return nullptr;
    auto parsed = core::ParseJson(select.Text(0));
    return parsed && parsed.value->is_object() ? *parsed.value : core::Json::object();
}

void LocalCloud::SetSignedIn(const std::string& uid, const core::Json& profile) {
    MirrorSignedIn(uid, profile);
    if (uid.empty()) {
        SqliteStatement(S().device, "DELETE FROM signed_in").Run();
        return;
    }
    SqliteStatement put(S().device, "INSERT OR REPLACE INTO signed_in(id, uid, profile) VALUES(1, ?1, ?2)");
    put.Bind(1, uid).Bind(2, core::WriteJson(profile)).Run();
}

bool LocalCloud::AdminSetDocument(const std::string& path, const core::Json& data) {
    return PutDocument(path, core::WriteJson(data));
}

bool LocalCloud::AdminSetDocumentText(const std::string& path, const std::string& text) {
    return PutDocument(path, text);
}

bool LocalCloud::AdminSetRealtimeValue(const std::string& key, const core::Json& value) {
    if (key.empty() || key.find('/') != std::string::npos) return false;
    core::Json tree = RealtimeTreeStore::Take(TreeStore::Server);
    if (value.is_null())
        tree.erase(key);
    else
        tree[key] = value;
    return RealtimeTreeStore::Write(TreeStore::Server, std::move(tree));
}

core::Json LocalCloud::AdminRealtimeTree() {
    return RealtimeTreeStore::Read(TreeStore::Server);
}

bool LocalCloud::AdminSetRealtimeTree(const core::Json& tree) {
    return RealtimeTreeStore::Write(TreeStore::Server, tree);
}

void LocalCloud::RunDisconnectOperations() {
    auto operations = std::move(S().disconnectOperations);
    S().disconnectOperations.clear();
    for (auto& operation : operations)
        operation();
}

void LocalCloud::AddDisconnectOperation(std::function<void()> operation) {
    S().disconnectOperations.push_back(std::move(operation));
}

void LocalCloud::ClearDisconnectOperations() {
    S().disconnectOperations.clear();
}

int LocalCloud::AddReconnectHook(std::function<void()> hook) {
    const int id = S().nextHook++;
    S().reconnectHooks[id] = std::move(hook);
    return id;
}

void LocalCloud::RemoveReconnectHook(int id) {
    S().reconnectHooks.erase(id);
}

} // namespace services::firebase
