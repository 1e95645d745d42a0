/*
 * Checks the table definitions of the register, first by using them and then by comparing them. A
 * fixture fills a catalogue, from which two tests make a temporary Lorvek table, add rows in a
 * deliberately mixed order and then walk or seek it by the Fio tag. The last test creates no
 * table: it compares the definitions of Lorvek and LorvekApp, since values copied between them
 * must fit and one search key must serve both.
 */
#include "register/tables.h"

#include <gtest/gtest.h>

#include "platform/data/session.h"
#include "register/lorvekrow.h"

namespace {

class FioTag : public ::testing::Test {
  protected:
    void SetUp() override { RegisterRegisterTables(catalogue); }
    // The name must be one that SetUp registered, because the result of find is dereferenced at
    // once.
    const data::TableDef& def(const char* name) { return *catalogue.find(QString::fromLatin1(name)); }
    // A row of the register in record order.
    void add(data::Cursor& c, int cShttLrv, const char* fam, const char* im, const char* otch, QDate bDate,
             int cVidOkl) {
        LorvekRow r;
        r.cShttLrv = cShttLrv;
        r.Fam = QString::fromUtf8(fam);
        r.Im = QString::fromUtf8(im);
        r.Otch = QString::fromUtf8(otch);
        r.bDate = bDate;
        r.cVidOkl = cVidOkl;
        c.appendRecord(r.toRecord());
    }
    // Lists the rows in the cursor's current order by cShttLrv, which the tests number by order of
    // adding.
    QList<int> order(data::Cursor& c) {
        QList<int> out;
        for (c.goTop(); !c.eof(); c.skip()) out << c.value(QStringLiteral("cShttLrv")).toInt();
        return out;
    }
    data::Catalogue catalogue;
    data::Session s;
};

}  // namespace

// The key is Fam+Im+Otch+DTOS(bDate), and DTOS gives the date year first, so text order is also
// date order: 19621130 comes before 19750302. Rows 1 and 3 have equal keys and come out as they
// were added.
TEST_F(FioTag, InterleavedNamesakesComeOutGroupedByBirthDate) {
    data::Cursor& c = s.useTemp(def("Lorvek"));
    // Two different persons of one name, added as A main, B main, A external.
    add(c, 1, "Иванов", "Иван", "Иванович", QDate(1975, 3, 2), 1);
    add(c, 2, "Иванов", "Иван", "Иванович", QDate(1962, 11, 30), 1);
    add(c, 3, "Иванов", "Иван", "Иванович", QDate(1975, 3, 2), 3);
    add(c, 4, "Авдеев", "Пётр", "Ильич", QDate(1990, 1, 1), 1);
    // The earliest birth date of all, yet this row comes last: the patronymic stands before the
    // date in the key, and Иванович sorts before Ильич.
    add(c, 5, "Иванов", "Иван", "Ильич", QDate(1950, 1, 1), 1);
    c.setOrder(QStringLiteral("Fio"));
    // Names first, then the birth date: each person's rows stand together.
    EXPECT_EQ(order(c), (QList<int>{4, 2, 1, 3, 5}));
}

// Соколова is added before Соколов, so finding row 3 for "Сок" shows that the seek follows the key
// and not the order of adding. The shorter surname comes first because blanks pad it in the key
// and sort before letters.
TEST_F(FioTag, ALeadingPartOfTheStoredSurnameIsFoundByAPrefixSeek) {
    data::Cursor& c = s.useTemp(def("Lorvek"));
    add(c, 1, "Соколова", "Мария", "Ивановна", QDate(1980, 1, 1), 1);
    add(c, 2, "Морозов", "Олег", "Петрович", QDate(1970, 1, 1), 1);
    add(c, 3, "Соколов", "Андрей", "Викторович", QDate(1968, 4, 12), 1);
    c.setOrder(QStringLiteral("Fio"));
    struct Case {
        const char* typed;
        bool found;
        int cShttLrv;
    } cases[] = {
        {"Сок", true, 3},  // the first of the names that begin so
        {"Соколова", true, 1}, {"М", true, 2},
        {"сок", false, 0},  // stored as typed, not upper-cased: the search capitalises first
        {"Смирнов", false, 0},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.seek(core::Value(QString::fromUtf8(k.typed)), data::SeekMode::Prefix), k.found)
            << k.typed;
        // After a failed seek the cursor's position is not part of what is tested, so the row is
        // compared only on a hit.
        if (k.found) {
            EXPECT_EQ(c.value(QStringLiteral("cShttLrv")).toInt(), k.cShttLrv) << k.typed;
        }
    }
}

TEST_F(FioTag, TheRegisterIsOpenedInItAndTheRegionalBaseOfWorkersHasTheSameKey) {
    const data::TableDef& lorvek = def("Lorvek");
    EXPECT_EQ(lorvek.order, QStringLiteral("Fio"));
    // Stops the test here if a tag is missing, since the next lines index into the list.
    ASSERT_EQ(lorvek.tags.size(), 2u);
    EXPECT_EQ(lorvek.tags[0].key, QStringLiteral("Fam+Im+Otch+DTOS(bDate)"));
    EXPECT_EQ(lorvek.tags[1].key, QStringLiteral("cPrsnl"));

    const data::TableDef& app = def("LorvekApp");
    EXPECT_EQ(app.owner, QStringLiteral("register"));
    EXPECT_TRUE(app.readOnly);
    EXPECT_EQ(app.area, 0);  // opened for a moment in a free area
    ASSERT_EQ(app.tags.size(), 1u);
    EXPECT_EQ(app.tags[0].name, QStringLiteral("Fio"));
    EXPECT_EQ(app.tags[0].key, lorvek.tags[0].key);
    // Every column the editors copy from it, typed as in the register.
    const char* read[] = {"Fam",        "Im",         "Otch",       "bDate",      "Inn",       "PensN",
                          "cUcheb",     "UchebDop",   "SeriaDipl",  "NomerDipl",  "DateDipl",  "RegNomDipl",
                          "cSpecDipl",  "DateDopObr", "cSpcDopObr", "cSpec",      "DtPovKv",   "OkSertif",
                          "cKateg",     "DateKateg",  "cUchStep",   "DtVidProdl", "SeriaSert", "NomerSert",
                          "RegNomSert", "cVidPasp",   "SeriaPasp",  "NomerPasp",  "DatePasp",  "KemVidan",
                          "TelefonP",   "cVoinObyz",  "cGragd",     "cStranaGrd", "Pol"};
    // With the equal count, finding each of the 35 different names below also proves that
    // LorvekApp has no other column.
    EXPECT_EQ(app.fields.size(), std::size(read));
    for (const char* name : read) {
        // Stays null when the column is missing; the ASSERT_NE checks then end the test before the
        // pointers are used.
        const dbf::FieldSpec* a = nullptr;
        for (const auto& f : app.fields)
            if (f.name == QLatin1String(name)) a = &f;
        const dbf::FieldSpec* l = nullptr;
        for (const auto& f : lorvek.fields)
            if (f.name == QLatin1String(name)) l = &f;
        ASSERT_NE(a, nullptr) << name;
        ASSERT_NE(l, nullptr) << name;
        EXPECT_EQ(a->type, l->type) << name;
        // Equal width and decimals matter as much as the type: a wider source column could hold a
        // value that the register's column cannot take whole.
        EXPECT_EQ(a->width, l->width) << name;
        EXPECT_EQ(a->decimals, l->decimals) << name;
    }
}
