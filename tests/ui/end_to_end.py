"""The real program under Xvfb, driven with the keyboard as a person would:
choose a named pipe and see the warning at once, then select a file in the
file dialog, check the two files it writes, try to view one where no program
can open it, press No."""

import os
import stat
import subprocess
import sys
import tempfile

from desktop_session import (install_layout, screenshot, virtual_display, wait_for,
                             window_icon_size, windows_of, xdotool)

TABLES = {name + ".txt": "" for name in
          ("bibhokti", "nottobidhi", "juktakhyor", "chandrabindu", "protyay", "punctuation")}
TABLES["wrong_words.txt"] = "'ভুল','শুদ্ধ'\n'অসম্পূৰ্ণ','সম্পূৰ্ণ'\n"

INPUT = "এটা ভুল  কথা।\r\nআৰু এটা ভুল শব্দ \r\nশেষ শাৰী"
CORRECTED = "এটা শুদ্ধ কথা।\nআৰু এটা শুদ্ধ শব্দ\nশেষ শাৰী\n"
REPORT = "".join(line + "\n\n" for line in [
    "# বিভক্তিৰ মুঠ ভুলৰ সংখ্যা: 0",
    "# ণত্ববিধি ষত্ববিধিৰ মুঠ ভুলৰ সংখ্যা: 0",
    "# যুক্তাক্ষৰৰ মুঠ ভুলৰ সংখ্যা: 0",
    "# চন্দ্ৰবিন্দুৰ মুঠ ভুলৰ সংখ্যা: 0",
    "# প্ৰত্য\u09DFৰ মুঠ ভুলৰ সংখ্যা: 0",
    "# যতিচিহ্নৰ মুঠ ভুলৰ সংখ্যা: 0",
    "# শব্দৰ মুঠ ভুলৰ সংখ্যা: 2",
    "# বিভক্তিৰ একক ভুলৰ সংখ্যা: 0. সেইকেইটা হ’ল -->",
    "# ণত্ববিধি ষত্ববিধিৰ একক ভুলৰ সংখ্যা: 0. সেইকেইটা হ’ল -->",
    "# যুক্তাক্ষৰৰ একক ভুলৰ সংখ্যা: 0. সেইকেইটা হ’ল -->",
    "# চন্দ্ৰবিন্দুৰ একক ভুলৰ সংখ্যা: 0. সেইকেইটা হ’ল -->",
    "# প্ৰত্য\u09DFৰ একক ভুলৰ সংখ্যা: 0.",
    "# যতিচিহ্নৰ একক ভুলৰ সংখ্যা: 0.",
    "# শব্দৰ একক ভুলৰ সংখ্যা: 1. সেইকেইটা হ’ল -->",
]) + "ভুল শুদ্ধ\n"


def read(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except FileNotFoundError:
        return None


def choose(env, pid, root, path, shot=None):
    """Presses the select button, which holds the focus, with Enter and types `path` into the file dialog."""
    xdotool(env, "windowfocus", "--sync", str(root))
    xdotool(env, "key", "Return")
    dialog = wait_for(lambda: [w for w in windows_of(env, pid) if w != root], "the file dialog")[0]
    xdotool(env, "windowfocus", "--sync", str(dialog))
    xdotool(env, "type", "--delay", "20", path)
    if shot:
        screenshot(env, "root", shot)
    xdotool(env, "key", "Return")
    wait_for(lambda: dialog not in windows_of(env, pid), "the dialog to close")


def main(program, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch, virtual_display() as env:
        installed = install_layout(program, os.path.join(scratch, "prefix"), TABLES)
        folder = os.path.join(scratch, "my texts")
        os.makedirs(folder)
        essay = os.path.join(folder, "essay one.txt")
        with open(essay, "w", encoding="utf-8", newline="") as f:
            f.write(INPUT)
        pipe = os.path.join(folder, "pipe.txt")
        os.mkfifo(pipe)
        corrected = os.path.join(folder, "essay one_spellchecked.txt")
        report = os.path.join(folder, "essay one_errorList.txt")

        # A PATH with nothing on it: the desktop finds no program to open a file with.
        nowhere = os.path.join(scratch, "no programs")
        os.makedirs(nowhere)
        with open(os.path.join(artefacts, "program.log"), "w") as log:
            app = subprocess.Popen([installed], cwd=scratch, env=dict(env, PATH=nowhere),
                                   stdout=log, stderr=log)
        try:
            [root] = wait_for(lambda: windows_of(env, app.pid), "the main window")
            assert xdotool(env, "getwindowname", str(root)) == "Tezora SpellChecker 4.5".split()
            assert window_icon_size(env, root) == (256, 256), window_icon_size(env, root)
            screenshot(env, root, os.path.join(artefacts, "start-screen.png"))

            # A named pipe is refused at once: the warning box shows, and the
            # window answers again once it is dismissed.
            choose(env, app.pid, root, pipe)
            box = wait_for(lambda: [w for w in windows_of(env, app.pid) if w != root],
                           "the warning about the named pipe")[0]
            screenshot(env, "root", os.path.join(artefacts, "named-pipe-warning.png"))
            xdotool(env, "windowfocus", "--sync", str(box))
            xdotool(env, "key", "Return")
            wait_for(lambda: windows_of(env, app.pid) == [root], "the warning to close")
            assert stat.S_ISFIFO(os.stat(pipe).st_mode)
            assert sorted(os.listdir(folder)) == ["essay one.txt", "pipe.txt"], os.listdir(folder)

            choose(env, app.pid, root, essay, os.path.join(artefacts, "file-dialog.png"))

            wait_for(lambda: read(report) == REPORT, "the report")
            assert read(corrected) == CORRECTED, repr(read(corrected))
            assert read(essay) == INPUT

            screenshot(env, root, os.path.join(artefacts, "result-screen.png"))

            # The result screen gives the focus to its first button, View Output File.
            xdotool(env, "windowfocus", "--sync", str(root))
            xdotool(env, "key", "KP_Enter")
            box = wait_for(lambda: [w for w in windows_of(env, app.pid) if w != root],
                           "the box saying the file could not be opened")[0]
            assert xdotool(env, "getwindowname", str(box)) == ["Tezora", "SpellChecker"]
            screenshot(env, box, os.path.join(artefacts, "view-failure-box.png"))
            xdotool(env, "windowfocus", "--sync", str(box))
            xdotool(env, "key", "Return")
            wait_for(lambda: windows_of(env, app.pid) == [root], "the box to close")

            # The focus is back on View Output File; No is the fourth button.
            xdotool(env, "windowfocus", "--sync", str(root))
            xdotool(env, "key", "Tab", "Tab", "Tab")
            xdotool(env, "key", "space")
            status = app.wait(timeout=20)
        finally:
            if app.poll() is None:
                app.kill()
                app.wait()
        assert status == 0, "the program ended with status %d" % status
        assert read(corrected) == CORRECTED and read(report) == REPORT
    print("end-to-end: the file was checked, the file no program could open was named in a box, "
          "and No ended the program")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
