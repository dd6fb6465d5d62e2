/*
 * Turns a JSON file into a key-to-text map for one table and locale. Load checks both names,
 * builds the path with FileFor, reads the whole file and keeps the entries that are strings. Each
 * failure is logged and ends in an empty table that still carries the requested names, so callers
 * always get a usable object. Find and Keys then work on memory alone.
 */
#include "foundation/localization/StringTable.h"

#include <fstream>
#include <sstream>

#include "core/json/Json.h"
#include "core/log/Log.h"

namespace foundation {

StringTable::StringTable(std::string tableId, std::string localeCode,
                         std::map<std::string, std::string, std::less<>> entries)
    : tableId_(std::move(tableId)), localeCode_(std::move(localeCode)), entries_(std::move(entries)) {}

bool StringTable::IsValidName(std::string_view name) {
    // A name of 64 characters still passes. Dots and slashes do not, so "../x" is refused and the
    // dot between table and locale in the file name stays unambiguous.
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

std::filesystem::path StringTable::FileFor(const std::filesystem::path& folder, std::string_view tableId,
                                           std::string_view localeCode) {
    // Joins the names unchecked: "UI" and "en" give "UI.en.json" in the folder. Load runs
    // IsValidName first, and other callers need to do the same.
    return folder / (std::string(tableId) + "." + std::string(localeCode) + ".json");
}

StringTable StringTable::Load(const std::filesystem::path& folder, const std::string& tableId,
                              const std::string& localeCode) {
    if (!IsValidName(tableId) || !IsValidName(localeCode)) {
        core::Log::WarningF("Localization: no string table \"{}\" for \"{}\" (not a table name)", tableId,
                            localeCode);
        return StringTable(tableId, localeCode, {});
    }
    const auto path = FileFor(folder, tableId, localeCode);
    // Binary mode hands the parser the bytes as stored, so the logged error byte matches the file
    // offset.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        core::Log::WarningF("Localization: string table {} not found", path.string());
        return StringTable(tableId, localeCode, {});
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = core::ParseJson(text.str());
    // Valid JSON of another kind, such as an array, is turned away here too. The first test must
    // stay first, because the second dereferences the value.
    if (!parsed || !parsed.value->is_object()) {
        core::Log::ErrorF("Localization: string table {} is not a JSON object (byte {}); it is left empty",
                          path.string(), parsed.errorByte);
        return StringTable(tableId, localeCode, {});
    }
    std::map<std::string, std::string, std::less<>> entries;
    for (auto it = parsed.value->begin(); it != parsed.value->end(); ++it) {
        if (!it.value().is_string()) {
            core::Log::WarningF("Localization: entry \"{}\" of {} is not a text; skipped", it.key(),
                                path.string());
            // One bad entry costs only itself; the rest of the table still loads.
            continue;
        }
        entries[it.key()] = it.value().get<std::string>();
    }
    return StringTable(tableId, localeCode, std::move(entries));
}

const std::string* StringTable::Find(std::string_view key) const {
    auto it = entries_.find(key);
    // The pointer leads into this table's map, so it must not outlive the table. An entry with
    // empty text is found and differs from a missing one.
    return it != entries_.end() ? &it->second : nullptr;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    // The map's order makes the list sorted by key.
    for (const auto& [key, text] : entries_)
        keys.push_back(key);
    return keys;
}

} // namespace foundation
