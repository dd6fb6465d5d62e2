"""The content documents of the local cloud, as files under content/cloud/.

Firestore documents are <collection>/<document>.json; realtime-database nodes are <node>.json. The game
only reads these: every write to them happens here, outside the game.
"""

import json
import os
import re

# A document or node name names a file: letters, digits, '-' and '_' only.
_SAFE_NAME = re.compile(r"^[A-Za-z0-9_-]{1,64}$")


class ContentError(ValueError):
    """A write that would put something unreadable or unsafe into the content."""


def check_name(name):
    if not isinstance(name, str) or not _SAFE_NAME.match(name):
        raise ContentError("{0!r} cannot name a content document".format(name))
    return name


def document_path(cloud_dir, collection, document):
    return os.path.join(cloud_dir, check_name(collection), check_name(document) + ".json")


def node_path(cloud_dir, node):
    return os.path.join(cloud_dir, check_name(node) + ".json")


def read(path):
    """The document's field map, or None when there is no document."""
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    if not isinstance(data, dict):
        raise ContentError("{0} is not a map of fields".format(path))
    return data


def to_json(fields):
    """One line per field, the field's value compact: diffs show which entry changed."""
    lines = ["{"]
    items = list(fields.items())
    for i, (key, value) in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        lines.append("  " + json.dumps(key, ensure_ascii=False) + ": " +
                     json.dumps(value, separators=(",", ":"), ensure_ascii=False) + comma)
    lines.append("}")
    return "\n".join(lines) + "\n"


def write(path, fields):
    """Replaces the file as a whole (a temporary file renamed over it)."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(to_json(fields))
        f.flush()
        os.fsync(f.fileno())
    os.replace(temporary, path)
