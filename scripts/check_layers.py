#!/usr/bin/python3
"""Fails when a source folder includes a header of a folder above it.

Includes are written from the repository root ("register/tables.h"), so the first part of an
included path names the folder it belongs to. The allowed graph:

    platform <- shell, common <- report_output <- register <- personal_file
             <- federal_exchange <- reports_export
    integration uses register, personal_file and report_output and is used by none;
    reports_export and integration do not include each other;
    platform includes no folder of the system; tools/ and app/ may include all.

Usage: check_layers.py [REPOSITORY_ROOT]   (default: the folder above this script)
"""
import os
import re
import sys

SYSTEM = ["shell", "common", "report_output", "register", "personal_file", "federal_exchange",
          "reports_export", "integration"]

BASE = {"platform", "shell", "common"}
ALLOWED = {
    "platform": {"platform"},
    "shell": BASE,
    "common": BASE,
    "report_output": BASE | {"report_output"},
    "register": BASE | {"report_output", "register"},
    "personal_file": BASE | {"report_output", "register", "personal_file"},
    "federal_exchange": BASE | {"report_output", "register", "personal_file", "federal_exchange"},
    "reports_export": BASE | {"report_output", "register", "personal_file", "federal_exchange",
                              "reports_export"},
    "integration": BASE | {"report_output", "register", "personal_file", "integration"},
}
# Folders that sit on top of everything: they may include all, and no folder above includes them.
TOP = {"tools", "app", "tests", "bench", "fuzz"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE = (".h", ".hpp", ".cpp", ".cc", ".c")


def folder_of(path):
    return path.split("/", 1)[0]


def included_folder(root, source_dir, name):
    """The top folder an include names, or None for a file beside the source or a generated one."""
    if "/" not in name:
        return None
    resolved = os.path.normpath(os.path.join(source_dir, name))
    if name.startswith(".") and os.path.exists(resolved):
        rel = os.path.relpath(resolved, root).replace(os.sep, "/")
        return None if rel.startswith("..") else folder_of(rel)
    return folder_of(name)


def check(root):
    faults = []
    for top in ALLOWED:
        base = os.path.join(root, top)
        for dirpath, dirnames, filenames in os.walk(base):
            dirnames[:] = [d for d in dirnames if not d.startswith(".")]
            for f in sorted(filenames):
                if not f.endswith(SOURCE):
                    continue
                path = os.path.join(dirpath, f)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                with open(path, encoding="utf-8", errors="replace") as text:
                    for number, line in enumerate(text, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = included_folder(root, dirpath, m.group(1))
                        if target is None or target in ALLOWED[top]:
                            continue
                        if target not in ALLOWED and target not in TOP:
                            continue  # a library header found through the include path
                        faults.append(f"{rel}:{number}: {top} includes \"{m.group(1)}\" of {target}, "
                                      f"which {top} may not use")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    missing = [d for d in ["platform"] + SYSTEM if not os.path.isdir(os.path.join(root, d))]
    if missing:
        print(f"check_layers: {root} is not the repository root (no {', '.join(missing)})")
        return 2
    faults = check(root)
    for f in faults:
        print(f)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layering")
        return 1
    print("check_layers: the includes follow the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
