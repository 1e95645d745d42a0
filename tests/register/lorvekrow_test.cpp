/*
 * Checks that a LorvekRow and the Lorvek table definition agree column by column, and that values
 * survive each way in and out of the row. A record filled from the table definition is turned into
 * a row, then sent through a record, the variables and a temporary table, and compared after each
 * trip. Further tests cover sources that lack columns, which must leave blanks, and values of the
 * wrong type, which must raise an error naming the column.
 */
#include "register/lorvekrow.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/data/session.h"
#include "register/tables.h"

namespace {

// The catalogue is static, so the returned reference stays valid for the whole run. The find
// before registering keeps the tables from being registered again on later calls.
const data::TableDef& lorvekDef() {
    static data::Catalogue catalogue;
    if (!catalogue.find(QStringLiteral("Lorvek"))) RegisterRegisterTables(catalogue);
    return *catalogue.find(QStringLiteral("Lorvek"));
}

// A record with a value of its own in every column, each fitting the column's width.
data::Record everyColumnSet() {
    data::Record r;
    int i = 0;
    for (const dbf::FieldSpec& f : lorvekDef().fields) {
        ++i;
        switch (f.type) {
            case 'C':
                r.set(f.name, core::Value(f.width == 1 ? QStringLiteral("Ж") : QStringLiteral("т%1").arg(i)));
                break;
            case 'N':
                // Gives 1 to 9, never 0: one digit fits the narrowest numeric column, and a column
                // lost on the way shows up as a blank zero.
                r.set(f.name, core::Value(i % 9 + 1));
                break;
            case 'D':
                r.set(f.name, core::Value(QDate(2001, 1, 1).addDays(i)));
                break;
            case 'L':
                r.set(f.name, core::Value(true));
                break;
            default:
                ADD_FAILURE() << "unexpected type in " << f.name.toStdString();
        }
    }
    return r;
}

// Columns are matched by name, not by position, so a different order passes here. The equal sizes
// rule out extra columns in b. A failed ASSERT leaves only this helper, and the calling test goes
// on.
void expectSameValues(const data::Record& a, const data::Record& b) {
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        const core::Value* v = b.find(a.nameAt(i));
        ASSERT_NE(v, nullptr) << a.nameAt(i).toStdString();
        EXPECT_EQ(*v, a.valueAt(i)) << a.nameAt(i).toStdString();
    }
}

}  // namespace

TEST(LorvekRowTest, HasTheTablesColumnsInTheTablesOrder) {
    const auto& fields = lorvekDef().fields;
    // Fatal because the loop below indexes the definition up to kColumns.
    ASSERT_EQ(fields.size(), size_t(LorvekRow::kColumns));
    for (int i = 0; i < LorvekRow::kColumns; ++i)
        EXPECT_EQ(QString::fromLatin1(LorvekColumnNames()[i]), fields[i].name) << i;
    const data::Record r = LorvekRow().toRecord();
    ASSERT_EQ(r.size(), LorvekRow::kColumns);
    for (int i = 0; i < r.size(); ++i) EXPECT_EQ(r.nameAt(i), fields[i].name);
}

TEST(LorvekRowTest, EveryColumnGoesThroughARecordTheVariablesAndACursorUnchanged) {
    const data::Record source = everyColumnSet();
    const LorvekRow row = LorvekRow::fromRecord(source);
    // Were the row blank, the round trips through the variables and the cursor could pass without
    // carrying anything.
    EXPECT_NE(row, LorvekRow());
    EXPECT_EQ(row.Pol, QStringLiteral("Ж"));
    // Columns are counted from 1 in everyColumnSet, so the value is 70 % 9 + 1 = 7 + 1 = 8.
    EXPECT_EQ(row.cVidPasp, 70 % 9 + 1);  // the 70th column
    expectSameValues(source, row.toRecord());

    data::Variables vars;
    row.toVariables(vars);
    EXPECT_EQ(LorvekRow::fromVariables(vars), row);

    data::Session s;
    data::Cursor& c = s.useTemp(lorvekDef());
    c.appendRecord(row.toRecord());
    EXPECT_EQ(ReadLorvekRow(c), row);
    // Reading with field positions looked up beforehand must give the same row as reading without
    // them.
    EXPECT_EQ(ReadLorvekRow(c, LorvekFields(c)), row);
}

TEST(LorvekRowTest, AbsentColumnsKeepTheirBlankValue) {
    data::Record partial;
    partial.set(QStringLiteral("fam"), core::Value(QStringLiteral("Соколов")));  // any case
    partial.set(QStringLiteral("Stav"), core::Value(core::Decimal::fromMantissa(125, 2)));
    const LorvekRow row = LorvekRow::fromRecord(partial);
    LorvekRow expected;
    expected.Fam = QStringLiteral("Соколов");
    expected.Stav = core::Decimal::fromMantissa(125, 2);
    EXPECT_EQ(row, expected);

    // A cursor over a table with fewer columns: the others stay blank.
    data::TableDef small;
    small.name = QStringLiteral("Small");
    small.fields = {{QStringLiteral("Fam"), 'C', 30, 0}, {QStringLiteral("cDol"), 'N', 4, 0}};
    data::Session s;
    data::Cursor& c = s.useTemp(small);
    data::Record r;
    r.set(QStringLiteral("Fam"), core::Value(QStringLiteral("Морозова")));
    r.set(QStringLiteral("cDol"), core::Value(4051));
    c.appendRecord(r);
    const LorvekFields f(c);
    // -1 marks a column the cursor does not have; ReadLorvekRow must skip it and leave the member
    // blank.
    EXPECT_EQ(f.index[0], -1);  // cPrsnl
    EXPECT_EQ(f.index[2], c.fieldIndex(QStringLiteral("Fam")));
    LorvekRow read = ReadLorvekRow(c, f);
    EXPECT_EQ(read.Fam, QStringLiteral("Морозова"));
    EXPECT_EQ(read.cDol, 4051);
    // With the two columns that were read set back to blank, the row must equal a new one, which
    // proves that no other member was touched.
    read.Fam.clear();
    read.cDol = 0;
    EXPECT_EQ(read, LorvekRow());
}

TEST(LorvekRowTest, AValueOfTheWrongTypeNamesTheColumn) {
    struct Case {
        const char* column;
        core::Value value;
    } cases[] = {
        {"Fam", core::Value(5)},
        {"cDol", core::Value(QDate(2020, 1, 1))},
        {"bDate", core::Value(true)},
        {"OkSertif", core::Value(QStringLiteral("да"))},
    };
    for (const Case& c : cases) {
        data::Record r;
        r.set(QString::fromLatin1(c.column), c.value);
        try {
            LorvekRow::fromRecord(r);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // columns are still tried.
            ADD_FAILURE() << c.column << " took a value of another type";
        } catch (const core::Error& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Lorvek.") + QString::fromLatin1(c.column)))
                << e.message().toStdString();
        }
    }
}
