#!/usr/bin/env python3
"""Writes or checks the twins of the correction tables' keys, and their comma forms.

People type ড় ঢ় য় either as one code point or as the letter and the nukta, and
many type Bengali র for Assamese ৰ. The word tables run before the punctuation
table normalises both, so every key holding one of them appears in each form:
the key as written (single code points, ৰ), then its র form right after it,
then the nukta forms in the same order. All forms share one replacement, which
writes single code points and ৰ.

A key that ends in a space (a form that must stop at a word end) cannot be
written before a comma in its own table: a comma ends a key there. The
punctuation table, which runs last and splits at x, holds the same form before
a comma ('K,'x'R,' for 'K ','R '), all at its top, so that its র key does not
take a first র away from them.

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


def is_comma_form(key):
    return len(key) > 1 and key.endswith(",") and not key[-2].isspace()


def table_pass(text, index):
    """The table's correction of text: at each place the first key in table order wins."""
    out, p = [], 0
    while p < len(text):
        for key, replacement in index.get(text[p], ()):
            if text.startswith(key, p):
                out.append(replacement)
                p += len(key)
                break
        else:
            out.append(text[p])
            p += 1
    return "".join(out)


def comma_forms(tables):
    """Each word-end key of the comma tables, in pass order, before a comma instead of a space.

    The punctuation table sees the form as the earlier passes left it: where one
    of them already puts right a part (পৰিবৰ্তনকাৰি, -> পৰিৱৰ্তনকাৰি,), that is
    the key, with its twins. Typed with র, such a form comes out of those passes
    with both ras; like any word so typed, it is put right on a second check.
    """
    passes = []
    for name, separator in TABLES.items():
        if separator != ",":
            continue
        index = {}
        for line in tables[name]:
            key, replacement = parse(line, separator)
            if key:
                index.setdefault(key[0], []).append((key, replacement))
        passes.append((name, index))
    out, done, keyed = [], set(), set()
    for name, _ in passes:
        for line in tables[name]:
            key, replacement = parse(line, ",")
            if not key.endswith(" ") or "x" in key or normal(key) in done:
                continue
            done.add(normal(key))
            target = normal(replacement)[:-1] + ","
            for form in forms(key):
                seen = through(form[:-1] + ",", passes)
                if BENGALI_RA in seen and ASSAMESE_RA in seen:
                    continue
                group = [k for k in forms(seen) if k not in keyed and normal(k) != target
                         and through(k, passes) == k]
                # The lint wants each key holding ৰ followed by its র form.
                group = [k for i, k in enumerate(group) if ASSAMESE_RA not in k
                         or group[i + 1:i + 2] == [k.replace(ASSAMESE_RA, BENGALI_RA)]]
                keyed.update(group)
                out.extend(f"'{k}'x'{target}'" for k in group)
    return out


def through(text, passes):
    for _, index in passes:
        text = table_pass(text, index)
    return text


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] and not check:
        sys.exit(__doc__)
    tables = {}
    for name, separator in TABLES.items():
        with open(os.path.join(DATA, name), encoding="utf-8") as f:
            tables[name] = f.read().splitlines()
    twinned = {name: with_twins(lines, TABLES[name]) for name, lines in tables.items()}
    twinned["punctuation.txt"] = comma_forms(twinned) + with_twins(
        [l for l in tables["punctuation.txt"] if not is_comma_form(parse(l, "x")[0])], "x")
    stale = [name for name in TABLES if twinned[name] != tables[name]]
    if not check:
        for name in stale:
            with open(os.path.join(DATA, name), "w", encoding="utf-8", newline="\n") as f:
                f.writelines(l + "\n" for l in twinned[name])
    if check and stale:
        sys.exit("twins or comma forms missing or out of place in: " + ", ".join(stale)
                 + " (run tests/data/table_twins.py)")


if __name__ == "__main__":
    main()
