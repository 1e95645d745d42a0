#!/usr/bin/python3
"""Writes Person.xls for a program folder: the portal's export as it would be when the register
and the federal register agree. Every main post of a worker who is not excluded is a row of the
own organisation (once per SNILS), every external part-time post a row of another organisation.

    person_from_register.py DIR OUT.xls [ORGANISATION]
"""
import os
import sys

import dbfread
import xlwt

TITLES = ["СНИЛС", "ФИО", "Мед. организация по основной должности", "Основная должность"]


def field(row, name):
    v = row.get(name)
    return v.strip() if isinstance(v, str) else v


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder, out = sys.argv[1], sys.argv[2]
    own = sys.argv[3] if len(sys.argv) > 3 else "Организация"
    table = dbfread.DBF(os.path.join(folder, "Lorvek.dbf"), encoding="cp1251", char_decode_errors="replace")
    rows, seen = [], set()
    for r in table:
        if r.get("NOLORVEK") or r.get("NoLorvek"):
            continue
        kind = field(r, "CVIDOKL") if "CVIDOKL" in r else field(r, "cVidOkl")
        snils = field(r, "PENSN") if "PENSN" in r else field(r, "PensN")
        parts = []
        for n in ("FAM", "IM", "OTCH"):
            v = field(r, n) if n in r else field(r, n.capitalize())
            if v and v != "-":
                parts.append(v)
        fio = " ".join(parts)
        if not snils or not fio:
            continue
        if kind == 1 and snils not in seen:
            seen.add(snils)
            rows.append([snils, fio, own, "Должность"])
        elif kind == 3:
            rows.append([snils, fio, "Другая организация", "Должность"])
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Лист1")
    for r, row in enumerate([TITLES] + rows):
        for c, value in enumerate(row):
            sheet.write(r, c, value)
    book.save(out)
    print(f"{len(rows)} rows written to {out}")


if __name__ == "__main__":
    main()
