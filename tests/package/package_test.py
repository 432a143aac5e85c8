"""Makes the Debian package from the build tree, unpacks it with dpkg-deb into
a scratch folder and checks what a user would get: the control fields and
dependencies, every file it holds (the tables byte for byte as in data/), the
desktop, metainfo and copyright files, and that the unpacked program finds its
tables from another working directory and opens its window. lintian must find
no error and no warning in it."""

import filecmp
import glob
import gzip
import os
import re
import subprocess
import sys
import tempfile

from desktop_session import first_window, screenshot, virtual_display, xdotool

TABLES = ["bibhokti", "nottobidhi", "juktakhyor", "chandrabindu", "protyay", "punctuation",
          "wrong_words"]
FILES = {
    "usr/bin/tezora-spellchecker",
    *("usr/share/tezora-spellchecker/%s.txt" % name for name in TABLES),
    "usr/share/applications/tezora-spellchecker.desktop",
    "usr/share/metainfo/org.tezora.spellchecker.metainfo.xml",
    "usr/share/icons/hicolor/scalable/apps/tezora-spellchecker.svg",
    "usr/share/icons/hicolor/256x256/apps/tezora-spellchecker.png",
    "usr/share/man/man1/tezora-spellchecker.1.gz",
    "usr/share/doc/tezora-spellchecker/copyright",
    "usr/share/doc/tezora-spellchecker/changelog.gz",
}
# What the package declares itself; everything else comes from the libraries the program links.
DECLARED = ["fonts-noto-core | fonts-lohit-beng-assamese", "fonts-liberation2", "xdg-utils"]
QT_LIBRARIES = {"libqt6core6", "libqt6gui6", "libqt6widgets6"}


def output(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def make_package(cpack, build, folder, version):
    subprocess.run([cpack, "--config", os.path.join(build, "CPackConfig.cmake"), "-B", folder],
                   check=True, stdout=subprocess.DEVNULL)
    arch = output("dpkg", "--print-architecture").strip()
    packages = glob.glob(os.path.join(folder, "*.deb"))
    expected = os.path.join(folder, "tezora-spellchecker_%s_%s.deb" % (version, arch))
    assert packages == [expected], packages
    return expected


def check_control(deb, version):
    field = lambda name: output("dpkg-deb", "--field", deb, name).strip()
    assert field("Package") == "tezora-spellchecker"
    assert field("Version") == version, field("Version")
    assert field("Section") in ("text", "editors"), field("Section")
    assert re.fullmatch(r"[^<>]+ <[^@\s]+@[^@\s]+\.[a-z]+>", field("Maintainer")), field("Maintainer")
    summary, *long_description = field("Description").splitlines()
    assert "Assamese" in summary and len(summary) < 80, summary
    assert any("Assamese" in line for line in long_description), long_description
    assert all(len(line) <= 80 for line in long_description), long_description
    assert field("Homepage") == ""

    depends = [d.strip() for d in field("Depends").split(",")]
    for declared in DECLARED:
        assert declared in depends, (declared, depends)
    computed = {re.match(r"[^ (]+", d).group() for d in depends if d not in DECLARED}
    assert QT_LIBRARIES <= computed, computed
    # Nothing of the build or test tools: only run-time libraries besides the declared ones.
    for name in computed:
        assert name.startswith("lib") and not name.endswith("-dev"), name
    return depends


def check_files(root, source):
    found = {os.path.relpath(os.path.join(folder, name), root)
             for folder, _, names in os.walk(root) for name in names}
    assert found == FILES, "unexpected: %s, missing: %s" % (found - FILES, FILES - found)
    for name in TABLES:
        shipped = os.path.join(root, "usr/share/tezora-spellchecker", name + ".txt")
        assert filecmp.cmp(shipped, os.path.join(source, "data", name + ".txt"), shallow=False), name
    share = os.path.join(root, "usr", "share")
    subprocess.run(["desktop-file-validate",
                    os.path.join(share, "applications", "tezora-spellchecker.desktop")], check=True)
    subprocess.run(["appstreamcli", "validate-tree", "--no-net", os.path.join(root, "usr")],
                   check=True, stdout=subprocess.DEVNULL)


def check_documents(root, source, version):
    doc = os.path.join(root, "usr/share/doc/tezora-spellchecker")
    with open(os.path.join(doc, "copyright"), encoding="utf-8") as f:
        copyright_file = f.read()
    with open(os.path.join(source, "LICENSE"), encoding="utf-8") as f:
        licence = f.read()
    assert copyright_file.startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")
    holder = re.search(r"Copyright \(c\) (.+)", licence).group(1)
    assert "\nFiles: *\nCopyright: %s\nLicense: Expat\n" % holder in copyright_file, copyright_file
    # The licence paragraph's text, unfolded, is LICENSE's from its grant of permission on.
    body = copyright_file.split("\nLicense: Expat\n", 1)[1]
    unfolded = "\n".join("" if line == " ." else line[1:] for line in body.splitlines())
    assert unfolded == licence[licence.index("Permission"):].strip(), unfolded

    with gzip.open(os.path.join(doc, "changelog.gz"), "rt", encoding="utf-8") as f:
        newest = f.readline()
    assert newest.startswith("tezora-spellchecker (%s) " % version), newest


def check_program(root, artefacts):
    program = os.path.join(root, "usr/bin/tezora-spellchecker")
    tables = os.path.join(root, "usr/share/tezora-spellchecker")
    with tempfile.TemporaryDirectory() as elsewhere:
        # With no display the program says so, and only once its tables are loaded; from
        # another folder, they can only have come from the unpacked tree.
        headless = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        ended = subprocess.run([program], cwd=elsewhere, env=headless, capture_output=True,
                               text=True, timeout=60)
        assert (ended.returncode, ended.stderr) == (
            1, "tezora-spellchecker: no display to show the window on: start it in a desktop "
               "session, or under xvfb-run\n"), ended

        with virtual_display() as env:
            app = subprocess.Popen([program], cwd=elsewhere, env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            try:
                root_window = first_window(env, app, "the main window")
                title = xdotool(env, "getwindowname", str(root_window))
                assert title == "Tezora SpellChecker 4.5".split(), title
                screenshot(env, root_window, os.path.join(artefacts, "packaged-start-screen.png"))
            finally:
                app.terminate()
                app.wait(timeout=20)

        # The same run without one table names the table where the package put it.
        os.rename(os.path.join(tables, "protyay.txt"), os.path.join(elsewhere, "protyay.moved"))
        ended = subprocess.run([program], cwd=elsewhere, env=headless, capture_output=True,
                               text=True, timeout=60)
        assert ended.returncode == 1, ended
        assert os.path.join(tables, "protyay.txt") + ": the file is missing" in ended.stderr, ended
        os.rename(os.path.join(elsewhere, "protyay.moved"), os.path.join(tables, "protyay.txt"))
        assert os.listdir(elsewhere) == [], "the program wrote into its working directory"


def check_lintian(deb):
    result = subprocess.run(["lintian", "--fail-on", "error,warning", deb],
                            capture_output=True, text=True)
    assert result.returncode == 0, result.stdout + result.stderr


def main(cpack, build, source, version, artefacts):
    os.makedirs(artefacts, exist_ok=True)
    with tempfile.TemporaryDirectory() as folder:
        deb = make_package(cpack, build, folder, version)
        depends = check_control(deb, version)
        root = os.path.join(folder, "unpacked")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        check_files(root, source)
        check_documents(root, source, version)
        check_program(root, artefacts)
        check_lintian(deb)
        print("package: %s, %d bytes, depends on %s; lintian finds no error or warning"
              % (os.path.basename(deb), os.path.getsize(deb), ", ".join(depends)))


if __name__ == "__main__":
    main(*sys.argv[1:])
