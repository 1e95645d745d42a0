#!/usr/bin/python3
"""Writes an Excel 97 workbook in the form of the federal portal's export Person.xls.

    person_xls.py OUT.xls            the demo organisation's list (Person.xls of this folder)
    person_xls.py OUT.xls -          the rows given as JSON on standard input: a list of rows,
                                     each a list of cells (a text, a number or null)

The demo list holds the demo register's main and external part-time workers with one difference
of each kind: a worker of the register missing from the portal, and one on the portal missing
from the register. All names are invented.
"""
import json
import sys

import xlwt

TITLES = ["СНИЛС", "ФИО", "Мед. организация по основной должности", "Основная должность"]
OWN = "БУЗ «Северогорская районная больница» (демонстрационная)"
OTHER = "БУЗ «Северогорская городская поликлиника»"

# (SNILS, name, organisation of the main post, post). The register's Лебедева Ольга Игоревна is
# missing (a difference of the first kind), Ильин Роман's
# patronymic "-" matches a name without one; Яковлев Семён Маркович is not in the register (the
# second kind); the external part-timers Белов and Ершов have their main posts elsewhere.
DEMO = [
    ("044-969-602 99", "Соколов Андрей Викторович", OWN, "Главный врач"),
    ("126-121-673 21", "Морозова Елена Сергеевна", OWN, "Заместитель главного врача по медицинской части"),
    ("144-946-299 99", "Кузнецова Галина Ивановна", OWN, "Главная медицинская сестра"),
    ("061-105-550 05", "Волков Дмитрий Александрович", OWN, "Врач-терапевт участковый"),
    ("161-082-574 44", "Новикова Ирина Павловна", OWN, "Врач-терапевт"),
    ("077-894-312 25", "Фёдоров Алексей Николаевич", OWN, "Врач-хирург"),
    ("175-021-722 40", "Павлова Наталья Юрьевна", OWN, "Врач-педиатр участковый"),
    ("165-322-657 62", "Семёнов Игорь Владимирович", OWN, "Врач-невролог"),
    ("104-605-240 06", "Голубева Светлана Андреевна", OWN, "Врач-кардиолог"),
    ("018-140-216 03", "Виноградов Олег Петрович", OWN, "Врач-стоматолог"),
    ("182-328-319 66", "Богданова Мария Викторовна", OWN, "Медицинская сестра участковая"),
    ("012-319-207 94", "Воробьёва Анна Михайловна", OWN, "Медицинская сестра палатная (постовая)"),
    ("076-101-981 51", "Степанова Ольга Дмитриевна", OWN, "Медицинская сестра процедурной"),
    ("042-846-236 55", "Николаев Сергей Иванович", OWN, "Фельдшер"),
    ("053-125-263 17", "Орлова Татьяна Геннадьевна", OWN, "Акушерка"),
    ("133-023-174 97", "Андреева Юлия Олеговна", OWN, "Медицинский лабораторный техник"),
    ("081-895-886 28", "Макаров Виктор Степанович", OWN, "Провизор"),
    ("148-007-509 48", "Захарова Людмила Фёдоровна", OWN, "Фармацевт"),
    ("049-614-043 62", "Зайцева Екатерина Романовна", OWN, "Бухгалтер"),
    ("168-705-972 16", "Ильин Роман", OWN, "Прочие должности"),
    ("183-417-562 79", "Тарасов Пётр Ильич", OWN, "Прочие должности"),
    ("194-528-673 14", "Тарасов Пётр Ильич", OWN, "Прочие должности"),
    ("185-315-304 63", "Белов Константин Евгеньевич", OTHER, "Врач-терапевт участковый"),
    ("164-903-277 77", "Ершов Денис Павлович", OTHER, "Врач-невролог"),
    ("139-472-615 30", "Яковлев Семён Маркович", OWN, "Врач-офтальмолог"),
]


def write(path, rows):
    book = xlwt.Workbook(encoding="utf-8")
    sheet = book.add_sheet("Лист1")
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is not None:
                sheet.write(r, c, value)
    book.save(path)


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "-":
        rows = json.load(sys.stdin)
    elif len(sys.argv) == 2:
        rows = [TITLES] + [list(r) for r in DEMO]
    else:
        sys.exit(__doc__)
    write(sys.argv[1], rows)


if __name__ == "__main__":
    main()
