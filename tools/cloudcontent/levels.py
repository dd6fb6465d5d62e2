"""The level sets: document "levels/<key>", one field per level id."""

import documents

ContentError = documents.ContentError

DEFAULT, DAILY, TUTORIAL, TEST = 0, 1, 2, 3
# The letter counts the word lists hold, and the most rows a board shows (the game checks the same).
LETTER_COUNTS = range(4, 8)
MAX_STEPS = 10
MEMBERS = ("Order", "LevelType", "LetterCount", "IsAssisted", "AssistedPercent", "MaxStep")


def check_level(level_id, fields):
    """The level's member map in document order; ContentError when the game could not play it."""
    documents.check_name(level_id)
    if not isinstance(fields, dict):
        raise ContentError("level {0} is not a map".format(level_id))
    unknown = set(fields) - set(MEMBERS)
    if unknown:
        raise ContentError("level {0} has unknown members {1}".format(level_id, sorted(unknown)))

    def integer(name, default=0):
        value = fields.get(name, default)
        if isinstance(value, bool) or not isinstance(value, int):
            raise ContentError("level {0}: {1} must be a whole number".format(level_id, name))
        return value

    out = {
        "Order": integer("Order"),
        "LevelType": integer("LevelType"),
        "LetterCount": integer("LetterCount"),
        "IsAssisted": fields.get("IsAssisted", False),
        "AssistedPercent": fields.get("AssistedPercent", 0.0),
        "MaxStep": integer("MaxStep"),
    }
    if not isinstance(out["IsAssisted"], bool):
        raise ContentError("level {0}: IsAssisted must be true or false".format(level_id))
    percent = out["AssistedPercent"]
    if isinstance(percent, bool) or not isinstance(percent, (int, float)) or not 0 <= percent <= 100:
        raise ContentError("level {0}: AssistedPercent must be a number from 0 to 100".format(level_id))
    out["AssistedPercent"] = float(percent)
    if out["LevelType"] not in (DEFAULT, DAILY, TUTORIAL, TEST):
        raise ContentError("level {0}: LevelType {1} is not a level kind".format(level_id, out["LevelType"]))
    if out["LetterCount"] not in LETTER_COUNTS:
        raise ContentError("level {0}: LetterCount must be 4 to 7".format(level_id))
    if not 1 <= out["MaxStep"] <= MAX_STEPS:
        raise ContentError("level {0}: MaxStep must be 1 to {1}".format(level_id, MAX_STEPS))
    return out


def save_level_data(cloud_dir, levels_to_save, key):
    """Merges {level id: member map} into "levels/<key>": the given levels are added or replaced, the
    others stay. Nothing is written when any level is unplayable."""
    if not isinstance(levels_to_save, dict) or not levels_to_save:
        raise ContentError("nothing to save: give a map of level id to level")
    checked = {level_id: check_level(level_id, fields) for level_id, fields in levels_to_save.items()}
    path = documents.document_path(cloud_dir, "levels", key)
    current = documents.read(path) or {}
    current.update(checked)
    documents.write(path, current)
    return path

