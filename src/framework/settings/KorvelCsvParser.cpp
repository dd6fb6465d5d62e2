/*
 * Turns CSV text into key rows in two steps: CreateCsvMatrix builds a grid as wide as its first
 * line, then Parse skips that line and maps the first four columns of each other row to a
 * GameKeysData. One short line rejects the whole text, so callers get all rows or std::nullopt. An
 * absent text is different: it gives an empty grid and so an empty list.
 */
#include "framework/settings/KorvelCsvParser.h"

#include <fmt/format.h>

#include "core/log/Log.h"

namespace framework {
namespace {
std::vector<std::string> SplitAt(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // The rest is added even when empty: "a,b," gives three parts and "" gives one. The result
        // therefore has at least one element, which the lines.front() call in CreateCsvMatrix
        // relies on.
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string TrimCarriageReturns(std::string text) {
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == '\r')
        ++begin;
    std::size_t end = text.size();
    while (end > begin && text[end - 1] == '\r')
        --end;
    return text.substr(begin, end - begin);
}
} // namespace

std::optional<std::vector<std::vector<std::string>>>
TextAssetExtension::CreateCsvMatrix(const std::optional<std::string>& csv) {
    std::vector<std::vector<std::string>> grid;
    if (!csv) {
        core::Log::Error("CSV File is null.");
        return grid;
    }
    auto lines = SplitAt(*csv, '\n');
    // A file that ends its last line with a line feed (as editors write them) has no row after it.
    if (lines.size() > 1 && TrimCarriageReturns(lines.back()).empty()) lines.pop_back();
    const std::size_t columns = SplitAt(lines.front(), ',').size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto cells = SplitAt(lines[i], ',');
        // A blank line between rows has one cell, so it also ends the import when the header has
        // more columns.
        if (cells.size() < columns) {
            // Cell values may be keys: the message names the line only.
            core::Log::Error(
                fmt::format("CSV line {0} has {1} cells where the header has {2}; nothing imported.", i + 1,
                            cells.size(), columns));
            return std::nullopt;
        }
        // Cells beyond the header's width are dropped; under four columns "a,b,c,d,e" keeps a to
        // d.
        cells.resize(columns);
        grid.push_back(std::move(cells));
    }
    return grid;
}

std::optional<std::vector<GameKeysData>> KorvelCsvParser::Parse(const std::optional<std::string>& asset) {
    auto grid = TextAssetExtension::CreateCsvMatrix(asset);
    if (!grid) return std::nullopt;
    std::vector<GameKeysData> rows;
    // The grid is rectangular, so testing its first row covers cells[0] to cells[3] below. A
    // header without data rows skips this test and gives an empty list.
    if (grid->size() > 1 && grid->front().size() < 4) {
        core::Log::Error(fmt::format("CSV has {0} columns, four are needed (Type, Data, Platform, Value); "
                                     "nothing imported.",
                                     grid->front().size()));
        return std::nullopt;
    }
    for (std::size_t i = 1; i < grid->size(); ++i) {
        const auto& cells = (*grid)[i];
        GameKeysData row;
        row.Type = cells[0];
        row.Data = cells[1];
        // The match is case-sensitive, and a text without "Android", even an empty one, counts as
        // iPhone.
        row.Platform = cells[2].find("Android") != std::string::npos ? engine::RuntimePlatform::Android
                                                                     : engine::RuntimePlatform::IPhonePlayer;
        // Lines are split at the line feed alone, so with "\r\n" endings the carriage return stays
        // on the last cell, which is this one in a four-column file.
        row.Value = TrimCarriageReturns(cells[3]);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace framework
