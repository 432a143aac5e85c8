#!/usr/bin/env python3
"""The script baseline and tezora-bench must write the same two files, byte
for byte, both with the shipped tables on generated text and with small
tables and inputs made to hit the table format's and the clean-ups' corners.

Usage: baseline_agrees.py TEZORA_BENCH SHIPPED_TABLES_DIR
"""

import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

BENCH_DIR = pathlib.Path(__file__).resolve().parents[2] / "bench"
TABLE_NAMES = ("bibhokti", "nottobidhi", "juktakhyor", "chandrabindu", "protyay",
               "punctuation", "wrong_words")

# Each table exercises a corner of the format: quotes, a space after the
# separator, a repeated key, a blank line (empty key), CR LF, further separators.
CORNER_TABLES = {
    "bibhokti": "'ab','X'\r\n'abc','Y'\r\n\r\n'কৰ','কৰ'\r\n",
    "nottobidhi": "abc,Z\nab,W\n'ণ', 'ন'\n",
    "juktakhyor": "ক্ত,ক্ত\nক্ষ,ক্ষ,অতি\n",
    "chandrabindu": "aa,b\nরা\u09bd,রা\n'', ''\n",
    "protyay": "  ই  ,ি \n\tতা\u2028য়ে,য়\n",
    "punctuation": "|x৷\n?x?\n'x'x''\n,x;\n",
    "wrong_words": "ভূল,ভুল\nভূল,ভুল্\nএকেটা,  এটা\nশেষ,'শেষ '\n",
}
CORNER_INPUT = ("\ufeffab abcd aaa কৰ ক্ত ক্ষ | ? ,\r\n"
                "ভূল  শব্দ   আছে\t  \r"
                "তা “৷ “? “! ”? \"! এটা'কথা'\n"
                "   \n"
                "\n"
                "একেটা শেষ ভূল").encode("utf-8")


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True)


class BaselineAgrees(unittest.TestCase):
    def setUp(self):
        self.dir = pathlib.Path(tempfile.mkdtemp(prefix="tezora-bench-test-"))

    def tearDown(self):
        shutil.rmtree(self.dir)

    def assert_same_outputs(self, tables, contents):
        for who in ("program", "baseline"):
            (self.dir / who).mkdir()
            (self.dir / who / "input.txt").write_bytes(contents)
        run(BENCH, "--tables", str(tables), str(self.dir / "program" / "input.txt"))
        run(sys.executable, str(BENCH_DIR / "baseline.py"), "--tables", str(tables),
            str(self.dir / "baseline" / "input.txt"))
        for output in ("input_spellchecked.txt", "input_errorList.txt"):
            with self.subTest(output=output):
                program = (self.dir / "program" / output).read_bytes()
                baseline = (self.dir / "baseline" / output).read_bytes()
                self.assertEqual(program.decode("utf-8").splitlines(keepends=True),
                                 baseline.decode("utf-8").splitlines(keepends=True))
                self.assertEqual(program, baseline)

    def test_shipped_tables_on_generated_text(self):
        text = self.dir / "generated.txt"
        run(sys.executable, str(BENCH_DIR / "make_input.py"), str(text), "--megabytes", "0.3",
            "--seed", "7", "--wrong-words", str(SHIPPED / "wrong_words.txt"))
        self.assert_same_outputs(SHIPPED, text.read_bytes())

    def test_corner_tables_on_corner_lines(self):
        tables = self.dir / "tables"
        tables.mkdir()
        for name in TABLE_NAMES:
            (tables / f"{name}.txt").write_text(CORNER_TABLES[name], encoding="utf-8", newline="")
        self.assert_same_outputs(tables, CORNER_INPUT)

    def test_generated_text_is_deterministic(self):
        first, second = self.dir / "first.txt", self.dir / "second.txt"
        for path in (first, second):
            run(sys.executable, str(BENCH_DIR / "make_input.py"), str(path), "--megabytes", "0.1",
                "--seed", "3", "--wrong-words", str(SHIPPED / "wrong_words.txt"))
        self.assertEqual(first.read_bytes(), second.read_bytes())
        self.assertGreater(len(first.read_bytes()), 90_000)


if __name__ == "__main__":
    BENCH, SHIPPED = sys.argv[1], pathlib.Path(sys.argv[2])
    unittest.main(argv=sys.argv[:1])
