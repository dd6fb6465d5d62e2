"""Checks the generated content the game reads: word data, the level set and the daily words."""

import calendar
import json
import os
import re

import daily
import languages
import levels
from worddata import WordData

_GUID = re.compile(r"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
_LEVEL_MEMBERS = {"Order": int, "LevelType": int, "LetterCount": int, "IsAssisted": bool,
                  "AssistedPercent": float, "MaxStep": int}


def _check_words(lang, data, problems):
    alphabet = set(languages.LANGUAGES[lang]["alphabet"])
    if data.language != lang:
        problems.append("{0}: language is {1!r}".format(lang, data.language))
    dictionary = set(data.dictionary)
    if len(dictionary) != len(data.dictionary):
        problems.append("{0}: the dictionary repeats words".format(lang))
    for w in data.dictionary:
        if len(w) not in languages.LETTER_COUNTS or not set(w) <= alphabet:
            problems.append("{0}: dictionary word {1!r} is not a 4-7 letter keyboard word".format(lang, w))
            break
    for n in languages.LETTER_COUNTS:
        s = data.get_target_word_sets_with_letter_count(n)
        if s is None or not s["targetWords"]:
            problems.append("{0}: no answer set of {1} letters".format(lang, n))
            continue
        t = data.get_target_words_by_id(s, languages.ANSWER_LIST_ID)
        if t.get("ID") != languages.ANSWER_LIST_ID:
            problems.append("{0}/{1}: no answer list {2!r}".format(lang, n, languages.ANSWER_LIST_ID))
        subs = t["popularitySubLists"]
        if not subs or any(not sub["words"] for sub in subs):
            problems.append("{0}/{1}: an empty popularity sublist".format(lang, n))
        words = [w for sub in subs for w in sub["words"]]
        if len(set(words)) != len(words):
            problems.append("{0}/{1}: an answer list repeats words".format(lang, n))
        for w in words:
            if len(w) != n or w not in dictionary or not set(w) <= alphabet:
                problems.append("{0}/{1}: answer {2!r} is no keyboard word of the dictionary".format(
                    lang, n, w))
                break


def _check_levels(path, problems):
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    numbered = set()
    tutorials = 0
    for key, entry in doc.items():
        if not _GUID.match(key):
            problems.append("level id {0!r} is not a lower-case GUID".format(key))
        if set(entry) != set(_LEVEL_MEMBERS):
            problems.append("level {0}: members {1}".format(key, sorted(entry)))
            continue
        for name, kind in _LEVEL_MEMBERS.items():
            value = entry[name]
            if kind is int and (isinstance(value, bool) or not isinstance(value, int)):
                problems.append("level {0}: {1} is not an integer".format(key, name))
            if kind is not int and not isinstance(value, kind):
                problems.append("level {0}: {1} is not a {2}".format(key, name, kind.__name__))
        if entry["LetterCount"] not in languages.LETTER_COUNTS or entry["MaxStep"] < 1:
            problems.append("level {0}: {1} letters, {2} rows".format(
                key, entry["LetterCount"], entry["MaxStep"]))
        if entry["IsAssisted"] != (entry["AssistedPercent"] > 0) or not 0 <= entry["AssistedPercent"] <= 100:
            problems.append("level {0}: assistance {1} at {2}".format(
                key, entry["IsAssisted"], entry["AssistedPercent"]))
        if entry["LevelType"] == levels.TUTORIAL:
            tutorials += 1
        elif entry["LevelType"] == levels.DEFAULT:
            if entry["Order"] in numbered:
                problems.append("level order {0} is used twice".format(entry["Order"]))
            numbered.add(entry["Order"])
    first = next(iter(doc.values()), None)
    if first is None or first["LevelType"] != levels.TUTORIAL or tutorials != 1:
        problems.append("the level set must open with its one tutorial level")
    if numbered != set(range(len(numbered))) or len(numbered) < 2000:
        problems.append("numbered levels must run 0..N-1 with N >= 2000 (have {0})".format(len(numbered)))


def _check_daily(folder, answers, problems):
    for year in range(daily.FIRST_YEAR, daily.LAST_YEAR + 1):
        for month in range(1, 13):
            path = os.path.join(folder, daily.file_name(month, year))
            if not os.path.exists(path):
                problems.append("missing " + path)
                continue
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            days = calendar.monthrange(year, month)[1]
            if list(doc) != [str(d) for d in range(days)]:
                problems.append("{0}: days {1}".format(path, list(doc)))
            for day, words in doc.items():
                if set(words) != set(languages.LANGUAGES):
                    problems.append("{0} day {1}: languages {2}".format(path, day, sorted(words)))
                for lang, word in words.items():
                    if word not in answers.get(lang, ()):
                        problems.append("{0} day {1}: {2} word {3!r} is not a five-letter answer".format(
                            path, day, lang, word))


def check(content):
    """The list of problems found; empty when the content is sound."""
    problems = []
    answers = {}
    for lang in languages.LANGUAGES:
        path = os.path.join(content, "words", lang + ".json")
        if not os.path.exists(path):
            problems.append("missing " + path)
            continue
        data = WordData.load(path)
        _check_words(lang, data, problems)
        answers[lang] = set(data.answer_words(daily.LETTER_COUNT))
    levels_path = os.path.join(content, "cloud", "levels", "main.json")
    if os.path.exists(levels_path):
        _check_levels(levels_path, problems)
    else:
        problems.append("missing " + levels_path)
    _check_daily(os.path.join(content, "cloud", "Daily"), answers, problems)
    return problems
