/*
 * Turns the colour file into a map from name to entries and answers lookups from it. Loading runs
 * from path to text to JSON to entries. A failure of the whole file is logged and gives an empty
 * table, while a bad list or entry costs only itself.
 */
#include "ui/theme/ThemeColorTable.h"

#include "core/log/Log.h"
#include "engine/files/Files.h"
#include "foundation/root/ContentFolder.h"
#include "ui/theme/ThemeColors.h"

namespace ui {

namespace {
// An entry is taken whole or not at all. Theme names must match exactly, so "dark" is refused.
std::optional<ThemeColorDetail> ReadEntry(const core::Json& entry) {
    if (!entry.is_object()) return std::nullopt;
    ThemeColorDetail detail;
    const auto theme = entry.find("themeType");
    if (theme == entry.end() || !theme->is_string()) return std::nullopt;
    if (*theme == "Light")
        detail.themeType = ThemeType::Light;
    else if (*theme == "Dark")
        detail.themeType = ThemeType::Dark;
    else
        return std::nullopt;
    const auto color = entry.find("color");
    if (color == entry.end() || !color->is_string()) return std::nullopt;
    const auto parsed = ParseThemeColor(color->get<std::string>());
    if (!parsed) return std::nullopt;
    detail.color = *parsed;
    // The flag may be absent, which keeps the default false, but a value such as the string "true"
    // rejects the entry.
    if (const auto blind = entry.find("isColorBlind"); blind != entry.end()) {
        if (!blind->is_boolean()) return std::nullopt;
        detail.isColorBlind = blind->get<bool>();
    }
    return detail;
}
} // namespace

// A null content folder leaves the table empty without logging an error.
ThemeColorTable::ThemeColorTable(const std::shared_ptr<foundation::ContentFolder>& content) {
    if (content) *this = FromFile(content->path / "theme" / FileName);
}

ThemeColorTable ThemeColorTable::FromFile(const std::filesystem::path& path) {
    const auto text = engine::Files::ReadText(path);
    if (!text) {
        core::Log::ErrorF("ThemeColorTable: {} could not be read; no theme colours", path.string());
        return {};
    }
    const auto parsed = core::ParseJson(*text);
    if (!parsed) {
        core::Log::ErrorF("ThemeColorTable: {} is not JSON (byte {}); no theme colours", path.string(),
                          parsed.errorByte);
        return {};
    }
    return FromJson(*parsed.value, path.string());
}

ThemeColorTable ThemeColorTable::FromJson(const core::Json& document, const std::string& source) {
    ThemeColorTable table;
    // Looks for the key only in an object; the end iterator stands in otherwise, and the test
    // below checks the document's kind before it uses the result.
    const auto colors = document.is_object() ? document.find("colors") : document.end();
    if (!document.is_object() || colors == document.end() || !colors->is_object()) {
        core::Log::ErrorF("ThemeColorTable: {} has no \"colors\" object; no theme colours", source);
        return table;
    }
    for (auto it = colors->begin(); it != colors->end(); ++it) {
        if (!it->is_array()) {
            core::Log::ErrorF("ThemeColorTable: {}: \"{}\" is not a list of entries; left out", source,
                              it.key());
            continue;
        }
        std::vector<ThemeColorDetail> details;
        // Counts by index because the log names the position from zero: a bad second entry is
        // reported as entry 1.
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (auto detail = ReadEntry((*it)[i]))
                details.push_back(*detail);
            else
                core::Log::ErrorF("ThemeColorTable: {}: entry {} of \"{}\" is malformed; left out", source, i,
                                  it.key());
        }
        // Stored even if every entry was rejected; Has is then true for the name while Color gives
        // nothing.
        table.colors_[it.key()] = std::move(details);
    }
    return table;
}

std::vector<ThemeColorDetail> ThemeColorTable::Details(const std::string& name) const {
    const auto it = colors_.find(name);
    return it == colors_.end() ? std::vector<ThemeColorDetail>{} : it->second;
}

// With only plain Light and Dark entries, asking for Dark in colour-blind mode gives the plain
// Dark colour. The chosen entry is a pointer into the map, so its colour is copied out.
std::optional<engine::Color> ThemeColorTable::Color(const std::string& name, ThemeType themeType,
                                                    bool isColorBlind) const {
    const auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    const auto* detail = ChooseThemeDetail(it->second, themeType, isColorBlind);
    return detail ? std::optional<engine::Color>(detail->color) : std::nullopt;
}

// The names come out sorted, since std::map iterates in key order.
std::vector<std::string> ThemeColorTable::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, details] : colors_)
        names.push_back(name);
    return names;
}

} // namespace ui
