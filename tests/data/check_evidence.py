#!/usr/bin/env python3
"""Re-checks the evidence of the grown entries against the tables and the real text.

Usage: tests/data/check_evidence.py REAL_TEXT
  REAL_TEXT: the file `tests/data/reference_words.py text` writes.

For each line of entry_evidence.tsv: the key is in its table with that
replacement (in any of its twin forms), and every attested misspelling named
holds the key and occurs in the real text. Prints each fault and exits 1 if
there are any; prints, for a reviewer, how many entries each class has.
"""

import collections
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from reference_words import words_of  # noqa: E402
from table_twins import TABLES, normal, parse  # noqa: E402


def tables():
    out = {}
    for name, separator in TABLES.items():
        with open(os.path.join(HERE, "..", "..", "data", name), encoding="utf-8") as f:
            out[name[:-4]] = {normal(k): normal(r) for k, r in
                              (parse(l, separator) for l in f.read().splitlines())}
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        attested = words_of(f.read().splitlines())
    entries = tables()
    faults, classes = [], collections.Counter()
    with open(os.path.join(HERE, "entry_evidence.tsv"), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 6 or not fields[5]:
                faults.append(f"{number}: want table, key, replacement, class, attested and reason")
                continue
            table, key, replacement, word_class, named, _ = fields
            classes[word_class] += 1
            if entries.get(table, {}).get(normal(key)) != normal(replacement):
                faults.append(f"{number}: '{key}' -> '{replacement}' is not in {table}.txt")
            for word in named.replace(",", " ").split() if named != "-" else []:
                if normal(key).strip(" ") not in normal(word):
                    faults.append(f"{number}: the attested '{word}' does not hold the key '{key}'")
                elif normal(word) not in attested:
                    faults.append(f"{number}: '{word}' is not in the real text")
    for fault in faults:
        print("entry_evidence.tsv:" + fault)
    print("entries by class: " + ", ".join(f"{c} {n}" for c, n in sorted(classes.items())))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
