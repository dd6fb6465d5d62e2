"""Per-language facts: keyboard alphabet, character folding, sources."""

import unicodedata

LETTER_COUNTS = (4, 5, 6, 7)
SUBLIST_LENGTH = 500
MAX_ANSWERS = 3000  # per letter count
ANSWER_LIST_ID = "popular"

ASCII_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

# Folding rules in the FilterList form "R:chars,R:chars": every char after the colon becomes R.
# Only letters the language's keyboard lacks are folded; ÄÖÜ (de) and Ñ (es) stay, as keys of their own.
_FOLD_COMMON = ("A:ÀÁÂÃÄÅĀĂĄ,C:ÇĆČ,E:ÈÉÊËĒĖĘĚ,I:ÌÍÎÏĪĮİ,N:ÑŃŇ,O:ÒÓÔÕÖØŌ,U:ÙÚÛÜŪŮŰ,Y:ÝŸ,"
                "S:ŠŚŞ,Z:ŽŹŻ,R:Ř,L:Ł,G:Ğ")


def _without(pattern, keep):
    """The common rules minus the characters in keep (they are keys of that keyboard)."""
    rules = []
    for rule in pattern.split(","):
        target, chars = rule.split(":")
        chars = "".join(c for c in chars if c not in keep)
        if chars:
            rules.append(target + ":" + chars)
    return ",".join(rules)


LANGUAGES = {
    "en": {
        "name": "English",
        "alphabet": ASCII_LETTERS,
        "fold": _FOLD_COMMON,
        # Multi-letter spellings a single key cannot fold to; applied before upper-casing.
        "expand": {"æ": "ae", "œ": "oe"},
    },
    "fr": {
        "name": "French",
        "alphabet": ASCII_LETTERS,
        "fold": _FOLD_COMMON,
        "expand": {"æ": "ae", "œ": "oe"},
    },
    "de": {
        "name": "German",
        "alphabet": ASCII_LETTERS + "ÄÖÜ",
        "fold": _without(_FOLD_COMMON, "ÄÖÜ"),
        # ß has no single upper-case key; its capital spelling is SS.
        "expand": {"ß": "ss", "æ": "ae", "œ": "oe"},
    },
    "it": {
        "name": "Italian",
        "alphabet": ASCII_LETTERS,
        "fold": _FOLD_COMMON,
        "expand": {"æ": "ae", "œ": "oe"},
    },
    "pt": {
        "name": "Portuguese",
        "alphabet": ASCII_LETTERS,
        "fold": _FOLD_COMMON,
        "expand": {"æ": "ae", "œ": "oe"},
    },
    "es": {
        "name": "Spanish",
        "alphabet": ASCII_LETTERS + "Ñ",
        "fold": _without(_FOLD_COMMON, "Ñ"),
        "expand": {"æ": "ae", "œ": "oe"},
    },
}


def filter_list(pattern, words):
    """Character folding: for each rule "R:chars", every char of chars becomes R, rule after rule."""
    rules = []
    for rule in pattern.split(","):
        if not rule:
            continue
        parts = [p for p in rule.split(":") if p]
        if len(parts) < 2:
            continue
        rules.append((parts[0][0], parts[1]))
    out = []
    for word in words:
        for replacement, chars in rules:
            for c in chars:
                word = word.replace(c, replacement)
        out.append(word)
    return out


def upper(word):
    """Upper case one character at a time (simple mapping, as the game does)."""
    result = []
    for c in word:
        u = c.upper()
        result.append(u if len(u) == 1 else c)
    return "".join(result)


def normalise(lang, word):
    """A source word in the language's keyboard letters, upper case; None when it cannot be typed."""
    info = LANGUAGES[lang]
    word = unicodedata.normalize("NFC", word.strip())
    if not word:
        return None
    lowered = word.lower()
    for src, dst in info["expand"].items():
        lowered = lowered.replace(src, dst)
    folded = filter_list(info["fold"], [upper(lowered)])[0]
    alphabet = info["alphabet"]
    if all(c in alphabet for c in folded):
        return folded
    return None
