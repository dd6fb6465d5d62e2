#pragma once
// The game's named theme colours, read from content/theme/colors.json: each name holds the entries a
// colour handler chooses from (theme, colour-blind flag, colour). A missing or malformed file, or a bad
// entry, is logged and left out; a name that is not there gives no entries.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "ui/theme/ThemeDetails.h"

namespace foundation {
struct ContentFolder;
}

namespace ui {

class ThemeColorTable {
public:
    static constexpr const char* FileName = "colors.json";

    ThemeColorTable() = default;
    // content/theme/colors.json under the content folder (none: an empty table).
    explicit ThemeColorTable(const std::shared_ptr<foundation::ContentFolder>& content);

    static ThemeColorTable FromFile(const std::filesystem::path& path);
    static ThemeColorTable FromJson(const core::Json& document, const std::string& source);

    std::vector<ThemeColorDetail> Details(const std::string& name) const;
    // The colour a handler with that name's entries shows for the pair; none for an unknown name.
    std::optional<engine::Color> Color(const std::string& name, ThemeType themeType, bool isColorBlind) const;
    bool Has(const std::string& name) const { return colors_.count(name) != 0; }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::vector<ThemeColorDetail>> colors_;
};

} // namespace ui
