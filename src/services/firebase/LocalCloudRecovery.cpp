/*
 * Refills one of the two SQLite stores from what the other still holds. The server's meta table
 * keeps a JSON copy of the device's uid and profile, which signs the device in again when it names
 * no one. In the other direction, the device's sign-in and cached documents rebuild the server's
 * account and documents. Every recovery run ends by rewriting the meta copy from the current
 * sign-in, if there is one.
 */
#include "services/firebase/LocalCloudRecovery.h"

#include <vector>

#include "core/log/Log.h"
#include "services/firebase/LocalCloud.h"

namespace services::firebase {
namespace {

constexpr const char* kMirrorName = "device-signed-in";

void Warn(const std::string& line) {
    core::Log::Warning("[LocalCloud] " + line);
}

// The device lost its store: the sign-in comes back from the server's copy, if that account is
// still there.
void RestoreSignedIn() {
    // A sign-in the device still has wins over the server's copy.
    if (!LocalCloud::SignedInUid().empty()) return;
    SqliteStatement select(LocalCloud::Server(), "SELECT value FROM meta WHERE name = ?1");
    select.Bind(1, std::string(kMirrorName));
    if (!select.NextRow()) return;
    auto mirror = core::ParseJson(select.Text(0));
    // A missing uid key reads as null through operator[], so it fails the string test like any
    // wrong type.
    if (!mirror || !mirror.value->is_object() || !(*mirror.value)["uid"].is_string()) return;
    const std::string uid = (*mirror.value)["uid"].get<std::string>();
    SqliteStatement account(LocalCloud::Server(), "SELECT 1 FROM accounts WHERE uid = ?1");
    account.Bind(1, uid);
    if (uid.empty() || !account.NextRow()) return;
    const core::Json profile = (*mirror.value)["profile"].is_object() ? (*mirror.value)["profile"] : core::Json::object();
    // The row id is fixed at 1, so the device holds one sign-in and a new one replaces it.
    SqliteStatement put(LocalCloud::Device(),
                        "INSERT OR REPLACE INTO signed_in(id, uid, profile) VALUES(1, ?1, ?2)");
    if (put.Bind(1, uid).Bind(2, core::WriteJson(profile)).Run())
        Warn("this device had lost its sign-in; it is signed in again as " + uid);
}

// The server lost its store: the signed-in account and this device's copies of that player's
// documents go back to it. The copies already hold this device's undelivered writes, so those are
// dropped rather than applied twice.
void RestoreServer() {
    const std::string uid = LocalCloud::SignedInUid();
    if (uid.empty()) return;
    const core::Json profile = LocalCloud::SignedInProfile();
    // A missing or non-string field gives an empty text; for the email the insert below turns that
    // into NULL.
    auto text = [&](const char* key) {
        return profile.is_object() && profile.contains(key) && profile[key].is_string()
                   ? profile[key].get<std::string>()
                   : std::string();
    };
    const bool anonymous =
        profile.is_object() && profile.contains("anonymous") && profile["anonymous"] == core::Json(true);
    SqliteStatement account(LocalCloud::Server(),
                            "INSERT OR IGNORE INTO accounts(uid, email, display_name, photo_url, anonymous, "
                            "created) VALUES(?1, NULLIF(?2, ''), ?3, ?4, ?5, ?6)");
    account.Bind(1, uid).Bind(2, text("email")).Bind(3, text("name")).Bind(4, text("photo"));
    account.Bind(5, std::int64_t{anonymous ? 1 : 0}).Bind(6, LocalCloud::NowMs());
    // Without the account row nothing else is restored, and the pending writes stay queued.
    if (!account.Run()) return;
    MirrorSignedIn(uid, profile);

    const std::string prefix = "users/" + uid;
    // Matches the player's document and all below it. For uid ab, ?1 is users/ab and the first 9
    // characters must be users/ab/, so users/abc/x is left out. Unlike LIKE, this takes % and _ in
    // a uid literally.
    SqliteStatement cached(LocalCloud::Device(),
                           "SELECT path, data FROM cached_documents WHERE present = 1 AND (path = ?1 OR "
                           "substr(path, 1, length(?1) + 1) = ?1 || '/')");
    cached.Bind(1, prefix);
    int restored = 0;
    while (cached.NextRow()) {
        const std::string path = cached.Text(0);
        auto data = core::ParseJson(cached.Text(1));
        if (!data || !data.value->is_object()) continue;
        SqliteStatement put(LocalCloud::Server(),
                            "INSERT OR IGNORE INTO documents(path, data, updated) VALUES(?1, ?2, ?3)");
        if (!put.Bind(1, path).Bind(2, core::WriteJson(*data.value)).Bind(3, LocalCloud::NowMs()).Run()) continue;
        // Runs only after the server took the document, so a failed or unparsable copy keeps its
        // pending write.
        SqliteStatement(LocalCloud::Device(), "DELETE FROM pending_writes WHERE path = ?1").Bind(1, path).Run();
        ++restored;
    }
    Warn("the server store was lost; account " + uid + " and " + std::to_string(restored) +
         " of its document(s) were restored from this device's copy");
}

} // namespace

void RecoverLostStore(bool serverLost) {
    // At most one of the two restores acts: this one needs a signed-in uid, the next needs none.
    if (serverLost) RestoreServer();
    RestoreSignedIn();
    // Stores of an older game carry no copy of the sign-in yet.
    if (const std::string uid = LocalCloud::SignedInUid(); !uid.empty())
        MirrorSignedIn(uid, LocalCloud::SignedInProfile());
}

// Stores a non-object profile as an empty object, the same fallback the restore uses when reading
// it back.
void MirrorSignedIn(const std::string& uid, const core::Json& profile) {
    if (uid.empty()) {
        SqliteStatement(LocalCloud::Server(), "DELETE FROM meta WHERE name = ?1").Bind(1, std::string(kMirrorName)).Run();
        return;
    }
    SqliteStatement put(LocalCloud::Server(), "INSERT OR REPLACE INTO meta(name, value) VALUES(?1, ?2)");
    put.Bind(1, std::string(kMirrorName))
        .Bind(2, core::WriteJson(core::Json{{"uid", uid}, {"profile", profile.is_object() ? profile : core::Json::object()}}))
        .Run();
}

} // namespace services::firebase
