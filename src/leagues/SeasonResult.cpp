/*
 * Compares league numbers to tell how a season ended, and compares the profile's pair with the
 * acknowledged one to tell whether that result is still pending.
 */
#include "leagues/SeasonResult.h"

namespace leagues {

SeasonProgressState SeasonProgressOf(std::int32_t oldLeague, std::int32_t league) {
    // A larger number is the better league: 3 to 4 is Promoted, 4 to 3 is Demoted.
    if (league < oldLeague) return SeasonProgressState::Demoted;
    if (oldLeague < league) return SeasonProgressState::Promoted;
    return SeasonProgressState::NotChanged;
}

const char* ToString(SeasonProgressState state) {
    switch (state) {
    case SeasonProgressState::Promoted: return "promoted";
    case SeasonProgressState::Demoted: return "demoted";
    case SeasonProgressState::NotChanged: break;
    }
    return "notchanged";
}

bool IsSeasonResultPending(std::int32_t profileOldLeague, std::int32_t profileLeague,
                           std::int32_t acknowledgedOldLeague, std::int32_t acknowledgedLeague) {
    // Tested first, since this pair would otherwise differ from the acknowledged one and count as
    // pending.
    if (profileOldLeague == -1 && profileLeague == 0) return false;
    return profileOldLeague != acknowledgedOldLeague || profileLeague != acknowledgedLeague;
}

} // namespace leagues
