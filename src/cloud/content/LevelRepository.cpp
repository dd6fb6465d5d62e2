/*
 * Fetches one level-set document from Firestore and turns it into checked, sorted levels. A bad
 * key, a missing document and a set without a playable level all end in an exception for the
 * caller to handle.
 */
#include "cloud/content/LevelRepository.h"

#include <stdexcept>

#include "cloud/content/LevelSetDocument.h"
#include "services/firebase/Firestore.h"

namespace cloud {

core::Task<LevelSet> LevelRepository::FetchLevelData(std::string key) {
    // The key names one document; a slash would reach another collection.
    if (key.empty() || key.find('/') != std::string::npos)
        throw std::invalid_argument("the level-set key does not name a document");
    const auto document =
        services::firebase::FirebaseFirestore::DefaultInstance().Collection(kCollection).Document(key);
    auto snapshot = co_await document.GetSnapshotAsync(services::firebase::Source::Default);
    if (!snapshot.Exists()) throw std::runtime_error("the level set " + document.Path() + " does not exist");
    auto data = LevelSetDocument::ReadDocument(snapshot.ToDictionary());
    // ReadDocument skips bad levels instead of failing, so an existing document can still come out
    // empty.
    if (data.Levels.empty())
        throw std::runtime_error("the level set " + document.Path() + " holds no playable level");
    co_return data;
}

} // namespace cloud
