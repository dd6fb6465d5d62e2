"""Daily words: one month document per month, "Daily/<M>-<YYYY>", day index from 0."""

import calendar
import json

from rng import Rng

FIRST_YEAR = 2026
LAST_YEAR = 2028
LETTER_COUNT = 5  # the daily level plays five letters
MAX_POOL = 1500  # the daily word is one of this many most popular answers at most
MIN_POOL = 365
RECENT = 60


def _days():
    for year in range(FIRST_YEAR, LAST_YEAR + 1):
        for month in range(1, 13):
            for day in range(calendar.monthrange(year, month)[1]):
                yield year, month, day


def day_count():
    return sum(1 for _ in _days())


def language_words(lang, answers, popular):
    """The words of every day in order, from the most popular five-letter answers of one language:
    those its frequency list gave (MAX_POOL at most, MIN_POOL at least). A pool smaller than the days
    is walked again in a new order, with no word coming back within RECENT days."""
    days = day_count()
    pool = list(answers[:max(MIN_POOL, min(popular, MAX_POOL))])
    if not pool:
        raise ValueError("no five-letter answers for " + lang)
    rng = Rng("pellum.daily." + lang)
    out = []
    while len(out) < days:
        cycle = rng.shuffle(list(pool))
        recent = set(out[-RECENT:])
        cycle = [w for w in cycle if w not in recent] + [w for w in cycle if w in recent]
        out.extend(cycle)
    return out[:days]


def generate(answers_by_lang, popular_by_lang):
    """{(month, year): {"0": {lang: word}}} for every month of the covered years."""
    words = {lang: language_words(lang, answers, popular_by_lang[lang])
             for lang, answers in answers_by_lang.items()}
    months = {}
    for i, (year, month, day) in enumerate(_days()):
        doc = months.setdefault((month, year), {})
        doc[str(day)] = {lang: words[lang][i] for lang in answers_by_lang}
    return months


def file_name(month, year):
    return "{0}-{1}.json".format(month, year)


def to_json(doc):
    lines = ["{"]
    items = list(doc.items())
    for i, (day, words) in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        lines.append("  " + json.dumps(day) + ": " + json.dumps(words, ensure_ascii=False,
                                                               separators=(",", ":")) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"
