#!/usr/bin/env python3
"""The check run as a script writer would make it with Python's re module:
each table one ordered alternation of its escaped keys, applied line by line
in pass order, then the clean-ups; writes the same two files as the program.
The benchmark's yardstick, and a second opinion on the program's output.
"""

import argparse
import pathlib
import re
import resource
import sys
import time

# Table order, with each table's separator.
TABLES = (
    ("bibhokti", ","),
    ("nottobidhi", ","),
    ("juktakhyor", ","),
    ("chandrabindu", ","),
    ("protyay", ","),
    ("punctuation", "x"),
    ("wrong_words", ","),
)
PASS_ORDER = ("bibhokti", "nottobidhi", "juktakhyor", "chandrabindu", "protyay",
              "wrong_words", "punctuation")
REPORT_LINES = {
    "bibhokti": ("# বিভক্তিৰ মুঠ ভুলৰ সংখ্যা: %d", "# বিভক্তিৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", True),
    "nottobidhi": ("# ণত্ববিধি ষত্ববিধিৰ মুঠ ভুলৰ সংখ্যা: %d",
                   "# ণত্ববিধি ষত্ববিধিৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", True),
    "juktakhyor": ("# যুক্তাক্ষৰৰ মুঠ ভুলৰ সংখ্যা: %d", "# যুক্তাক্ষৰৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", True),
    "chandrabindu": ("# চন্দ্ৰবিন্দুৰ মুঠ ভুলৰ সংখ্যা: %d",
                     "# চন্দ্ৰবিন্দুৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", True),
    "protyay": ("# প্ৰত্যয়ৰ মুঠ ভুলৰ সংখ্যা: %d", "# প্ৰত্যয়ৰ একক ভুলৰ সংখ্যা: %d.", False),
    "punctuation": ("# যতিচিহ্নৰ মুঠ ভুলৰ সংখ্যা: %d", "# যতিচিহ্নৰ একক ভুলৰ সংখ্যা: %d.", False),
    "wrong_words": ("# শব্দৰ মুঠ ভুলৰ সংখ্যা: %d", "# শব্দৰ একক ভুলৰ সংখ্যা: %d. সেইকেইটা হ’ল -->", True),
}
WHITE_SPACE = ("\t\n\v\f\r\x1c\x1d\x1e\x1f \x85\xa0\u1680"
               "\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008\u2009\u200a"
               "\u2028\u2029\u202f\u205f\u3000")


def load_table(path, separator):
    """Key -> replacement, in order of first occurrence; a repeated key takes the later replacement.
    str.splitlines splits at exactly the table format's eleven line boundaries."""
    table = {}
    for line in path.read_bytes().decode("utf-8").splitlines():
        key, _, replacement = line.strip(WHITE_SPACE).partition(separator)
        table[key.strip("'")] = replacement.strip("'")
    return table


def make_pass(table, found):
    keys = [key for key in table if key]  # an empty key would match everywhere and never advance
    if not keys:
        return lambda text: text
    pattern = re.compile("|".join(re.escape(key) for key in keys))

    def replace(match):
        found.append(match.group(0))
        return table[match.group(0)]

    return lambda text: pattern.sub(replace, text)


def correct(line, passes):
    for apply in passes:
        line = apply(line)
    line = line.rstrip(WHITE_SPACE).replace("  ", " ")
    line = line.replace("“৷", "৷”").replace("“?", "?”").replace("“!", "!”")
    return line + "\n"


def report(tables, found):
    out = []
    for name, _ in TABLES:
        out.append(REPORT_LINES[name][0] % len(found[name]) + "\n\n")
    for name, _ in TABLES:
        _, distinct_line, items = REPORT_LINES[name]
        distinct = dict.fromkeys(found[name])
        out.append(distinct_line % len(distinct) + "\n\n")
        if items:
            out.extend(f"{key} {tables[name][key]}\n" for key in distinct)
    return "".join(out)


def peak_resident_kib():
    """VmHWM where /proc has it: on Linux ru_maxrss also counts the parent's memory at exec."""
    try:
        for line in pathlib.Path("/proc/self/status").read_text().splitlines():
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    except OSError:
        pass
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tables", type=pathlib.Path, required=True, help="folder of the seven tables")
    parser.add_argument("files", nargs="+", type=pathlib.Path)
    args = parser.parse_args()

    tables = {name: load_table(args.tables / f"{name}.txt", sep) for name, sep in TABLES}
    for path in args.files:
        unlead = path.name.lstrip(".")  # full stops at the start of a name start no extension
        if not unlead.endswith(".txt"):
            sys.exit(f"{path}: Only .txt files are accepted")
        stem = str(path)[:-4]
        corrected, report_path = pathlib.Path(stem + "_spellchecked.txt"), pathlib.Path(stem + "_errorList.txt")
        start = time.perf_counter()
        found = {name: [] for name, _ in TABLES}
        passes = [make_pass(tables[name], found[name]) for name in PASS_ORDER]
        report_path.write_bytes(b"")
        lines = 0
        # newline=None reads LF, CR LF and CR as one LF and no other character as a line end.
        with open(path, encoding="utf-8", newline=None) as src, \
                open(corrected, "w", encoding="utf-8", newline="") as dst:
            for line in src:
                dst.write(correct(line, passes))
                lines += 1
        report_path.write_bytes(report(tables, found).encode("utf-8"))
        seconds = time.perf_counter() - start
        size = path.stat().st_size
        print(f"{path}: {size} bytes, {lines} lines, {seconds:.3f} s, {size / seconds / 1e6:.3f} MB/s")
    print(f"peak RSS: {peak_resident_kib() / 1024:.1f} MiB")


if __name__ == "__main__":
    main()
