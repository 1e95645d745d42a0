// The typed rows of the education sections against the tables the program opens: every mapped
// column is the table's with a type the member can hold, every column of the table is mapped (a
// row written back through its map loses nothing), no name the edit form shows beside the codes
// is a column (it would be written into the table), and the federal register's load stages only
// columns the row knows.
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>

#include "federal_exchange/staging.h"
#include "personal_file/dopprofobr/dopprofobrrow.h"
#include "personal_file/obshobraz/obshobrazrow.h"
#include "personal_file/poslevuz/poslevuzrow.h"
#include "personal_file/profobr/profobrrow.h"
#include "personal_file/tables.h"
#include "platform/data/tabledef.h"
#include "tests/support/printers.h"

namespace {

struct RowCase {
    const char* table;
    int section;  // of the federal register's personal-data file
    std::function<QStringList(const std::vector<dbf::FieldSpec>&)> faults;
    QStringList columns;
    QStringList texts;
};

template <class Row>
QStringList names(const data::RowColumns<Row>& map) {
    QStringList out;
    for (const data::RowColumn<Row>& c : map.columns()) out << QString::fromLatin1(c.name);
    return out;
}

template <class Row>
RowCase rowCase(const char* table, int section, const data::RowColumns<Row>& map, QStringList texts = {}) {
    return {table, section,
            [&map](const std::vector<dbf::FieldSpec>& fields) { return data::CheckRowColumns(map, fields); },
            names(map), std::move(texts)};
}

std::vector<RowCase> rowCases() {
    return {
        rowCase("FrmrProfObr", 5, pf::ProfObrColumns(), names(pf::ProfObrTextColumns())),
        rowCase("FrmrPosleVuz", 6, pf::PosleVuzColumns(), names(pf::PosleVuzTextColumns())),
        rowCase("FrmrDopProfObr", 8, pf::DopProfObrColumns(), names(pf::DopProfObrTextColumns())),
        rowCase("FrmrObshObraz", 4, pf::ObshObrazColumns()),
    };
}

bool holds(const QStringList& list, const QString& name) {
    return list.contains(name, Qt::CaseInsensitive);
}

TEST(EducationRows, EachRowMapsItsTableWholeAndItsFormTextsAreNoColumns) {
    data::Catalogue catalogue;
    RegisterPersonalFileTables(catalogue);
    for (const RowCase& c : rowCases()) {
        SCOPED_TRACE(c.table);
        const data::TableDef* def = catalogue.find(QString::fromLatin1(c.table));
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(c.faults(def->fields), QStringList());
        QStringList unmapped, textColumns;
        for (const dbf::FieldSpec& f : def->fields) {
            if (!holds(c.columns, f.name)) unmapped << f.name;
            if (holds(c.texts, f.name)) textColumns << f.name;
        }
        EXPECT_EQ(unmapped, QStringList());
        EXPECT_EQ(textColumns, QStringList());
        EXPECT_EQ(c.columns.size(), int(def->fields.size()));  // no column mapped twice
    }
}

TEST(EducationRows, TheLoadStagesOnlyColumnsOfTheRow) {
    for (const RowCase& c : rowCases()) {
        SCOPED_TRACE(c.table);
        const staging::Section* s = staging::SectionOf(c.section);
        ASSERT_NE(s, nullptr);
        EXPECT_STREQ(s->table, c.table);
        QStringList unknown;
        for (const staging::Field& f : s->fields)
            if (!holds(c.columns, QString::fromLatin1(f.name))) unknown << QString::fromLatin1(f.name);
        EXPECT_EQ(unknown, QStringList());
    }
}

}  // namespace
