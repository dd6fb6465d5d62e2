#pragma once
// One string table in one language: a flat JSON object of key -> text, read from
// <folder>/<table>.<locale>.json. A file that is missing or cannot be read gives an empty table and a
// log line; the game then shows fallback texts instead of failing.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class StringTable {
public:
    StringTable() = default;
    StringTable(std::string tableId, std::string localeCode,
                std::map<std::string, std::string, std::less<>> entries);

    // Table and locale names are plain words; anything that could reach outside the folder is refused.
    static bool IsValidName(std::string_view name);
    static std::filesystem::path FileFor(const std::filesystem::path& folder, std::string_view tableId,
                                         std::string_view localeCode);
    static StringTable Load(const std::filesystem::path& folder, const std::string& tableId,
                            const std::string& localeCode);

    const std::string& tableId() const { return tableId_; }
    const std::string& localeCode() const { return localeCode_; }
    // Null when the table has no such entry.
    const std::string* Find(std::string_view key) const;
    std::vector<std::string> Keys() const;
    std::size_t size() const { return entries_.size(); }

private:
    std::string tableId_;
    std::string localeCode_;
    std::map<std::string, std::string, std::less<>> entries_;
};

} // namespace foundation
