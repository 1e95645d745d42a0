#!/usr/bin/python3
"""Runs check_layers.py over small made-up trees: each case plants one include and says whether
the check must pass or fail."""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDERS = ["platform/core", "shell", "common", "report_output", "register", "personal_file",
           "federal_exchange", "reports_export", "integration", "tools/mkdata", "app"]

# (file that includes, what it includes, must pass[, what a failure must say instead of the file])
CASES = [
    ("register/list.cpp", "reports_export/tables.h", False),
    ("register/list.h", "../reports_export/tables.h", False),
    ("shell/menu.cpp", "register/tables.h", False),
    ("common/myform.h", "report_output/askrep.h", False),
    ("platform/core/value.h", "shell/globals.h", False),
    ("report_output/askrep.cpp", "register/tables.h", False),
    ("integration/xml.cpp", "federal_exchange/tables.h", False),
    ("integration/xml.cpp", "reports_export/tables.h", False),
    ("reports_export/act.cpp", "integration/tables.h", False),
    ("federal_exchange/queue.cpp", "reports_export/tables.h", False),
    ("personal_file/menu.cpp", "app/modules.h", False),
    ("register/list.cpp", "tools/mkdata/mkdata.h", False),
    ("reports_export/act.cpp", "federal_exchange/tables.h", True),
    ("reports_export/act.cpp", "report_output/askrep.h", True),
    ("integration/xml.cpp", "personal_file/tables.h", True),
    ("integration/xml.cpp", "register/tables.h", True),
    ("shell/menu.cpp", "common/myform.h", True),
    ("common/myform.h", "shell/globals.h", True),
    ("platform/core/value.h", "platform/core/decimal.h", True),
    ("app/modules.cpp", "integration/tables.h", True),
    ("app/modules.cpp", "reports_export/tables.h", True),
    ("tools/mkdata/mkdata.cpp", "app/modules.h", True),
    ("register/list.cpp", "list.h", True),
    ("register/list.cpp", "lorvek_version.h", True),
    # The layers inside personal_file/.
    ("personal_file/framework/section.h", "personal_file/pickers/selectfrmrdol.h", False),
    ("personal_file/framework/section.h", "../pickers/selectfrmrdol.h", False),
    ("personal_file/variables.h", "personal_file/forms/subdialog.h", False),
    ("personal_file/pickers/selectfrmrspecobr.cpp", "personal_file/profobr/rules.h", False),
    ("personal_file/forms/celevobuch.h", "personal_file/menu/prsnlspis.h", False),
    ("personal_file/sertif/frmrsertif.cpp", "personal_file/menu/prsnlspis.h", False),
    ("personal_file/sertif/frmrsertif.cpp", "personal_file/module.h", False),
    ("personal_file/menu/prsnlspis.cpp", "personal_file/module.h", False),
    ("personal_file/sertif/sertifrules.h", "personal_file/kateg/kategrules.h", False),
    ("personal_file/akkred/frmrakkred.cpp", "personal_file/nagrad/nagrad.h", False),
    ("personal_file/kateg/kategrules.h", "personal_file/sertif/sertifrules.h", False),
    ("personal_file/lichdelo/frmrlichdelo.cpp", "personal_file/neispol/frmrneispol.h", False),
    ("personal_file/neispol/rules.h", "personal_file/lichdelo/lichdelorow.h", True),
    ("personal_file/dopprofobr/rules.h", "personal_file/poslevuz/rules.h", False),
    ("personal_file/pickers/selectfrmrvuzsuz.h", "personal_file/forms/subdialog.h", False),
    ("personal_file/newsection/rules.cpp", "personal_file/framework/section.h", False),
    ("personal_file/framework/section.h", "personal_file/newsection/rules.h", False),
    ("personal_file/framework/sectionlist.cpp", "personal_file/framework/section.h", True),
    ("personal_file/framework/sectionlist.cpp", "personal_file/variables.h", True),
    ("personal_file/pickers/selectfrmrvuzsuz.cpp", "personal_file/framework/stpcontacts.h", True),
    ("personal_file/profobr/frmrprofobr.cpp", "personal_file/pickers/selectfrmrspecobr.h", True),
    ("personal_file/profobr/frmrprofobr.cpp", "../forms/dubldok.h", True),
    ("personal_file/profobr/frmrprofobr.cpp", "rules.h", True),
    ("personal_file/poslevuz/rules.h", "personal_file/dopprofobr/rules.h", True),
    ("personal_file/menu/prsnlspis.cpp", "personal_file/oldfrmr/oldfrmr.h", True),
    ("personal_file/module.cpp", "personal_file/menu/prsnlspis.h", True),
    ("personal_file/module.cpp", "personal_file/module.h", True),
    ("personal_file/tables.cpp", "personal_file/tables.h", True),
    ("federal_exchange/queue.cpp", "personal_file/lichdelo/lichdelorow.h", True),
]


# (CMake file, its text, must pass)
CMAKE_CASES = [
    ("register/CMakeLists.txt",
     "target_include_directories(lv_register PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)\n", True),
    ("register/CMakeLists.txt",
     "target_include_directories(lv_register PUBLIC ${CMAKE_SOURCE_DIR}/register)\n", False),
    ("register/CMakeLists.txt",
     "target_include_directories(lv_register\n  PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})\n", False),
    ("cmake/Lorvek.cmake", "include_directories(platform)\n", False),
    ("platform/core/CMakeLists.txt",
     "target_include_directories(lv_core SYSTEM PRIVATE ${LIBXML2_INCLUDE_DIRS})\n", True),
]


def make_tree(root):
    for f in FOLDERS + ["cmake"]:
        os.makedirs(os.path.join(root, f), exist_ok=True)
    for target in ("reports_export/tables.h", "register/tables.h"):
        open(os.path.join(root, target), "w").close()


def check(root):
    return subprocess.run([sys.executable, os.path.join(HERE, "check_layers.py"), root],
                          capture_output=True, text=True)


def run_cmake(case):
    name, text, must_pass = case
    with tempfile.TemporaryDirectory() as root:
        make_tree(root)
        with open(os.path.join(root, name), "w") as f:
            f.write(text)
        r = check(root)
        if (r.returncode == 0) != must_pass:
            return f"{name} with {text.strip()!r}: expected {'pass' if must_pass else 'fail'}, " \
                   f"got exit {r.returncode}: {r.stdout.strip()}"
    return None


def run(case):
    source, include, must_pass = case[:3]
    named = case[3] if len(case) > 3 else source
    with tempfile.TemporaryDirectory() as root:
        make_tree(root)
        os.makedirs(os.path.dirname(os.path.join(root, source)), exist_ok=True)
        with open(os.path.join(root, source), "w") as f:
            f.write('#pragma once\n#include <vector>\n#include "%s"\n' % include)
        r = check(root)
        passed = r.returncode == 0
        if passed != must_pass:
            return f"{source} including {include}: expected {'pass' if must_pass else 'fail'}, " \
                   f"got exit {r.returncode}: {r.stdout.strip()}"
        if not passed and named not in r.stdout:
            return f"{source} including {include}: the fault does not say {named!r}: {r.stdout.strip()}"
    return None


def main():
    faults = [f for f in map(run, CASES) if f] + [f for f in map(run_cmake, CMAKE_CASES) if f]
    for f in faults:
        print(f)
    total = len(CASES) + len(CMAKE_CASES)
    print(f"check_layers_test: {total - len(faults)} of {total} cases as expected")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
