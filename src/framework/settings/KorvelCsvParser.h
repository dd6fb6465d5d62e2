#pragma once
// The spreadsheet export of an app's SDK keys: one row per key, columns Type, Data, Platform, Value.
// Cells are split at commas without quoting.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/RuntimePlatform.h"

namespace framework {

struct GameKeysData {
    std::string Type; // which SDK ("AdMob", "GameAnalytics", "Facebook", "Adjust")
    std::string Data; // which key or event
    engine::RuntimePlatform Platform = engine::RuntimePlatform::IPhonePlayer; // Android or iPhone
    std::string Value;
};

template <typename T> class KorvelParser {
public:
    virtual ~KorvelParser() = default;
    // `asset`: the file's text, or nothing when there is no file.
    virtual T Parse(const std::optional<std::string>& asset) = 0;
};

namespace TextAssetExtension {
// The grid of cells; nothing when a line is shorter than the header line (the error is logged). No
// file logs "CSV File is null." and gives an empty grid.
std::optional<std::vector<std::vector<std::string>>> CreateCsvMatrix(const std::optional<std::string>& csv);
} // namespace TextAssetExtension

class KorvelCsvParser final : public KorvelParser<std::optional<std::vector<GameKeysData>>> {
public:
    // The data rows (the header row skipped); nothing when the file does not parse.
    std::optional<std::vector<GameKeysData>> Parse(const std::optional<std::string>& asset) override;
};

} // namespace framework
