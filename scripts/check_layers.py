#!/usr/bin/python3
"""Fails when a source folder includes a header of a folder above it.

Includes are written from the repository root ("register/tables.h"), so the first part of an
included path names the folder it belongs to. The allowed graph:

    platform <- shell, common <- report_output <- register <- personal_file
             <- federal_exchange <- reports_export
    integration uses register, personal_file and report_output and is used by none;
    reports_export and integration do not include each other;
    platform includes no folder of the system; tools/ and app/ may include all.

Inside personal_file/ the folders are layered too, each including only the layers below it and
its own folder:

    framework (with the descriptor's declarations tables.h and variables.h of the folder's root)
    <- pickers, forms, fias (the shared pickers, sub-dialogs and address tables)
    <- the sections (one folder a section table, the older personal file among them)
    <- menu <- module.h, module.cpp (the rest of the folder's root)
    Folders of one layer do not include each other, but for the arrows SAME_LAYER names; a folder
    the layering does not name is a fault, so that a new one is given its place.

The repository root stays the include root: no CMake file adds a folder of the source tree to
the include path (which would let a header be included by a name that hides its folder).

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

# The layers inside personal_file/, lowest first, and above them the folder's root.
PF = "personal_file"
PF_LAYERS = [
    {"framework"},  # with the declarations PF_DECLARATIONS
    {"pickers", "forms", "fias"},
    {"profobr", "dopprofobr", "poslevuz", "obshobraz", "akkred", "sertif", "kateg", "adres", "nagrad",
     "neispol", "lichdelo", "oldfrmr"},
    {"menu"},
]
PF_ROOT = "(root)"
# The descriptor's declarations at the folder's root, which every layer reads: they stand with
# the framework.
PF_DECLARATIONS = {"tables.h", "variables.h"}
# Includes allowed between folders of one layer: (who includes, what it includes). The
# postgraduate rows are prefilled from a row of additional professional education; a period of
# non-performance belongs to a post record, whose row it reads.
SAME_LAYER = {("poslevuz", "dopprofobr"), ("neispol", "lichdelo")}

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


def pf_part(path):
    """The part of personal_file/ a repository-relative path is in: its folder, the framework for
    a declaration, PF_ROOT for another file at the folder's root; None outside personal_file/."""
    parts = path.split("/")
    if len(parts) < 2 or parts[0] != PF:
        return None
    if len(parts) == 2:
        return "framework" if parts[1] in PF_DECLARATIONS else PF_ROOT
    return parts[1]


def pf_layer(part):
    """The layer of a part of personal_file/; None for a folder the layering does not name."""
    for n, layer in enumerate(PF_LAYERS):
        if part in layer:
            return n
    if part == PF_ROOT:
        return len(PF_LAYERS)
    return None


def included_path(root, source_dir, name):
    """The repository-relative path an include names (a relative one resolved)."""
    if name.startswith("."):
        resolved = os.path.normpath(os.path.join(source_dir, name))
        return os.path.relpath(resolved, root).replace(os.sep, "/")
    return name


def check_personal_file(rel, number, root, source_dir, name):
    """The fault of an include inside personal_file/ against its layers, or None."""
    source = pf_part(rel)
    if "/" not in name and not name.startswith("."):
        return None  # beside the source
    target = pf_part(included_path(root, source_dir, name))
    if source is None or target is None or source == target:
        return None
    low, high = pf_layer(target), pf_layer(source)
    if low is None or high is None:
        unknown = target if low is None else source
        return (f"{rel}:{number}: {PF}/{unknown}/ has no place in the layering of {PF}/ "
                f"(add it to PF_LAYERS)")
    if low < high or (low == high and (source, target) in SAME_LAYER):
        return None
    where = "a layer above it" if low > high else "a folder of its own layer"
    return f"{rel}:{number}: {PF}/{source} includes \"{name}\" of {where} ({PF}/{target})"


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
                        if top == PF:
                            fault = check_personal_file(rel, number, root, dirpath, m.group(1))
                            if fault:
                                faults.append(fault)
                        target = included_folder(root, dirpath, m.group(1))
                        if target is None or target in ALLOWED[top]:
                            continue
                        if target not in ALLOWED and target not in TOP:
                            continue  # a library header found through the include path
                        faults.append(f"{rel}:{number}: {top} includes \"{m.group(1)}\" of {target}, "
                                      f"which {top} may not use")
    return faults


CMAKE_INCLUDE = re.compile(r"\b(?:target_)?include_directories\s*\(([^)]*)\)", re.S)
KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "SYSTEM", "BEFORE", "AFTER"}
ROOTS = {"${CMAKE_SOURCE_DIR}", "${PROJECT_SOURCE_DIR}", "${CMAKE_BINARY_DIR}/generated"}


def check_include_root(root):
    faults = []
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and d != "build"]
        for f in filenames:
            if f != "CMakeLists.txt" and not f.endswith(".cmake"):
                continue
            path = os.path.join(dirpath, f)
            rel = os.path.relpath(path, root).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as text:
                content = text.read()
            for m in CMAKE_INCLUDE.finditer(content):
                words = m.group(1).split()
                for w in words[1:] if m.group(0).startswith("target_") else words:
                    if w in KEYWORDS or w in ROOTS:
                        continue
                    # Include folders of outside packages come in variables of their own.
                    if w.startswith("${") and "SOURCE_DIR" not in w and "BINARY_DIR" not in w:
                        continue
                    line = content.count("\n", 0, m.start()) + 1
                    faults.append(f"{rel}:{line}: the include path gains {w}; the repository root "
                                  f"is the only include root")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    missing = [d for d in ["platform"] + SYSTEM if not os.path.isdir(os.path.join(root, d))]
    if missing:
        print(f"check_layers: {root} is not the repository root (no {', '.join(missing)})")
        return 2
    faults = check(root) + check_include_root(root)
    for f in faults:
        print(f)
    if faults:
        print(f"check_layers: {len(faults)} include(s) against the layering")
        return 1
    print("check_layers: the includes follow the layering")
    return 0


if __name__ == "__main__":
    sys.exit(main())
