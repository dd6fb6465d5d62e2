"""The default level set: the "levels/main" document, one member per level id."""

import json
import uuid

from rng import Rng

LEVEL_COUNT = 2000
SEED = "pellum.levels.main"
# Ids are name-based, so the same order always gets the same id, however often the set is rebuilt.
ID_NAMESPACE = uuid.UUID("6f1d2c3a-8b4e-5d7f-9a10-2b3c4d5e6f70")

DEFAULT, DAILY, TUTORIAL, TEST = 0, 1, 2, 3

ROWS = {4: 6, 5: 6, 6: 7, 7: 7}
# Five letters most of the time; the other lengths only once the player knows the game.
WEIGHTS = ((5, 70), (4, 12), (6, 12), (7, 6))
FIRST_ORDER = {4: 12, 6: 20, 7: 40}
# The opening levels choose their target from the player's first guess; the closer, the easier.
EARLY_ASSISTANCE = {0: 100.0, 1: 100.0, 2: 80.0, 3: 80.0, 4: 60.0}
NEW_LENGTH_ASSISTANCE = 80.0


def level_id(key):
    return str(uuid.uuid5(ID_NAMESPACE, "levels/main/" + key))


def _entry(order, level_type, letters, assisted_percent):
    return {
        "Order": order,
        "LevelType": level_type,
        "LetterCount": letters,
        "IsAssisted": assisted_percent > 0,
        "AssistedPercent": float(assisted_percent),
        "MaxStep": ROWS[letters],
    }


def generate(count=LEVEL_COUNT):
    """(id, entry) pairs in document order: the tutorial first, then the numbered levels 0..count-1.
    The level service skips tutorial entries, so the tutorial shares order 0 with the first
    numbered level and a new player still finds a playable level 0."""
    rng = Rng(SEED)
    levels = [(level_id("tutorial"), _entry(0, TUTORIAL, 5, 100.0))]
    seen_lengths = {5}
    previous = 5
    total_weight = sum(w for _, w in WEIGHTS)
    for order in range(count):
        letters = 5
        draw = rng.below(total_weight)
        for n, w in WEIGHTS:
            if draw < w:
                letters = n
                break
            draw -= w
        if order < 10 or (letters != 5 and (previous != 5 or order < FIRST_ORDER[letters])):
            letters = 5
        # Each length first appears at its own order, so the player meets it as planned.
        for n, first in FIRST_ORDER.items():
            if order >= first and n not in seen_lengths and previous == 5:
                letters = n
        percent = EARLY_ASSISTANCE.get(order, 0.0)
        if letters not in seen_lengths:
            percent = NEW_LENGTH_ASSISTANCE
            seen_lengths.add(letters)
        levels.append((level_id(str(order)), _entry(order, DEFAULT, letters, percent)))
        previous = letters
    return levels


def to_json(levels):
    lines = ["{"]
    for i, (key, entry) in enumerate(levels):
        comma = "," if i + 1 < len(levels) else ""
        lines.append("  " + json.dumps(key) + ": " + json.dumps(entry, separators=(",", ":")) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"
