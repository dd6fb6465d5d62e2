"""The league ladder and season end, realtime-database nodes "LeagueInfo" and "LeaguesEndTime", one
child per league id: Bronze (id 0), then Silver, Gold, Sapphire and Diamond at levels 1 to 3."""

PRIZED_USER_COUNT = 40
# Titles are the localization ids of the league names (table "UI").
TIERS = ("silver", "gold", "sapphire", "diamond")
LEVELS_PER_TIER = 3
RAISING, FALLING = 10, 5
REWARDED_PLACES = 6
# No service outside the game moves the season on here, so the season ends far ahead.
SEASON_END = "2030-12-31T23:59:59Z"


def _rewards(league_id):
    top = 30 + 10 * league_id
    rewards = [max(top - 5 * i, 0) for i in range(REWARDED_PLACES)]
    return rewards + [0] * (PRIZED_USER_COUNT - len(rewards))


def _league(league_id, title, level, raising, falling):
    return {
        "Title": title,
        "Level": level,
        "RaisingUserCount": raising,
        "FallingUserCount": falling,
        "RaisingUserRewards": _rewards(league_id),
    }


def generate():
    ladder = [("bronze", 0)]
    for tier in TIERS:
        ladder += [(tier, level) for level in range(1, LEVELS_PER_TIER + 1)]
    last = len(ladder) - 1
    info = {}
    for league_id, (title, level) in enumerate(ladder):
        info[str(league_id)] = _league(league_id, title, level, 0 if league_id == last else RAISING,
                                       0 if league_id == 0 else FALLING)
    end_times = {league_id: SEASON_END for league_id in info}
    return info, end_times
