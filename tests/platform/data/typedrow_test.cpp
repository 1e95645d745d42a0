/*
 * Checks the mapping between table columns and the members of a plain struct, in both directions.
 * One column list, built once, serves the tests: a row is read from a cursor through field
 * positions looked up beforehand, turned into a record and read back from it. Columns missing from
 * a record leave the member's default, and names the list does not know stay untouched in the
 * record. A wrong type is reported under the name of its column, either when a record is read or
 * earlier, by comparing the list with the table's fields.
 */
#include "platform/data/typedrow.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fixture.h"
#include "platform/core/error.h"

namespace {

// The initial values matter: they are what a member holds when its column is missing from the
// record.
struct LrvRow {
    QString Fam;
    int cDol = 0;
    long long cOtd = 0;
    QDate bDate;
    core::Decimal Stav;
    bool OkBaza = false;
};

// Pairs each column name with a member pointer, whose type decides what the column may hold. The
// list is a function static, so it is built at first use and shared from then on.
const data::RowColumns<LrvRow>& LrvColumns() {
    static const data::RowColumns<LrvRow> c{{"Fam", &LrvRow::Fam},     {"cDol", &LrvRow::cDol},
                                            {"cOtd", &LrvRow::cOtd},   {"bDate", &LrvRow::bDate},
                                            {"Stav", &LrvRow::Stav},   {"OkBaza", &LrvRow::OkBaza}};
    return c;
}

TEST(TypedRow, ReadsTheCursorAndWritesItBackThroughARecord) {
    QTemporaryDir dir;
    data::Session s;
    data::Record in;
    in.set("Fam", QStringLiteral("Иванов"));
    in.set("cDol", 12);
    in.set("cOtd", 7);
    in.set("bDate", QDate(1970, 5, 1));
    in.set("Stav", *core::Decimal::parse("0.75"));
    in.set("OkBaza", true);
    for (fx::Backend b : {fx::Backend::File, fx::Backend::Memory}) {
        SCOPED_TRACE(fx::backendName(b));
        // The second record is empty and becomes the blank row that is read further down.
        data::Cursor& c = fx::openFilled(s, dir, b, fx::registerDef(), {in, data::Record()});
        c.goTop();
        // The names are resolved against the cursor once, and the result is reused for each read
        // below. It belongs to this cursor, so it is taken anew for each backend.
        const auto fields = LrvColumns().fields(c);
        const LrvRow r = LrvColumns().read(c, fields);
        EXPECT_EQ(r.Fam.toStdString(), "Иванов");  // C texts come right-trimmed
        EXPECT_EQ(r.cDol, 12);
        EXPECT_EQ(r.cOtd, 7);
        EXPECT_EQ(r.bDate, QDate(1970, 5, 1));
        EXPECT_EQ(r.Stav, *core::Decimal::parse("0.75"));
        EXPECT_TRUE(r.OkBaza);

        // The record turned back holds every column and reads as the same row.
        const data::Record rec = LrvColumns().toRecord(r);
        EXPECT_EQ(rec.size(), 6);
        const LrvRow again = LrvColumns().fromRecord(rec);
        EXPECT_EQ(again.Fam.toStdString(), r.Fam.toStdString());
        EXPECT_EQ(again.cOtd, r.cOtd);
        EXPECT_EQ(again.Stav, r.Stav);

        // A blank row and the end of file read as blank members.
        c.skip();
        EXPECT_EQ(LrvColumns().read(c, fields).cDol, 0);
        c.goBottom();
        c.skip();
        ASSERT_TRUE(c.eof());
        const LrvRow atEof = LrvColumns().read(c, fields);
        EXPECT_TRUE(atEof.Fam.isEmpty());
        EXPECT_FALSE(atEof.bDate.isValid());
        // Both passes use one session and one table definition, so the first table is closed
        // before the next is opened.
        s.closeAll();
    }
}

TEST(TypedRow, ARecordKeepsItsOtherNamesAndAWrongTypeNamesTheColumn) {
    data::Record copy;
    copy.set("Fam", QStringLiteral("Петров"));
    copy.set("VuzSuz", QStringLiteral("shown, not stored"));
    LrvRow r = LrvColumns().fromRecord(copy);
    EXPECT_EQ(r.Fam.toStdString(), "Петров");
    EXPECT_EQ(r.cDol, 0);  // not in the record: the default
    r.cDol = 5;
    // Writes the six mapped columns into the existing record and leaves the rest alone, so VuzSuz
    // survives although the struct has no member for it.
    LrvColumns().intoRecord(r, copy);
    EXPECT_EQ(copy.get("VuzSuz").text().toStdString(), "shown, not stored");
    EXPECT_EQ(copy.get("cDol").num().toInt64(), 5);

    data::Record wrong;
    wrong.set("cDol", QStringLiteral("x"));
    try {
        LrvColumns().fromRecord(wrong);
        FAIL() << "a text for a number column was taken";
    } catch (const core::Error& e) {
        // The message starts with the column name, so a failure in a row of many columns can be
        // traced to one of them.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("cDol: "))) << e.message().toStdString();
    }
}

TEST(TypedRow, TheCheckNamesAMisspeltColumnAndAColumnOfAnotherType) {
    EXPECT_TRUE(data::CheckRowColumns(LrvColumns(), fx::registerDef().fields).isEmpty());

    struct Bad {
        QString Famm;
        QDate cDol;
        QString cOtd;
    };
    // Three entries, three outcomes: Famm is not in the table, cDol exists but is numeric and not
    // a date, and CoTd is found in spite of its letter case, so it is reported for its type and
    // not as missing. The complaints come in the order of the list, each with the spelling used
    // there.
    const data::RowColumns<Bad> bad{{"Famm", &Bad::Famm}, {"cDol", &Bad::cDol}, {"CoTd", &Bad::cOtd}};
    EXPECT_EQ(data::CheckRowColumns(bad, fx::registerDef().fields).join(QLatin1Char('|')).toStdString(),
              "Famm: no such column|cDol: the column is of type N|CoTd: the column is of type N");
}

}  // namespace
