/*
 * Reads and writes a JSON tree by slash-separated paths, with one tree for the server and, when
 * persistence is on, a second one as the device's copy. SetValueAsync, UpdateChildrenAsync and
 * RemoveValueAsync all end in Write, which may show the change on the device first, waits until
 * the server can be reached, and lets RealtimeRules decide on the server's tree. GetValueAsync
 * prefers the server, renews the device's copy from the answer and falls back on that copy
 * offline. On-disconnect writes are queued with LocalCloud and change only the server's tree.
 */
#include "services/firebase/Database.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/tasks/Waits.h"
#include "services/firebase/LocalCloud.h"
#include "services/firebase/RealtimeRules.h"
#include "services/firebase/RealtimeTreeStore.h"

namespace services::firebase {
namespace {

// Empty pieces are skipped, so extra slashes do no harm: "/a//b/" gives "a" and "b". An empty path
// or "/" gives no segments, which means the root.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> segments;
    std::size_t start = 0;
    while (start <= path.size()) {
        const auto slash = path.find('/', start);
        const auto end = slash == std::string::npos ? path.size() : slash;
        if (end > start) segments.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return segments;
}

std::string Join(const std::vector<std::string>& segments) {
    std::string path;
    for (const auto& segment : segments)
        path += (path.empty() ? "" : "/") + segment;
    return path;
}

TreeStore StoreOf(bool device) {
    return device ? TreeStore::Device : TreeStore::Server;
}

const core::Json& ReadTree(bool device) {
    return RealtimeTreeStore::Read(StoreOf(device));
}

// Changing a tree means taking it, editing it and giving it to WriteTree. Keep co_await out of
// that stretch, or another task could run while the tree is taken and work on the wrong state.
core::Json TakeTree(bool device) {
    return RealtimeTreeStore::Take(StoreOf(device));
}

void WriteTree(bool device, core::Json tree) {
    RealtimeTreeStore::Write(StoreOf(device), std::move(tree));
}

// Returns a copy. A missing key, or a path that leads through a plain value, gives null, the same
// as a value that was removed; no segments gives the whole tree.
core::Json ValueAt(const core::Json& tree, const std::vector<std::string>& segments) {
    const core::Json* node = &tree;
    for (const auto& segment : segments) {
        if (!node->is_object() || !node->contains(segment)) return nullptr;
        node = &(*node)[segment];
    }
    return *node;
}

// Sets (null removes) the value at `segments`; empty maps left behind vanish, as in the real tree.
void SetAt(core::Json& tree, const std::vector<std::string>& segments, const core::Json& value) {
    // At the root the tree stays a map: null or a plain value written there empties it.
    if (segments.empty()) {
        tree = value.is_object() ? value : core::Json::object();
        return;
    }
    std::vector<core::Json*> chain{&tree};
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        core::Json& child = (*chain.back())[segments[i]];
        if (!child.is_object()) child = core::Json::object();
        chain.push_back(&child);
    }
    if (value.is_null())
        chain.back()->erase(segments.back());
    else
        (*chain.back())[segments.back()] = value;
    // Works from the deepest map upwards, since removing one can leave its parent empty. Removing
    // a/b/c from {"a":{"b":{"c":1}}} empties b, which is erased from a, which is then erased from
    // the root. The root itself, at index 0, stays.
    for (std::size_t i = chain.size() - 1; i > 0; --i)
        if (chain[i]->empty()) chain[i - 1]->erase(segments[i - 1]);
}

// One write: values (null removes) at paths, checked by the rules and applied together.
using Changes = std::vector<std::pair<std::vector<std::string>, core::Json>>;

// Each change is judged against the tree as it is before any of them is applied, so one cannot
// rely on another in the same write. The first refusal refuses them all.
std::optional<std::string> Refusal(const std::string& uid, const Changes& changes, const core::Json& tree) {
    for (const auto& [segments, value] : changes)
        if (auto refusal = RealtimeRules::Refusal(uid, segments, value, tree)) return refusal;
    return std::nullopt;
}

void Apply(core::Json& tree, const Changes& changes) {
    for (const auto& [segments, value] : changes)
        SetAt(tree, segments, value);
}

core::Task<void> Write(Changes changes) {
    if (!LocalCloud::IsStarted())
        throw CloudException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    // Fixed at the start: the write is judged as this user's even if somebody else signs in while
    // it waits for the server.
    const std::string uid = LocalCloud::SignedInUid();
    if (uid.empty()) throw CloudException(CloudErrorCode::PermissionDenied, "Permission denied: sign in first.");
    const bool persistence = FirebaseDatabase::DefaultInstance().PersistenceEnabled();
    // The device shows the write at once when its copy would allow it; the server decides.
    if (persistence && !Refusal(uid, changes, ReadTree(true))) {
        core::Json device = TakeTree(true);
        Apply(device, changes);
        WriteTree(true, std::move(device));
    }
    while (true) {
        std::function<bool()> reachable = [] {
            // A stopped cloud also ends the wait; otherwise a write pending at shutdown would wait
            // for good. The test after the wait tells the two cases apart.
            return !LocalCloud::IsStarted() || LocalCloud::Fault() != CloudFault::Offline;
        };
        co_await core::Tasks::WaitUntil(reachable);
        if (!LocalCloud::IsStarted())
            throw CloudException(CloudErrorCode::Unavailable, "The local cloud stopped before the write.");
        bool offline = false;
        try {
            co_await LocalCloud::RoundTrip();
        } catch (const CloudException& e) {
            // An Internal error goes to the caller. Other failures of the trip count as a lost
            // connection, and the write goes back to waiting.
            if (e.Code() == CloudErrorCode::Internal) throw;
            offline = true;
        }
        if (offline) continue;
        if (auto refusal = Refusal(uid, changes, ReadTree(false))) {
            // The device's copy follows the server's answer.
            if (persistence) {
                core::Json device = TakeTree(true);
                const core::Json& server = ReadTree(false);
                // Only the paths of this write are put back. If the device showed 500 where the
                // server has 100, it returns to 100; a path the server does not have yields null
                // and is removed from the device.
                for (const auto& change : changes)
                    SetAt(device, change.first, ValueAt(server, change.first));
                WriteTree(true, std::move(device));
            }
            throw CloudException(CloudErrorCode::PermissionDenied, "Permission denied: " + *refusal);
        }
        // No wait lies between the rules check and this point, so the tree being changed is the
        // one that was judged.
        core::Json server = TakeTree(false);
        Apply(server, changes);
        WriteTree(false, std::move(server));
        co_return;
    }
}

} // namespace

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (!value_.is_object()) return children;
    for (auto it = value_.begin(); it != value_.end(); ++it)
        children.emplace_back(it.key(), it.value());
    // Keys are compared as text, so "10" comes before "9".
    std::sort(children.begin(), children.end(),
              [](const DataSnapshot& a, const DataSnapshot& b) { return a.Key() < b.Key(); });
    return children;
}

long DataSnapshot::ChildrenCount() const {
    return value_.is_object() ? static_cast<long>(value_.size()) : 0;
}

void OnDisconnect::SetValue(core::Json value) const {
    const auto segments = Segments(path_);
    const std::string uid = LocalCloud::SignedInUid();
    // The server checks the rules when the operation is registered and again when it runs.
    if (LocalCloud::IsStarted()) {
        // A refusal here is only logged, and nothing is queued; the caller gets no error.
        if (auto refusal = RealtimeRules::Refusal(uid, segments, value, ReadTree(false))) {
            core::Log::Warning("[LocalCloud] an on-disconnect write was refused: " + *refusal);
            return;
        }
    }
    // The operation keeps its own copies of path, value and user, so it is judged as the user who
    // registered it, whoever is signed in when it runs.
    LocalCloud::AddDisconnectOperation([segments, value, uid] {
        if (!LocalCloud::IsStarted()) return;
        if (RealtimeRules::Refusal(uid, segments, value, ReadTree(false))) return;
        core::Json tree = TakeTree(false);
        SetAt(tree, segments, value);
        WriteTree(false, std::move(tree));
    });
}

void OnDisconnect::RemoveValue() const {
    SetValue(nullptr);
}

// Splitting and joining gives each path one form, without outer or doubled slashes. Child relies
// on this: at the root it passes "/name", which becomes "name", and a relative path of several
// segments works too.
DatabaseReference::DatabaseReference(std::string path) : path_(Join(Segments(path))) {}

std::string DatabaseReference::Key() const {
    const auto segments = Segments(path_);
    return segments.empty() ? std::string() : segments.back();
}

DatabaseReference DatabaseReference::Child(const std::string& relative) const {
    return DatabaseReference(path_ + "/" + relative);
}

core::Task<DataSnapshot> DatabaseReference::GetValueAsync() const {
    const auto segments = Segments(path_);
    const std::string key = Key();
    if (!LocalCloud::IsStarted())
        throw CloudException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    const bool persistence = FirebaseDatabase::DefaultInstance().PersistenceEnabled();
    // Without persistence there is no copy to answer from, so the call goes on to the round trip,
    // whose exception reaches the caller.
    if (!LocalCloud::ServerReachable() && persistence)
        co_return DataSnapshot(key, ValueAt(ReadTree(true), segments));
    co_await LocalCloud::RoundTrip();
    core::Json value = ValueAt(ReadTree(false), segments);
    if (persistence) {
        core::Json device = TakeTree(true);
        // A null answer is mirrored too, which removes from the device what the server no longer
        // has.
        SetAt(device, segments, value);
        WriteTree(true, std::move(device));
    }
    co_return DataSnapshot(key, std::move(value));
}

core::Task<void> DatabaseReference::SetValueAsync(core::Json value) const {
    // Write receives its own changes, path included, so the reference may be a temporary that is
    // gone before the write finishes.
    return Write(Changes{{Segments(path_), std::move(value)}});
}

core::Task<void> DatabaseReference::UpdateChildrenAsync(core::Json children) const {
    const auto segments = Segments(path_);
    Changes changes;
    if (children.is_object())
        for (auto it = children.begin(); it != children.end(); ++it) {
            auto path = segments;
            // A key may itself be a path: at "users/u1" the key "stats/gold" changes
            // users/u1/stats/gold and leaves the rest of stats alone. All the entries go into one
            // Write, so they are accepted or refused together.
            for (auto& segment : Segments(it.key()))
                path.push_back(segment);
            changes.emplace_back(std::move(path), it.value());
        }
    return Write(std::move(changes));
}

core::Task<void> DatabaseReference::RemoveValueAsync() const {
    return SetValueAsync(nullptr);
}

services::firebase::OnDisconnect DatabaseReference::OnDisconnect() const {
    // Inside the class the method's name hides the type of the same name, so the type is written
    // out in full.
    return services::firebase::OnDisconnect(path_);
}

FirebaseDatabase& FirebaseDatabase::DefaultInstance() {
    return core::ProcessContext::Current().Get<FirebaseDatabase>();
}

void FirebaseDatabase::SetPersistenceEnabled(bool enabled) {
    // Write and GetValueAsync read the flag once as they start, so a change affects later calls
    // and not those already under way.
    persistence_ = enabled;
}

} // namespace services::firebase
