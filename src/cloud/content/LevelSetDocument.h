#pragma once
// Reading and writing the level set: the "levels/<key>" document (one field per level id holding
// "Order", "LevelType", "LetterCount", "IsAssisted", "AssistedPercent", "MaxStep") and its cache entry
// ({"Levels": [{"Id", "Order", "LetterCount", "IsAssisted", "AssistedPercent", "MaxStep", "LevelType"}]}).
// Both come from outside the game, so every level is checked: an entry whose values do not read, or
// that no board can play (letter count, rows, kind), is skipped with a log line.
#include <optional>
#include <string>

#include "cloud/cache/CacheJson.h"
#include "cloud/content/LevelSet.h"
#include "core/json/Json.h"

namespace cloud {

class LevelSetDocument {
public:
    // The letter counts the word lists hold, and the most guess rows a board shows.
    static constexpr int kMinLetterCount = 4;
    static constexpr int kMaxLetterCount = 7;
    static constexpr int kMaxSteps = 10;
    // Level kinds run from 0 (default) to 3 (test).
    static constexpr int kMaxLevelType = 3;

    // One level from a document field; nothing (and `why` set) when it cannot be played. A member that
    // is missing keeps its default; values are read through their text form ("5" and 5 alike).
    static std::optional<LevelSetEntry> ReadLevel(const std::string& id, const core::Json& fields,
                                                  std::string& why);
    // The playable levels of a document's field map, sorted by Order (equal Orders keep document order).
    // Throws std::runtime_error when the document is not a map.
    static LevelSet ReadDocument(const core::Json& document);

    // {"Order", "LevelType", "LetterCount", "IsAssisted", "AssistedPercent", "MaxStep"}.
    static core::Json ToHeadlessDict(const LevelSetEntry& level);
    // {id: ToHeadlessDict()}.
    static core::Json ToDict(const LevelSetEntry& level);

    static core::Json ToCacheJson(const LevelSet& data);
    // ToCacheJson as core::WriteJson writes it, written straight out: a set holds thousands of levels,
    // and building the document only to dump it was most of the cost of caching it.
    static std::string ToCacheText(const LevelSet& data);
    // Throws std::runtime_error when the entry holds no playable level.
    static LevelSet FromCacheJson(const core::Json& json);
};

template <> struct CacheJson<LevelSet> {
    static core::Json ToJson(const LevelSet& value) { return LevelSetDocument::ToCacheJson(value); }
    static std::string ToText(const LevelSet& value) { return LevelSetDocument::ToCacheText(value); }
    static LevelSet FromJson(const core::Json& json) { return LevelSetDocument::FromCacheJson(json); }
};

} // namespace cloud
