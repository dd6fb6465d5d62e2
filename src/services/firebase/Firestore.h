#pragma once
// Cloud Firestore as the game sees it, on the local cloud. Reads come from the server, from this
// device's cache or from whichever answers (Default); writes change the device's copy at once and
// complete when the server has taken them, so a write made offline waits (across restarts too) and
// is delivered when the server is back. Owner rules: a signed-in user writes only its own
// "users/{uid}" document; everything else is read-only for the game.
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "core/tasks/Task.h"
#include "services/firebase/FieldValue.h"
#include "services/firebase/LocalCloud.h"

namespace services::firebase {

using FirestoreException = CloudException;

enum class Source { Default, Server, Cache };

struct SetOptions {
    bool merge = false;
    static SetOptions MergeAll() { return SetOptions{true}; }
    static SetOptions Overwrite() { return SetOptions{false}; }
};

class DocumentSnapshot {
public:
    DocumentSnapshot() = default;
    DocumentSnapshot(std::string path, bool exists, core::Json data, bool fromCache);

    const std::string& Path() const { return path_; }
    std::string Id() const;
    bool Exists() const { return exists_; }
    bool IsFromCache() const { return fromCache_; }
    // The fields (an empty object for a missing document). Times the server has not set yet are null.
    const core::Json& ToDictionary() const { return data_; }

private:
    std::string path_;
    bool exists_ = false;
    core::Json data_ = core::Json::object();
    bool fromCache_ = false;
};

class QuerySnapshot {
public:
    std::vector<DocumentSnapshot> Documents;
    bool IsFromCache = false;
};

class CollectionReference;

class DocumentReference {
public:
    explicit DocumentReference(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    std::string Id() const;
    CollectionReference Collection(const std::string& name) const;

    core::Task<DocumentSnapshot> GetSnapshotAsync(Source source = Source::Default) const;
    core::Task<void> SetAsync(core::Json data, SetOptions options = {}) const;
    // Fails with NotFound when the document does not exist.
    core::Task<void> UpdateAsync(core::Json fields) const;
    core::Task<void> DeleteAsync() const;

private:
    std::string path_;
};

class CollectionReference {
public:
    explicit CollectionReference(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    DocumentReference Document(const std::string& id) const;
    // A new document with a random id.
    DocumentReference Document() const;
    core::Task<QuerySnapshot> GetSnapshotAsync(Source source = Source::Default) const;

private:
    std::string path_;
};

class FirebaseFirestore {
public:
    // The process context's instance; from its making on, writes left waiting go to the server when
    // the local cloud is reachable again.
    static FirebaseFirestore& DefaultInstance();
    FirebaseFirestore();
    ~FirebaseFirestore();
    FirebaseFirestore(const FirebaseFirestore&) = delete;
    FirebaseFirestore& operator=(const FirebaseFirestore&) = delete;

    CollectionReference Collection(const std::string& path) const { return CollectionReference(path); }
    DocumentReference Document(const std::string& path) const { return DocumentReference(path); }

    // Writes not yet taken by the server (for tests and the developer panel).
    static int PendingWriteCount();
    // Hands the server the writes a previous run left waiting, when it is reachable.
    static void DeliverWaitingWrites();
    // Forgets this device's copies of documents and the writes still waiting (an erased player's);
    // false when the device store could not be changed.
    static bool ClearPersistence();

private:
    int reconnectHook_;
};

} // namespace services::firebase
