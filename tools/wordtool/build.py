"""Builds the word data of every language from the installed word lists."""

import collections
import hashlib

import languages
import sources
from worddata import WordData

# German nouns are capitalised like names; a noun shows itself by an inflected form in the list.
_GERMAN_NOUN_ENDINGS = ("e", "en", "n", "er", "ern", "es", "nen")
_GERMAN_PLURAL_ENDINGS = ("e", "en", "n", "es", "nen")


def _umlaut_plurals(word):
    """Hand → Hände, Haus → Häuser: the last a, o, u or au umlauted, with a plural ending."""
    for i in range(len(word) - 1, -1, -1):
        c = word[i]
        if c in "aou":
            if c == "u" and i > 0 and word[i - 1] == "a":
                stem = word[:i - 1] + "äu" + word[i + 1:]
            else:
                stem = word[:i] + {"a": "ä", "o": "ö", "u": "ü"}[c] + word[i + 1:]
            return [stem + e for e in ("", "e", "er", "en")]
    return []


def _has_plural(word, present, endings):
    return any(word + e in present for e in endings) or any(p in present for p in _umlaut_plurals(word))


def _is_inflected_form(word, present):
    """Anlagen from Anlage, Boots from Boot."""
    endings = ("e", "en", "n", "er", "s", "es", "nen")
    return any(word.endswith(e) and word[:-len(e)] in present for e in endings)


def _is_plain_lower(word):
    return word.isalpha() and word.islower()


def _german_entries():
    """ngerman's words without abbreviations and without the names that SCOWL also lists as
    capitalised words (names, places) unless they inflect like a noun.
    Returns (dictionary words, words good enough to be answers)."""
    raw = [w for w in sources.debian_dictionary("de") if w.isalpha()]
    # Two capitals or more: an abbreviation or a brand, not a word.
    raw = [w for w in raw if sum(1 for c in w if c.isupper()) <= 1 and (w[0].isupper() or w.islower())]
    present = set(raw)
    names = sources.scowl_proper_names()
    # How often a word ends a capitalised compound (Zugvogel, Singvogel): nouns do, names seldom.
    heads = collections.Counter()
    for w in raw:
        if w[0].isupper():
            lw = w.lower()
            for k in range(3, max(languages.LETTER_COUNTS) + 1):
                if len(lw) - k >= 3:
                    heads[lw[-k:]] += 1
    dictionary, answers = [], []
    for w in raw:
        if w.islower():
            dictionary.append(w)
            answers.append(w)
            continue
        # "Berliner" is no plural of "Berlin": -er forms do not save a name, though they mark a noun.
        if (w in names and not _has_plural(w, present, _GERMAN_PLURAL_ENDINGS)
                and not _is_inflected_form(w, present) and heads[w.lower()] < 3):
            continue
        dictionary.append(w)
        if _has_plural(w, present, _GERMAN_NOUN_ENDINGS):
            answers.append(w)
    return dictionary, answers


def _dictionary_sources(lang):
    """(dictionary words, words allowed as answers), as spelled in the sources."""
    if lang == "de":
        return _german_entries()
    words = [w for w in sources.debian_dictionary(lang) if _is_plain_lower(w)]
    if lang == "es":
        # wspanish holds stems only; hunspell-es supplies plurals and verb forms.
        words += sources.hunspell_words(sources.HUNSPELL_ES, max(languages.LETTER_COUNTS))
    return words, words


def _normalised(lang, words):
    out = []
    for w in words:
        n = languages.normalise(lang, w)
        if n is not None and len(n) in languages.LETTER_COUNTS:
            out.append(n)
    return out


def _stable_hash(word):
    return hashlib.sha1(word.encode("utf-8")).hexdigest()


def _english_popularity(npm_dir):
    """SCOWL's common size levels, most common level first; within a level the words of the Google
    frequency list come first in its order, the others in a fixed pseudo-random order."""
    rank = {w.strip().lower(): i for i, w in enumerate(sources.frequency_list(npm_dir, "en"))}
    ordered = []
    for level_words in sources.scowl_levels("words", sources.SCOWL_ANSWER_LEVELS):
        plain = sorted(set(w for w in level_words if _is_plain_lower(w)))
        plain.sort(key=lambda w: (rank.get(w, len(rank)), _stable_hash(w)))
        ordered.extend(plain)
    return ordered


def _popularity(lang, npm_dir):
    if lang == "en":
        return _english_popularity(npm_dir)
    return [w.strip() for w in sources.frequency_list(npm_dir, lang)]


def _ranked_base_forms(lang, npm_dir, candidates):
    rank = {}
    for i, w in enumerate(_popularity(lang, npm_dir)):
        n = languages.normalise(lang, w)
        if n is not None and n not in rank:
            rank[n] = i
    entries, speller = sources.hunspell_stems(lang)
    best = {}
    for stem, flags in entries:
        if lang != "de" and not stem.islower():
            continue
        n = languages.normalise(lang, stem)
        if n is None or n not in candidates:
            continue
        score = best.get(n, len(rank))
        for form in speller.forms(stem, flags, with_prefixes=False):
            f = languages.normalise(lang, form)
            if f is not None and rank.get(f, score) < score:
                score = rank[f]
        best[n] = score
    return sorted(best, key=lambda w: (best[w], _stable_hash(w)))


def build_language(lang, npm_dir, report=print):
    dict_words, answer_ok_words = _dictionary_sources(lang)
    dictionary = sorted(set(_normalised(lang, dict_words)))
    allowed = set(_normalised(lang, answer_ok_words))

    answers, seen = [], set()
    for w in _normalised(lang, _popularity(lang, npm_dir)):
        if w in allowed and w not in seen:
            seen.add(w)
            answers.append(w)
    popular = len(answers)
    popular_by_length = {n: sum(1 for w in answers if len(w) == n) for n in languages.LETTER_COUNTS}
    # The frequency lists stop at 10,000 words; past them come the dictionary's base forms, those whose
    # inflected forms the frequency list knows first (by the rank of their most frequent form), then the
    # rest in a fixed pseudo-random order.
    if lang in sources.HUNSPELL_STEMS:
        answers.extend(_ranked_base_forms(lang, npm_dir, allowed - seen))
    report("{0}: {1} answers by popularity, {2} from the dictionary's base forms".format(
        lang, popular, len(answers) - popular))

    data = WordData(lang, dictionary, [], languages.SUBLIST_LENGTH)
    for n in languages.LETTER_COUNTS:
        # Six sublists are years of play; the rarest base forms past them would only pad the file.
        of_length = [w for w in answers if len(w) == n][:languages.MAX_ANSWERS]
        data.set_target_word(of_length, n, languages.ANSWER_LIST_ID, languages.SUBLIST_LENGTH)

    bad = set()
    for entry in sources.bad_words(npm_dir, lang):
        # A phrase is offensive as a whole; its single words ("le", "cresson") are not.
        if len(entry.split()) == 1:
            b = languages.normalise(lang, entry)
            if b:
                # The lists hold the singular; the plural is as bad.
                bad.update((b, b + "S", b + "ES"))
                if lang == "en":
                    bad.update((b + "D", b + "ED", b + "ING"))
    removed = data.filter_bad_words(bad)
    unmatched = data.remove_unmatching_words()
    if unmatched:
        raise sources.SourceError("{0}: answers outside the dictionary: {1}".format(lang, unmatched[:10]))
    # A list emptied by the cleaning must not leave an empty sublist behind.
    for s in data.targetWordSets:
        for t in s["targetWords"]:
            words = [w for sub in t["popularitySubLists"] for w in sub["words"]]
            t["popularitySubLists"] = data.split_words_to_sublists(words, languages.SUBLIST_LENGTH)
    report("{0}: {1} offensive words left out of the answers".format(lang, len(removed)))
    return data, popular_by_length
