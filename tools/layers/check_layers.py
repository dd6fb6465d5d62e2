#!/usr/bin/env python3
"""Fails when an include in src/ breaks the layering of the source tree.

The order, lowest first:
  core < engine < services < the game folders < app
and among the game folders (a folder may use what is below it; folders of one height are peers):
  framework (the framework's base)
  analytics ads billing privacy
  facade (the framework's gateway, installers, initialization and loading scene)
  foundation
  ui
  board cloud
  level
  economy leagues
  store boosters social
  screens (home, level end, daily, popup rules)
  debug (the testers' tools, which reach into everything below)
app/ holds the composition roots and may include anything.

Inside engine, rendering is two floors: engine/render (backends, draw lists, meshes, camera math) below
engine/ui, engine/sprites and engine/text, and engine/compose (the frame composer that walks them)
above those; only engine/scenario and the layers above the engine include the composer.

Between two game folders:
  - downwards, any header;
  - to a peer, only its contracts: interfaces (I*.h), ports (*Ports.h), signals (*Signal.h, *Signals.h)
    and plain records;
  - upwards, only plain records (a signal is a record).
Game code and app never include SDL, SQLite, libcurl, cpp-httplib, OpenSSL or libnotify: engine/ and
services/ wrap them.

A plain record is a header whose types are structs (or classes) with public data, constructors,
operators and read-only accessors, enums and aliases, and whose free functions only read or write
them (ReadJson, ToJson, *FromJson, ToString). Anything with private state, virtual functions or
behaviour is concrete; a header of other free functions is a header of functions.

  check_layers.py [SRC]             check; print what breaks the order and exit 1 when anything does
  check_layers.py --figures [SRC]   also count the include lines that cross between game folders
"""

import argparse
import os
import re
import sys
from collections import Counter

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.realpath(__file__)), "..", ".."))

LIBRARIES = {"core": 0, "engine": 1, "services": 2, "app": 4}
GAME_LIBRARY_HEIGHT = 3

GAME_HEIGHTS = {
    "framework": 0,
    "analytics": 1, "ads": 1, "billing": 1, "privacy": 1,
    "facade": 2,
    "foundation": 3,
    "ui": 4,
    "board": 5, "cloud": 5,
    "level": 6,
    "economy": 7, "leagues": 7,
    "store": 8, "boosters": 8, "social": 8,
    "screens": 9,
    "debug": 10,
}

# Floors inside the engine; folders not named here are not ordered against each other.
ENGINE_HEIGHTS = {"render": 0, "ui": 1, "sprites": 1, "text": 1, "compose": 2, "scenario": 3}

# Outside libraries and the layers allowed to include them.
SYSTEM_HEADERS = [
    (re.compile(r"^SDL"), {"engine"}),
    (re.compile(r"^curl/"), {"engine"}),
    (re.compile(r"^sqlite3\.h$"), {"services"}),
    (re.compile(r"^httplib\.h$"), {"services"}),
    (re.compile(r"^openssl/"), {"services"}),
    (re.compile(r"^libnotify/"), {"services"}),
]

# Includes that still break the order, each with the reason it stays: (including file, included file).
ALLOWED: set = set()

CONTRACT_NAME = re.compile(r"^(I[A-Z].*|.*Ports|.*Signals?)\.h$")
READER_NAME = re.compile(r"^(ReadJson|ToJson|FromJson|\w+FromJson|ToString)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "decltype", "alignof", "static_assert",
            "noexcept", "requires", "catch", "throw", "new", "delete", "co_await", "co_return", "alignas"}


# ---- reading a header ---------------------------------------------------------------------------

def strip_code(text):
    """The header without comments, string and character literals, and preprocessor lines."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
            out.append(" ")
        elif c == 'R' and text.startswith('R"', i):
            m = re.match(r'R"([^(]*)\(', text[i:])
            end = text.find(")" + (m.group(1) if m else "") + '"', i)
            i = n if end < 0 else end + len(m.group(1) if m else "") + 2
            out.append('""')
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    lines = [line for line in "".join(out).split("\n") if not line.lstrip().startswith("#")]
    return "\n".join(lines)


def top_level_assignment(text):
    """Where `text` has an `=` outside brackets that starts an initialiser (not ==, <=, operator=);
    -1 when it has none."""
    depth = 0
    for i, c in enumerate(text):
        if c in "([<":
            depth += 1
        elif c in ")]>":
            depth = max(0, depth - 1)
        elif c == "=" and depth == 0:
            before, after = text[i - 1:i], text[i + 1:i + 2]
            if (before and before in "=!<>") or after == "=":
                continue
            if re.search(r"operator\s*$", text[:i]):
                continue
            return i
    return -1


def opens_block(head):
    """Whether the brace after `head` opens a body (a namespace, a type, a function) rather than a
    brace initialiser."""
    if top_level_assignment(head) >= 0:
        return False
    if re.search(r"\b(namespace|class|struct|union|enum)\b", head) or re.match(r'^extern\s*""', head):
        return True
    if re.search(r"\)\s*(const|noexcept|override|final|mutable|&|&&|\s)*$", head):
        return True
    if re.search(r"\)\s*(const\s*)?->", head) or re.search(r"\)\s*:.*\}\s*$", head, re.S):
        return True
    return False


def split_statements(code):
    """Top-level statements: (head, body) where body is the text of a brace block or None."""
    statements, head, i, n = [], [], 0, len(code)
    while i < n:
        c = code[i]
        if c == "{":
            depth, j = 1, i + 1
            while j < n and depth:
                depth += {"{": 1, "}": -1}.get(code[j], 0)
                j += 1
            text = "".join(head).strip()
            if not opens_block(text):
                head.append(" {} ")  # a brace initialiser belongs to its statement
                i = j
                continue
            statements.append((text, code[i + 1:j - 1]))
            head, i = [], j
            while i < n and code[i] in " \t\n;":
                i += 1
        elif c == ";":
            statements.append(("".join(head).strip(), None))
            head, i = [], i + 1
        else:
            head.append(c)
            i += 1
    tail = "".join(head).strip()
    if tail:
        statements.append((tail, None))
    return statements


def without_templates(head):
    head = head.strip()
    while head.startswith("template"):
        depth, j = 0, len("template")
        while j < len(head):
            if head[j] == "<":
                depth += 1
            elif head[j] == ">":
                depth -= 1
                if depth == 0:
                    j += 1
                    break
            j += 1
        head = head[j:].strip()
    return head


def without_template_arguments(text):
    """`std::function<void()> f` becomes `std::function f`, so the parentheses left are a function's."""
    out, i, n = [], 0, len(text)
    while i < n:
        before = "".join(out)
        if text[i] == "<" and re.search(r"[\w:]\s*$", before) and not re.search(r"operator\s*$", before):
            depth, j = 1, i + 1
            while j < n and depth:
                depth += {"<": 1, ">": -1}.get(text[j], 0)
                j += 1
            i = j
        else:
            out.append(text[i])
            i += 1
    return "".join(out)


def function_name(head):
    """The name of the function a statement declares or defines, else None (a data member, a constant)."""
    head = re.sub(r"^\s*(public|protected|private)\s*:", "", head)
    assignment = top_level_assignment(head)
    if assignment >= 0:
        head = head[:assignment]
    head = without_template_arguments(head)
    m = re.search(r"(~?\b\w+|\boperator\s*[^\s(]+)\s*\(", head)
    if not m or m.group(1) in KEYWORDS:
        return None
    return m.group(1)


TYPE_HEAD = re.compile(r"^(?:(?:typedef|friend)\s+)?(class|struct|union)\s+(?:\[\[[^]]*\]\]\s*)?"
                       r"(\w+)(?:\s*<[^{]*>)?(\s+final)?\s*(?::(.*))?$", re.S)
ENUM_HEAD = re.compile(r"^(?:typedef\s+)?enum\b")


def is_record_type(keyword, name, bases, body, record_types):
    """Public data with constructors, operators, readers and const helpers; a class needs data."""
    if re.search(r"\b(private|protected)\s*:", body):
        return False
    if bases:
        for base in bases.split(","):
            base = re.sub(r"\b(public|virtual|protected|private)\b", "", base).strip()
            if base.split("::")[-1].split("<")[0].strip() not in record_types:
                return False
    data = nested_types = 0
    for head, inner in split_statements(body):
        head = re.sub(r"^\s*public\s*:", "", without_templates(head)).strip()
        if not head:
            continue
        nested = TYPE_HEAD.match(head)
        if nested and inner is not None:
            if not is_record_type(nested.group(1), nested.group(2), nested.group(4), inner, record_types):
                return False
            nested_types += 1
            continue
        if ENUM_HEAD.match(head) or head.startswith(("using ", "static_assert", "friend class",
                                                      "friend struct")):
            nested_types += 1
            continue
        fn = function_name(head)
        if fn is None:
            if head.startswith(("static ", "inline static", "constexpr static")):
                nested_types += 1  # a constant
            else:
                data += 1
            continue
        if fn.startswith("operator") or fn == name or fn == "~" + name:
            if "virtual" in head and not fn.startswith("~"):
                return False
            continue
        if re.search(r"\b(virtual|static)\b", head):
            return False
        if READER_NAME.match(fn) or re.search(r"\)\s*const\b", head):
            continue  # a reader, writer or read-only helper
        return False
    # An empty class is a stand-in for a service to come; an empty struct (or one that only adds to its
    # base) is a record.
    return data > 0 or nested_types > 0 or keyword == "struct"


def classify(path, text):
    """'interface', 'port', 'signal', 'record', 'functions' or 'concrete'."""
    name = os.path.basename(path)
    m = CONTRACT_NAME.match(name)
    if m:
        if name.startswith("I") and name[1].isupper():
            return "interface"
        return "port" if name.endswith("Ports.h") else "signal"
    if not name.endswith(".h"):
        return "concrete"
    kinds = set()
    record_types = set()

    def walk(code):
        for head, body in split_statements(code):
            head = without_templates(head)
            if not head:
                continue
            if re.match(r"^(inline\s+)?namespace\b", head) or re.match(r'^extern\s*""', head):
                if body is not None:
                    walk(body)
                continue
            t = TYPE_HEAD.match(head)
            if t and body is not None:
                if is_record_type(t.group(1), t.group(2), t.group(4), body, record_types):
                    record_types.add(t.group(2))
                else:
                    kinds.add("concrete")
                continue
            if t or ENUM_HEAD.match(head) or head.startswith(("using ", "typedef ", "static_assert")):
                continue
            fn = function_name(head)
            if fn is None:
                continue  # a constant or a variable
            if fn.startswith("operator") or READER_NAME.match(fn):
                continue
            kinds.add("functions")

    walk(strip_code(text))
    if "concrete" in kinds:
        return "concrete"
    return "functions" if "functions" in kinds else "record"


# ---- the tree -----------------------------------------------------------------------------------

def layer_of(rel):
    """(library height, game height or None, folder) of a path under src/."""
    top = rel.split("/")[0]
    if top in GAME_HEIGHTS:
        return GAME_LIBRARY_HEIGHT, GAME_HEIGHTS[top], top
    if top in LIBRARIES:
        return LIBRARIES[top], None, top
    return None, None, top


def read_tree(src):
    files = {}
    for dirpath, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp")):
                full = os.path.join(dirpath, name)
                with open(full, encoding="utf-8") as f:
                    files[os.path.relpath(full, src).replace(os.sep, "/")] = f.read()
    return files


def includes(text):
    code = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    for m in INCLUDE.finditer(code):
        line = code.count("\n", 0, m.start()) + 1
        yield line, m.group(1) == "<", m.group(2)


def engine_floor_problem(rel, target):
    source, dest = rel.split("/")[1], target.split("/")[1]
    if source in ENGINE_HEIGHTS and dest in ENGINE_HEIGHTS and ENGINE_HEIGHTS[dest] > ENGINE_HEIGHTS[source]:
        return f"engine/{source} is below engine/{dest} and may not include {target}"
    return None


def check(files, allowed=ALLOWED):
    """(problems, crossings, used allowances); a crossing is (from folder, to folder, header, kind, way)."""
    kinds = {}
    problems, crossings, used = [], [], set()
    for rel in sorted(files):
        lib, game, folder = layer_of(rel)
        if lib is None:
            problems.append(f"{rel}: src/{folder} is in no layer; give it one in "
                            "tools/layers/check_layers.py")
            continue
        for line, system, target in includes(files[rel]):
            where = f"{rel}:{line}"
            if system:
                for pattern, owners in SYSTEM_HEADERS:
                    if pattern.search(target) and folder not in owners:
                        problems.append(f"{where}: <{target}> belongs to {' and '.join(sorted(owners))} only")
                continue
            tlib, tgame, tfolder = layer_of(target)
            if tlib is None:
                continue  # not one of ours
            if target not in files:
                problems.append(f"{where}: {target} does not exist")
                continue
            if tfolder == folder:
                if folder == "engine":
                    problem = engine_floor_problem(rel, target)
                    if problem:
                        problems.append(f"{where}: {problem}")
                continue
            if tlib > lib:
                if (rel, target) in allowed:
                    used.add((rel, target))
                else:
                    problems.append(f"{where}: {folder} is below {tfolder} and may not include {target}")
                continue
            if game is None or tgame is None:
                continue  # a lower library, or app including the game
            if target not in kinds:
                kinds[target] = classify(target, files[target])
            kind = kinds[target]
            way = "down" if tgame < game else "peer" if tgame == game else "up"
            crossings.append((folder, tfolder, target, kind, way))
            fine = (way == "down" or
                    (way == "peer" and kind in ("interface", "port", "signal", "record")) or
                    (way == "up" and kind in ("signal", "record")))
            if fine:
                continue
            if (rel, target) in allowed:
                used.add((rel, target))
                continue
            what = {"down": "", "peer": "its peer ", "up": "the higher "}[way]
            problems.append(f"{where}: {folder} may include only the contracts and records of "
                            f"{what}{tfolder}; {target} is {'a header of ' if kind == 'functions' else ''}"
                            f"{'functions' if kind == 'functions' else kind}")
    return problems, crossings, used


def print_figures(crossings):
    """Counts `#include "..."` lines of src/ whose file and header sit in two different game folders
    (app/ is not a game folder). Lines between framework/ and facade/, one folder until they split, are
    also given apart."""
    total = len(crossings)
    by_kind = Counter(kind for *_, kind, _ in crossings)
    by_way = Counter(way for *_, way in crossings)
    contracts = by_kind["interface"] + by_kind["port"] + by_kind["signal"]
    split = sum(1 for a, b, *_ in crossings if {a, b} == {"framework", "facade"})
    print(f"include lines crossing between game folders: {total} "
          f"({split} of them between framework and facade)")
    print(f"  to interfaces, ports, signals: {contracts}; to records: {by_kind['record']}; "
          f"to headers of functions: {by_kind['functions']}; to concrete classes: {by_kind['concrete']}")
    print(f"  downwards: {by_way['down']}; to a peer: {by_way['peer']}; upwards: {by_way['up']}")
    print("  by pair of folders:")
    pairs = Counter((a, b) for a, b, *_ in crossings)
    for (a, b), count in sorted(pairs.items()):
        print(f"    {a} -> {b}: {count}")
    print("  concrete headers included from other game folders, most used first:")
    concrete = Counter(target for _, _, target, kind, _ in crossings if kind == "concrete")
    for target, count in concrete.most_common():
        print(f"    {count:3} {target}")


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("src", nargs="?", default=os.path.join(ROOT, "src"))
    parser.add_argument("--figures", action="store_true", help="count the include lines between game folders")
    args = parser.parse_args(argv)
    files = read_tree(args.src)
    problems, crossings, used = check(files)
    if args.figures:
        print_figures(crossings)
    for (rel, target) in sorted(ALLOWED - used):
        print(f"note: the allowance {rel} -> {target} is no longer needed; remove it", file=sys.stderr)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print(f"{len(problems)} include(s) break the layering (see tools/layers/check_layers.py)",
              file=sys.stderr)
        return 1
    print(f"layers: {len(files)} files, {len(crossings)} include lines between game folders, all in order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
