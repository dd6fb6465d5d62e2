#!/usr/bin/env python3
"""Checks the committed word content and the authoring operations that build it."""

import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", ".."))
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.join(ROOT, "tools", "wordtool"))

import check  # noqa: E402
import languages  # noqa: E402
import levels  # noqa: E402
from worddata import WordData  # noqa: E402

CONTENT = os.path.join(ROOT, "content")


class CommittedContent(unittest.TestCase):
    def test_content_is_sound(self):
        # Answers in the dictionary, keyboard letters only, every letter count present, the level set's
        # shape, and a five-letter answer for every day and language.
        self.assertEqual(check.check(CONTENT), [])

    def test_level_set_is_what_the_generator_makes(self):
        # Level ids must not change between regenerations: saved progress refers to them.
        with open(os.path.join(CONTENT, "cloud", "levels", "main.json"), encoding="utf-8") as f:
            self.assertEqual(f.read(), levels.to_json(levels.generate()))


class Folding(unittest.TestCase):
    def test_filter_list_rules(self):
        cases = [
            ("I:ıí", ["KıRíK"], ["KIRIK"]),
            (",,E:ÉÈ,,A:À", ["ÉTÈ", "À"], ["ETE", "A"]),
            ("E", ["É"], ["É"]),              # a rule without chars changes nothing
            ("E:", ["É"], ["É"]),
        ]
        for pattern, words, expected in cases:
            with self.subTest(pattern=pattern):
                self.assertEqual(languages.filter_list(pattern, words), expected)

    def test_normalise_keeps_only_keyboard_letters(self):
        cases = [
            ("de", "Straße", "STRASSE"), ("de", "Bär", "BÄR"), ("de", "café", "CAFE"),
            ("es", "niño", "NIÑO"), ("es", "está", "ESTA"), ("fr", "cœur", "COEUR"),
            ("fr", "ça", "CA"), ("pt", "ação", "ACAO"), ("en", "don't", None), ("it", "città", "CITTA"),
        ]
        for lang, word, expected in cases:
            with self.subTest(lang=lang, word=word):
                self.assertEqual(languages.normalise(lang, word), expected)


class AuthoringOperations(unittest.TestCase):
    def test_set_target_word_appends_then_replaces(self):
        data = WordData("en")
        data.set_target_word(["alpha", "beta", "gamma", "delta", "omega", "sigma"], 5, "popular", 2)
        t = data.get_target_words_by_id(data.get_target_word_sets_with_letter_count(5), "popular")
        self.assertEqual([s["words"] for s in t["popularitySubLists"]],
                         [["ALPHA", "GAMMA"], ["DELTA", "OMEGA"], ["SIGMA"]])
        data.set_target_word(["tiger"], 5, "popular", 2)
        self.assertEqual(len(data.get_target_word_sets_with_letter_count(5)["targetWords"]), 1)
        self.assertEqual(t["popularitySubLists"], [{"words": ["TIGER"]}])

    def test_answer_list_lookup_falls_back_to_first(self):
        data = WordData("en")
        data.set_target_word(["apple"], 5, "popular", 10)
        data.set_target_word(["zebra"], 5, "rare", 10)
        s = data.get_target_word_sets_with_letter_count(5)
        self.assertEqual(data.get_target_words_by_id(s, "rare")["ID"], "rare")
        self.assertEqual(data.get_target_words_by_id(s, "common")["ID"], "popular")
        self.assertIsNone(data.get_target_word_sets_with_letter_count(6))

    def test_cleaning_reaches_every_answer_set(self):
        data = WordData("en", ["GOOD", "FINE", "NICER"])
        data.set_target_word(["good", "rude", "fine"], 4, "popular", 10)
        data.set_target_word(["nicer", "crude"], 5, "popular", 10)
        self.assertEqual(sorted(data.remove_unmatching_words()), ["CRUDE", "RUDE"])
        self.assertEqual(data.answer_words(4), ["GOOD", "FINE"])
        self.assertEqual(data.filter_bad_words({"NICER"}), ["NICER"])
        self.assertEqual(data.answer_words(5), [])


if __name__ == "__main__":
    unittest.main()
