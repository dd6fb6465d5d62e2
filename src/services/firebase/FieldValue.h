#pragma once
// Document values that the server works out when it applies a write: increments, the server's own
// time and deletions. In a write's JSON they are small marker objects; ApplyWrite turns them into
// stored values. Stored times are {"$timestamp": milliseconds since 1970}.
#include <cstdint>
#include <optional>

#include "core/json/Json.h"

namespace services::firebase {

class FieldValue {
public:
    static core::Json Increment(std::int64_t by);
    static core::Json Increment(double by);
    static core::Json ServerTimestamp();
    static core::Json Delete();
};

class Timestamp {
public:
    static core::Json FromMilliseconds(std::int64_t ms);
    // The milliseconds of a stored time, or nothing when `value` is not one.
    static std::optional<std::int64_t> Milliseconds(const core::Json& value);
};

enum class WriteKind { Set, Merge, Update };

// The document after a write. `current` is the stored document (null: none). Set replaces it, Merge
// merges maps entry by entry, Update replaces the named top-level fields ("a.b" names a nested
// field). `nowMs` resolves server timestamps; with `resolveTimes` false they become null, as a
// device's copy shows a time the server has not set yet.
core::Json ApplyWrite(const core::Json& current, const core::Json& data, WriteKind kind, std::int64_t nowMs,
                      bool resolveTimes = true);

// The document as the game reads it: stored times stay as they are; markers never reach it.
bool IsFieldValue(const core::Json& value);

} // namespace services::firebase
