#pragma once
// What the local cloud does when one of its two stores is lost (moved aside as damaged, or emptied):
// the other one still knows the player. The device's sign-in is kept in both stores, so the account
// survives the loss of either; after the loss of the server store, this device's copies of the
// player's own documents (and its account) go back to the server, since nothing newer exists.
#include <string>

#include "core/json/Json.h"

namespace services::firebase {

// Run once by LocalCloud::Start after both stores opened; `serverLost` when the server store was
// moved aside and started afresh.
void RecoverLostStore(bool serverLost);

// Keeps the server store's copy of the device's sign-in in step (an empty uid clears it).
void MirrorSignedIn(const std::string& uid, const core::Json& profile);

} // namespace services::firebase
