#pragma once
// One rule that fills a document key missing from an older profile document: from the snapshot
// itself, from the player-data facade, or from the old local save (its value or a default).
#include <functional>
#include <string>

#include "core/json/Json.h"

namespace services::firebase {
class DocumentSnapshot;
}
namespace foundation {
class DataService;
class SaveService;
} // namespace foundation

namespace cloud {

enum class LocalDataAccessType { SaveService = 0, ServerDocument = 1, DataService = 2 };

// What a rule's `get` may read; the access type says which one it is meant for.
struct KeyPairSources {
    const services::firebase::DocumentSnapshot* snapshot = nullptr;
    const foundation::DataService* dataService = nullptr;
    const foundation::SaveService* saveService = nullptr;
};

struct ServerLocalKeyPair {
    using Getter = std::function<core::Json(const KeyPairSources&)>;

    LocalDataAccessType localDataAccessType = LocalDataAccessType::SaveService;
    std::string serverKey;
    std::string localKey;
    Getter get;
    core::Json defaultVal; // null: none

    ServerLocalKeyPair(std::string server, std::string local, LocalDataAccessType accessType, Getter getter)
        : localDataAccessType(accessType), serverKey(std::move(server)), localKey(std::move(local)),
          get(std::move(getter)) {}
    ServerLocalKeyPair(std::string server, std::string local, core::Json defaultValue)
        : serverKey(std::move(server)), localKey(std::move(local)), defaultVal(std::move(defaultValue)) {}
    ServerLocalKeyPair(std::string server, std::string local, Getter getter)
        : serverKey(std::move(server)), localKey(std::move(local)), get(std::move(getter)) {}
};

} // namespace cloud
