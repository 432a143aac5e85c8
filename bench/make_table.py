#!/usr/bin/env python3
"""Writes a folder of the seven tables for the benchmark whose wrong_words
table is grown to N keys with misspellings made the way the shipped ones are.

The shipped word table's pairs give the error patterns: each pair is aligned
character by character, and what the standard form has where the key differs
(ী typed as ি, ৱ as ব, ণ as ন, ...) is counted, with the marks that end keys
(।, ৷, !, ...). Words of the generated input's snippets (see make_input.py)
then get one or two of those errors, as often as the shipped pairs show them,
and one of those endings; as in the shipped table, every key with ৰ gets its
twin typed with Bengali র, and every key with ড়, ঢ় or য় its twin typed as
letter and nukta. The shipped keys come first, in their order, the
generated ones after. The other six tables are copied unchanged.
"""

import argparse
import collections
import difflib
import pathlib
import random
import re
import shutil

import make_input

DATA = pathlib.Path(__file__).resolve().parent.parent / "data"
TABLES = ("bibhokti", "nottobidhi", "juktakhyor", "chandrabindu", "protyay", "punctuation", "wrong_words")
WORD_RE = re.compile("[\u0980-\u09ff]{3,}")
LETTER_RE = re.compile("[\u0980-\u09ff]")


def pairs_of(path):
    """(key, replacement) of a comma table, read the way the program reads it."""
    pairs = {}
    for line in path.read_text(encoding="utf-8").splitlines():
        key, _, replacement = line.strip(make_input.WHITE_SPACE).partition(",")
        key = key.strip("'")
        if key:
            pairs.setdefault(key, replacement.strip("'"))
    return pairs


def error_patterns(pairs):
    """How often the standard form's text becomes the key's text, and the key endings."""
    patterns, endings = collections.Counter(), collections.Counter()
    for key, standard in pairs.items():
        ops = difflib.SequenceMatcher(None, standard, key, autojunk=False).get_opcodes()
        for tag, i1, i2, j1, j2 in ops:
            if tag == "replace" and i2 - i1 <= 2 and j2 - j1 <= 2:
                patterns[(standard[i1:i2], key[j1:j2])] += 1
        end = len(key)
        while end > 0 and not LETTER_RE.match(key[end - 1]):
            end -= 1
        endings[key[end:]] += 1
    return patterns, endings


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=pathlib.Path, help="the folder to write the seven tables into")
    parser.add_argument("--keys", type=int, default=60000, help="keys of the word table")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--data", type=pathlib.Path, default=DATA, help="the folder of the shipped tables")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    shipped = pairs_of(args.data / "wrong_words.txt")
    patterns, endings = error_patterns(shipped)
    pattern_list, pattern_weights = zip(*sorted(patterns.items()))
    ending_list, ending_weights = zip(*sorted(endings.items()))
    ending_chars = "".join(sorted(set("".join(ending_list))))
    words = sorted({w for s in make_input.snippets(make_input.CATALOGUE_DIR) for w in WORD_RE.findall(s)})
    rng.shuffle(words)

    table = dict(shipped)
    generated = []

    corpus = set(words)

    # A reviewed table lists no word of the text as a misspelling: a key that
    # is one would spoil every correct use of it.
    def add(key, standard):
        if key != standard and key not in table and key.rstrip(ending_chars) not in corpus:
            table[key] = standard
            generated.append((key, standard))

    while len(table) < args.keys:
        for word in words:
            if len(table) >= args.keys:
                break
            key = word
            for _ in range(rng.choice((1, 1, 1, 2))):
                standard_part, typed = rng.choices(pattern_list, pattern_weights)[0]
                places = [m.start() for m in re.finditer(re.escape(standard_part), key)]
                if places:
                    at = rng.choice(places)
                    key = key[:at] + typed + key[at + len(standard_part):]
            ending = rng.choices(ending_list, ending_weights)[0]
            twins = {key + ending}
            twins |= {t.replace("ৰ", "র") for t in twins}
            twins |= {make_input.NUKTA_RE.sub(lambda m: make_input.NUKTA[m.group(0)], t) for t in twins}
            for twin in sorted(twins):
                add(twin, word + ending)

    args.output.mkdir(parents=True, exist_ok=True)
    for name in TABLES[:-1]:
        shutil.copyfile(args.data / f"{name}.txt", args.output / f"{name}.txt")
    with open(args.output / "wrong_words.txt", "w", encoding="utf-8", newline="\n") as out:
        for key, standard in table.items():
            out.write(f"'{key}','{standard}'\n")
    print(f"{args.output}: wrong_words with {len(table)} keys ({len(shipped)} shipped, "
          f"{len(generated)} generated from {len(patterns)} error patterns and {len(words)} words)")


if __name__ == "__main__":
    main()
