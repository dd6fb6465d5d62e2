#include "cloud/User.h"

namespace cloud {

std::string User::DefaultNick() const {
    return "Player_" + Id.substr(0, 4);
}

void ReadJson(const core::JsonReader& reader, UserCurrency& currency) {
    reader.Read("Currency", currency.Currency);
}

void ReadJson(const core::JsonReader& reader, User& user) {
    reader.Read("Id", user.Id);
    reader.Read("isAuthenticated", user.isAuthenticated);
    reader.Read("Nick", user.Nick);
    reader.Read("League", user.League);
    reader.Read("Room", user.Room);
    reader.Read("LeagueActive", user.LeagueActive);
    reader.Read("currentLevelIndex", user.currentLevelIndex);
    reader.Read("failStreak", user.failStreak);
    reader.Read("currentWinStreak", user.currentWinStreak);
    reader.Read("maxWinStreak", user.maxWinStreak);
    reader.Read("winCount", user.winCount);
    reader.Read("loseCount", user.loseCount);
    reader.Read("guessOrder", user.guessOrder);
    reader.Read("lastPlayDate", user.lastPlayDate);
    reader.Read("dailyProgress", user.dailyProgress);
    reader.Read("HintCurrency", user.HintCurrency);
    reader.Read("ArrowCurrency", user.ArrowCurrency);
    reader.Read("HammerCurrency", user.HammerCurrency);
    reader.Read("TargetCurrency", user.TargetCurrency);
    reader.Read("SkipCurrency", user.SkipCurrency);
}

core::Json ToJson(const User& user) {
    auto currency = [](const UserCurrency& c) { return core::Json{{"Currency", c.Currency}}; };
    core::Json progress = core::Json::object();
    for (const auto& [month, mask] : user.dailyProgress)
        progress[month] = mask;
    return core::Json{{"Id", user.Id},
                      {"isAuthenticated", user.isAuthenticated},
                      {"Nick", user.Nick},
                      {"League", user.League},
                      {"Room", user.Room},
                      {"LeagueActive", user.LeagueActive},
                      {"currentLevelIndex", user.currentLevelIndex},
                      {"failStreak", user.failStreak},
                      {"currentWinStreak", user.currentWinStreak},
                      {"maxWinStreak", user.maxWinStreak},
                      {"winCount", user.winCount},
                      {"loseCount", user.loseCount},
                      {"guessOrder", user.guessOrder},
                      {"lastPlayDate", user.lastPlayDate},
                      {"dailyProgress", progress},
                      {"HintCurrency", currency(user.HintCurrency)},
                      {"ArrowCurrency", currency(user.ArrowCurrency)},
                      {"HammerCurrency", currency(user.HammerCurrency)},
                      {"TargetCurrency", currency(user.TargetCurrency)},
                      {"SkipCurrency", currency(user.SkipCurrency)}};
}

} // namespace cloud
