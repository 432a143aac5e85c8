"""Installs into a scratch prefix and starts the installed program from another
working directory under Xvfb: it must find its own tables and open its window.
Then, with a table removed, it must tell so in a box as well as on standard
error, and end with status 1 once the box is answered with Enter."""

import os
import subprocess
import sys
import tempfile
import time

from desktop_session import first_window, screenshot, virtual_display, xdotool

TABLES = ["bibhokti", "nottobidhi", "juktakhyor", "chandrabindu", "protyay", "punctuation",
          "wrong_words"]


def main(cmake, build, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    with tempfile.TemporaryDirectory() as prefix, tempfile.TemporaryDirectory() as elsewhere:
        subprocess.run([cmake, "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        share = os.path.join(prefix, "share")
        desktop_file = os.path.join(share, "applications", "tezora-spellchecker.desktop")
        metainfo = os.path.join(share, "metainfo", "org.tezora.spellchecker.metainfo.xml")
        icons = [os.path.join(share, "icons", "hicolor", size, "apps", "tezora-spellchecker" + kind)
                 for size, kind in (("scalable", ".svg"), ("256x256", ".png"))]
        tables = [os.path.join(share, "tezora-spellchecker", name + ".txt") for name in TABLES]
        for path in tables + [desktop_file, metainfo] + icons:
            assert os.path.isfile(path), path + " was not installed"
        program = os.path.join(prefix, "bin", "tezora-spellchecker")
        assert os.access(program, os.X_OK), program + " was not installed"
        subprocess.run(["desktop-file-validate", desktop_file], check=True)
        # The whole tree: the metainfo file, and the desktop file it names.
        subprocess.run(["appstreamcli", "validate-tree", "--no-net", prefix], check=True,
                       stdout=subprocess.DEVNULL)

        with virtual_display() as env:
            app = subprocess.Popen([program], cwd=elsewhere, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                root = first_window(env, app, "the main window")
                assert xdotool(env, "getwindowname", str(root)) == "Tezora SpellChecker 4.5".split()
                screenshot(env, root, os.path.join(artefacts, "installed-start-screen.png"))
                time.sleep(0.5)
                assert app.poll() is None, "the installed program ended: " + app.communicate()[1]
            finally:
                app.terminate()
                app.wait(timeout=20)

            os.remove(tables[-1])
            app = subprocess.Popen([program], cwd=elsewhere, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                box = first_window(env, app, "the warning box")
                assert xdotool(env, "getwindowname", str(box)) == ["Tezora", "SpellChecker"]
                screenshot(env, box, os.path.join(artefacts, "missing-table-box.png"))
                xdotool(env, "windowfocus", "--sync", str(box))
                xdotool(env, "key", "Return")
                status = app.wait(timeout=20)
            finally:
                if app.poll() is None:
                    app.kill()
            errors = app.communicate()[1]
            assert status == 1, "the program ended with status %d" % status
            assert tables[-1] + ": the file is missing" in errors, errors
        assert os.listdir(elsewhere) == [], "the program wrote into its working directory"
    print("install: the installed program found its tables and showed its window, and told of a "
          "missing table in a box")


if __name__ == "__main__":
    main(*sys.argv[1:])
