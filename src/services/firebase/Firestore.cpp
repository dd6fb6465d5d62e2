#include "services/firebase/Firestore.h"

#include <map>
#include <optional>
#include <utility>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "services/crypto/Crypto.h"
#include "services/firebase/LocalLeagueServer.h"
#include "services/firebase/ParsedDocuments.h"

namespace services::firebase {
namespace {

std::string LastSegment(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A document path has an even number of segments, none empty.
bool IsDocumentPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    int segments = 1;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] != '/') continue;
        if (i + 1 < path.size() && path[i + 1] == '/') return false;
        ++segments;
    }
    return segments % 2 == 0;
}

void RequireDocumentPath(const std::string& path) {
    if (!IsDocumentPath(path))
        throw FirestoreException(CloudErrorCode::NotFound, "Not a document path: " + path);
}

// "users/{uid}" itself: a player's private profile.
bool IsProfilePath(const std::string& path) {
    return path.rfind("users/", 0) == 0 && path.find('/', 6) == std::string::npos && path.size() > 6;
}

// Reads: a private profile only by its owner; other players' statistics come from their public
// projection ("publicProfiles/{uid}"), which only the server writes.
bool MayRead(const std::string& path, const std::string& uid) {
    const std::string prefix = "users/";
    if (path.compare(0, prefix.size(), prefix) != 0) return true;
    const std::string owner = path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
    return !uid.empty() && owner == uid;
}

// The owner rule: "users/{uid}" and what lies under it belong to that signed-in user.
bool MayWrite(const std::string& path, const std::string& uid) {
    const std::string prefix = "users/";
    if (uid.empty() || path.compare(0, prefix.size(), prefix) != 0) return false;
    const std::string owner = path.substr(prefix.size(), path.find('/', prefix.size()) - prefix.size());
    return owner == uid;
}

std::optional<core::Json> ReadJsonColumn(const std::string& text) {
    auto parsed = core::ParseJson(text);
    if (!parsed || !parsed.value->is_object()) return std::nullopt;
    return std::move(*parsed.value);
}

std::optional<core::Json> RepairDamagedDocument(const std::string& path, const std::string& damaged);

// What a read does with a stored document that does not parse.
enum class Damaged {
    Fail,   // a read: the document is neither there nor missing, so the read fails
    Absent, // a write: it replaces the unreadable document
};

// The server's copy. One that does not parse is kept aside and, when this device has a copy, replaced
// by it: a broken document must never read as a missing one, which the game would fill with defaults.
// `storedText`, when given, receives the stored text of a document that parsed.
std::optional<core::Json> ServerDocument(const std::string& path, Damaged damaged = Damaged::Fail,
                                         std::string* storedText = nullptr) {
    std::string text;
    {
        SqliteStatement select(LocalCloud::Server(), "SELECT data FROM documents WHERE path = ?1");
        select.Bind(1, path);
        if (!select.NextRow()) return std::nullopt;
        text = select.Text(0);
    }
    auto data = ParsedDocuments::Take(path, text);
    if (!data) data = ReadJsonColumn(text);
    if (data) {
        if (storedText) *storedText = std::move(text);
        return data;
    }
    core::Log::Error("[LocalCloud] a stored document does not parse: " + path);
    if (auto repaired = RepairDamagedDocument(path, text)) return repaired;
    if (damaged == Damaged::Absent) return std::nullopt;
    throw CloudException(CloudErrorCode::Internal, "The stored document does not parse: " + path);
}

struct CachedDocument {
    bool present = false;
    core::Json data;
};

std::optional<CachedDocument> CacheDocument(const std::string& path) {
    SqliteStatement select(LocalCloud::Device(),
                           "SELECT data, present FROM cached_documents WHERE path = ?1");
    select.Bind(1, path);
    if (!select.NextRow()) return std::nullopt;
    CachedDocument cached;
    cached.present = select.Int(1) != 0;
    if (cached.present) {
        auto data = ReadJsonColumn(select.Text(0));
        if (!data) return std::nullopt; // a broken copy is as good as none: the server has the truth
        cached.data = std::move(*data);
    }
    return cached;
}

void StoreTextInCache(const std::string& path, const std::string& text, bool present) {
    SqliteStatement put(LocalCloud::Device(),
                        "INSERT OR REPLACE INTO cached_documents(path, data, present) VALUES(?1, ?2, ?3)");
    put.Bind(1, path).Bind(2, text).Bind(3, std::int64_t{present ? 1 : 0});
    put.Run();
}

void StoreInCache(const std::string& path, const std::optional<core::Json>& data) {
    StoreTextInCache(path, data ? core::WriteJson(*data) : std::string(), data.has_value());
}

struct PendingWrite {
    std::int64_t seq = 0;
    std::string path;
    int kind = 0; // WriteKind, or -1 for a delete
    core::Json data;
    std::string uid;
};
constexpr int kDelete = -1;

std::vector<PendingWrite> PendingWrites(const std::string& path = {}) {
    SqliteStatement select(LocalCloud::Device(),
                           path.empty()
                               ? "SELECT seq, path, kind, data, uid FROM pending_writes ORDER BY seq"
                               : "SELECT seq, path, kind, data, uid FROM pending_writes WHERE path = ?1 "
                                 "ORDER BY seq");
    if (!path.empty()) select.Bind(1, path);
    std::vector<PendingWrite> writes;
    while (select.NextRow()) {
        PendingWrite write{select.Int(0), select.Text(1), static_cast<int>(select.Int(2)), nullptr,
                           select.Text(4)};
        auto parsed = core::ParseJson(select.Text(3));
        write.data = parsed ? *parsed.value : core::Json::object();
        writes.push_back(std::move(write));
    }
    return writes;
}

// The server's copy with this device's undelivered writes on top, as a device shows it.
std::optional<core::Json> WithPendingWrites(const std::string& path, std::optional<core::Json> document) {
    for (const auto& write : PendingWrites(path)) {
        if (write.kind == kDelete) {
            document.reset();
            continue;
        }
        const auto kind = static_cast<WriteKind>(write.kind);
        if (kind == WriteKind::Update && !document) continue;
        document =
            ApplyWrite(document.value_or(core::Json::object()), write.data, kind, LocalCloud::NowMs(), false);
    }
    return document;
}

// What became of each delivered write that a caller still waits for, by sequence number. Writes
// left by an earlier run have no waiter, so nothing is kept for them.
struct Outcome {
    bool delivered = false;
    CloudErrorCode code = CloudErrorCode::Ok;
    std::string message;
};
struct WriteOutcomes {
    std::map<std::int64_t, Outcome> bySequence;
};
std::map<std::int64_t, Outcome>& Outcomes() {
    return core::ProcessContext::Current().Get<WriteOutcomes>().bySequence;
}

std::optional<core::Json> RepairDamagedDocument(const std::string& path, const std::string& damaged) {
    SqliteStatement keep(LocalCloud::Server(),
                         "INSERT INTO damaged_documents(path, data, found) VALUES(?1, ?2, ?3)");
    keep.Bind(1, path).Bind(2, damaged).Bind(3, LocalCloud::NowMs()).Run();
    auto cached = CacheDocument(path);
    if (!cached || !cached->present) {
        core::Log::Error("[LocalCloud] no copy of " + path + " on this device; the damaged one is kept aside");
        return std::nullopt;
    }
    // This device's copy already holds its undelivered writes to the document: they are done.
    for (const auto& write : PendingWrites(path)) {
        SqliteStatement(LocalCloud::Device(), "DELETE FROM pending_writes WHERE seq = ?1").Bind(1, write.seq).Run();
        if (auto waiter = Outcomes().find(write.seq); waiter != Outcomes().end()) waiter->second.delivered = true;
    }
    SqliteStatement put(LocalCloud::Server(),
                        "INSERT OR REPLACE INTO documents(path, data, updated) VALUES(?1, ?2, ?3)");
    put.Bind(1, path).Bind(2, core::WriteJson(cached->data)).Bind(3, LocalCloud::NowMs()).Run();
    core::Log::Warning("[LocalCloud] " + path + " was restored from this device's copy; the damaged one is kept aside");
    return cached->data;
}

// Delivers every waiting write in order. The server is reachable when this runs.
void DeliverPendingWrites() {
    // A damaged document is mended first, so that no write is applied on top of nothing.
    for (const auto& write : PendingWrites())
        if (write.kind != kDelete) ServerDocument(write.path, Damaged::Absent);
    for (const auto& write : PendingWrites()) {
        std::pair<CloudErrorCode, std::string> outcome{CloudErrorCode::Ok, ""};
        const auto waiter = Outcomes().find(write.seq);
        auto current = ServerDocument(write.path, Damaged::Absent);
        if (!MayWrite(write.path, write.uid)) {
            outcome = {CloudErrorCode::PermissionDenied, "Missing or insufficient permissions."};
        } else if (write.kind == kDelete) {
            SqliteStatement(LocalCloud::Server(), "DELETE FROM documents WHERE path = ?1")
                .Bind(1, write.path)
                .Run();
        } else if (static_cast<WriteKind>(write.kind) == WriteKind::Update && !current) {
            outcome = {CloudErrorCode::NotFound, "No document to update: " + write.path};
        } else {
            const auto next = ApplyWrite(current.value_or(core::Json::object()), write.data,
                                         static_cast<WriteKind>(write.kind), LocalCloud::NowMs());
            SqliteStatement put(LocalCloud::Server(),
                                "INSERT OR REPLACE INTO documents(path, data, updated) VALUES(?1, ?2, ?3)");
            if (!put.Bind(1, write.path).Bind(2, core::WriteJson(next)).Bind(3, LocalCloud::NowMs()).Run())
                outcome = {CloudErrorCode::Internal, "The server could not store " + write.path};
        }
        // The league service answers a stored profile (a room for a new player, the public statistics).
        if (outcome.first == CloudErrorCode::Ok && IsProfilePath(write.path))
            LocalLeagueServer::OnUserDocumentStored(LastSegment(write.path), write.kind == kDelete);
        SqliteStatement(LocalCloud::Device(), "DELETE FROM pending_writes WHERE seq = ?1")
            .Bind(1, write.seq)
            .Run();
        // The device's copy follows the server's answer (a refused write is undone).
        StoreInCache(write.path, WithPendingWrites(write.path, ServerDocument(write.path, Damaged::Absent)));
        if (waiter != Outcomes().end()) waiter->second = {true, outcome.first, std::move(outcome.second)};
    }
}

core::Task<void> Write(std::string path, int kind, core::Json data) {
    RequireDocumentPath(path);
    if (!LocalCloud::IsStarted())
        throw FirestoreException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    {
        // Statements must not live across a wait: the store may close meanwhile.
        SqliteStatement queue(LocalCloud::Device(),
                              "INSERT INTO pending_writes(path, kind, data, uid) VALUES(?1, ?2, ?3, ?4)");
        queue.Bind(1, path)
            .Bind(2, std::int64_t{kind})
            .Bind(3, core::WriteJson(data))
            .Bind(4, LocalCloud::SignedInUid());
        if (!queue.Run())
            throw FirestoreException(CloudErrorCode::Internal, "The write could not be queued.");
    }
    const std::int64_t seq = LocalCloud::Device().LastInsertRowId();
    // This write is waited for until the coroutine ends, however it ends.
    Outcomes()[seq] = Outcome{};
    struct Forget {
        std::int64_t seq;
        ~Forget() { Outcomes().erase(seq); }
    } forget{seq};
    // The device shows the write at once.
    auto cached = CacheDocument(path);
    std::optional<core::Json> base;
    if (cached && cached->present) base = cached->data;
    if (kind == kDelete)
        StoreInCache(path, std::nullopt);
    else if (!(static_cast<WriteKind>(kind) == WriteKind::Update && !base))
        StoreInCache(path, ApplyWrite(base.value_or(core::Json::object()), data, static_cast<WriteKind>(kind),
                                      LocalCloud::NowMs(), false));

    while (true) {
        std::function<bool()> reachable = [] {
            return !LocalCloud::IsStarted() || LocalCloud::Fault() != CloudFault::Offline;
        };
        co_await core::Tasks::WaitUntil(reachable);
        if (!LocalCloud::IsStarted())
            throw FirestoreException(CloudErrorCode::Unavailable,
                                     "The local cloud stopped before the write.");
        bool failed = false;
        try {
            co_await LocalCloud::RoundTrip();
        } catch (const CloudException& e) {
            if (e.Code() != CloudErrorCode::Internal) continue; // went offline meanwhile: wait again
            failed = true;
        }
        if (failed) {
            // A failing server refuses the write: it is dropped and the device's copy undone.
            SqliteStatement(LocalCloud::Device(), "DELETE FROM pending_writes WHERE seq = ?1")
                .Bind(1, seq)
                .Run();
            StoreInCache(path, WithPendingWrites(path, ServerDocument(path, Damaged::Absent)));
            throw FirestoreException(CloudErrorCode::Internal, "The server answered with an internal error.");
        }
        DeliverPendingWrites();
        const Outcome outcome = Outcomes()[seq];
        if (!outcome.delivered) continue;
        if (outcome.code != CloudErrorCode::Ok) throw FirestoreException(outcome.code, outcome.message);
        co_return;
    }
}

core::Task<DocumentSnapshot> ReadFromServer(std::string path) {
    co_await LocalCloud::RoundTrip();
    if (!MayRead(path, LocalCloud::SignedInUid()))
        throw FirestoreException(CloudErrorCode::PermissionDenied, "Missing or insufficient permissions.");
    std::string stored;
    const bool untouched = PendingWrites(path).empty();
    auto document = WithPendingWrites(path, ServerDocument(path, Damaged::Fail, &stored));
    // With no write of this device waiting, its copy is the server's text as stored (the level set
    // is not written out again on every read).
    if (untouched && document && !stored.empty())
        StoreTextInCache(path, stored, true);
    else
        StoreInCache(path, document);
    const bool exists = document.has_value();
    // Moved, not copied: the level set is a document of a few thousand members.
    co_return DocumentSnapshot(path, exists, exists ? std::move(*document) : core::Json::object(), false);
}

DocumentSnapshot ReadFromCache(const std::string& path) {
    auto cached = CacheDocument(path);
    if (!cached)
        throw FirestoreException(CloudErrorCode::Unavailable,
                                 "Failed to get document from cache. (The document is not cached.)");
    return DocumentSnapshot(path, cached->present,
                            cached->present ? std::move(cached->data) : core::Json::object(), true);
}

} // namespace

DocumentSnapshot::DocumentSnapshot(std::string path, bool exists, core::Json data, bool fromCache)
    : path_(std::move(path)), exists_(exists), data_(std::move(data)), fromCache_(fromCache) {}

std::string DocumentSnapshot::Id() const {
    return LastSegment(path_);
}

std::string DocumentReference::Id() const {
    return LastSegment(path_);
}

CollectionReference DocumentReference::Collection(const std::string& name) const {
    return CollectionReference(path_ + "/" + name);
}

core::Task<DocumentSnapshot> DocumentReference::GetSnapshotAsync(Source source) const {
    const std::string path = path_;
    RequireDocumentPath(path);
    if (!LocalCloud::IsStarted())
        throw FirestoreException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    if (source == Source::Cache) co_return ReadFromCache(path);
    if (source == Source::Server) {
        auto snapshot = co_await ReadFromServer(path);
        co_return snapshot;
    }
    // Default: the server when it answers, else this device's copy.
    if (LocalCloud::ServerReachable()) {
        std::optional<DocumentSnapshot> fromServer;
        try {
            auto snapshot = co_await ReadFromServer(path);
            fromServer = std::move(snapshot);
        } catch (const CloudException&) {
        }
        // Moved: a copy of the level set's document cost as much as reading it.
        if (fromServer) co_return std::move(*fromServer);
    }
    co_return ReadFromCache(path);
}

core::Task<void> DocumentReference::SetAsync(core::Json data, SetOptions options) const {
    return Write(path_, static_cast<int>(options.merge ? WriteKind::Merge : WriteKind::Set), std::move(data));
}

core::Task<void> DocumentReference::UpdateAsync(core::Json fields) const {
    return Write(path_, static_cast<int>(WriteKind::Update), std::move(fields));
}

core::Task<void> DocumentReference::DeleteAsync() const {
    return Write(path_, kDelete, core::Json::object());
}

DocumentReference CollectionReference::Document(const std::string& id) const {
    return DocumentReference(path_ + "/" + id);
}

DocumentReference CollectionReference::Document() const {
    std::string id = crypto::ToHex(crypto::RandomBytes(10));
    return Document(id);
}

core::Task<QuerySnapshot> CollectionReference::GetSnapshotAsync(Source source) const {
    const std::string prefix = path_ + "/";
    if (!LocalCloud::IsStarted())
        throw FirestoreException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    const bool server =
        source == Source::Server || (source == Source::Default && LocalCloud::ServerReachable());
    if (server) co_await LocalCloud::RoundTrip();
    QuerySnapshot result;
    result.IsFromCache = !server;
    SqliteStatement select(server ? LocalCloud::Server() : LocalCloud::Device(),
                           server ? "SELECT path, data FROM documents WHERE substr(path, 1, length(?1)) = ?1 "
                                    "ORDER BY path"
                                  : "SELECT path, data FROM cached_documents WHERE present = 1 AND "
                                    "substr(path, 1, length(?1)) = ?1 ORDER BY path");
    select.Bind(1, prefix);
    while (select.NextRow()) {
        const std::string path = select.Text(0);
        if (path.find('/', prefix.size()) != std::string::npos) continue; // a deeper collection's document
        if (server && !MayRead(path, LocalCloud::SignedInUid())) continue;
        auto data = ReadJsonColumn(select.Text(1));
        if (!data) continue;
        result.Documents.emplace_back(path, true, std::move(*data), !server);
    }
    co_return result;
}

FirebaseFirestore& FirebaseFirestore::DefaultInstance() {
    return core::ProcessContext::Current().Get<FirebaseFirestore>();
}

FirebaseFirestore::FirebaseFirestore()
    : reconnectHook_(LocalCloud::AddReconnectHook([] { DeliverWaitingWrites(); })) {}

FirebaseFirestore::~FirebaseFirestore() {
    LocalCloud::RemoveReconnectHook(reconnectHook_);
}

void FirebaseFirestore::DeliverWaitingWrites() {
    if (LocalCloud::ServerReachable() && LocalCloud::Fault() != CloudFault::Slow) DeliverPendingWrites();
}

int FirebaseFirestore::PendingWriteCount() {
    SqliteStatement count(LocalCloud::Device(), "SELECT COUNT(*) FROM pending_writes");
    return count.NextRow() ? static_cast<int>(count.Int(0)) : 0;
}

bool FirebaseFirestore::ClearPersistence() {
    if (!LocalCloud::IsStarted()) return false;
    try {
        if (SqliteStatement(LocalCloud::Device(), "DELETE FROM pending_writes").Run() &&
            SqliteStatement(LocalCloud::Device(), "DELETE FROM cached_documents").Run())
            return true;
        core::Log::Error("Firestore: this device's copies could not be cleared");
    } catch (const std::exception& e) {
        core::Log::Error(std::string("Firestore: this device's copies could not be cleared: ") + e.what());
    }
    return false;
}

} // namespace services::firebase
