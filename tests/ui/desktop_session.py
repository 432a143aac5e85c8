"""A virtual X display and xdotool, for tests that drive the real window."""

import contextlib
import os
import shutil
import subprocess
import time


@contextlib.contextmanager
def virtual_display():
    """Starts Xvfb on a free display and yields the environment that reaches it."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
        pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        server.kill()
        raise RuntimeError("Xvfb did not start")
    env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb")
    # The toolkit's own file dialog, whatever desktop the test runs from.
    for name in ("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_QPA_PLATFORMTHEME"):
        env.pop(name, None)
    try:
        yield env
    finally:
        server.terminate()
        server.wait()


def xdotool(env, *args, timeout=20):
    result = subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True,
                            timeout=timeout)
    return result.stdout.split()


def wait_for(condition, what, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


def windows_of(env, pid):
    """The visible top-level windows of process `pid`, oldest first."""
    return [int(w) for w in xdotool(env, "search", "--onlyvisible", "--pid", str(pid))]


def first_window(env, app, what):
    """The one window the started program `app` shows first; fails if it ends instead."""
    windows = wait_for(lambda: windows_of(env, app.pid) or app.poll() is not None, what)
    assert app.poll() is None, "the program ended before %s: %s" % (what, app.communicate()[1])
    [window] = windows
    return window


def screenshot(env, window, path):
    subprocess.run(["import", "-window", str(window), path], env=env, check=True, timeout=20)


def window_icon_size(env, window):
    """The width and height of the first icon that `window` offers, or None without one."""
    result = subprocess.run(["xprop", "-id", str(window), "-notype", "32c", "_NET_WM_ICON"],
                            env=env, capture_output=True, text=True, timeout=20)
    if "=" not in result.stdout:
        return None
    width, height = result.stdout.split("=", 1)[1].split(",")[:2]
    return int(width), int(height)


def install_layout(program, prefix, tables):
    """Copies `program` into prefix/bin beside prefix/share/tezora-spellchecker holding `tables`."""
    os.makedirs(os.path.join(prefix, "bin"))
    data = os.path.join(prefix, "share", "tezora-spellchecker")
    os.makedirs(data)
    shutil.copy2(program, os.path.join(prefix, "bin"))
    for name, text in tables.items():
        with open(os.path.join(data, name), "w", encoding="utf-8") as table:
            table.write(text)
    return os.path.join(prefix, "bin", os.path.basename(program))
