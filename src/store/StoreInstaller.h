#pragma once
// Binds the store into a scene container: the store's content, the signals its screens fire, the
// purchase claims its buttons share (unless the container has them) and its templates.
namespace core {
class DiContainer;
}

namespace store {

struct StoreData;

// The store's sections: starter pack, bundles, gem packs, remove ads and free gems, each with its tile.
StoreData MakeStoreData();

struct StoreInstaller {
    static void Install(core::DiContainer& container);
};

} // namespace store
