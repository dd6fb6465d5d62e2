#!/usr/bin/env python3
"""Checks the committed cloud content and the writers that change it."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", "..", ".."))
TOOL = os.path.join(ROOT, "tools", "cloudcontent")
sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, TOOL)

import build  # noqa: E402
import daily  # noqa: E402
import documents  # noqa: E402
import leagues  # noqa: E402
import levels  # noqa: E402
import store  # noqa: E402

CONTENT = os.path.join(ROOT, "content")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


class CommittedContent(unittest.TestCase):
    def test_generated_files_are_what_the_generator_makes(self):
        for path, fields in build.outputs(CONTENT):
            with self.subTest(path=os.path.relpath(path, ROOT)):
                self.assertEqual(read(path), documents.to_json(fields))

    def test_every_booster_has_its_configured_gem_price(self):
        prices = json.loads(read(os.path.join(CONTENT, "cloud", "StoreItems", "main.json")))
        self.assertEqual(prices, {"Hint": {"Price": 40}, "Arrow": {"Price": 40}, "Hammer": {"Price": 40},
                                  "Target": {"Price": 40}, "Skip": {"Price": 80}})

    def test_the_league_ladder(self):
        info, end_times = leagues.generate()
        self.assertEqual(list(info), [str(i) for i in range(13)])
        self.assertEqual([(v["Title"], v["Level"]) for v in info.values()][:5],
                         [("bronze", 0), ("silver", 1), ("silver", 2), ("silver", 3), ("gold", 1)])
        for league in info.values():
            self.assertEqual(len(league["RaisingUserRewards"]), leagues.PRIZED_USER_COUNT)
        self.assertEqual(info["0"]["FallingUserCount"], 0)   # nowhere below Bronze
        self.assertEqual(info["12"]["RaisingUserCount"], 0)  # nowhere above the top
        self.assertEqual(set(end_times), set(info))

    def test_the_shipped_level_set_passes_the_writers_checks(self):
        fields = json.loads(read(os.path.join(CONTENT, "cloud", "levels", "main.json")))
        for level_id, level in fields.items():
            levels.check_level(level_id, level)


class Writers(unittest.TestCase):
    def setUp(self):
        self.cloud = tempfile.mkdtemp(prefix="cloudcontent-")

    def tearDown(self):
        shutil.rmtree(self.cloud)

    def doc(self, *parts):
        return json.loads(read(os.path.join(self.cloud, *parts)))

    def test_saving_levels_merges_them_into_the_document(self):
        level = {"Order": 1, "LevelType": 0, "LetterCount": 5, "IsAssisted": False, "AssistedPercent": 0, "MaxStep": 6}
        levels.save_level_data(self.cloud, {"a": level, "b": dict(level, Order=2)}, "main")
        levels.save_level_data(self.cloud, {"b": dict(level, Order=3), "c": dict(level, LetterCount=7)}, "main")
        doc = self.doc("levels", "main.json")
        self.assertEqual(list(doc), ["a", "b", "c"])
        self.assertEqual(doc["b"]["Order"], 3)
        self.assertEqual(doc["a"]["AssistedPercent"], 0.0)

    def test_levels_the_game_cannot_play_are_refused_and_nothing_is_written(self):
        good = {"Order": 0, "LetterCount": 5, "MaxStep": 6}
        bad = [
            {"Order": 0, "LetterCount": 12, "MaxStep": 6},
            {"Order": 0, "LetterCount": 5, "MaxStep": 0},
            {"Order": 0, "LetterCount": 5, "MaxStep": 6, "LevelType": 7},
            {"Order": 0, "LetterCount": 5, "MaxStep": 6, "IsAssisted": 1},
            {"Order": "1", "LetterCount": 5, "MaxStep": 6},
            {"Order": 0, "LetterCount": 5, "MaxStep": 6, "Typo": 1},
            {"Order": 0, "LetterCount": 5, "MaxStep": 6, "AssistedPercent": 150},
            5,
        ]
        for level in bad:
            with self.subTest(level=level):
                with self.assertRaises(levels.ContentError):
                    levels.save_level_data(self.cloud, {"ok": good, "bad": level}, "main")
                self.assertFalse(os.path.exists(os.path.join(self.cloud, "levels", "main.json")))

    def test_names_that_would_leave_the_content_folder_are_refused(self):
        level = {"Order": 0, "LetterCount": 5, "MaxStep": 6}
        for key in ("../main", "a/b", "", ".", "main.json"):
            with self.subTest(key=key):
                with self.assertRaises(documents.ContentError):
                    levels.save_level_data(self.cloud, {"x": level}, key)
        with self.assertRaises(documents.ContentError):
            store.add_store_item(self.cloud, "../x", 5)
        with self.assertRaises(documents.ContentError):
            daily.set_month_words(self.cloud, 2025, 1, [(0, [("../en", "APPLE")])])
        self.assertEqual(os.listdir(self.cloud), [])

    def test_month_and_day_words(self):
        daily.set_month_words(self.cloud, 2025, 1, [(0, [("en", "APPLE"), ("fr", "POMME")]), (1, [("en", "BREAD")])])
        self.assertEqual(self.doc("Daily", "1-2025.json"),
                         {"0": {"en": "APPLE", "fr": "POMME"}, "1": {"en": "BREAD"}})
        self.assertTrue(daily.set_day_words(self.cloud, 2025, 1, 1, [("en", "CRANE"), ("de", "KRANE")]))
        self.assertEqual(self.doc("Daily", "1-2025.json")["1"], {"en": "CRANE", "de": "KRANE"})
        self.assertEqual(self.doc("Daily", "1-2025.json")["0"]["fr"], "POMME")
        # A month without a document is not created by a day write.
        self.assertFalse(daily.set_day_words(self.cloud, 2024, 12, 0, [("en", "APPLE")]))
        self.assertFalse(os.path.exists(os.path.join(self.cloud, "Daily", "12-2024.json")))

    def test_a_repeated_day_or_language_fails_the_month_write(self):
        for words in ([(0, [("en", "A")]), (0, [("en", "B")])], [(0, [("en", "A"), ("en", "B")])]):
            with self.subTest(words=words):
                with self.assertRaises(daily.ContentError):
                    daily.set_month_words(self.cloud, 2025, 2, words)
                self.assertFalse(os.path.exists(os.path.join(self.cloud, "Daily", "2-2025.json")))

    def test_store_items_are_added_or_replaced(self):
        store.add_store_item(self.cloud, "Hint", 40)
        store.add_store_item(self.cloud, "Gift", 5)
        store.add_store_item(self.cloud, "Hint", 45)
        self.assertEqual(self.doc("StoreItems", "main.json"), {"Hint": {"Price": 45}, "Gift": {"Price": 5}})
        for price in (2.5, -1, True, 2**31):
            with self.subTest(price=price):
                with self.assertRaises(store.ContentError):
                    store.add_store_item(self.cloud, "Bad", price)

    def test_the_command_line(self):
        env = dict(os.environ, PELLUM_CLOUD_CONTENT=self.cloud)
        run = lambda *args: subprocess.run([sys.executable, os.path.join(TOOL, "cloudcontent")] + list(args),
                                           env=env, capture_output=True, text=True)
        self.assertEqual(run("store", "add", "Hint", "40").returncode, 0)
        self.assertEqual(self.doc("StoreItems", "main.json"), {"Hint": {"Price": 40}})
        self.assertEqual(run("daily", "set-day", "2025", "1", "0", "en=APPLE").returncode, 1)
        self.assertEqual(run("levels", "save", "../x", "/dev/null").returncode, 1)
        self.assertEqual(run("nonsense").returncode, 2)
        self.assertEqual(run("build").returncode, 0)
        self.assertEqual(read(os.path.join(self.cloud, "LeagueInfo.json")),
                         read(os.path.join(CONTENT, "cloud", "LeagueInfo.json")))


if __name__ == "__main__":
    unittest.main()
