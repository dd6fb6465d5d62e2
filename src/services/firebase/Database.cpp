#include "services/firebase/Database.h"

#include <algorithm>
#include <functional>

#include "core/context/ProcessContext.h"
#include "core/tasks/Waits.h"
#include "services/firebase/LocalCloud.h"

namespace services::firebase {
namespace {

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

core::Json ReadTree(bool device) {
    SqliteStatement select(device ? LocalCloud::Device() : LocalCloud::Server(),
                           device ? "SELECT data FROM cached_realtime WHERE id = 1"
                                  : "SELECT data FROM realtime WHERE id = 1");
    if (!select.NextRow()) return core::Json::object();
    auto parsed = core::ParseJson(select.Text(0));
    return parsed && parsed.value->is_object() ? *parsed.value : core::Json::object();
}

void WriteTree(bool device, const core::Json& tree) {
    SqliteStatement put(device ? LocalCloud::Device() : LocalCloud::Server(),
                        device ? "INSERT OR REPLACE INTO cached_realtime(id, data) VALUES(1, ?1)"
                               : "INSERT OR REPLACE INTO realtime(id, data) VALUES(1, ?1)");
    put.Bind(1, core::WriteJson(tree)).Run();
}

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
    for (std::size_t i = chain.size() - 1; i > 0; --i)
        if (chain[i]->empty()) chain[i - 1]->erase(segments[i - 1]);
}

using Change = std::function<void(core::Json&)>;

void ApplyTo(bool device, const Change& change) {
    core::Json tree = ReadTree(device);
    change(tree);
    WriteTree(device, tree);
}

core::Task<void> Write(Change change) {
    if (!LocalCloud::IsStarted())
        throw CloudException(CloudErrorCode::Unavailable, "The local cloud is not running.");
    if (LocalCloud::SignedInUid().empty())
        throw CloudException(CloudErrorCode::PermissionDenied, "Permission denied: sign in first.");
    if (FirebaseDatabase::DefaultInstance().PersistenceEnabled()) ApplyTo(true, change);
    while (true) {
        std::function<bool()> reachable = [] {
            return !LocalCloud::IsStarted() || LocalCloud::Fault() != CloudFault::Offline;
        };
        co_await core::Tasks::WaitUntil(reachable);
        if (!LocalCloud::IsStarted())
            throw CloudException(CloudErrorCode::Unavailable, "The local cloud stopped before the write.");
        bool offline = false;
        try {
            co_await LocalCloud::RoundTrip();
        } catch (const CloudException& e) {
            if (e.Code() == CloudErrorCode::Internal) throw;
            offline = true;
        }
        if (offline) continue;
        ApplyTo(false, change);
        co_return;
    }
}

} // namespace

std::vector<DataSnapshot> DataSnapshot::Children() const {
    std::vector<DataSnapshot> children;
    if (!value_.is_object()) return children;
    for (auto it = value_.begin(); it != value_.end(); ++it)
        children.emplace_back(it.key(), it.value());
    std::sort(children.begin(), children.end(),
              [](const DataSnapshot& a, const DataSnapshot& b) { return a.Key() < b.Key(); });
    return children;
}

long DataSnapshot::ChildrenCount() const {
    return value_.is_object() ? static_cast<long>(value_.size()) : 0;
}

void OnDisconnect::SetValue(core::Json value) const {
    const auto segments = Segments(path_);
    LocalCloud::AddDisconnectOperation([segments, value] {
        if (LocalCloud::IsStarted()) ApplyTo(false, [&](core::Json& tree) { SetAt(tree, segments, value); });
    });
}

void OnDisconnect::RemoveValue() const {
    SetValue(nullptr);
}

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
    if (!LocalCloud::ServerReachable() && persistence)
        co_return DataSnapshot(key, ValueAt(ReadTree(true), segments));
    co_await LocalCloud::RoundTrip();
    core::Json value = ValueAt(ReadTree(false), segments);
    if (persistence) ApplyTo(true, [&](core::Json& tree) { SetAt(tree, segments, value); });
    co_return DataSnapshot(key, std::move(value));
}

core::Task<void> DatabaseReference::SetValueAsync(core::Json value) const {
    const auto segments = Segments(path_);
    return Write([segments, value](core::Json& tree) { SetAt(tree, segments, value); });
}

core::Task<void> DatabaseReference::UpdateChildrenAsync(core::Json children) const {
    const auto segments = Segments(path_);
    return Write([segments, children](core::Json& tree) {
        if (!children.is_object()) return;
        for (auto it = children.begin(); it != children.end(); ++it) {
            auto path = segments;
            for (auto& segment : Segments(it.key()))
                path.push_back(segment);
            SetAt(tree, path, it.value());
        }
    });
}

core::Task<void> DatabaseReference::RemoveValueAsync() const {
    return SetValueAsync(nullptr);
}

services::firebase::OnDisconnect DatabaseReference::OnDisconnect() const {
    return services::firebase::OnDisconnect(path_);
}

FirebaseDatabase& FirebaseDatabase::DefaultInstance() {
    return core::ProcessContext::Current().Get<FirebaseDatabase>();
}

void FirebaseDatabase::SetPersistenceEnabled(bool enabled) {
    persistence_ = enabled;
}

} // namespace services::firebase
