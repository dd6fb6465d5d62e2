#pragma once
// The realtime tree as the server's store or this device's store holds it: one row of JSON text,
// read and written whole. The tree last read or written is kept parsed together with its text, and
// a read parses again only when the stored text differs from that. The store stays the one truth:
// every read looks at the stored row, so a change by another connection (another process on the
// same folder, a tool) or a transaction rolled back is seen at once.
#include "core/json/Json.h"

namespace services::firebase {

enum class TreeStore { Server, Device };

class RealtimeTreeStore {
public:
    // The stored tree; an empty object when there is none or it is not a JSON object. Valid until
    // the next call for the same store.
    static const core::Json& Read(TreeStore store);
    // The stored tree, handed over to be changed and written back (no copy: the kept tree goes with
    // it, and the next read parses unless a write comes first).
    static core::Json Take(TreeStore store);
    // Replaces the stored tree and keeps it. False when the store did not take it.
    static bool Write(TreeStore store, core::Json tree);
    // Drops the kept trees (the stores close).
    static void Forget();
};

} // namespace services::firebase
