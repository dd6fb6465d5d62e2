// pellum-store [--data-dir DIR] buy STORE_PRODUCT [--account ID] [--pending]
// pellum-store [--data-dir DIR] settle
// pellum-store [--data-dir DIR] list
//
// The player's side of the local platform store while the game is not running: a purchase made on
// the phone's store app, a pending payment paid at the counter, and what the store holds.
#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "engine/files/Paths.h"
#include "services/store/LocalStore.h"

// Parses one subcommand, settles which store folder to work on, then buys, settles or lists there.
// Results go to standard output and a refused purchase to standard error, so a script can read the
// order id cleanly.
int main(int argc, char** argv) {
    core::ProcessContext context;
    CLI::App app{"The local platform store, from outside the game"};
    app.require_subcommand(1);
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "the game's data folder (default: $XDG_DATA_HOME/pellum)");
    // Holds the default before parsing, so the path built into the program stands unless --catalog
    // overwrites it.
    std::string catalog = std::string(PELLUM_CONTENT_DIR) + "/billing/catalog.json";
    app.add_option("--catalog", catalog, "the billing catalog");

    // Without --account the string stays empty and is passed on that way, and without --pending
    // the purchase is recorded as paid.
    std::string product, account;
    bool pending = false;
    auto* buy = app.add_subcommand("buy", "Record a paid purchase, as if bought while the game was down");
    buy->add_option("STORE_PRODUCT", product, "store product name (com.drommel.pellum.gems_small)")->required();
    buy->add_option("--account", account, "the obfuscated account the purchase is for");
    buy->add_flag("--pending", pending, "the payment is still pending");
    auto* settle = app.add_subcommand("settle", "Pending payments go through");
    auto* list = app.add_subcommand("list", "Print what the store holds, one purchase per line");
    CLI11_PARSE(app, argc, argv);

    // Has to come before the folder is worked out on the next line, which reads the path set here.
    // With --data-dir /tmp/x the store folder is /tmp/x/store.
    if (!dataDir.empty()) engine::Paths::SetPersistentDataPath(dataDir);
    const std::filesystem::path folder = std::filesystem::path(engine::Paths::persistentDataPath()) / "store";
    if (*buy) {
        auto purchase = services::store::LocalStore::RecordPurchase(folder, catalog, product, account, pending);
        // An empty result covers both an unknown product and a store that cannot be opened, so the
        // message names both, and the exit code is 1.
        if (!purchase) {
            std::cerr << "pellum-store: the store does not sell " << product << " or cannot be opened\n";
            return 1;
        }
        std::cout << purchase->orderId << "\n";
        return 0;
    }
    if (*settle) {
        // Exits with 0 whatever the call returns, so a caller that cares must read the printed
        // value.
        std::cout << services::store::LocalStore::SettlePendingIn(folder) << " settled\n";
        return 0;
    }
    (void)list;
    // With exactly one subcommand required, and buy and settle already returned, this point means
    // list. An empty store prints nothing and still exits with 0.
    for (const auto& p : services::store::LocalStore::Purchases(folder))
        std::cout << core::WriteJson(core::Json{{"orderId", p.orderId},
                                                 {"productId", p.productId},
                                                 {"state", p.state == services::store::StorePurchaseState::Pending
                                                               ? "pending"
                                                               : "purchased"},
                                                 {"acknowledged", p.acknowledged}})
                  << "\n";
    return 0;
}
