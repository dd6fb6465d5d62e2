/*
 * Converts criteria to and from their save record, where the state is a plain integer; saving
 * keeps every entry, while loading range-checks the state and may return fewer.
 */
#include "level/words/FoundIndex.h"

#include "core/log/Log.h"

namespace level {

SavedFoundIndex ToSaved(const FoundIndex& foundIndex) {
    return SavedFoundIndex{foundIndex.letter, foundIndex.index, static_cast<std::int32_t>(foundIndex.state)};
}

std::vector<SavedFoundIndex> ToSaved(const std::vector<FoundIndex>& foundIndices) {
    std::vector<SavedFoundIndex> out;
    out.reserve(foundIndices.size());
    for (const auto& f : foundIndices)
        out.push_back(ToSaved(f));
    return out;
}

std::vector<FoundIndex> FromSaved(const std::vector<SavedFoundIndex>& saved) {
    std::vector<FoundIndex> out;
    out.reserve(saved.size());
    for (const auto& s : saved) {
        // Tested before the cast, so a state of 3 never reaches the enum; the entries kept stay in
        // their saved order.
        if (s.state < 0 || s.state > 2) {
            core::Log::WarningF("Saved hard-level criterion with unknown state {} dropped", s.state);
            continue;
        }
        out.push_back(FoundIndex{s.letter, s.index, static_cast<FoundIndexState>(s.state)});
    }
    return out;
}

} // namespace level
