/*
 * Looks up, replaces and removes saved values by a linear scan for an exact key. Set never adds a
 * second entry for a key, so the first match is the only one.
 */
#include "foundation/save/SaveData.h"

#include <algorithm>

namespace foundation {

const char* SaveValueKindName(SaveValueKind kind) {
    switch (kind) {
    case SaveValueKind::Boolean:
        return "Boolean";
    case SaveValueKind::Int32:
        return "Int32";
    case SaveValueKind::Int64:
        return "Int64";
    case SaveValueKind::Single:
        return "Single";
    case SaveValueKind::Double:
        return "Double";
    case SaveValueKind::Text:
        return "String";
    case SaveValueKind::TextList:
        return "List<String>";
    }
    return "?";
}

const SaveValue* SaveData::Find(std::string_view key) const {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    // Points into the vector: a later Set that appends, a Remove or a Clear can leave it dangling.
    return it == entries_.end() ? nullptr : &it->value;
}

void SaveData::Set(std::string_view key, SaveValue value) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (it != entries_.end())
        it->value = std::move(value);
    else
        entries_.push_back({std::string(key), std::move(value)});
}

bool SaveData::Remove(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    if (it == entries_.end()) return false;
    // Closes the gap by shifting later entries down, so the remaining order, and thus the written
    // order, is kept.
    entries_.erase(it);
    return true;
}

} // namespace foundation
