/*
 * Turns slash-separated paths into Cloud Firestore references. Split cuts the path into names,
 * WalkPath follows them from the default Firestore instance, and the two public lookups accept the
 * walk only when it stops on their own kind of reference; otherwise they give nothing.
 */
#include "cloud/cache/FirebaseUtility.h"

#include <vector>

#include "core/errors/ExceptionText.h"

namespace cloud {

namespace {
std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    // Empty pieces are dropped, so "/StoreItems//main/" gives the same two names as
    // "StoreItems/main".
    while (start <= path.size()) {
        const auto end = path.find('/', start);
        const auto piece = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) pieces.push_back(piece);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return pieces;
}

// Walks collection, document, collection, ... and keeps the last of each.
struct Walk {
    std::optional<services::firebase::CollectionReference> collection;
    std::optional<services::firebase::DocumentReference> document;
    bool endsOnDocument = false;
};

Walk WalkPath(const std::string& path) {
    Walk walk;
    const auto pieces = Split(path);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // Even positions name collections and odd ones documents: in "a/b/c", a is a collection, b
        // a document in it and c a collection under b.
        if (i % 2 == 0) {
            walk.collection =
                walk.document
                    ? walk.document->Collection(pieces[i])
                    : services::firebase::FirebaseFirestore::DefaultInstance().Collection(pieces[i]);
            walk.endsOnDocument = false;
        } else {
            walk.document = walk.collection->Document(pieces[i]);
            walk.endsOnDocument = true;
        }
    }
    return walk;
}
} // namespace

std::optional<services::firebase::DocumentReference>
FirebaseUtility::GetDocumentReferance(const std::string& path) {
    auto walk = WalkPath(path);
    if (!walk.endsOnDocument) return std::nullopt;
    return walk.document;
}

std::optional<services::firebase::CollectionReference>
FirebaseUtility::GetCollectionReferance(const std::string& path) {
    auto walk = WalkPath(path);
    // An empty path passes this test, but its walk never set a collection, so the result is still
    // nothing.
    if (walk.endsOnDocument) return std::nullopt;
    return walk.collection;
}

std::string FirebaseUtility::ErrorText(const std::exception_ptr& error) {
    return core::ExceptionText(error);
}

} // namespace cloud
