#!/usr/bin/env python3
"""Real Assamese text that nobody on this project wrote, for holding the tables to.

Sources: the Assamese (`as`) message catalogues that Debian's system and GNOME
packages ship, and the word list inside Debian's tesseract-ocr-asm (its LSTM
word dawg). LibreOffice's translations are left out on purpose: they are kept
for an independent check. scripts/deps installs every package named here.

Usage:
  tests/data/reference_words.py words OUT   attested words, one per line, sorted,
                                            ড় ঢ় য় precomposed and র written ৰ
  tests/data/reference_words.py text OUT    the raw text: every catalogue line,
                                            then every tesseract word on a line of its own

A word is a run of Bengali-script letters, signs and ZWJ/ZWNJ; dandas, digits
and everything else split words.
"""

import glob
import os
import re
import subprocess
import sys
import tempfile

CATALOGUE_DIR = "/usr/share/locale/as/LC_MESSAGES"
# Domain -> the Debian package that ships it.
CATALOGUES = {
    "Linux-PAM": "libpam-runtime",
    "at-spi2-core": "at-spi2-common",
    "gdk-pixbuf": "libgdk-pixbuf2.0-common",
    "glib20": "libglib2.0-data",
    "gsettings-desktop-schemas": "gsettings-desktop-schemas",
    "gtk20": "libgtk2.0-common",
    "gtk20-properties": "libgtk2.0-common",
    "gtk30": "libgtk-3-common",
    "gtk30-properties": "libgtk-3-common",
    "iso_3166-1": "iso-codes",
    "iso_3166-3": "iso-codes",
    "iso_639-2": "iso-codes",
    "xdg-user-dirs": "xdg-user-dirs",
}
TESSDATA_GLOB = "/usr/share/tesseract-ocr/*/tessdata/asm.traineddata"

# Letters and signs of the Bengali block, ৰ and ৱ, ZWNJ and ZWJ; not digits,
# currency or fraction signs (৷, the danda many keyboards type, is one of those).
WORD = re.compile("[\u0981-\u09e3\u09f0\u09f1\u09fc\u09fe\u200c\u200d]+")
NORMAL = str.maketrans({"\u09b0": "\u09f0"})
NUKTA = (("\u09a1\u09bc", "\u09dc"), ("\u09a2\u09bc", "\u09dd"), ("\u09af\u09bc", "\u09df"))


def fail(message):
    sys.exit(f"reference_words: {message}")


def run(*command):
    try:
        return subprocess.run(command, check=True, capture_output=True, text=True).stdout
    except FileNotFoundError:
        fail(f"{command[0]} is missing: run scripts/deps")
    except subprocess.CalledProcessError as e:
        fail(f"{' '.join(command)} failed: {e.stderr.strip()}")


def po_strings(po):
    """The msgstr texts of a PO file, escapes undone."""
    strings, current, in_msgstr = [], None, False
    for line in po.splitlines():
        if line.startswith("msgstr"):
            current = [line[line.index('"'):]]
            strings.append(current)
            in_msgstr = True
        elif line.startswith('"') and in_msgstr:
            current.append(line)
        else:
            in_msgstr = False
    unescape = {"n": "\n", "t": "\t", '"': '"', "\\": "\\", "r": "\r"}
    texts = []
    for parts in strings:
        raw = "".join(p.strip()[1:-1] for p in parts)
        texts.append(re.sub(r"\\(.)", lambda m: unescape.get(m.group(1), m.group(1)), raw))
    return texts


def catalogue_lines():
    lines = []
    for domain, package in CATALOGUES.items():
        mo = os.path.join(CATALOGUE_DIR, domain + ".mo")
        if not os.path.exists(mo):
            fail(f"{mo} is missing: install {package} (scripts/deps)")
        for text in po_strings(run("msgunfmt", mo)):
            lines.extend(l for l in text.replace("\r", "\n").split("\n") if l.strip())
    return lines


def tesseract_words():
    found = sorted(glob.glob(TESSDATA_GLOB))
    if not found:
        fail("asm.traineddata not found: install tesseract-ocr-asm (scripts/deps)")
    with tempfile.TemporaryDirectory() as tmp:
        prefix = os.path.join(tmp, "asm.")
        run("combine_tessdata", "-u", found[-1], prefix)
        out = os.path.join(tmp, "words.txt")
        run("dawg2wordlist", prefix + "lstm-unicharset", prefix + "lstm-word-dawg", out)
        with open(out, encoding="utf-8") as f:
            return [w.strip() for w in f if w.strip()]


def normalise(word):
    for old, new in NUKTA:
        word = word.replace(old, new)
    return word.translate(NORMAL)


def words_of(lines):
    words = set()
    for line in lines:
        for token in WORD.findall(line):
            words.add(normalise(token))
    return words


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("words", "text"):
        sys.exit(__doc__)
    kind, out = sys.argv[1], sys.argv[2]
    lines = catalogue_lines() + tesseract_words()
    if kind == "words":
        lines = sorted(words_of(lines))
    tmp = out + ".part"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.writelines(l + "\n" for l in lines)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
