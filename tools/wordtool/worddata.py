"""The word data asset (one JSON file per language) and its authoring operations."""

import json
import sys

import languages


def log_error(message):
    print(message, file=sys.stderr)


def log(message):
    print(message)


class WordData:
    def __init__(self, language="", dictionary=None, target_word_sets=None,
                 sublist_length=languages.SUBLIST_LENGTH):
        self.language = language
        self.dictionary = list(dictionary or [])
        # [{"letterCount": n, "targetWords": [{"ID": id, "popularitySubLists": [{"words": [...]}]}]}]
        self.targetWordSets = list(target_word_sets or [])
        self.popularitySublistLength = sublist_length

    # --- reading and writing -------------------------------------------------------------------

    @staticmethod
    def load(path):
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
        return WordData(doc.get("language", ""), doc.get("dictionary", []), doc.get("targetWordSets", []),
                        doc.get("popularitySublistLength", languages.SUBLIST_LENGTH))

    def to_json(self):
        """Compact word arrays, one line per answer set, so a diff shows which part changed."""
        def dump(value):
            return json.dumps(value, ensure_ascii=False, separators=(",", ":"))

        lines = ["{"]
        lines.append('"language":' + dump(self.language) + ",")
        lines.append('"dictionary":' + dump(self.dictionary) + ",")
        lines.append('"targetWordSets":[')
        sets = [dump(s) for s in self.targetWordSets]
        lines.append(",\n".join(sets))
        lines.append("],")
        lines.append('"popularitySublistLength":' + dump(self.popularitySublistLength))
        lines.append("}")
        return "\n".join(lines) + "\n"

    def save(self, path):
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(self.to_json())

    # --- what the game uses --------------------------------------------------------------------

    def get_target_word_sets_with_letter_count(self, letter_count):
        for s in self.targetWordSets:
            if s["letterCount"] == letter_count:
                return s
        return None

    @staticmethod
    def get_target_words_by_id(target_word_set, list_id):
        lists = target_word_set["targetWords"]
        for t in lists:
            if t.get("ID", "") == list_id:
                return t
        return lists[0] if lists else None

    def answer_words(self, letter_count, list_id=languages.ANSWER_LIST_ID):
        """Every word of one answer list, in popularity order."""
        s = self.get_target_word_sets_with_letter_count(letter_count)
        if s is None:
            return []
        t = self.get_target_words_by_id(s, list_id)
        if t is None:
            return []
        return [w for sub in t["popularitySubLists"] for w in sub["words"]]

    # --- authoring operations --------------------------------------------------------------------

    def set_dictionary(self, words, letter_count, is_additive):
        if not is_additive:
            self.dictionary = []
        self.dictionary.extend(languages.upper(w) for w in words if len(w) == letter_count)

    @staticmethod
    def split_words_to_sublists(words, sublist_length):
        if sublist_length <= 0:
            raise ValueError("sublist length must be positive")
        return [{"words": list(words[i:i + sublist_length])} for i in range(0, len(words), sublist_length)]

    def set_target_word(self, words, letter_count, list_id, sublist_length):
        if words is None:
            log("Target Words Data  is Empty ! Please attach an JSON !")
            return
        s = self.get_target_word_sets_with_letter_count(letter_count)
        if s is None:
            s = {"letterCount": letter_count, "targetWords": []}
            self.targetWordSets.append(s)
        chosen = [languages.upper(w) for w in words if len(w) == letter_count]
        sublists = self.split_words_to_sublists(chosen, sublist_length)
        for t in s["targetWords"]:
            if t.get("ID", "") == list_id:
                t["popularitySubLists"] = sublists
                return
        s["targetWords"].append({"ID": list_id, "popularitySubLists": sublists})

    def _each_sublist(self):
        # Every answer set is cleaned, not just the first: a bad or unknown word is as wrong in any length.
        for s in self.targetWordSets:
            for t in s["targetWords"]:
                for sub in t["popularitySubLists"]:
                    yield sub

    def filter_bad_words(self, bad_words):
        bad = set(bad_words)
        removed = []
        for sub in self._each_sublist():
            kept = []
            for w in sub["words"]:
                if w in bad:
                    log_error(w + " Removed from dictionary!")
                    removed.append(w)
                else:
                    kept.append(w)
            sub["words"] = kept
        return removed

    def show_unmatching_words(self):
        known = set(self.dictionary)
        missing = []
        for sub in self._each_sublist():
            for w in sub["words"]:
                if w not in known:
                    log_error(w + " has not found in dictionary!")
                    missing.append(w)
        return missing

    def remove_unmatching_words(self):
        known = set(self.dictionary)
        removed = []
        for sub in self._each_sublist():
            kept = []
            for w in sub["words"]:
                if w in known:
                    kept.append(w)
                else:
                    log_error(w + " Removed from dictionary!")
                    removed.append(w)
            sub["words"] = kept
        return removed

    def find_word_on_word_lists(self, word):
        found = []
        s = self.get_target_word_sets_with_letter_count(len(word))
        if s is None or not s["targetWords"]:
            return found
        for i, sub in enumerate(s["targetWords"][0]["popularitySubLists"]):
            if word in sub["words"]:
                log("{0} found in sublist {1}".format(word, i))
                found.append(i)
        return found

    def get_words_from_dictionary(self, words):
        if not words:
            return []
        n = len(words[0])
        have = set(words)
        return [w for w in self.dictionary if len(w) == n and w not in have]

    def filter_letters(self, letter_count):
        self.dictionary = [w for w in self.dictionary if len(w) == letter_count]

    def filter_words_with_pattern(self, pattern):
        self.dictionary = languages.filter_list(pattern, self.dictionary)
        for sub in self._each_sublist():
            sub["words"] = languages.filter_list(pattern, sub["words"])
