/*
 * Checks the documents about persons, their papers, addresses and cards and the organisation
 * lists, then the rules that hold for the whole table of kinds. Golden cases are built once from
 * an explicit context and once from a running program's variables and current table rows. For the
 * second way a Snapshot is taken before and after, so that building a document is proved to read
 * only. The last tests go over the common table, where person and education kinds stand together,
 * and check its counts, lookup and naming.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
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

std::vector<goldentest::GoldenCase> personCases() {
    return goldentest::readGolden(goldentest::goldenRequestsDir() + QStringLiteral("person.txt"));
}

TEST(RequestDocsPerson, GoldenDocumentsAndServiceNames) {
    const auto cases = personCases();
    // Without a lower bound an empty or cut golden file would let the loop below pass with little
    // or nothing compared.
    ASSERT_GE(cases.size(), 30u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where().toStdString());
        const ReqContext ctx = fxtest::CatalogueContext(c.kind, c.values, c.stored);
        EXPECT_EQ(FrmrRecvZapros(c.kind, 1, ctx), c.document);
        // Any mode but 1 gives the service name; the callers pass 2.
        for (int mode : {2, 0, 3, -1}) EXPECT_EQ(FrmrRecvZapros(c.kind, mode, ctx), c.service) << mode;
    }
}

// The kinds of the person file, as the federal side names them, with the table each keys on and
// whether the organisation's program queues it.
TEST(RequestDocsPerson, KindTable) {
    struct Row {
        const char* kind;
        const char* service;
        const char* keyed;
        bool queued;
    };
    // Rows are compared with PersonEntries by index, so the order counts. The last row is a
    // marker: its service name equals its kind and has no point. PersonDocumentUpdate keys on the
    // same table as PersonUpdate, Lorvek, while PersonDocumentDelete has no keyed table.
    const Row expected[] = {
        {"PersonCreate", "person.create", "", true},
        {"PersonUpdate", "person.update", "Lorvek", true},
        {"PersonRead", "person.read", "", false},
        {"PersonList", "person.list", "", false},
        {"PersonDocumentCreate", "person_document.create", "", false},
        {"PersonDocumentUpdate", "person_document.update", "Lorvek", false},
        {"PersonDocumentDelete", "person_document.delete", "", false},
        {"PersonDocumentList", "person_document.list", "", false},
        {"PersonAddressCreate", "person_address.create", "", true},
        {"PersonAddressUpdate", "person_address.update", "FrmrAdres", true},
        {"PersonAddressDelete", "person_address.delete", "FrmrAdres", true},
        {"PersonAddressList", "person_address.list", "", false},
        {"PersonCardCreate", "person_card.create", "", true},
        {"PersonCardUpdate", "person_card.update", "FrmrLichDelo", true},
        {"PersonCardList", "person_card.list", "", false},
        {"MoDepartList", "mo_depart.list", "", false},
        {"MoStaffList", "mo_staff.list", "", false},
        {"MoBuildingList", "mo_building.list", "", false},
        {"DeleteCreatePasport", "DeleteCreatePasport", "", true},
    };
    const auto entries = requestdocs::PersonEntries();
    // Must stop the test on a mismatch, as the loop would otherwise index past the end of the
    // shorter list.
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        const RequestKind& k = entries[i].kind;
        SCOPED_TRACE(expected[i].kind);
        EXPECT_STREQ(k.kind, expected[i].kind);
        EXPECT_STREQ(k.service, expected[i].service);
        EXPECT_STREQ(k.keyedTable, expected[i].keyed);
        EXPECT_EQ(k.queued, expected[i].queued);
        EXPECT_NE(entries[i].build, nullptr);
        const RequestKind* found = FindRequestKind(QLatin1String(expected[i].kind));
        ASSERT_NE(found, nullptr);
        EXPECT_STREQ(found->service, expected[i].service);
    }
    // An unknown kind gives null and not an error. The lookup minds letter case: "PersonCreate" is
    // found, "personcreate" is not.
    EXPECT_EQ(FindRequestKind(QStringLiteral("PersonDelete")), nullptr);
    EXPECT_EQ(FindRequestKind(QStringLiteral("personcreate")), nullptr);
}

TEST(RequestDocsPerson, EveryKindHasAGoldenCase) {
    // Ties the golden file to the entries: a new person kind fails here until it has at least one
    // case.
    QSet<QString> covered;
    for (const auto& c : personCases()) covered.insert(c.kind);
    for (const auto& e : requestdocs::PersonEntries())
        EXPECT_TRUE(covered.contains(QLatin1String(e.kind.kind))) << e.kind.kind;
}

// ---- Over the run's state -------------------------------------------------------------------

dbf::FieldSpec specFor(const QString& name, const core::Value& v) {
    // Builds a column wide enough for the golden values: numbers of 12 places with two decimals,
    // text up to 100 characters. Any type not named falls to text.
    switch (v.type()) {
        case core::ValueType::Number:
            return {name, 'N', 12, 2};
        case core::ValueType::Date:
            return {name, 'D', 8, 0};
        case core::ValueType::Logical:
            return {name, 'L', 1, 0};
        default:
            return {name, 'C', 100, 0};
    }
}

// The stored row as the second of three rows of a table of the kind's name, current; the rows
// around it hold other values, so reading any other row shows.
data::Cursor& openStored(data::Session& s, const QString& table, const data::Record& stored) {
    data::TableDef def;
    def.name = table;
    def.temporary = true;
    for (int i = 0; i < stored.size(); ++i)
        def.fields.push_back(specFor(stored.nameAt(i), stored.valueAt(i)));
    // The alias lets the document find the table by name, and select off keeps the caller's
    // selected area. The session owns the cursor; the reference returned only lets a test move it.
    data::UseOptions o;
    o.alias = table;
    o.select = false;
    data::Cursor& c = s.useTemp(def, o);
    data::Record other;
    // Dates and logical values are not set in the neighbouring rows, so there the difference must
    // show through a number or a text.
    for (int i = 0; i < stored.size(); ++i) {
        const core::Value& v = stored.valueAt(i);
        if (v.type() == core::ValueType::Number)
            other.set(stored.nameAt(i), core::Value(core::Decimal(9)));
        else if (v.type() == core::ValueType::Text)
            other.set(stored.nameAt(i), core::Value(QStringLiteral("ДРУГАЯ")));
    }
    c.appendRecord(other);
    c.appendRecord(stored);
    c.appendRecord(other);
    // Records count from 1, so this is the stored row, the second of the three appended.
    c.goTo(2);
    return c;
}

// Holds copies of the variables' values, not pointers into the session, so a later change shows up
// as a difference between two snapshots. Positions are kept by area number, together with the
// selected area.
struct Snapshot {
    std::vector<std::pair<QString, core::Value>> vars;
    std::vector<std::pair<int, uint32_t>> recnos;
    int selected = 0;
};

Snapshot snapshot(data::Session& s) {
    Snapshot snap;
    // A name for which find gives no value is left out. If a variable vanished between two
    // snapshots, their sizes differ and expectSame reports it.
    for (const QString& n : s.variables().names())
        if (const core::Value* v = s.variables().find(n)) snap.vars.emplace_back(n, *v);
    for (int a : s.usedAreas()) snap.recnos.emplace_back(a, s.cursorIn(a)->recno());
    snap.selected = s.selectedArea();
    return snap;
}

void expectSame(const Snapshot& before, const Snapshot& after) {
    // The size check ends the comparison before the loop could read past the shorter list. As this
    // is a helper, it leaves only the helper and the calling test goes on. Variables are paired by
    // position, so their names are compared as well as their values.
    ASSERT_EQ(before.vars.size(), after.vars.size());
    for (size_t i = 0; i < before.vars.size(); ++i) {
        EXPECT_EQ(before.vars[i].first, after.vars[i].first);
        EXPECT_TRUE(before.vars[i].second == after.vars[i].second) << before.vars[i].first.toStdString();
    }
    EXPECT_EQ(before.recnos, after.recnos);
    EXPECT_EQ(before.selected, after.selected);
}

// The same cases with the values in the run's variables and the stored row current in the
// kind's table, among other open tables: the same documents, and nothing moved or changed.
TEST(RequestDocsPerson, OverTheRunStateGivesTheSameAndChangesNothing) {
    for (const auto& c : personCases()) {
        SCOPED_TRACE(c.where().toStdString());
        // Each case gets its own state, so nothing assigned for one kind can complete the document
        // of the next.
        shell::RunState run;
        data::Session& s = run.session();
        // The case's values over every column the program's variables would hold.
        const data::Record all = fxtest::CatalogueContext(c.kind, c.values, {}).values;
        for (int i = 0; i < all.size(); ++i) s.variables().assign(all.nameAt(i), all.valueAt(i));

        // Every keyed table is open, each on a row of its own; the kind's own holds the stored row.
        data::Record unrelated;
        // Both fields are valid key columns with values that stand out. A document that reads the
        // wrong table carries the number 00000000000 or address type 7 instead of failing on a
        // column that is not there.
        unrelated.set(QStringLiteral("PensN"), core::Value(QStringLiteral("000-000-000 00")));
        unrelated.set(QStringLiteral("cVidAdres"), core::Value(core::Decimal(7)));
        const RequestKind* k = FindRequestKind(c.kind);
        // With no keyed table the name matches none of the three, so all of them get the unrelated
        // row and the document can rest only on the variables.
        const QString keyed = k ? QLatin1String(k->keyedTable) : QString();
        for (const char* t : {"Lorvek", "FrmrAdres", "FrmrLichDelo"})
            openStored(s, QLatin1String(t), QLatin1String(t) == keyed ? c.stored : unrelated);
        // The selected area is fixed for all cases, so a kind keyed on Lorvek or FrmrLichDelo must
        // go to its table by name and not read whichever area is selected.
        s.select(QStringLiteral("FrmrAdres"));

        // The snapshot comes after all the setting up and spans both calls, the one for the
        // document and the one for the service name.
        const Snapshot before = snapshot(s);
        EXPECT_EQ(FrmrRecvZapros(c.kind, 1), c.document);
        EXPECT_EQ(FrmrRecvZapros(c.kind, 2), c.service);
        expectSame(before, snapshot(s));
    }
}

TEST(RequestDocsPerson, KeyedTableAtItsEndGivesABlankKey) {
    shell::RunState run;
    data::Session& s = run.session();
    // The person's number comes from this variable and not from the table, so it is still there
    // when the table has no current row. Its signs and blank are dropped: "123-456-789 01" becomes
    // 12345678901.
    s.variables().assign(QStringLiteral("PensN"), core::Value(QStringLiteral("123-456-789 01")));
    data::Record stored;
    stored.set(QStringLiteral("cVidAdres"), core::Value(core::Decimal(2)));
    data::Cursor& adres = openStored(s, QStringLiteral("FrmrAdres"), stored);
    // From the last row one more step goes past the end, where no row is current. The address type
    // then reads as 0 and not as the stored 2, and the document is still built without an error.
    // The cursor must stay at the end afterwards.
    adres.goBottom();
    adres.skip(1);
    ASSERT_TRUE(adres.eof());
    EXPECT_EQ(FrmrRecvZapros(QStringLiteral("PersonAddressDelete"), 1),
              QStringLiteral("<addressKey><snils>12345678901</snils><addressTypeId id=\"0\"/></addressKey>"));
    EXPECT_TRUE(adres.eof());
}

}  // namespace

namespace {

// The whole kind table: 51 distinct kinds, the person kinds first, 29 of them queued by the
// organisation's program.
TEST(RequestKinds, FiftyOneDistinctKindsTwentyNineQueued) {
    const auto& kinds = RequestKinds();
    ASSERT_EQ(kinds.size(), 51u);
    EXPECT_STREQ(kinds.front().kind, "PersonCreate");
    QSet<QString> names, services;
    int queued = 0;
    for (const RequestKind& k : kinds) {
        names.insert(QLatin1String(k.kind));
        services.insert(QLatin1String(k.service));
        if (k.queued) ++queued;
        // Compares addresses: the lookup must give the very entry of the table and not a copy. An
        // entry hidden behind an earlier one of the same name would fail here too.
        EXPECT_EQ(FindRequestKind(QLatin1String(k.kind)), &k) << k.kind;
    }
    EXPECT_EQ(names.size(), 51);
    EXPECT_EQ(services.size(), 51);
    EXPECT_EQ(queued, 29);
}

// Every service name but the marker's is the family in lower case, words joined by "_", a point
// and the operation; the kind is the same words in mixed case run together.
TEST(RequestKinds, ServiceNameIsTheKindInLowerCaseWords) {
    for (const RequestKind& k : RequestKinds()) {
        const QString service = QLatin1String(k.service);
        // The marker is not a service of the usual form and has no point, so it would fail the
        // count below; only its kind is checked.
        if (service == QLatin1String("DeleteCreatePasport")) {
            EXPECT_STREQ(k.kind, "DeleteCreatePasport");
            continue;
        }
        // Exactly one point is needed for the part after it to be the operation.
        ASSERT_EQ(service.count(QLatin1Char('.')), 1) << k.service;
        EXPECT_TRUE(service.startsWith(QLatin1String("person")) || service.startsWith(QLatin1String("mo_")))
            << k.service;
        const QString op = service.section(QLatin1Char('.'), 1);
        EXPECT_TRUE(QStringList({"create", "update", "delete", "read", "list"}).contains(op)) << k.service;
        // Rebuilds the kind from the service name: "person_education_prof.update" splits at "_"
        // and "." into four words, each gets a capital first letter, and together they give
        // PersonEducationProfUpdate. A service paired with the wrong kind fails here.
        QString kind;
        for (const QString& word : service.split(QRegularExpression(QStringLiteral("[_.]"))))
            kind += word.left(1).toUpper() + word.mid(1);
        EXPECT_EQ(kind, QLatin1String(k.kind)) << k.service;
    }
}

}  // namespace
