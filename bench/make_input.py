#!/usr/bin/env python3
"""Writes N megabytes of Assamese text for the benchmark, with the mistakes
the tables correct mixed in at the rates a hurried typist makes them.

The text comes from the Assamese translations that Debian packages ship
(gettext catalogues, read back with msgunfmt). Snippets are shuffled with a
fixed seed and joined into sentences and lines, so the same flags always give
the same bytes on machines with the same catalogues.
"""

import argparse
import pathlib
import random
import re
import subprocess
import sys

CATALOGUE_DIR = pathlib.Path("/usr/share/locale/as/LC_MESSAGES")
# Sorted, so the order of the snippets never depends on the file system.
CATALOGUES = (
    "gdk-pixbuf.mo",         # libgdk-pixbuf2.0-common
    "glib20.mo",             # libglib2.0-data
    "gtk20-properties.mo",   # libgtk2.0-common
    "gtk20.mo",              # libgtk2.0-common
    "gtk30-properties.mo",   # libgtk-3-common
    "gtk30.mo",              # libgtk-3-common
    "iso_3166-1.mo",         # iso-codes
    "iso_639-2.mo",          # iso-codes
)
DEFAULT_WRONG_WORDS = pathlib.Path(__file__).resolve().parent.parent / "data" / "wrong_words.txt"

# Rates: per line unless said otherwise.
BENGALI_RA_LINE = 0.04      # typed on a Bengali layout: every ৰ of the line is র
DECOMPOSED_NUKTA_LINE = 0.05  # ড় ঢ় য় typed as letter + nukta
WRONG_WORD_LINE = 0.15      # one word replaced by a commonly mistaken one
DOUBLE_SPACE_LINE = 0.08
TRIPLE_SPACE_LINE = 0.02
TRAILING_SPACE_LINE = 0.05
# Per sentence end: which mark ends it.
SENTENCE_ENDS = (("।", 0.86), ("৷", 0.04), ("|", 0.04), ("?", 0.04), ("!", 0.02))
QUOTE_BEFORE_END = 0.01     # “ typed before the end mark instead of ” after it
SNIPPETS_PER_LINE = (1, 8)

WHITE_SPACE = ("\t\n\v\f\r\x1c\x1d\x1e\x1f \x85\xa0\u1680"
               "\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a"
               "\u2028\u2029\u202f\u205f\u3000")
NUKTA = {"\u09dc": "\u09a1\u09bc", "\u09dd": "\u09a2\u09bc", "\u09df": "\u09af\u09bc"}
NUKTA_RE = re.compile("[\u09dc\u09dd\u09df]")
BENGALI_RE = re.compile("[\u0980-\u09ff]")
# printf conversions, markup and mnemonics are program text, not prose.
NOISE_RE = re.compile(r"%(\d+\$)?[-+ #0]*\d*(\.\d+)?[a-zA-Z]|<[^>]*>|_(?=\S)|\\[nt]")


def catalogue_strings(path):
    """The translated strings of one catalogue, unescaped, in file order."""
    po = subprocess.run(["msgunfmt", "--no-wrap", str(path)], check=True,
                        capture_output=True, text=True, encoding="utf-8").stdout
    strings, current = [], None
    for line in po.splitlines():
        if line.startswith("msgstr"):
            current = [line[line.index('"'):]]
            strings.append(current)
        elif line.startswith('"') and current is not None:
            current.append(line)
        else:
            current = None
    return ["".join(unquote(part) for part in parts) for parts in strings]


def unquote(quoted):
    body = quoted.strip()[1:-1]
    return re.sub(r'\\(.)', lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), body)


def snippets(catalogue_dir):
    found = []
    for name in CATALOGUES:
        path = catalogue_dir / name
        if not path.is_file():
            sys.exit(f"{path}: missing (install the package named beside it in make_input.py)")
        for text in catalogue_strings(path):
            for piece in text.split("\n"):
                piece = " ".join(NOISE_RE.sub(" ", piece).split())
                piece = piece.strip(" .:;,।৷|?!")
                if BENGALI_RE.search(piece):
                    found.append(piece)
    return sorted(set(found))


def wrong_word_keys(path):
    """The keys of a comma table, read the way the program reads them."""
    keys = []
    for line in path.read_text(encoding="utf-8").splitlines():
        key = line.strip(WHITE_SPACE).split(",", 1)[0].strip("'")
        if key and key not in keys:
            keys.append(key)
    return keys


def sentence_end(rng):
    roll, total = rng.random(), 0.0
    for mark, share in SENTENCE_ENDS:
        total += share
        if roll < total:
            break
    if rng.random() < QUOTE_BEFORE_END:
        return "“" + mark
    return mark


def widen_one_space(line, rng, width):
    spaces = [i for i, c in enumerate(line) if c == " "]
    if not spaces:
        return line
    i = rng.choice(spaces)
    return line[:i] + " " * width + line[i + 1:]


def make_line(sentences, rng, wrong_words):
    line = " ".join(s + sentence_end(rng) for s in sentences)
    if rng.random() < BENGALI_RA_LINE:
        line = line.replace("ৰ", "র")
    if rng.random() < DECOMPOSED_NUKTA_LINE:
        line = NUKTA_RE.sub(lambda m: NUKTA[m.group(0)], line)
    if wrong_words and rng.random() < WRONG_WORD_LINE:
        words = line.split(" ")
        words[rng.randrange(len(words))] = rng.choice(wrong_words)
        line = " ".join(words)
    if rng.random() < DOUBLE_SPACE_LINE:
        line = widen_one_space(line, rng, 2)
    if rng.random() < TRIPLE_SPACE_LINE:
        line = widen_one_space(line, rng, 3)
    if rng.random() < TRAILING_SPACE_LINE:
        line += " " * rng.randint(1, 3)
    return line + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output", type=pathlib.Path, help="the .txt file to write")
    parser.add_argument("--megabytes", type=float, required=True, help="size, in units of 10^6 bytes")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--wrong-words", type=pathlib.Path, default=DEFAULT_WRONG_WORDS,
                        help="the wrong_words table whose keys are mixed in")
    args = parser.parse_args()

    rng = random.Random(args.seed)
    pool = snippets(CATALOGUE_DIR)
    wrong_words = wrong_word_keys(args.wrong_words)
    target = int(args.megabytes * 1_000_000)

    order, next_snippet = [], 0
    written = 0
    with open(args.output, "w", encoding="utf-8", newline="") as out:
        chunk = []
        while written < target:
            count = rng.randint(*SNIPPETS_PER_LINE)
            sentences = []
            for _ in range(count):
                if next_snippet == len(order):
                    order = pool[:]
                    rng.shuffle(order)
                    next_snippet = 0
                sentences.append(order[next_snippet])
                next_snippet += 1
            line = make_line(sentences, rng, wrong_words).encode("utf-8")
            if written + len(line) > target:
                break
            chunk.append(line)
            written += len(line)
            if len(chunk) == 4096:
                out.buffer.write(b"".join(chunk))
                chunk = []
        out.buffer.write(b"".join(chunk))
    print(f"{args.output}: {written} bytes from {len(pool)} snippets")


if __name__ == "__main__":
    main()
