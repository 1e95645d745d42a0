/*
 * Checks the request documents on education and awards against golden cases, a written-out table
 * of kinds, and the state of a running program. Each golden case carries a kind, its values, a
 * stored row, and the document and service name expected. FrmrRecvZapros gets these either as an
 * explicit context or, when called without one, finds them in the session's variables and open
 * tables. Both ways must give the same text, and the second must leave the session as it was. The
 * helpers specFor, openTable and unrelatedRow build the tables for that second way.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "federal_exchange/requestdocs.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "shell/runstate.h"
#include "tests/federal_exchange/catalogue_context.h"
#include "tests/federal_exchange/golden_reader.h"
#include "tests/support/printers.h"

namespace {

// The file is read anew at every call, so a test that needs the cases more than once should keep
// the vector.
std::vector<goldentest::GoldenCase> educationCases() {
    return goldentest::readGolden(goldentest::goldenRequestsDir() + QStringLiteral("education.txt"));
}

TEST(RequestDocsEducation, GoldenDocumentsAndServiceNames) {
    const auto cases = educationCases();
    // The lower bound keeps a missing or shortened golden file from passing as a loop with nothing
    // to compare.
    ASSERT_GE(cases.size(), 40u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where().toStdString());
        // The context carries both the case's values and its stored row, so no session is needed
        // here. Mode 1 asks for the document and mode 2 for the service name.
        const ReqContext ctx = fxtest::CatalogueContext(c.kind, c.values, c.stored);
        EXPECT_EQ(FrmrRecvZapros(c.kind, 1, ctx), c.document);
        EXPECT_EQ(FrmrRecvZapros(c.kind, 2, ctx), c.service);
    }
}

// The education kinds as the federal side names them, with the table whose current row gives the
// key of an update or delete and whether the organisation's program queues the kind.
TEST(RequestDocsEducation, KindTable) {
    struct Row {
        const char* kind;
        const char* service;
        const char* keyed;
        bool queued;
    };
    // The order is part of the check, since rows are compared with EducationEntries by index; a
    // new kind needs its row at the same place. The keyed table does not follow from the operation
    // alone: the Common and Accreditation updates and deletes have none, while those of the other
    // families name one.
    const Row expected[] = {
        {"PersonEducationCommonCreate", "person_education_common.create", "", true},
        {"PersonEducationCommonUpdate", "person_education_common.update", "", true},
        {"PersonEducationCommonDelete", "person_education_common.delete", "", true},
        {"PersonEducationCommonRead", "person_education_common.read", "", false},
        {"PersonEducationProfCreate", "person_education_prof.create", "", true},
        {"PersonEducationProfUpdate", "person_education_prof.update", "FrmrProfObr", true},
        {"PersonEducationProfDelete", "person_education_prof.delete", "FrmrProfObr", true},
        {"PersonEducationProfList", "person_education_prof.list", "", false},
        {"PersonEducationPostgraduateCreate", "person_education_postgraduate.create", "", true},
        {"PersonEducationPostgraduateUpdate", "person_education_postgraduate.update", "FrmrPosleVuz", true},
        {"PersonEducationPostgraduateDelete", "person_education_postgraduate.delete", "FrmrPosleVuz", true},
        {"PersonEducationPostgraduateList", "person_education_postgraduate.list", "", false},
        {"PersonEducationExtCreate", "person_education_ext.create", "", true},
        {"PersonEducationExtUpdate", "person_education_ext.update", "FrmrDopProfObr", true},
        {"PersonEducationExtDelete", "person_education_ext.delete", "FrmrDopProfObr", true},
        {"PersonEducationExtList", "person_education_ext.list", "", false},
        {"PersonEducationCertCreate", "person_education_cert.create", "", true},
        {"PersonEducationCertUpdate", "person_education_cert.update", "FrmrSertif", true},
        {"PersonEducationCertDelete", "person_education_cert.delete", "FrmrSertif", true},
        {"PersonEducationCertList", "person_education_cert.list", "", false},
        {"PersonEducationAccreditationCreate", "person_education_accreditation.create", "", false},
        {"PersonEducationAccreditationUpdate", "person_education_accreditation.update", "", false},
        {"PersonEducationAccreditationRead", "person_education_accreditation.read", "", false},
        {"PersonEducationAccreditationDelete", "person_education_accreditation.delete", "", false},
        {"PersonEducationQualificationCreate", "person_education_qualification.create", "", true},
        {"PersonEducationQualificationUpdate", "person_education_qualification.update", "FrmrKateg", true},
        {"PersonEducationQualificationDelete", "person_education_qualification.delete", "FrmrKateg", true},
        {"PersonEducationQualificationList", "person_education_qualification.list", "", false},
        {"PersonNominationCreate", "person_nomination.create", "", true},
        {"PersonNominationUpdate", "person_nomination.update", "Nagrad", true},
        {"PersonNominationDelete", "person_nomination.delete", "Nagrad", true},
        {"PersonNominationList", "person_nomination.list", "", false},
    };
    const auto entries = requestdocs::EducationEntries();
    // Stops the test on a different count, because the loop indexes both lists with the same
    // number.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        const RequestKind& k = entries[i].kind;
        SCOPED_TRACE(expected[i].kind);
        EXPECT_STREQ(k.kind, expected[i].kind);
        EXPECT_STREQ(k.service, expected[i].service);
        EXPECT_STREQ(k.keyedTable, expected[i].keyed);
        EXPECT_EQ(k.queued, expected[i].queued);
        EXPECT_NE(entries[i].build, nullptr);
        // The same kind must also be reachable by name through the common table, not only through
        // this list of entries.
        const RequestKind* found = FindRequestKind(QLatin1String(expected[i].kind));
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->service, expected[i].service);
    }
    // Only these two families have no read or list kind of that name.
    EXPECT_EQ(FindRequestKind(QStringLiteral("PersonEducationCommonList")), nullptr);
    EXPECT_EQ(FindRequestKind(QStringLiteral("PersonNominationRead")), nullptr);
}

TEST(RequestDocsEducation, EveryKindHasAGoldenCase) {
    // A kind added to the entries without a golden case fails here, so its document cannot go
    // unchecked.
    QSet<QString> covered;
    for (const auto& c : educationCases()) covered.insert(c.kind);
    for (const auto& e : requestdocs::EducationEntries())
        EXPECT_TRUE(covered.contains(QLatin1String(e.kind.kind))) << e.kind.kind;
}

// Both document files together: 51 distinct kinds, the person kinds first, 29 of them queued.
TEST(RequestDocsEducation, AllKindsTogether) {
    const auto& kinds = RequestKinds();
    EXPECT_EQ(kinds.size(), 51u);
    // Sets drop repeated names, so a size of 51 proves that no kind and no service occurs twice.
    QSet<QString> names, services;
    int queued = 0;
    for (const RequestKind& k : kinds) {
        names.insert(QLatin1String(k.kind));
        services.insert(QLatin1String(k.service));
        if (k.queued) ++queued;
    }
    EXPECT_EQ(names.size(), 51);
    EXPECT_EQ(services.size(), 51);
    EXPECT_EQ(queued, 29);
    // The number of person entries is also the index of the first education kind, as the common
    // table is the two lists joined in that order. The check of the sum keeps a kind from being in
    // only one of the places.
    const size_t persons = requestdocs::PersonEntries().size();
    ASSERT_EQ(persons + requestdocs::EducationEntries().size(), kinds.size());
    EXPECT_STREQ(kinds.front().kind, "PersonCreate");
    EXPECT_STREQ(kinds[persons].kind, "PersonEducationCommonCreate");
    EXPECT_STREQ(kinds.back().kind, "PersonNominationList");
}

// ---- Over the run's state -------------------------------------------------------------------

dbf::FieldSpec specFor(const QString& name, const core::Value& v) {
    // The column type follows the type of the value, so a golden row can be stored without a table
    // definition of its own. Numbers get no decimals here, so the values must be whole; text is
    // limited to 100 characters, and types not named are stored as text.
    switch (v.type()) {
        case core::ValueType::Number:
            return {name, 'N', 12, 0};
        case core::ValueType::Date:
            return {name, 'D', 8, 0};
        case core::ValueType::Logical:
            return {name, 'L', 1, 0};
        default:
            return {name, 'C', 100, 0};
    }
}

// A table of the given name holding three rows, the middle one current: the stored row, or (for
// a table the kind does not key on) a row of other values, so reading the wrong row or table shows.
void openTable(data::Session& s, const QString& table, const data::Record& stored) {
    data::TableDef def;
    def.name = table;
    def.temporary = true;
    for (int i = 0; i < stored.size(); ++i)
        def.fields.push_back(specFor(stored.nameAt(i), stored.valueAt(i)));
    data::UseOptions o;
    // The alias is the table's name, which is how a document finds its row. With select off,
    // opening the table does not move the selected area.
    o.alias = table;
    o.select = false;
    data::Cursor& c = s.useTemp(def, o);
    data::Record other;
    // Only numbers, texts and dates get a differing value. A logical column is not set in the
    // neighbouring rows, so a mix-up of rows shows through the other columns.
    for (int i = 0; i < stored.size(); ++i) {
        const core::Value& v = stored.valueAt(i);
        if (v.type() == core::ValueType::Number)
            other.set(stored.nameAt(i), core::Value(core::Decimal(9)));
        else if (v.type() == core::ValueType::Text)
            other.set(stored.nameAt(i), core::Value(QStringLiteral("ДРУГАЯ")));
        else if (v.type() == core::ValueType::Date)
            other.set(stored.nameAt(i), core::Value(QDate(1990, 1, 1)));
    }
    // The stored row is appended second, so record 2 is the right one, with a wrong row on either
    // side to expose a step in either direction.
    c.appendRecord(other);
    c.appendRecord(stored);
    c.appendRecord(other);
    c.goTo(2);
}

// The fields every education key reads, with values no golden case uses.
data::Record unrelatedRow() {
    // The row mixes the key fields of all the section tables on purpose. A column that is not
    // there is refused with an error; with every name present, reading the wrong table yields a
    // visibly foreign document instead, such as one with "ЧУЖОЙ" as its number.
    data::Record r;
    for (const char* n : {"SeriaDok", "NomerDok", "NomDokNagr"})
        r.set(QLatin1String(n), core::Value(QStringLiteral("ЧУЖОЙ")));
    for (const char* n : {"DateDok", "DateExamen", "DateKateg", "DateNagrad"})
        r.set(QLatin1String(n), core::Value(QDate(1991, 2, 3)));
    for (const char* n : {"cVidPosle", "cSpecDop", "cNaukaSpc1", "cKateg", "cDolFrmr"})
        r.set(QLatin1String(n), core::Value(core::Decimal(8)));
    r.set(QStringLiteral("OkDubl"), core::Value(true));
    return r;
}

// The same cases with the values in the run's variables and the stored row current in the kind's
// table among the other section tables: the same documents, and no variable, record pointer or
// selected area changed.
TEST(RequestDocsEducation, OverTheRunStateGivesTheSameAndChangesNothing) {
    for (const auto& c : educationCases()) {
        SCOPED_TRACE(c.where().toStdString());
        // A fresh state for each case, so that variables and tables of the case before cannot
        // supply a value that is missing in this one.
        shell::RunState run;
        data::Session& s = run.session();
        const RequestKind* k = FindRequestKind(c.kind);
        ASSERT_NE(k, nullptr);
        // The case's values over every column the program's variables would hold.
        const data::Record all = fxtest::CatalogueContext(*k, c.values).values;
        for (int i = 0; i < all.size(); ++i) s.variables().assign(all.nameAt(i), all.valueAt(i));
        const QString keyed = QLatin1String(k->keyedTable);
        // All six tables are open every time, but only the kind's keyed table holds the stored
        // row. A kind with no keyed table gets unrelated rows everywhere, so its document must
        // come from the variables alone.
        for (const char* t :
             {"FrmrProfObr", "FrmrPosleVuz", "FrmrDopProfObr", "FrmrSertif", "FrmrKateg", "Nagrad"})
            openTable(s, QLatin1String(t), QLatin1String(t) == keyed ? c.stored : unrelatedRow());
        // The selected area is the same for every case. For a kind keyed on another table, taking
        // the row from the selected area instead of the named one gives a wrong document.
        s.select(QStringLiteral("FrmrSertif"));

        // The position of each open area is noted before the calls. Both modes run before the
        // comparison, so a move made by either is caught.
        std::vector<std::pair<int, uint32_t>> recnos;
        for (int a : s.usedAreas()) recnos.emplace_back(a, s.cursorIn(a)->recno());
        const QStringList names = s.variables().names();
        const int selected = s.selectedArea();

        EXPECT_EQ(FrmrRecvZapros(c.kind, 1), c.document);
        EXPECT_EQ(FrmrRecvZapros(c.kind, 2), c.service);

        std::vector<std::pair<int, uint32_t>> after;
        for (int a : s.usedAreas()) after.emplace_back(a, s.cursorIn(a)->recno());
        EXPECT_EQ(after, recnos);
        EXPECT_EQ(s.selectedArea(), selected);
        // The list of names shows that no variable was added or removed; the values are then
        // compared for the variables the case itself supplies.
        EXPECT_EQ(s.variables().names(), names);
        for (int i = 0; i < c.values.size(); ++i)
            EXPECT_TRUE(*s.variables().find(c.values.nameAt(i)) == c.values.valueAt(i))
                << c.values.nameAt(i).toStdString();
    }
}

}  // namespace
