/*
 * Serves two JSON trees, each stored as one row of text, from a kept parse in the process context.
 * Read and Take first compare the stored text with the kept one, and Write stores the row before
 * it fills the kept copy. Flag, text and tree must change together, because the matching text is
 * the only proof that the tree is current.
 */
#include "services/firebase/RealtimeTreeStore.h"

#include <string>
#include <utility>

#include "core/context/ProcessContext.h"
#include "services/firebase/LocalCloud.h"

namespace services::firebase {
namespace {

struct KeptTree {
    bool kept = false; // `tree` is the parse of `text`, the stored row last seen
    std::string text;
    core::Json tree = core::Json::object();
};

struct KeptTrees {
    KeptTree server;
    KeptTree device;
};

KeptTree& Kept(TreeStore store) {
    auto& trees = core::ProcessContext::Current().Get<KeptTrees>();
    return store == TreeStore::Device ? trees.device : trees.server;
}

SqliteDatabase& Database(TreeStore store) {
    return store == TreeStore::Device ? LocalCloud::Device() : LocalCloud::Server();
}

// Brings the kept tree up to the stored row.
KeptTree& Refresh(TreeStore store) {
    KeptTree& kept = Kept(store);
    SqliteStatement select(Database(store), store == TreeStore::Device
                                                ? "SELECT data FROM cached_realtime WHERE id = 1"
                                                : "SELECT data FROM realtime WHERE id = 1");
    if (!select.NextRow()) {
        // Without a row the kept tree is dropped too, so data removed from the store is not served
        // again.
        kept = KeptTree{};
        return kept;
    }
    std::string text = select.Text(0);
    if (kept.kept && text == kept.text) return kept;
    auto parsed = core::ParseJson(text);
    // Text that does not parse to an object gives an empty tree, which is kept with that text, so
    // the same text is not parsed at each read.
    kept.tree = parsed && parsed.value->is_object() ? std::move(*parsed.value) : core::Json::object();
    kept.text = std::move(text);
    kept.kept = true;
    return kept;
}

} // namespace

const core::Json& RealtimeTreeStore::Read(TreeStore store) {
    return Refresh(store).tree;
}

core::Json RealtimeTreeStore::Take(TreeStore store) {
    KeptTree& kept = Refresh(store);
    core::Json tree = std::move(kept.tree);
    // Without this reset the next read would find matching text and return the emptied, moved-from
    // tree.
    kept = KeptTree{};
    return tree;
}

bool RealtimeTreeStore::Write(TreeStore store, core::Json tree) {
    KeptTree& kept = Kept(store);
    std::string text = core::WriteJson(tree);
    SqliteStatement put(Database(store), store == TreeStore::Device
                                             ? "INSERT OR REPLACE INTO cached_realtime(id, data) VALUES(1, ?1)"
                                             : "INSERT OR REPLACE INTO realtime(id, data) VALUES(1, ?1)");
    if (!put.Bind(1, text).Run()) {
        // After a failed write the next read goes by whatever row the store holds.
        kept = KeptTree{};
        return false;
    }
    // A tree that is not an object reads back as an empty one.
    kept.tree = tree.is_object() ? std::move(tree) : core::Json::object();
    kept.text = std::move(text);
    kept.kept = true;
    return true;
}

void RealtimeTreeStore::Forget() {
    Kept(TreeStore::Server) = KeptTree{};
    Kept(TreeStore::Device) = KeptTree{};
}

} // namespace services::firebase
