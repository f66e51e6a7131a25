#!/usr/bin/env python3
"""Imports every tool under TOOLS_DIR as a plain module, with its folder on the path, while any
file opening, process start or argument read fails: a tool does its work in main(argv), never
at import, and every program among them has a main.

    import_test.py TOOLS_DIR
"""
import builtins
import importlib.util
import os
import subprocess
import sys


class Refused(Exception):
    pass


def refuse(*args, **kwargs):
    raise Refused("at import: %r" % (args[:1],))


class NoArgv(list):
    def __getitem__(self, i):
        raise Refused("reads sys.argv at import")

    def __len__(self):
        raise Refused("reads sys.argv at import")

    def __iter__(self):
        raise Refused("reads sys.argv at import")


def main(argv):
    tools = os.path.abspath(argv[0])
    failures = []
    for folder, _, files in sorted(os.walk(tools)):
        for name in sorted(f for f in files if f.endswith(".py")):
            path = os.path.join(folder, name)
            with open(path) as f:
                program = "__main__" in f.read()
            sys.path.insert(0, folder)
            saved = builtins.open, subprocess.Popen, sys.argv
            builtins.open, subprocess.Popen, sys.argv = refuse, refuse, NoArgv()
            try:
                spec = importlib.util.spec_from_file_location("tool_" + name[:-3], path)
                module = importlib.util.module_from_spec(spec)
                spec.loader.exec_module(module)
                if program and not callable(getattr(module, "main", None)):
                    failures.append("%s: a program without a main" % path)
            except Exception as e:  # what the tool did at import
                failures.append("%s: %s: %s" % (path, type(e).__name__, e))
            finally:
                builtins.open, subprocess.Popen, sys.argv = saved
                sys.path.remove(folder)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
