#!/usr/bin/env python3
"""Writes or checks the twins of the correction tables' keys.

People type ড় ঢ় য় either as one code point or as the letter and the nukta, and
many type Bengali র for Assamese ৰ. The word tables run before the punctuation
table normalises both, so every key holding one of them appears in each form:
the key as written (single code points, ৰ), then its র form right after it,
then the nukta forms in the same order. All forms share one replacement, which
writes single code points and ৰ.

Usage:
  tests/data/table_twins.py          rewrites data/*.txt with every twin in place
  tests/data/table_twins.py --check  lists the tables whose twins are missing or
                                     out of place, and exits 1 if there are any
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from reference_words import NUKTA, normalise as normal  # noqa: E402

DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")
# Table file -> separator.
TABLES = {
    "bibhokti.txt": ",",
    "nottobidhi.txt": ",",
    "juktakhyor.txt": ",",
    "chandrabindu.txt": ",",
    "protyay.txt": ",",
    "punctuation.txt": "x",
    "wrong_words.txt": ",",
}
BENGALI_RA, ASSAMESE_RA = "\u09b0", "\u09f0"


def decomposed(text):
    for pair, single in NUKTA:
        text = text.replace(single, pair)
    return text


def forms(key):
    """The key's forms in table order: itself, its র form, then the nukta forms."""
    base = normal(key)
    out = []
    for nukta in (base, decomposed(base)):
        for ra in (nukta, nukta.replace(ASSAMESE_RA, BENGALI_RA)):
            if ra not in out:
                out.append(ra)
    return out


def parse(line, separator):
    key, _, replacement = line.partition("'" + separator + "'")
    return key[1:], replacement[:-1]


def is_normalisation(key, replacement):
    """Entries that turn one form into the other need no twins (র -> ৰ, ড + nukta -> ড়)."""
    return key != replacement and normal(key) == normal(replacement)


def with_twins(lines, separator):
    """The table's lines with each key's twins right after it, duplicates of a form dropped."""
    out, written = [], set()
    for line in lines:
        key, replacement = parse(line, separator)
        if is_normalisation(key, replacement):
            out.append(line)
            continue
        if normal(key) in written:
            continue
        written.add(normal(key))
        replacement = normal(replacement)
        out.extend(f"'{k}'{separator}'{replacement}'" for k in forms(key))
    return out


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit(__doc__)
    stale = []
    for name, separator in TABLES.items():
        path = os.path.join(DATA, name)
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
        twinned = with_twins(lines, separator)
        if twinned == lines:
            continue
        stale.append(name)
        if not check:
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.writelines(l + "\n" for l in twinned)
    if check and stale:
        sys.exit("twins missing or out of place in: " + ", ".join(stale)
                 + " (run tests/data/table_twins.py)")


if __name__ == "__main__":
    main()
