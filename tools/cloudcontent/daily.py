"""The daily words: document "Daily/<M>-<YYYY>", one field per day index (from 0), each a map of
language code to that day's word."""

import documents

ContentError = documents.ContentError


def month_document(year, month):
    if not isinstance(year, int) or not isinstance(month, int) or not 1 <= month <= 12 or not 1 <= year <= 9999:
        raise ContentError("{0}-{1} is not a month".format(month, year))
    return "{0}-{1}".format(month, year)


def _day_words(day, words):
    """[(language, word)] of one day as its language map; ContentError when a language repeats."""
    out = {}
    for language, word in words:
        documents.check_name(language)
        if not isinstance(word, str) or not word:
            raise ContentError("day {0}: the {1} word must be text".format(day, language))
        if language in out:
            raise ContentError("day {0}: language {1} repeats".format(day, language))
        out[language] = word
    return out


def month_to_dict(daily_words):
    """[(day, [(language, word)])] as the month document's fields; ContentError when a day repeats."""
    fields = {}
    for day, words in daily_words:
        if isinstance(day, bool) or not isinstance(day, int) or not 0 <= day <= 30:
            raise ContentError("{0!r} is not a day index (0 to 30)".format(day))
        if str(day) in fields:
            raise ContentError("day {0} repeats".format(day))
        fields[str(day)] = _day_words(day, words)
    return fields


def set_month_words(cloud_dir, year, month, daily_words):
    """Replaces the whole month document."""
    fields = month_to_dict(daily_words)
    path = documents.document_path(cloud_dir, "Daily", month_document(year, month))
    documents.write(path, fields)
    return path


def set_day_words(cloud_dir, year, month, day, words):
    """Sets one day of an existing month (the other days stay); False, writing nothing, when the month
    has no document."""
    path = documents.document_path(cloud_dir, "Daily", month_document(year, month))
    current = documents.read(path)
    if current is None:
        return False
    entry = month_to_dict([(day, words)])
    current.update(entry)
    documents.write(path, current)
    return True
