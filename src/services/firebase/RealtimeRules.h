#pragma once
// The realtime database's write rules, as its server checks them. A client writes only its own
// league-room record under the current season ("Leagues/League_<season>/<league>/<room>/<uid>"), and
// only a record the league service made: the whole record with a checked shape (the score grows by
// at most one level's worth of cups, the played games by at most one), or its nickname, avatar or
// online flag alone. The league definitions, season end times and season key are the league
// service's (tools/ and the local league server write them as administrators); every other location
// is closed to clients.
#include <optional>
#include <string>
#include <vector>

#include "core/json/Json.h"

namespace services::firebase {

struct RealtimeRules {
    // The most cups one finished level can add: the largest level score (200) times the largest
    // reward multiplier (5).
    static constexpr long long MaxScorePerWrite = 1000;
    static constexpr std::size_t MaxTextLength = 64;

    // Why `uid` may not set `value` at `segments` of `tree` (the server's tree before the write);
    // nothing when the write is allowed.
    static std::optional<std::string> Refusal(const std::string& uid, const std::vector<std::string>& segments,
                                              const core::Json& value, const core::Json& tree);
};

} // namespace services::firebase
