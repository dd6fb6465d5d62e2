#pragma once
// The Firebase Realtime Database as the game sees it, on the local cloud: one JSON tree read and
// written by path. Writes need a signed-in user. With persistence on, this device keeps a copy of
// what it has read and written and answers reads from it while the server cannot be reached; writes
// made then are delivered, in order, when it is back. On-disconnect operations run when the app
// loses the server or stops.
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "core/tasks/Task.h"

namespace services::firebase {

class DataSnapshot {
public:
    DataSnapshot() = default;
    DataSnapshot(std::string key, core::Json value) : key_(std::move(key)), value_(std::move(value)) {}
    const std::string& Key() const { return key_; }
    bool Exists() const { return !value_.is_null(); }
    const core::Json& Value() const { return value_; }
    // The children in key order (nothing for a leaf).
    std::vector<DataSnapshot> Children() const;
    long ChildrenCount() const;

private:
    std::string key_;
    core::Json value_;
};

class OnDisconnect {
public:
    explicit OnDisconnect(std::string path) : path_(std::move(path)) {}
    void SetValue(core::Json value) const;
    void RemoveValue() const;

private:
    std::string path_;
};

class DatabaseReference {
public:
    explicit DatabaseReference(std::string path);
    const std::string& Path() const { return path_; }
    std::string Key() const;
    DatabaseReference Child(const std::string& relative) const;

    core::Task<DataSnapshot> GetValueAsync() const;
    core::Task<void> SetValueAsync(core::Json value) const;
    // `children` maps paths below this one to values (null removes).
    core::Task<void> UpdateChildrenAsync(core::Json children) const;
    core::Task<void> RemoveValueAsync() const;
    services::firebase::OnDisconnect OnDisconnect() const;

private:
    std::string path_;
};

class FirebaseDatabase {
public:
    // The process context's instance.
    static FirebaseDatabase& DefaultInstance();
    DatabaseReference GetReference(const std::string& path = {}) const { return DatabaseReference(path); }
    void SetPersistenceEnabled(bool enabled);
    bool PersistenceEnabled() const { return persistence_; }

private:
    bool persistence_ = false;
};

} // namespace services::firebase
