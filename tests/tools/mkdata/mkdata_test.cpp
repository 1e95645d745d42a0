// The program folder that mkdata writes: settings, control table, every shared table opening in
// its work area with its order tag, and demo content that passes the system's own checks.
#include "tools/mkdata/mkdata.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <map>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "platform/core/version.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/workareas.h"

namespace {

using Rec = std::map<QString, core::Value>;  // lower-case field name → value

// Walks the table by record number, skips deleted records and copies each live row into a map, so
// the rows stay usable after the table is closed. Keys are lower-cased, which lets the tests spell
// field names in any case. A table without live rows gives an empty vector.
std::vector<Rec> readAll(const QString& path) {
    auto t = dbf::Table::open(path);
    std::vector<Rec> rows;
    // Record numbers start at 1, so the loop runs up to and including recordCount(): a table of
    // three records is read at 1, 2 and 3.
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->goTo(n);
        if (t->deleted()) continue;
        Rec r;
        for (int i = 0; i < t->fieldCount(); ++i) r[t->fields()[i].name.toLower()] = t->value(i);
        rows.push_back(std::move(r));
    }
    t->close();
    return rows;
}

// Lower-cases the name to match the keys made by readAll(). at() throws for a field the table
// lacks, so a misspelt or dropped column fails the test instead of reading as blank; the other
// accessors below work the same way.
QString text(const Rec& r, const char* f) {
    return r.at(QString::fromLatin1(f).toLower()).text();
}
// For codes, counters and flags kept as whole numbers. Values with a fraction, such as rates and
// coefficients, go through dec() so that they are compared exactly.
long long num(const Rec& r, const char* f) {
    return r.at(QString::fromLatin1(f).toLower()).num().toInt64();
}
core::Decimal dec(const Rec& r, const char* f) {
    return r.at(QString::fromLatin1(f).toLower()).num();
}
QDate date(const Rec& r, const char* f) {
    return r.at(QString::fromLatin1(f).toLower()).date();
}
bool flag(const Rec& r, const char* f) {
    return r.at(QString::fromLatin1(f).toLower()).logical();
}

// A position past the end also counts as 0. Positions must start at 1, because the function reads
// s[pos - 1]. Treating separators as 0 lets the checks below run over formatted numbers without
// stripping them first.
int digit(const QString& s, int pos) {  // 1-based; a non-digit counts as 0
    return pos <= s.size() && s[pos - 1].isDigit() ? s[pos - 1].digitValue() : 0;
}

// The published check-number rules, written here independently of the program's own.
bool snilsValid(const QString& s) {
    if (s.size() != 14) return false;
    // Weights go by character position, so the two zeros fall on the separators at positions 4 and
    // 8 of a number written as 112-233-445 95. For that number the sum is 9+8+14+12+15+12+12+8+5 =
    // 95, which matches its last two digits.
    const int w[] = {9, 8, 7, 0, 6, 5, 4, 0, 3, 2, 1};
    int sum = 0;
    for (int i = 0; i < 11; ++i) sum += w[i] * digit(s, i + 1);
    // The remainder lies between 0 and 100, but the check number has two digits. A sum of 201
    // leaves 100, which is written as 00; hence the extra step after this one.
    int expected = sum % 101;
    if (expected == 100) expected = 0;
    // The check number sits at positions 13 and 14, after the separator at position 12.
    return expected == digit(s, 13) * 10 + digit(s, 14);
}

// A personal number of twelve digits carries two check digits. The first covers digits 1 to 10;
// the second covers digits 1 to 11 and so includes the first. A weighted sum of 148 leaves 5 when
// divided by 11, so the check digit is 5.
bool innValid(const QString& s) {
    if (s.size() != 12) return false;
    const int w1[] = {7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    const int w2[] = {3, 7, 2, 4, 10, 3, 5, 9, 4, 6, 8};
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 10; ++i) s1 += w1[i] * digit(s, i + 1);
    for (int i = 0; i < 11; ++i) s2 += w2[i] * digit(s, i + 1);
    // The second remainder, by 10, turns a remainder of 10 into the single digit 0: a sum of 109
    // gives 10 after dividing by 11, then 0.
    return s1 % 11 % 10 == digit(s, 11) && s2 % 11 % 10 == digit(s, 12);
}

// An organisation's number has ten digits and one check digit, taken over the first nine by the
// same double remainder as in innValid().
bool orgInnValid(const QString& s) {
    if (s.size() != 10) return false;
    const int w[] = {2, 4, 10, 3, 5, 9, 4, 6, 8};
    int sum = 0;
    for (int i = 0; i < 9; ++i) sum += w[i] * digit(s, i + 1);
    return sum % 11 % 10 == digit(s, 10);
}

// Takes the first twelve digits as one number and compares its double remainder with digit 13. The
// number needs 64 bits, since twelve digits do not fit in a 32-bit int. The length is tested
// first, so the rest is evaluated just for thirteen characters.
bool ogrnValid(const QString& s) {
    return s.size() == 13 && s.left(12).toLongLong() % 11 % 10 == digit(s, 13);
}

// The day the fixture's clock is fixed at. The expected reporting month, 1 March 2026, and the age
// limits on the demo dates are tied to it, so moving this date means revising those expectations
// too.
const QDate kToday(2026, 3, 17);

// Builds one demo folder and one folder with default options, once for the whole suite, and shares
// them through static pointers. The tests must treat both as read-only, because a change made by
// one would be seen by those that run after it; a test that needs other content builds its own
// folder.
class MkdataTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The clock is fixed before the folders are made, so that content dated from the current
        // day agrees with the dates the tests expect, whatever day they run on.
        core::setClock(std::make_shared<core::FixedClock>(QDateTime(kToday, QTime(9, 30))));
        mkdata::FolderOptions o;
        o.demo = true;
        demo_ = new mkdata::TempProgramFolder(o);
        empty_ = new mkdata::TempProgramFolder();
    }
    // Deletes both folders and puts the system clock back, so suites that run later in the same
    // process do not inherit the fixed time.
    static void TearDownTestSuite() {
        delete demo_;
        delete empty_;
        core::setClock(std::make_shared<core::SystemClock>());
    }
    // Takes the table name without its extension and reads the file again on each call. The result
    // is a copy, which is why a test that needs the same rows twice keeps them in a variable.
    static std::vector<Rec> demo(const char* table) { return readAll(demo_->file(QString(table) + ".dbf")); }
    static std::vector<Rec> empty(const char* table) {
        return readAll(empty_->file(QString(table) + ".dbf"));
    }

    static mkdata::TempProgramFolder* demo_;
    static mkdata::TempProgramFolder* empty_;
};

// Static members need a definition outside the class. They stay null until SetUpTestSuite() has
// run, so demo() and empty() must not be called before it.
mkdata::TempProgramFolder* MkdataTest::demo_ = nullptr;
mkdata::TempProgramFolder* MkdataTest::empty_ = nullptr;

}  // namespace

TEST_F(MkdataTest, SettingsTablesMatchThisBuildAndThisMonth) {
    // Both folders go through the same checks, because the settings must not depend on whether the
    // demo was asked for.
    for (auto* folder : {demo_, empty_}) {
        const auto complect = readAll(folder->file("Complect.dbf"));
        ASSERT_EQ(complect.size(), 1u);
        const Rec& c = complect[0];
        EXPECT_TRUE(flag(c, "Current"));
        EXPECT_EQ(text(c, "PathDbf"), "");
        EXPECT_EQ(text(c, "NomerVers"), core::versionTail());
        // The version column holds twelve characters, the length of a value such as 25.03.01(02).
        EXPECT_EQ(text(c, "NomerVers").size(), 12);
        // The reporting month is stored as its first day, so a clock at 17 March 2026 gives 1
        // March 2026.
        EXPECT_EQ(date(c, "DateOtch"), QDate(2026, 3, 1));
        // The contact details are checked for presence and for an @ in the mail fields, not for
        // their wording, so the texts can change without touching this test.
        EXPECT_FALSE(text(c, "TelefKons").isEmpty());
        EXPECT_FALSE(text(c, "DobTelKons").isEmpty());
        EXPECT_TRUE(text(c, "EmailKons").contains('@'));
        EXPECT_TRUE(text(c, "EmailZent").contains('@'));
        // The region's lists travel with every folder.
        const auto lists = readAll(folder->file("SpisLpu.dbf"));
        EXPECT_FALSE(lists.empty());

        const auto opt = readAll(folder->file("CompuOpt.dbf"));
        ASSERT_EQ(opt.size(), 1u);
        EXPECT_TRUE(flag(opt[0], "Modify"));
        EXPECT_TRUE(flag(opt[0], "DoError"));
        EXPECT_FALSE(flag(opt[0], "SetParol"));
        EXPECT_FALSE(flag(opt[0], "OkKoefHW"));
        // Compared as decimals, so the stored factors must equal one exactly and no rounding
        // tolerance is needed.
        EXPECT_EQ(dec(opt[0], "kH"), core::Decimal(1));
        EXPECT_EQ(dec(opt[0], "kW"), core::Decimal(1));

        const auto net = readAll(folder->file("Net.dbf"));
        ASSERT_EQ(net.size(), 1u);
        EXPECT_EQ(num(net[0], "Users"), 0);
        EXPECT_FALSE(flag(net[0], "Error"));
        EXPECT_FALSE(flag(net[0], "NoCorrect"));
        EXPECT_FALSE(flag(net[0], "LockOper"));

        // isDir() also fails for a plain file of this name, so the entry has to be a real
        // directory.
        EXPECT_TRUE(QFileInfo(folder->file("TempLrv")).isDir());
        EXPECT_FALSE(QFileInfo::exists(folder->file("Error.dbf"))) << "the error log is optional";
    }
}

// Two sessions open each shared table in the same work area while the other still holds it. An
// exclusive open in either would show up here, as would a missing table or a missing order tag.
TEST_F(MkdataTest, EveryTableOpensSharedInItsWorkAreaWithItsOrderTag) {
    for (auto* folder : {demo_, empty_}) {
        data::Session one, two;
        for (const auto& a : SharedWorkAreas()) {
            const QString path = folder->file(a.table + ".dbf");
            for (data::Session* s : {&one, &two}) {
                data::UseOptions o;
                o.area = a.area;
                data::Cursor& c = s->use(path, o);
                EXPECT_FALSE(c.exclusive()) << a.table.toStdString();
                // An order is set just for work areas that name one. For the rest, the comparison
                // that follows expects the cursor to report an empty order.
                if (!a.order.isEmpty()) c.setOrder(a.order);
                // Both sides are lower-cased, because the tag may be spelt in another case in the
                // file than in the list of work areas.
                EXPECT_EQ(c.order().toLower(), a.order.toLower()) << a.table.toStdString();
                c.goTop();
            }
            EXPECT_EQ(one.areaOf(a.table), a.area);
        }
        // The three settings tables are opened on their own, in addition to the shared list. Their
        // areas must not collide with the shared ones, or the count at the end would come out
        // lower.
        data::UseOptions o;
        o.area = kAreaComplect;
        one.use(folder->file("Complect.dbf"), o);
        o.area = kAreaNet;
        one.use(folder->file("Net.dbf"), o);
        o.area = kAreaCompuOpt;
        one.use(folder->file("CompuOpt.dbf"), o);
        // With the three settings areas included, 55 leaves 52 for the shared list. Adding or
        // removing a shared work area means changing this number.
        EXPECT_EQ(one.usedAreas().size(), 55u);
    }
}

// Checks that the dictionaries reach both folders, then that they contain the particular codes
// that the program and the demo rows rely on.
TEST_F(MkdataTest, DictionariesAreDeliveredWithAndWithoutTheDemo) {
    struct Case {
        const char* table;
        size_t atLeast;
    };
    // The numbers are lower limits, not exact sizes, so a dictionary can grow without a change
    // here, while one that came out empty or cut short is caught.
    for (const Case& c : {Case{"rDol", 20},         Case{"rOtd", 10},         Case{"rSpec", 10},
                          Case{"rPrich", 5},        Case{"Ucheb", 5},         Case{"Strana", 5},
                          Case{"VidNagr", 6},       Case{"FrmrVuzSuz", 3},    Case{"FrmrSpecObr", 10},
                          Case{"FrmrKvalifObr", 5}, Case{"FrmrSpecDop", 10},  Case{"FrmrRegion", 5},
                          Case{"FrmrDol", 10},      Case{"FrmrPrichUvol", 3}, Case{"FrmrNaukaOtr", 2},
                          Case{"FrmrNaukaSpec", 3}, Case{"FedUcheb", 2},      Case{"FedSpcDp", 2},
                          Case{"FedSpec", 2},       Case{"FedDol", 2},        Case{"FedOtd", 2},
                          Case{"Region", 2}}) {
        EXPECT_GE(demo(c.table).size(), c.atLeast) << c.table;
        // The demo option must not add to or take from a dictionary, so the row counts of the two
        // folders have to agree.
        EXPECT_EQ(empty(c.table).size(), demo(c.table).size()) << c.table;
    }
    const auto posts = demo("rDol");
    QSet<long long> groups, codes;
    for (const Rec& r : posts) {
        groups.insert(num(r, "Status"));
        codes.insert(num(r, "cDol"));
    }
    // Set equality works both ways: each of the groups 1 to 6 must have at least one post, and a
    // post with some other group fails the test.
    EXPECT_EQ(groups, (QSet<long long>{1, 2, 3, 4, 5, 6}));
    // Code 4279 gets special treatment elsewhere: the staff-schedule tests leave its rates out of
    // their sums, so the post has to exist in the dictionary.
    for (long long code : {4049, 4051, 4279}) EXPECT_TRUE(codes.contains(code)) << code;

    QSet<long long> kinds;
    for (const Rec& r : demo("VidNagr")) kinds.insert(num(r, "cVidNagr"));
    // These are containment checks, so further kinds may be added freely, but a listed one may not
    // disappear.
    for (long long k : {1, 2, 3, 4, 11, 19}) EXPECT_TRUE(kinds.contains(k)) << k;
    QSet<long long> reasons;
    for (const Rec& r : demo("rPrich")) reasons.insert(num(r, "cPrichina"));
    EXPECT_TRUE(reasons.contains(5)) << "reason 5 is death";
    QSet<long long> institutions;
    for (const Rec& r : demo("Ucheb")) institutions.insert(num(r, "cUcheb"));
    for (long long u : {4709, 4710, 4711}) EXPECT_TRUE(institutions.contains(u)) << u;
}

TEST_F(MkdataTest, EmptyFolderHoldsNoDemoRows) {
    // These tables must exist and have no live rows. A missing file would fail while being opened,
    // not pass as empty.
    for (const char* t : {"Lorvek", "Shtat", "Nagrad", "FrmrProfObr", "FrmrLichDelo", "ZaprosFrmr", "FrmrOtd",
                          "FrmrShtt", "Zarpl", "sOtd"})
        EXPECT_EQ(empty(t).size(), 0u) << t;
    // This table and Max differ from those above: they keep a single row whose number is zero, so
    // that there is a row to update later.
    const auto org = empty("RecvLpu");
    ASSERT_EQ(org.size(), 1u) << "the one row a new installation edits";
    EXPECT_EQ(num(org[0], "cLpu"), 0);
    ASSERT_EQ(empty("Max").size(), 1u);
    // Zero fits an empty Lorvek. In the demo folder the same field must be at least the highest
    // cShttLrv in use.
    EXPECT_EQ(num(empty("Max")[0], "cShttLrv"), 0);
}

TEST_F(MkdataTest, DemoOrganisationPassesItsChecksAndGivesNoStartUpWarning) {
    const auto rows = demo("RecvLpu");
    ASSERT_EQ(rows.size(), 1u);
    const Rec& r = rows[0];
    // A number above zero sets the demo organisation apart from the blank row of an empty folder,
    // where cLpu is 0.
    EXPECT_GT(num(r, "cLpu"), 0);
    // The identifiers are checked by the functions at the top, not by the program's own, so a
    // mistake shared by the generator and the program would still be found.
    EXPECT_TRUE(ogrnValid(text(r, "Ogrn"))) << text(r, "Ogrn").toStdString();
    EXPECT_TRUE(orgInnValid(text(r, "InnLpu"))) << text(r, "InnLpu").toStdString();
    EXPECT_EQ(text(r, "Kpp").size(), 9);
    EXPECT_FALSE(date(r, "DateOsnOrg").isNull());
    for (const char* f : {"Lpu", "RukFio", "OtvFio", "OtvDol", "Gorod", "Ulica"})
        EXPECT_FALSE(text(r, f).isEmpty()) << f;
    // A full stop in these fields would mean initials, so the names must be written out in full.
    for (const char* f : {"RukFio", "OtvFio"}) EXPECT_FALSE(text(r, f).contains('.')) << f;
    EXPECT_LE(text(r, "RukTelef").size(), 8);
    EXPECT_LE(text(r, "OtvTelef").size(), 8);
    EXPECT_GT(text(r, "KodTelef").size(), 3);
    EXPECT_TRUE(text(r, "Email1").contains('@'));
    // The coefficient must lie strictly between 1 and 1.5; the mantissa 15 with one decimal place
    // is 1.5.
    EXPECT_GT(dec(r, "rKoef"), core::Decimal(1));
    EXPECT_LT(dec(r, "rKoef"), core::Decimal::fromMantissa(15, 1));
    // The smallest number with six digits, so a shorter postal index fails.
    EXPECT_GE(num(r, "Index"), 100000);

    const QDate month(2026, 3, 1);
    const QDate sinh = date(r, "DtSinhFrmr"), rar = date(r, "DateRar"), integr = date(r, "DtIntegrMo");
    // daysTo() returns 0 when one of the dates is null, which would slip under the limits below.
    // The null checks therefore come first and stop the test.
    ASSERT_FALSE(sinh.isNull());
    ASSERT_FALSE(rar.isNull());
    // daysTo() counts forward from the stored date, so a larger result means an older date. Seen
    // from 17 March, the limit of 40 days reaches back to 5 February; seen from 1 March, the limit
    // of 50 days for DateRar reaches back to 10 January.
    EXPECT_LE(sinh.daysTo(month), 40);
    EXPECT_LE(sinh.daysTo(kToday), 40);
    EXPECT_LE(rar.daysTo(month), 50);
    // DateRar may not lie in the future; the age limit alone would accept that, since a future
    // date gives a negative count.
    EXPECT_LE(rar, kToday);
    EXPECT_LT(integr.daysTo(kToday), 365);
    EXPECT_FALSE(demo("FrmrShtt").empty()) << "the personal file opens only with a federal staff schedule";
}

// Goes over the workers twice. The first pass checks each row and collects the person rows; the
// second checks that every row belongs to one of those people. The collected keys then serve to
// check the tables that refer to workers.
TEST_F(MkdataTest, DemoWorkersAreConsistentAndCarryValidIdentifiers) {
    const auto lorvek = demo("Lorvek");
    QSet<QString> persons;
    QSet<long long> cprsnl, shttlrv, personRows;
    QSet<int> kinds;
    std::map<QString, QString> identity;  // name + birth date → SNILS of the person row
    for (const Rec& r : lorvek) {
        // The name and the birth date together identify a person, so namesakes born on different
        // days stay apart. The second pass must build this string in exactly the same way.
        const QString who = text(r, "Fam") + text(r, "Im") + text(r, "Otch") + core::dtos(date(r, "bDate"));
        const int kind = static_cast<int>(num(r, "cVidOkl"));
        kinds.insert(kind);
        // Both numbers have to be unique across all rows, including the further posts of one
        // person, so the check is made before each insert.
        EXPECT_FALSE(cprsnl.contains(num(r, "cPrsnl")));
        EXPECT_FALSE(shttlrv.contains(num(r, "cShttLrv")));
        cprsnl.insert(num(r, "cPrsnl"));
        shttlrv.insert(num(r, "cShttLrv"));
        EXPECT_TRUE(snilsValid(text(r, "PensN")))
            << who.toStdString() << " " << text(r, "PensN").toStdString();
        EXPECT_TRUE(innValid(text(r, "Inn"))) << who.toStdString() << " " << text(r, "Inn").toStdString();
        EXPECT_FALSE(date(r, "DateDol").isNull()) << who.toStdString();
        EXPECT_FALSE(text(r, "NomerPrik").isEmpty()) << who.toStdString();
        // Kinds 1 and 3 mark the row that stands for the person and carries the personal details.
        // Rows of another kind are further posts, which must leave citizenship and passport blank
        // so that these are kept in one place.
        if (kind == 1 || kind == 3) {
            persons.insert(who);
            personRows.insert(num(r, "cPrsnl"));
            identity[who] = text(r, "PensN");
            EXPECT_GT(num(r, "cGragd"), 0) << who.toStdString();
        } else {
            EXPECT_EQ(num(r, "cGragd"), 0) << "personal details stay on the person row";
            EXPECT_EQ(text(r, "NomerPasp"), "");
        }
    }
    // persons is a set of identities, so this asks for twenty different people, not twenty rows.
    EXPECT_GE(persons.size(), 20);
    EXPECT_TRUE(kinds.contains(1) && kinds.contains(2) && kinds.contains(3));
    // A second pass is needed because a further post may stand in the table before its person row;
    // the identity map is complete only once the first pass has ended.
    for (const Rec& r : lorvek) {
        const QString who = text(r, "Fam") + text(r, "Im") + text(r, "Otch") + core::dtos(date(r, "bDate"));
        // The test stops here for an unknown person, because identity[who] on the next line would
        // quietly insert a blank entry for a missing key.
        ASSERT_TRUE(identity.count(who)) << "a part-time post of nobody: " << who.toStdString();
        EXPECT_EQ(identity[who], text(r, "PensN"));
    }
    long long maxNumber = 0;
    for (long long n : shttlrv) maxNumber = std::max(maxNumber, n);
    ASSERT_EQ(demo("Max").size(), 1u);
    // Max holds the last row number handed out. Were it below the highest number in Lorvek,
    // numbers continued from it would repeat existing ones.
    EXPECT_GE(num(demo("Max")[0], "cShttLrv"), maxNumber);

    for (const char* t : {"FrmrProfObr", "FrmrLichDelo", "FrmrAdres", "FrmrAkkred", "Nagrad"}) {
        const auto rows = demo(t);
        EXPECT_FALSE(rows.empty()) << t;
        // Personal data must refer to a person row. A reference to the row of a further post
        // fails, even though that cPrsnl exists in Lorvek.
        for (const Rec& r : rows) EXPECT_TRUE(personRows.contains(num(r, "cPrsnl"))) << t;
    }
    // Post records have a number of their own. It must be unique, and the set collected here is
    // then used to check the rows of FrmrNeIspol that refer to it.
    QSet<long long> records;
    for (const Rec& r : demo("FrmrLichDelo")) {
        EXPECT_FALSE(records.contains(num(r, "cLichDelo")));
        records.insert(num(r, "cLichDelo"));
    }
    for (const Rec& r : demo("FrmrNeIspol")) EXPECT_TRUE(records.contains(num(r, "cLichDelo")));
}

// Adds up the rates held by the workers and the rates in the staff schedule under the same key of
// post, department and conditions, and requires the schedule to cover what is occupied.
TEST_F(MkdataTest, DemoStaffScheduleCoversEveryOccupiedRate) {
    QSet<long long> posts, departments;
    for (const Rec& r : demo("rDol")) posts.insert(num(r, "cDol"));
    for (const Rec& r : demo("rOtd")) departments.insert(num(r, "cOtd"));
    std::map<long long, core::Decimal> occupied, staffed;
    // Packs the three codes into one number: post 4051, department 12 and conditions 3 give
    // 405100000 + 120 + 3 = 405100123. Keys stay distinct while cVidOtd is below 10 and cOtd below
    // 10000.
    const auto key = [](const Rec& r) {
        return 100000 * num(r, "cDol") + 10 * num(r, "cOtd") + num(r, "cVidOtd");
    };
    for (const Rec& r : demo("Lorvek")) {
        EXPECT_TRUE(posts.contains(num(r, "cDol")));
        EXPECT_TRUE(departments.contains(num(r, "cOtd")));
        // Rows with either flag set, with a non-zero status or on post 4279 take no place in the
        // schedule. The test skips them after the reference checks, so their post and department
        // must still exist.
        if (flag(r, "NoLorvek") || flag(r, "NoShtt") || num(r, "cStatusLrv") != 0 || num(r, "cDol") == 4279)
            continue;
        // Workers on the same key add up: rates of 1 and 0.5 need at least 1.5 in the schedule.
        occupied[key(r)] += dec(r, "Stav");
    }
    for (const Rec& r : demo("Shtat")) {
        EXPECT_TRUE(posts.contains(num(r, "cDol")));
        staffed[key(r)] += dec(r, "StavShtat");
    }
    // If the filter above dropped every worker, the loop below would have nothing to compare and
    // would pass, so an empty map is a failure.
    ASSERT_FALSE(occupied.empty());
    // staffed[k] yields a default value for a key without a schedule row, so an occupied post
    // missing from the schedule fails the comparison.
    for (const auto& [k, rate] : occupied) EXPECT_LE(rate, staffed[k]) << "post/department/conditions " << k;
}

// Collects the federal departments, subdivisions, positions and posts into sets, then requires
// each post record to name a combination that exists in them.
TEST_F(MkdataTest, DemoPostRecordsFitTheFederalStructureAndStaffSchedule) {
    QSet<QString> departments, withSubdivisions, subdivisions, positions;
    for (const Rec& r : demo("FrmrOtd")) {
        // The structure has two levels in one table. A row without a parent is a department; a row
        // with one is a subdivision, and its parent is remembered as a department that has
        // subdivisions.
        if (text(r, "FatherOid").isEmpty()) {
            departments.insert(text(r, "OtdOid"));
        } else {
            subdivisions.insert(text(r, "OtdOid"));
            withSubdivisions.insert(text(r, "FatherOid"));
        }
    }
    // A position is identified by department, subdivision and post together. The separator keeps
    // neighbouring parts from running into each other; without a subdivision the middle part is
    // empty, as in otd||code.
    for (const Rec& r : demo("FrmrShtt"))
        positions.insert(text(r, "OtdOid") + "|" + text(r, "SubOtdOid") + "|" +
                         QString::number(num(r, "cDolFrmr")));
    QSet<long long> federalPosts;
    for (const Rec& r : demo("FrmrDol")) federalPosts.insert(num(r, "cDolFrmr"));
    const auto records = demo("FrmrLichDelo");
    ASSERT_FALSE(records.empty());
    for (const Rec& r : records) {
        const QString otd = text(r, "OtdOid"), sub = text(r, "SubOtdOid");
        EXPECT_TRUE(departments.contains(otd)) << otd.toStdString();
        // The rule holds in both directions: a department with subdivisions requires the record to
        // name one, and a department without them requires the field to be blank.
        EXPECT_EQ(withSubdivisions.contains(otd), !sub.isEmpty()) << otd.toStdString();
        if (!sub.isEmpty()) {
            EXPECT_TRUE(subdivisions.contains(sub));
        }
        EXPECT_TRUE(federalPosts.contains(num(r, "cDolFrmr")));
        // The string must have the same parts in the same order as the keys collected from
        // FrmrShtt, or no record would match.
        EXPECT_TRUE(positions.contains(otd + "|" + sub + "|" + QString::number(num(r, "cDolFrmr"))))
            << otd.toStdString() << " " << num(r, "cDolFrmr");
    }
}

// Reads the table with an independent DBF library, so a mistake made alike by the program's own
// writer and reader cannot hide. The expected names come from the JSON source, not from the
// folder.
TEST_F(MkdataTest, PythonDbfreadReadsTheDemoWorkersWithTheirCyrillicNames) {
    QFile json(QStringLiteral(LORVEK_SOURCE_DIR "/data/demo/demo/Lorvek.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    const QJsonObject obj = QJsonDocument::fromJson(json.readAll()).object();
    // The rows in the JSON are plain arrays, so the place of a column has to be looked up in the
    // list of fields.
    const int fam = obj["fields"].toArray().toVariantList().indexOf(QStringLiteral("Fam"));
    const int im = obj["fields"].toArray().toVariantList().indexOf(QStringLiteral("Im"));
    ASSERT_GE(fam, 0);
    QStringList expected;
    for (const auto& row : obj["rows"].toArray())
        expected << row.toArray()[fam].toString() + " " + row.toArray()[im].toString();
    // Makes sure that the sample includes the letter ё, which lies outside the continuous Russian
    // alphabet range of Windows-1251 and is easily lost by a faulty conversion.
    ASSERT_TRUE(expected.contains(QStringLiteral("Фёдоров Алексей")));

    QProcess py;
    // The script writes UTF-8 bytes straight to the output buffer, so the result does not depend
    // on the locale of the machine. It needs python3 at this path with dbfread installed.
    py.start("/usr/bin/python3",
             {"-c",
              "import sys, dbfread\n"
              "t = dbfread.DBF(sys.argv[1], encoding='cp1251')\n"
              "sys.stdout.buffer.write('\\n'.join(r['FAM'] + ' ' + r['IM'] for r in t).encode('utf-8'))\n",
              demo_->file("Lorvek.dbf")});
    // Returns false on a timeout of 30 seconds and also when the interpreter could not be started.
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QStringList got = QString::fromUtf8(py.readAllStandardOutput()).split('\n');
    // Comparing the lists checks the number and the order of the rows as well as the names.
    EXPECT_EQ(got, expected);
}

// Uses its own folder to show the two ways of choosing content: replace swaps the default rows of
// a table for the given ones, append puts rows after them.
TEST_F(MkdataTest, ChosenRowsReplaceOrFollowTheDefaultContent) {
    mkdata::FolderOptions o;
    o.replace["Lorvek"] = {{{"Fam", "Петров"}, {"cPrsnl", 7}, {"bDate", QDate(1980, 1, 2)}}};
    o.replace["RecvLpu"] = {{{"cLpu", 42}, {"Lpu", "Проверочная больница"}}};
    o.append["rDol"] = {{{"cDol", 9001}, {"Dol", "Проверочная должность"}, {"Status", 6}}};
    o.errorLog = true;
    mkdata::TempProgramFolder f(o);
    const auto lorvek = readAll(f.file("Lorvek.dbf"));
    ASSERT_EQ(lorvek.size(), 1u);
    EXPECT_EQ(text(lorvek[0], "Fam"), "Петров");
    EXPECT_EQ(num(lorvek[0], "cPrsnl"), 7);
    EXPECT_EQ(date(lorvek[0], "bDate"), QDate(1980, 1, 2));
    // A column that the given row does not mention stays blank.
    EXPECT_EQ(text(lorvek[0], "Im"), "");
    EXPECT_EQ(num(readAll(f.file("RecvLpu.dbf"))[0], "cLpu"), 42);
    const auto posts = readAll(f.file("rDol.dbf"));
    // The demo was not asked for, so the empty folder's dictionary is the base to compare with:
    // its rows plus the one appended.
    EXPECT_EQ(posts.size(), empty("rDol").size() + 1);
    EXPECT_EQ(num(posts.back(), "cDol"), 9001);
    // The error log appears on request; the folders of the fixture, made without this option, have
    // none.
    EXPECT_TRUE(QFileInfo::exists(f.file("Error.dbf")));
}

// Each case has one mistake and the word that the error message must contain, so a refusal for
// some other reason does not pass.
TEST_F(MkdataTest, BadRowsAndBadContentAreRefusedWithTheirNameAndNothingIsWritten) {
    struct Case {
        mkdata::FolderOptions options;
        const char* named;
    };
    std::vector<Case> cases(6);
    cases[0].options.append["Lorvek"] = {{{"NoSuchFld", 1}}};
    cases[0].named = "NoSuchFld";
    // An empty list of rows is enough, because the table name itself must be refused.
    cases[1].options.replace["NoSuchTable"] = {};
    cases[1].named = "NoSuchTable";
    cases[2].options.append["Lorvek"] = {{{"Pol", "МЖ"}}};  // wider than C(1)
    cases[2].named = "Pol";
    cases[3].options.append["Lorvek"] = {{{"cDol", 123456}}};  // wider than N(4)
    cases[3].named = "cDol";
    cases[4].options.append["Lorvek"] = {{{"bDate", "01.01.1980"}}};  // a text for a date
    cases[4].named = "bDate";
    QTemporaryDir content;
    ASSERT_TRUE(content.isValid());
    QDir(content.path()).mkpath("dictionaries");
    QFile bad(content.filePath("dictionaries/rDol.json"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The second row has one value for two columns.
    bad.write(R"({"fields": ["cDol", "Dol"], "rows": [[4001, "Врач"], [4002]]})");
    // Closed before use, so that the text is on disk when the generator reads it.
    bad.close();
    // This content folder holds nothing but the faulty dictionary, yet the message must name that
    // file and not one that is absent.
    cases[5].options.contentDir = content.path();
    cases[5].named = "rDol.json";
    for (const Case& c : cases) {
        QTemporaryDir dir;
        // The target does not exist beforehand. Its absence after the error therefore proves that
        // the content was checked before the folder was created.
        const QString target = dir.filePath("prog");
        // Caught by hand because the message has to be examined. The failure after the call covers
        // options that were accepted by mistake.
        try {
            mkdata::makeProgramFolder(target, c.options);
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const core::Error& e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(target)) << c.named;
    }
}

// Runs the built program as a separate process, so it does not use the fixture or its fixed clock.
// Exit code 0 means success, 2 wrong arguments and 1 a task that could not be carried out.
TEST(MkdataTool, WritesTheFolderAndRefusesBadArguments) {
    const QString tool = QStringLiteral(LORVEK_BINARY_DIR "/tools/mkdata/mkdata");
    QTemporaryDir dir;
    const QString target = dir.filePath("prog");
    QProcess p;
    p.start(tool, {"--empty", target});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The list comes from the library, so a table added there is expected here without a change to
    // the test.
    for (const QString& t : mkdata::folderTables())
        EXPECT_TRUE(QFileInfo::exists(target + "/" + t + ".dbf")) << t.toStdString();

    p.start(tool, {});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 2);

    // Demo content missing: a clear refusal, not a half-made demo.
    p.start(tool, {"--demo", dir.filePath("demo"), "--content", dir.filePath("nothing")});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    // The message must name the table whose content could not be found.
    EXPECT_TRUE(p.readAllStandardError().contains("RecvLpu"));
}

TEST(MkdataTool, HrFileIsTheDemoFileInWindows1251) {
    const QString tool = QStringLiteral(LORVEK_BINARY_DIR "/tools/mkdata/mkdata");
    QTemporaryDir dir;
    QProcess p;
    p.start(tool, {"--hr", dir.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // The expected bytes are derived from the UTF-8 source by re-encoding it, so the test follows
    // changes to the demo file.
    QFile written(dir.filePath("Lorvek.xml")), source(mkdata::defaultContentDir() + "/hr/Lorvek.xml");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_EQ(bytes, core::encode(QString::fromUtf8(source.readAll()), core::CodePage::Cp1251));
    // Two empty files would also be equal, so one known Cyrillic tag must be present in its
    // Windows-1251 form.
    EXPECT_TRUE(bytes.contains(core::encode(QStringLiteral("<Работник>"), core::CodePage::Cp1251)));

    // A character Windows-1251 lacks: refused, nothing written.
    QTemporaryDir content;
    QDir().mkpath(content.filePath("hr"));
    QFile bad(content.filePath("hr/Lorvek.xml"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The letter Ł is the one that has no place in Windows-1251; the Russian tags around it do.
    bad.write(QStringLiteral("<Фамилия>Łukasz</Фамилия>").toUtf8());
    bad.close();
    QTemporaryDir out;
    p.start(tool, {"--hr", out.path(), "--content", content.path()});
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_FALSE(QFileInfo::exists(out.filePath("Lorvek.xml")));
}
