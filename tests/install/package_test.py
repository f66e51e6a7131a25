#!/usr/bin/env python3
"""Builds the Debian package with CPack and checks it: its name and version, the files a desktop
install needs, and a dependency for the package of every library the executable and its modules
link.

    package_test.py BUILD_DIR VERSION APP_ID "SIZE;SIZE;..." "MODULE;MODULE;..."
"""
import glob
import os
import re
import subprocess
import sys
import tempfile

build = os.path.abspath(sys.argv[1])
version, app_id = sys.argv[2], sys.argv[3]
sizes, modules = sys.argv[4].split(";"), sys.argv[5].split(";")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAILED: " + what)


def run(args):
    done = subprocess.run(args, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit("%s failed:\n%s%s" % (" ".join(args), done.stdout, done.stderr))
    return done.stdout


def owner(library):
    """The Debian package of a library the loader resolves, by its path."""
    for path in (library, library.replace("/usr/lib/", "/lib/", 1),
                 library.replace("/lib/", "/usr/lib/", 1)):
        found = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
        if found.returncode == 0:
            return found.stdout.split(":")[0]
    return None


def linked_packages(elf):
    """The packages of the libraries `elf` itself names (not those they pull in)."""
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[(.+?)\]", run(["readelf", "-d", elf]))
    paths = dict(re.findall(r"^\s*(\S+) => (\S+)", run(["ldd", elf]), re.M))
    return {name: owner(os.path.realpath(paths[name])) for name in needed if name in paths}


with tempfile.TemporaryDirectory(prefix="diver-package-") as work:
    run(["cpack", "-G", "DEB", "-B", work, "--config", os.path.join(build, "CPackConfig.cmake")])
    debs = glob.glob(os.path.join(work, "*.deb"))
    check(len(debs) == 1, "one package: %s" % debs)
    deb = debs[0]
    arch = run(["dpkg", "--print-architecture"]).strip()
    check(os.path.basename(deb) == "diver_%s-1_%s.deb" % (version, arch), "its name: " + deb)
    check(run(["dpkg-deb", "--field", deb, "Version"]).strip() == version + "-1", "its version")

    listed = set(line.split()[-1].lstrip(".") for line in
                 run(["dpkg-deb", "--contents", deb]).splitlines())
    wanted = ["/usr/bin/diver", "/usr/share/applications/%s.desktop" % app_id,
              "/usr/share/metainfo/%s.metainfo.xml" % app_id,
              "/usr/share/diver/tables/goals.json", "/usr/share/diver/scenes/"]
    wanted += ["/usr/lib/diver/%s.so" % m for m in modules]
    wanted += ["/usr/share/icons/hicolor/%sx%s/apps/%s.png" % (s, s, app_id) for s in sizes]
    for path in wanted:
        check(path in listed, "the package holds " + path)

    depends = run(["dpkg-deb", "--field", deb, "Depends"])
    named = set(re.findall(r"(?:^|,)\s*([a-z0-9][a-z0-9+.-]*)", depends))
    for elf in [os.path.join(build, "bin", "diver")] + \
            [os.path.join(build, "bin", m + ".so") for m in modules]:
        for library, package in linked_packages(elf).items():
            check(package in named, "%s links %s (package %s), which Depends names: %s"
                  % (os.path.basename(elf), library, package, depends.strip()))
    for package in ("libgl1", "fonts-dejavu-core"):
        check(package in named, "Depends names %s, loaded at run time" % package)

sys.exit(1 if failures else 0)
