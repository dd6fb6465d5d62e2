"""The other players of the league rooms ("LeaguePlayers.json"), drawn from a fixed seed: a nickname,
an avatar, a starting score and games, a win streak and the statistics their public profile shows.
The local league server puts them into rooms and moves their scores on between starts."""

import random

SEED = 26
# Bronze (league 0) gets two full rooms, every other league one; a room keeps one place free.
ROOMS = {0: 2}
PLAYERS_PER_ROOM = 49
LEAGUE_COUNT = 13
AVATARS = 12

_FIRST = ("Ada", "Bo", "Cleo", "Dario", "Edda", "Finn", "Greta", "Hugo", "Ines", "Jonas", "Kira", "Lio",
          "Mira", "Nils", "Olga", "Pablo", "Quinn", "Rosa", "Sami", "Tilda", "Ugo", "Vera", "Wim", "Xena",
          "Yara", "Zeno")
_LAST = ("fox", "owl", "lynx", "wren", "moth", "hare", "pike", "crow", "seal", "yak")


def _name(rng, taken):
    while True:
        name = rng.choice(_FIRST) + rng.choice(_LAST).capitalize() + str(rng.randint(1, 99))
        if name not in taken:
            taken.add(name)
            return name


def _player(rng, index, league, taken):
    wins = rng.randint(5, 400)
    losses = rng.randint(0, wins // 3 + 5)
    guesses = {str(row): rng.randint(0, wins // 4 + 1) for row in range(6)}
    games = rng.randint(0, 6)
    return {
        "id": "bot%04d" % index,
        "n": _name(rng, taken),
        "a": "avatar_%d" % rng.randint(1, AVATARS),
        "league": league,
        "s": sum(rng.randint(50, 100) for _ in range(games)),
        "pG": games,
        "cWS": rng.randint(0, 6),
        "stats": {
            "WinCount": wins,
            "LoseCount": losses,
            "MaxWinStreak": rng.randint(1, 25),
            "lastRank": rng.randint(0, 48),
            "GuessOrder": guesses,
            # Games per day, fourteen days ago first, today last.
            "DailyPlays": [rng.choice((0, 0, 1, 2, 3, 4, 6)) for _ in range(15)],
            # Trophy bits of this month, the month before and the one before that.
            "Trophies": [rng.choice((0, 1, 3, 7)) for _ in range(3)],
        },
    }


def generate(seed=SEED):
    rng = random.Random(seed)
    taken = set()
    players = []
    for league in range(LEAGUE_COUNT):
        for _ in range(ROOMS.get(league, 1) * PLAYERS_PER_ROOM):
            players.append(_player(rng, len(players) + 1, league, taken))
    return {"seed": seed, "players": players}
