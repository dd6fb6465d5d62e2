/*
 * Holds the table of looks for league tiers and row kinds, and finds records in it. The getters
 * share one linear search that returns a pointer into the vectors, or null when no record matches.
 * Such a pointer is valid only until its vector changes, which can't happen to the constant table
 * from Standard.
 */
#include "leagues/LeaderboardTemplate.h"

#include <algorithm>

#include "core/log/Log.h"
#include "leagues/LeagueViews.h"

namespace leagues {
namespace {

// `field` is a pointer to the member to compare, so one search serves all three record types. With
// duplicates the earliest record wins.
template <typename List, typename Key, typename Field>
auto FirstOf(const List& list, Key key, Field field) -> const typename List::value_type* {
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& record) { return record.*field == key; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

const LeaderboardViewTemplate* LeaderboardTemplate::GetLeaderboardViewTemplateByType(LeaderboardType type) const {
    core::Log::Debug(std::string("leaderboardType: ") + ToString(type));
    return FirstOf(leaderboardViewTemplates, type, &LeaderboardViewTemplate::leaderboardType);
}

const CellViewTemplate* LeaderboardTemplate::GetCellViewTemplateByType(CellViewType type) const {
    return FirstOf(cellViewTemplates, type, &CellViewTemplate::cellViewType);
}

// Rank 0 or 4 gives the Default look. The looks for the player's own row and the separators never
// come from a rank; they have to be asked for by type.
const CellViewTemplate* LeaderboardTemplate::GetCellViewTemplateByRank(std::int32_t rank) const {
    switch (rank) {
    case 1: return GetCellViewTemplateByType(CellViewType::First);
    case 2: return GetCellViewTemplateByType(CellViewType::Second);
    case 3: return GetCellViewTemplateByType(CellViewType::Third);
    default: return GetCellViewTemplateByType(CellViewType::Default);
    }
}

const LeaderboardDataTemplate* LeaderboardTemplate::GetLeaderboardDataTemplate(LeaderboardType type) const {
    return FirstOf(dataTemplates, type, &LeaderboardDataTemplate::leaderboardType);
}

const LeaderboardTemplate& LeaderboardTemplate::Standard() {
    // Built on the first call and shared afterwards; C++ runs this initialization once even if
    // threads race for it.
    static const LeaderboardTemplate standard = [] {
        using engine::Color;
        LeaderboardTemplate t;
        const LeaderboardType types[] = {LeaderboardType::Unranked, LeaderboardType::Bronze, LeaderboardType::Silver,
                                         LeaderboardType::Gold,     LeaderboardType::Sapphire, LeaderboardType::Diamond};
        // Each tier gets a header record and a cup record in the same pass. A tier missing from
        // the list above would make both lookups return null.
        for (auto type : types) {
            std::string id = ToString(type);
            // The localization id is the tier's name in lower case. The parameter is unsigned
            // because std::tolower is undefined for negative values.
            std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            t.leaderboardViewTemplates.push_back({type, id});
            t.dataTemplates.push_back({type, views::TierColor(type)});
        }
        // The middle value is the row height: the first three places stand taller at 130 than the
        // default 110, and separators are thin at 50.
        t.cellViewTemplates = {{CellViewType::Default, 110, views::kRow},
                               {CellViewType::First, 130, Color::FromBytes(0xFF, 0xE9, 0x8C)},
                               {CellViewType::Second, 130, Color::FromBytes(0xE4, 0xE8, 0xEC)},
                               {CellViewType::Third, 130, Color::FromBytes(0xF2, 0xD1, 0xB3)},
                               {CellViewType::CurrentUser, 120, views::kOwnRow},
                               {CellViewType::Promotion, 50, views::kUp},
                               {CellViewType::Demotion, 50, views::kDown}};
        return t;
    }();
    return standard;
}

} // namespace leagues
