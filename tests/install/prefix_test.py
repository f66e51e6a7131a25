#!/usr/bin/env python3
"""Installs the game into a temporary prefix and plays it from a copy of the installed tree, with
the checkout's data folder and the build tree's modules hidden (a tmpfs over each, in a mount
namespace of its own): the data checks, a Garden01 dive to its result and a menu run whose date
request goes through the installed web module. A copy without its data names the place it looked.

    prefix_test.py BUILD_DIR SOURCE_DATA_DIR APP_ID "SIZE;SIZE;..."
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile

build, source_data = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
app_id, sizes = sys.argv[3], sys.argv[4].split(";")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def hiding_prefix():
    """The command that runs a program with the checkout's data and build/bin hidden."""
    hide = " && ".join("mount -t tmpfs none '%s'" % d for d in (source_data, build + "/bin"))
    base = ["unshare", "-m"] if os.geteuid() == 0 else ["unshare", "-rm"]
    probe = run(base + ["sh", "-c", hide + " && [ ! -e '%s/tables' ]" % source_data])
    if probe.returncode != 0:
        print("no mount namespace here to hide the checkout in (%s): skipped" % probe.stderr.strip())
        sys.exit(77)
    return base + ["sh", "-c", hide + ' && exec "$@"', "hidden"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24]) if head[:8] == b"\x89PNG\r\n\x1a\n" else None


with tempfile.TemporaryDirectory(prefix="diver-install-") as work:
    prefix = os.path.join(work, "prefix")
    done = run(["cmake", "--install", build, "--prefix", prefix, "--strip"])
    if done.returncode != 0:
        sys.exit("cmake --install failed:\n" + done.stdout + done.stderr)

    share = os.path.join(prefix, "share")
    desktop = os.path.join(share, "applications", app_id + ".desktop")
    metainfo = os.path.join(share, "metainfo", app_id + ".metainfo.xml")
    for size in sizes:
        icon = os.path.join(share, "icons", "hicolor", "%sx%s" % (size, size), "apps", app_id + ".png")
        check(png_size(icon) == (int(size), int(size)) if os.path.exists(icon) else False,
              "a %s px icon at %s" % (size, icon))
    if shutil.which("desktop-file-validate"):
        v = run(["desktop-file-validate", desktop])
        check(v.returncode == 0 and not v.stdout.strip(), "desktop-file-validate: " + v.stdout)
    if shutil.which("appstreamcli"):
        v = run(["appstreamcli", "validate", "--no-net", metainfo])
        check(v.returncode == 0, "appstreamcli validate: " + v.stdout)

    # The installed tree moved elsewhere still finds itself.
    game = os.path.join(work, "elsewhere", "game")
    shutil.copytree(prefix, game, symlinks=True)
    shutil.rmtree(prefix)
    diver = os.path.join(game, "bin", "diver")
    prefs = os.path.join(work, "prefs.sqlite")
    hidden = hiding_prefix()

    v = run(hidden + [diver, "validate"], cwd=work)
    check(v.returncode == 0 and "data is valid" in v.stdout,
          "diver validate: %d\n%s%s" % (v.returncode, v.stdout, v.stderr[-2000:]))

    dive = run(hidden + [diver, "run", "--scene", "Garden01", "--input", "tap@5 tap@30 hold@45-120",
                         "--until-result", "--json", "--prefs", prefs], cwd=work)
    try:
        result = json.loads(dive.stdout)
        check(result.get("result") is True and result["dive"]["entry"] > 0,
              "a Garden01 dive to its result: " + dive.stdout[:500])
    except (ValueError, KeyError):
        check(False, "a Garden01 dive: %d\n%s%s" % (dive.returncode, dive.stdout[:500], dive.stderr[-2000:]))

    # The menu asks the date endpoint at once, through lib/diver's web module.
    menu = run(hidden + [diver, "run", "--scene", "Menu", "--frames", "10", "--json", "--prefs",
                         prefs], cwd=work)
    try:
        web = [s for s in json.loads(menu.stdout)["services"] if s["service"] == "web"]
        ends = [s for s in web if s["call"] in ("answered", "failed")]
        check(ends and all("did not load" not in s.get("error", "") for s in ends),
              "the web module loaded from lib/diver: %s" % web)
    except (ValueError, KeyError):
        check(False, "a Menu run: %d\n%s%s" % (menu.returncode, menu.stdout[:500], menu.stderr[-2000:]))

    # Without share/diver beside it, the error names where it looked.
    bare = os.path.join(work, "bare")
    os.makedirs(os.path.join(bare, "bin"))
    shutil.copy2(diver, os.path.join(bare, "bin"))
    lost = run(hidden + [os.path.join(bare, "bin", "diver"), "validate"], cwd=work)
    check(lost.returncode == 2 and os.path.join(bare, "share", "diver") in lost.stderr,
          "a missing data folder named: %d\n%s" % (lost.returncode, lost.stderr))

sys.exit(1 if failures else 0)
