// The batch check over a register in a data folder: the head counts and the clash of a second
// main or external post over sequences of rows, what the check lists in ErrorOut and how, the
// training counts per person, the switch of the check digits, and the calling order a report
// runs (its departments, its row condition, its per-row step).
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/forms/scripteddialogs.h"
#include "register/batch/batchcheck.h"
#include "register/module.h"
#include "register/rules/pass.h"
#include "register/tables.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/module.h"
#include "shell/runstate.h"
#include "shell/tempcursors.h"
#include "tests/support/printers.h"

using namespace lorvekbatch;
using lorvekrules::PostValues;
using lorvekrules::RegisterVerdict;
using lorvekrules::RuleInput;

namespace {

// Joins the two lines of a clash text, and the lines of the clarification message; the expected
// texts below are built with it.
const QChar kCr(u'\r');

// The posts of the fixtures' rows: a doctor, a nurse, an administrator, one without a group.
constexpr int kVrach = 3071, kSred = 5001, kAdm = 6001, kBezGrup = 9000, kExtra = 7777;

// These names are written into rDol and then expected back in the Dol column of the list, so the
// fixture and the expectations share one constant.
const QString kVrachDol = QStringLiteral("врач-терапевт участковый");
const QString kSredDol = QStringLiteral("медицинская сестра палатная");
const QString kAdmDol = QStringLiteral("заместитель главного врача");

// Every personnel list holds rows of the worker, the post is on the staff schedule and the
// specialities are in the dictionary.
class FakeLookups : public lorvekrules::Lookups {
  public:
    // True whatever list or worker is asked about, so no row is faulted for an empty personnel
    // list and a listed row comes from what the test itself changed.
    bool listHasRows(const QString&, int) const override { return true; }
    std::optional<core::Decimal> shtatRate(int, int, int) const override { return core::Decimal(1); }
    std::optional<LorvekRow> storedRow(unsigned) const override { return std::nullopt; }
    std::optional<LorvekRow> otherActiveMainRow(const LorvekRow&, unsigned) const override {
        return std::nullopt;
    }
    bool hasOpenPostRecord(int) const override { return false; }
    bool hasOpenPostRecordFrom(int, QDate, int) const override { return true; }
    bool hasAcademicDegree(int) const override { return false; }
    // Knows the single code 40801, which BaseRow uses for cSpec and cSpcDopObr and the doctor's
    // post carries as cSpec1. A row given another code gets nullopt here.
    std::optional<Spec> spec(long long cSpec) const override {
        if (cSpec == 40801) return Spec{QStringLiteral("Терапия"), 2};
        return std::nullopt;
    }
};

// A therapist of 44 whose row passes every rule of a pass.
LorvekRow BaseRow() {
    // The tests copy this row and spoil a field or two, so whatever is listed can be traced to
    // that change. That holds only while the row itself stays without errors and advisories, which
    // TheBaseRowIsNotListed checks.
    LorvekRow r;
    r.cPrsnl = 7;
    r.Fam = QStringLiteral("Иванова");
    r.Im = QStringLiteral("Мария");
    r.Otch = QStringLiteral("Петровна");
    // Gives an age of 44 on both dates of the context, 1 and 10 June 2024. The text kP35 quotes
    // this date as 10.05.1980, so the two must change together.
    r.bDate = QDate(1980, 5, 10);
    r.Pol = QStringLiteral("Ж");
    r.PensN = QStringLiteral("112-233-445 95");
    r.Inn = QStringLiteral("500100732259");
    // Must be a post the folder writes into rDol. VrachPost repeats that post's values for the
    // tests that ask the rule set directly.
    r.cDol = kVrach;
    r.cOtd = 12;
    r.cVidOtd = 1;
    r.cVidMp = 1;
    r.cVidStruct = 1;
    r.cVidOkl = 1;
    r.Stav = core::Decimal(1);
    r.DateDol = QDate(2010, 9, 1);
    r.NomerPrik = QStringLiteral("15-к");
    r.cUcheb = 1234;
    r.SeriaDipl = QStringLiteral("ВСГ");
    r.NomerDipl = QStringLiteral("1234567");
    r.DateDipl = QDate(2003, 6, 25);
    r.cSpecDipl = 40100;
    r.DateDopObr = QDate(2004, 8, 31);
    r.cSpcDopObr = 40801;
    r.cSpec = 40801;
    // Less than five years before the context's dates. The training test moves it back to January
    // 2018 to make the training overdue.
    r.DtPovKv = QDate(2021, 11, 20);
    r.OkSertif = true;
    r.DtVidProdl = QDate(2022, 3, 15);
    r.SeriaSert = QStringLiteral("0177");
    r.NomerSert = QStringLiteral("1234567");
    r.RegNomSert = QStringLiteral("12345");
    r.cKateg = 1;
    r.DateKateg = QDate(2022, 2, 14);
    r.sDateLrv = QDate(2010, 9, 1);
    r.cGragd = 1;
    r.cVoinObyz = 2;
    r.TelefonP = QStringLiteral("9123456789");
    r.cVidPasp = 1;
    r.SeriaPasp = QStringLiteral("4505");
    r.NomerPasp = QStringLiteral("654321");
    // Issued at 25. Tests that need an advisory move it to 1 June 1994, when the worker was 14,
    // which yields kP35 and no error.
    r.DatePasp = QDate(2005, 6, 1);
    r.KemVidan = QStringLiteral("ОВД района Марьино г. Москвы");
    r.DateLpu = QDate(2010, 9, 1);
    r.cPrichLpu = 1;
    r.OkPrsnFrmr = true;
    return r;
}

// A data folder with Lorvek, rDol and rOtd opened in the run's session as the program opens
// them, and the run's context of a pass.
class BatchFolder {
  public:
    // The dictionaries are delivered (opened read-only): their rows are written first, with
    // `extraPost` among the posts when given.
    explicit BatchFolder(const QString& extraPost = {}) {
        // The member catalogue has to be filled before the first call of def(), which looks the
        // tables up there and dereferences the result.
        InstallModuleTables(StaffRegisterModule(), data::Catalogue::instance());
        RegisterRegisterTables(catalogue);
        for (const char* name : {"Lorvek", "rDol", "rOtd"}) data::create(def(name), dir.path());
        {
            // Written through a table handle of its own, in a block that closes both tables before
            // the session opens the same files below.
            auto rdol = dbf::Table::open(data::tablePath(def("rDol"), dir.path()));
            // Values go in by position, in the column order noted inside. CodPosVse is the post
            // code divided by 10 in whole numbers, so 3071 gives 307; the summary test expects
            // these values back.
            const auto post = [&rdol](int cDol, const QString& name, int status, long long cSpec1 = 0) {
                // cDol, Dol, Status, cGrupDol, CodPosVse, cSpec1..cSpec5, cDolFrmr
                rdol->append({core::Value(cDol), core::Value(name), core::Value(status), core::Value(0),
                              core::Value(cDol / 10), core::Value(core::Decimal(cSpec1)), core::Value(0),
                              core::Value(0), core::Value(0), core::Value(0), core::Value(0)});
            };
            // The third argument is the group the head counts go by: 2 is counted in KolVrachDol,
            // 3 in KolSredDol, 1 in KolAdmDol. Group 0 adds to KolDol but to no group.
            post(kVrach, kVrachDol, 2, 40801);
            post(kSred, kSredDol, 3);
            post(kAdm, kAdmDol, 1);
            post(kBezGrup, QStringLiteral("уборщик служебных помещений"), 0);
            // Without this row a register row on kExtra would have no post to find, so a test
            // using kExtra must pass a name to the constructor.
            if (!extraPost.isEmpty()) post(kExtra, extraPost, 2);
            rdol->close();
            auto rotd = dbf::Table::open(data::tablePath(def("rOtd"), dir.path()));
            rotd->append({core::Value(12), core::Value(QStringLiteral("Терапевтическое отделение"))});
            rotd->close();
        }
        for (const char* name : {"Lorvek", "rDol", "rOtd"}) {
            data::UseOptions o;
            o.area = def(name).area;
            o.tags = def(name).tags;
            data::Cursor& c = shell::Sess().use(data::tablePath(def(name), dir.path()), o);
            // For Lorvek this is the order Fio, which brings the rows of one person together. The
            // pass recognises a person by comparing a row with the one before it, so the counts
            // depend on it.
            if (!def(name).order.isEmpty()) c.setOrder(def(name).order);
        }
        // Fixed dates keep ages and training periods the same whenever the tests run; the
        // expectations on overdue passports and training are worked out against them.
        ctx.DateOtch = QDate(2024, 6, 1);
        ctx.today = QDate(2024, 6, 10);
        ctx.cLpu = 123;
        ctx.cTypeUcher = 5;
        ctx.inList = [](const QString&, QDate) { return false; };
        // From here on messages go to the script instead of the screen, where a test can read them
        // through script.messages().
        dialogs = std::make_unique<forms::DialogsScope>(script);
    }
    // The name must be a registered table: the pointer found is dereferenced directly.
    const data::TableDef& def(const char* name) const { return *catalogue.find(QString::fromLatin1(name)); }
    // Appends through the cursor already open in the session, so the new row also enters the index
    // tags opened with it and the pass meets it in the order Fio.
    void add(const LorvekRow& row) { cursor("Lorvek").appendRecord(row.toRecord()); }
    data::Cursor& cursor(const char* alias) { return shell::Sess().cursor(QString::fromLatin1(alias)); }
    data::Cursor& pass(const PassOptions& o = {}) { return LorvekPass(shell::Sess(), lookups, ctx, o); }

    // Members are destroyed in reverse order: the dialogs scope goes before the script it refers
    // to, and the directory is removed last.
    QTemporaryDir dir;
    data::Catalogue catalogue;
    FakeLookups lookups;
    lorvekrules::Context ctx;
    forms::ScriptedDialogs script;
    std::unique_ptr<forms::DialogsScope> dialogs;
};

struct OutRow {
    QString Fam, Im, Otch, Dol, Otd, StrText;
    int cLpu = 0, cStatusLrv = 0;
};
// Copies the list out into plain values, so a test can check the size, index the rows and run
// another pass without depending on the cursor. The cursor is left at the end of the list.
std::vector<OutRow> Rows(data::Cursor& errorOut) {
    std::vector<OutRow> out;
    for (errorOut.goTop(); !errorOut.eof(); errorOut.skip())
        out.push_back(
            {errorOut.value(QStringLiteral("Fam")).text(), errorOut.value(QStringLiteral("Im")).text(),
             errorOut.value(QStringLiteral("Otch")).text(), errorOut.value(QStringLiteral("Dol")).text(),
             errorOut.value(QStringLiteral("Otd")).text(), errorOut.value(QStringLiteral("StrText")).text(),
             errorOut.value(QStringLiteral("cLpu")).toInt(),
             errorOut.value(QStringLiteral("cStatusLrv")).toInt()});
    return out;
}

HeadCounts PublishedCounts() {
    using namespace regvar;
    // Fills HeadCounts by position, so this order has to follow the order of its members. Two
    // counts swapped here would still compile and would show up only as wrong numbers in the
    // tests.
    return {ItogoChislNas, KolDol,      KolAdmDol,   KolVrachDol, KolSredDol,
            KolProvDol,    KolFarmDol,  KolPrchDol,  KolChel,     KolAdmChel,
            KolVrachChel,  KolSredChel, KolProvChel, KolFarmChel, KolPrchChel};
}

std::string Show(const HeadCounts& c) {
    // Each arg() replaces the lowest-numbered marker still left, so the calls must stay in the
    // order of the numbers. ItogoChislNas comes last here although it is the first value in
    // PublishedCounts.
    return QStringLiteral("Dol %1 [%2 %3 %4 %5 %6 %7] Chel %8 [%9 %10 %11 %12 %13 %14] Nas %15")
        .arg(c.KolDol)
        .arg(c.KolAdmDol)
        .arg(c.KolVrachDol)
        .arg(c.KolSredDol)
        .arg(c.KolProvDol)
        .arg(c.KolFarmDol)
        .arg(c.KolPrchDol)
        .arg(c.KolChel)
        .arg(c.KolAdmChel)
        .arg(c.KolVrachChel)
        .arg(c.KolSredChel)
        .arg(c.KolProvChel)
        .arg(c.KolFarmChel)
        .arg(c.KolPrchChel)
        .arg(c.ItogoChislNas)
        .toStdString();
}

// The second line of a clash entry; the first names the worker. The wording is the same for every
// pair of kinds, whichever of the three occurred.
const QString kClash =
    QStringLiteral("имеет нестыковки по виду оклада (два основных, основной и внешний, два внешних) !!!");

// --- The pass as a table of row sequences ---------------------------------------------------

// One row of a sequence: whose, which post, which kind of holding, excluded or not.
struct Seq {
    const char* fam;
    QDate bDate;
    int cDol;
    // 1 is a main post, 2 an internal second post, 3 an external one. A clash needs two rows of
    // kinds 1 or 3 of the same person; a row of kind 2 neither raises one nor completes one.
    int cVidOkl;
    bool excluded = false;
};
struct Clash {
    QString fam;
    // The post of the later row of the clashing pair, with the words for an external post when
    // that row is of kind 3.
    QString Dol;
    QString fio;  // in the text
};
struct SequenceCase {
    const char* name;
    std::vector<Seq> rows;  // in record order (the order Fio keeps it among equal keys)
    // Compared as a whole, so a count left out of the initialiser is expected to be zero, not
    // ignored.
    HeadCounts counts;
    std::vector<Clash> clashes;
};

const QDate k1970(1970, 3, 1), k1980(1980, 7, 2);

// A post counts in its own group, a person in one group. The person enters with the first active
// post of a non-zero group, and a later main or external post moves them to its group; an internal
// one does not. In "external + main" the nurse's row puts the person in KolSredChel, then the
// doctor's main post moves them to KolVrachChel, and KolChel stays 1.
std::vector<SequenceCase> Sequences() {
    const QString ivanov = QStringLiteral("Иванов Иван Иванович");
    // Excluded rows add to no count and take no part in a clash: after an excluded main post, an
    // active main post is the first. A person whose single post is of group 0 is not in KolChel,
    // until a further post with a group brings them in.
    return {
        {"main + main",
         {{"Иванов", k1970, kVrach, 1}, {"Иванов", k1970, kSred, 1}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 1, .KolSredChel = 1},
         {{"Иванов", kSredDol, ivanov}}},
        {"main + external",
         {{"Иванов", k1970, kVrach, 1}, {"Иванов", k1970, kSred, 3}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 1, .KolSredChel = 1},
         {{"Иванов", kSredDol + " (внешнее совместительство)", ivanov}}},
        {"external + main",
         {{"Иванов", k1970, kSred, 3}, {"Иванов", k1970, kVrach, 1}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 1, .KolVrachChel = 1},
         {{"Иванов", kVrachDol, ivanov}}},
        {"main + internal",
         {{"Иванов", k1970, kVrach, 1}, {"Иванов", k1970, kSred, 2}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 1, .KolVrachChel = 1},
         {}},
        {"internal + main",
         {{"Иванов", k1970, kSred, 2}, {"Иванов", k1970, kVrach, 1}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 1, .KolVrachChel = 1},
         {}},
        {"two internal",
         {{"Иванов", k1970, kSred, 2}, {"Иванов", k1970, kVrach, 2}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 1, .KolSredChel = 1},
         {}},
        {"excluded main + active main",
         {{"Иванов", k1970, kSred, 1, true}, {"Иванов", k1970, kVrach, 1}},
         {.KolDol = 1, .KolVrachDol = 1, .KolChel = 1, .KolVrachChel = 1},
         {}},
        {"only excluded rows",
         {{"Иванов", k1970, kSred, 1, true}, {"Иванов", k1970, kVrach, 2, true}},
         {},
         {}},
        {"a post of group 0", {{"Иванов", k1970, kBezGrup, 1}}, {.KolDol = 1}, {}},
        {"a post of group 0, then an internal post",
         {{"Иванов", k1970, kBezGrup, 1}, {"Иванов", k1970, kSred, 2}},
         {.KolDol = 2, .KolSredDol = 1, .KolChel = 1, .KolSredChel = 1},
         {}},
        // The order Fio puts the rows of the namesake born in 1970 together.
        {"interleaved namesakes with different birth dates",
         {{"Иванов", k1970, kVrach, 1}, {"Иванов", k1980, kSred, 1}, {"Иванов", k1970, kAdm, 3}},
         {.KolDol = 3,
          .KolAdmDol = 1,
          .KolVrachDol = 1,
          .KolSredDol = 1,
          .KolChel = 2,
          .KolAdmChel = 1,
          .KolSredChel = 1},
         {{"Иванов", kAdmDol + " (внешнее совместительство)", ivanov}}},
        {"namesakes with different birth dates, a main post each",
         {{"Иванов", k1980, kSred, 1}, {"Иванов", k1970, kVrach, 1}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 2, .KolVrachChel = 1, .KolSredChel = 1},
         {}},
        {"equal names and birth date are one person",
         {{"Иванов", k1970, kVrach, 1}, {"Иванов", k1970, kAdm, 1}},
         {.KolDol = 2, .KolAdmDol = 1, .KolVrachDol = 1, .KolChel = 1, .KolAdmChel = 1},
         {{"Иванов", kAdmDol, ivanov}}},
        {"two persons",
         {{"Петров", k1970, kVrach, 1}, {"Иванов", k1970, kSred, 1}},
         {.KolDol = 2, .KolVrachDol = 1, .KolSredDol = 1, .KolChel = 2, .KolVrachChel = 1, .KolSredChel = 1},
         {}},
    };
}

TEST(LorvekPass, CountsPostsAndPersonsAndFlagsASecondMainOrExternalPost) {
    for (const SequenceCase& c : Sequences()) {
        SCOPED_TRACE(c.name);
        // The cases open the same aliases in the run's session and publish to the same variables,
        // so the run's state is cleared before the next folder is built.
        shell::Run().reset();
        BatchFolder f;
        for (const Seq& s : c.rows) {
            // Holds just what the person bookkeeping reads: names, birth date, post, kind and
            // exclusion. The rule sets would fault so bare a row, which is why the check is
            // replaced below.
            LorvekRow r;
            r.Fam = QString::fromUtf8(s.fam);
            r.Im = QStringLiteral("Иван");
            r.Otch = QStringLiteral("Иванович");
            r.bDate = s.bDate;
            r.cDol = s.cDol;
            r.cVidOkl = s.cVidOkl;
            r.NoLorvek = s.excluded;
            f.add(r);
        }
        // The head counts and the clash alone: the rule sets find nothing.
        int checked = 0;
        PassOptions o;
        // Stands in for the rule sets. An empty verdict leaves the clash as the sole reason for a
        // row to be listed, and the counter shows how often the pass asked.
        o.check = [&checked](const RuleInput&) {
            ++checked;
            return RegisterVerdict{};
        };
        data::Cursor& out = f.pass(o);

        // The check is asked about excluded rows too. For "only excluded rows" it is called twice
        // while every head count stays zero.
        EXPECT_EQ(checked, static_cast<int>(c.rows.size()));
        EXPECT_EQ(PublishedCounts(), c.counts) << Show(PublishedCounts()) << "\n" << Show(c.counts);
        const std::vector<OutRow> rows = Rows(out);
        // Stops here on a wrong size, since the loop below uses one index for both vectors.
        ASSERT_EQ(rows.size(), c.clashes.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].Fam, c.clashes[i].fam);
            EXPECT_EQ(rows[i].Dol, c.clashes[i].Dol);
            EXPECT_EQ(rows[i].StrText, QStringLiteral("Работник: ") + c.clashes[i].fio + kCr + kClash);
            EXPECT_EQ(rows[i].cLpu, 123);
        }
        // A clash alone is enough to block the export, even with an empty verdict from the check.
        EXPECT_EQ(regvar::ErrorVigruz.get(), !c.clashes.empty());
        EXPECT_EQ(regvar::KolError.get(), static_cast<int>(c.clashes.size()));
    }
}

// The per-row step on its own, with the regional mode: the person bookkeeping without the check.
TEST(BlockTestLrv, TheRegionalModeKeepsTheBookkeepingAndSkipsTheCheck) {
    BatchFolder f;
    // No pass runs in this test, so the list the step writes to has to be opened first.
    data::Cursor& out = UseTempPrg(shell::Sess(), QStringLiteral("ErrorOut"));
    // Carries the previous row's person from one call to the next. Both calls must share it, or
    // the second row would look like a new person and raise no clash.
    PassState s;
    int checked = 0;
    const RowCheck check = [&checked](const RuleInput&) {
        ++checked;
        return RegisterVerdict{};
    };
    LorvekRow a;
    a.Fam = QStringLiteral("Сидоров");
    a.bDate = k1970;
    a.cVidOkl = 1;
    PostValues vrach;
    vrach.Status = 2;
    // The same main post twice. The first call counts the person, the second finds the same name
    // and birth date with a main post already held: one clash, and KolChel stays 1.
    for (int i = 0; i < 2; ++i)
        BlockTestLrv(s, out, {a, vrach, f.ctx, f.lookups}, QString(), true, true, check);
    EXPECT_EQ(checked, 0);
    EXPECT_EQ(s.counts.KolVrachChel, 1);
    EXPECT_EQ(s.counts.KolChel, 1);
    EXPECT_TRUE(s.ErrorVigruz);
    EXPECT_EQ(s.KolError, 1);
    // Surname, name and patronymic are joined with blanks and not trimmed, so two empty parts
    // leave two blanks at the end.
    EXPECT_EQ(s.FioPred, QStringLiteral("Сидоров  "));
    EXPECT_EQ(s.bDatePred, k1970);
    EXPECT_TRUE(s.OsnVneshFlag);
    EXPECT_EQ(s.StatusPred, 2);
}

// --- What the check lists -------------------------------------------------------------------

const QString kP35 = QStringLiteral(
    "Паспорт гражданина РФ просрочен или даты рождения (10.05.1980) и выдачи паспорта указаны неверно.");
const QString kE15 = QStringLiteral(
    "Не указан госзнаковский номер документа об образовании. При отсутствии укажите символ \"-\" (минус).");
// This text, kP35 and kE15 are advisories, returned by StrDopError(), and do not block the export
// by themselves. Texts 40 and 41 below are errors from StrError().
const QString k17 = QStringLiteral("ИНН не указан.");
const QString k40 = QStringLiteral("Не указан номер приказа назначения на должность !!!");
const QString k41 = QStringLiteral("Не указана причина исключения из Лорвека !!!");

// Asks the rule set directly, so a test can first establish what a row yields and then check what
// the pass makes of it. The check digits are switched off on a copy of the context, as the pass
// does, to keep both answers comparable.
RegisterVerdict Verdict(BatchFolder& f, const LorvekRow& row, const PostValues& post) {
    lorvekrules::Context ctx = f.ctx;
    ctx.OkTestPensInn = false;
    return lorvekrules::BlockTestVerdict({row, post, ctx, f.lookups});
}
// Has to agree with the doctor's row in rDol; otherwise Verdict and the pass would judge the same
// register row by different posts.
PostValues VrachPost() {
    PostValues p;
    p.cDol = kVrach;
    p.Dol = kVrachDol;
    p.Status = 2;
    p.cSpec1 = 40801;
    return p;
}

TEST(LorvekPass, TheBaseRowIsNotListed) {
    BatchFolder f;
    f.add(BaseRow());
    data::Cursor& out = f.pass();
    EXPECT_EQ(out.recordCount(), 0u);
    EXPECT_EQ(regvar::KolError.get(), 0);
    EXPECT_FALSE(regvar::ErrorVigruz.get());
    EXPECT_EQ(regvar::KolVrachChel.get(), 1);
}

TEST(LorvekPass, AnExcludedRowIsListedOnlyForAMissingReason) {
    BatchFolder f;
    LorvekRow noReason = BaseRow();
    noReason.NoLorvek = true;
    noReason.eDateLrv = QDate(2024, 5, 31);
    noReason.cPrichina = 0;
    // Stays excluded, but with a reason given and the order number missing: it has an error, only
    // not the one that gets an excluded row listed.
    LorvekRow otherFault = noReason;
    otherFault.Fam = QStringLiteral("Петрова");
    otherFault.cPrichina = 1;
    otherFault.NomerPrik = QString();
    // What the rule set says of each.
    const RegisterVerdict a = Verdict(f, noReason, VrachPost());
    ASSERT_EQ(a.StrError(), k41);
    ASSERT_TRUE(a.OkErrorOtch());
    const RegisterVerdict b = Verdict(f, otherFault, VrachPost());
    // Shows that the second row does have an error, so its absence from the list below is due to
    // the exclusion and not to a row without faults.
    ASSERT_FALSE(b.StrError().isEmpty());
    ASSERT_FALSE(b.OkErrorOtch());

    f.add(noReason);
    f.add(otherFault);
    const std::vector<OutRow> rows = Rows(f.pass());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Fam, QStringLiteral("Иванова"));
    EXPECT_EQ(rows[0].StrText, k41);
    EXPECT_EQ(regvar::KolError.get(), 1);
    EXPECT_TRUE(regvar::ErrorVigruz.get());  // rule 41 blocks the export
    EXPECT_EQ(regvar::KolDol.get(), 0);
}

TEST(LorvekPass, AdvisoriesAloneHaveNoLeadingBlankAndALongTextIsCut) {
    BatchFolder f;
    LorvekRow advisory = BaseRow();
    advisory.DatePasp = QDate(1994, 6, 1);  // issued at 14
    LorvekRow lengthy = advisory;
    lengthy.Fam = QStringLiteral("Петрова");
    lengthy.NomerDipl = QString();
    lengthy.Inn = QString();
    lengthy.NomerPrik = QString();
    ASSERT_EQ(Verdict(f, advisory, VrachPost()).StrError(), QString());
    ASSERT_EQ(Verdict(f, advisory, VrachPost()).StrDopError(), kP35);
    const RegisterVerdict l = Verdict(f, lengthy, VrachPost());
    ASSERT_EQ(l.StrError(), k40);
    ASSERT_EQ(l.StrDopError(), kP35 + kE15 + k17);
    // Errors come first, then one blank, then the advisories run together with nothing between
    // them. With no errors that blank is dropped as well, as the first row shows.
    const QString whole = k40 + u' ' + kP35 + kE15 + k17;
    // If the texts were ever shortened to fit the column, the cut would no longer be tested; this
    // stops the test instead of letting it pass for nothing.
    ASSERT_GT(whole.size(), 254);

    f.add(advisory);
    f.add(lengthy);
    const std::vector<OutRow> rows = Rows(f.pass());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Fam, QStringLiteral("Иванова"));
    EXPECT_EQ(rows[0].StrText, kP35);
    EXPECT_EQ(rows[1].Fam, QStringLiteral("Петрова"));
    // Cut after 254 characters; the column keeps no trailing blank.
    EXPECT_EQ(rows[1].StrText, whole.left(254).trimmed());
    EXPECT_EQ(whole.left(254).size(), 254);
    EXPECT_EQ(regvar::KolError.get(), 2);
    EXPECT_TRUE(regvar::ErrorVigruz.get());  // rule 40 blocks the export
}

TEST(LorvekPass, ThePostCarriesTheKindOfHoldingForKindsTwoToFour) {
    // Kinds 0 and 1 leave the post's name as it stands in rDol; the others get the kind in
    // brackets after it.
    const std::map<int, QString> want = {
        {0, kVrachDol},
        {1, kVrachDol},
        {2, kVrachDol + " (внутреннее совместительство)"},
        {3, kVrachDol + " (внешнее совместительство)"},
        {4, kVrachDol + " (совмещение)"},
    };
    for (const auto& [kind, dol] : want) {
        SCOPED_TRACE(kind);
        shell::Run().reset();
        BatchFolder f;
        LorvekRow r = BaseRow();
        r.cVidOkl = kind;
        r.DatePasp = QDate(1994, 6, 1);
        r.NomerDipl = QString();  // an advisory for every kind
        f.add(r);
        const std::vector<OutRow> rows = Rows(f.pass());
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Dol, dol);
    }
}

// Names and posts longer than their columns are cut by characters, not bytes.
TEST(LorvekPass, LongNamesAndPostsAreCutToTheColumns) {
    // 160 characters against a column of 150: ten for the first word and its blank, then 150
    // letters. The cut falls inside the name, so the words for the kind of holding added after it
    // are lost entirely.
    const QString longPost = QStringLiteral("должность ") + QString(150, u'ж');
    BatchFolder f(longPost);
    LorvekRow r = BaseRow();
    r.Fam = QStringLiteral("Константинопольская-Щ");  // 21 letters
    r.Im = QStringLiteral("Александра");
    r.cDol = kExtra;
    r.cVidOkl = 2;
    r.NomerDipl = QString();  // an advisory
    f.add(r);
    const std::vector<OutRow> rows = Rows(f.pass());
    ASSERT_EQ(rows.size(), 1u);
    // The first 20 characters remain, hyphen included; the 21st, the final letter, is dropped.
    EXPECT_EQ(rows[0].Fam, QStringLiteral("Константинопольская-"));
    EXPECT_EQ(rows[0].Im, QStringLiteral("Александра"));
    EXPECT_EQ(rows[0].Dol, (longPost + " (внутреннее совместительство)").left(150));
}

TEST(LorvekPass, TrainingFaultsAreCountedOncePerPerson) {
    BatchFolder f;
    LorvekRow main = BaseRow();
    main.DtPovKv = QDate(2018, 1, 15);  // more than five years ago, nothing planned
    // Same names and birth date as the main row, so the same person with a second row that has the
    // same fault.
    LorvekRow internal = main;
    internal.cVidOkl = 2;
    LorvekRow planned = main;  // another person: overdue, but training is planned
    planned.Fam = QStringLiteral("Петрова");
    planned.DtPlanUch = QDate(2024, 9, 1);
    planned.DniUcheb = 10;
    LorvekRow excluded = main;  // a third: only an excluded row
    excluded.Fam = QStringLiteral("Сидорова");
    excluded.NoLorvek = true;
    excluded.eDateLrv = QDate(2024, 5, 31);
    excluded.cPrichina = 1;
    for (const LorvekRow* r : {&main, &internal}) {
        const RegisterVerdict v = Verdict(f, *r, VrachPost());
        // Both rows of the one person carry both faults, so a count per row would give 2 and 3
        // below instead of 1 and 2.
        ASSERT_TRUE(v.OkErrorUcheb());
        ASSERT_TRUE(v.ProsrochUcheb());
    }
    const RegisterVerdict p = Verdict(f, planned, VrachPost());
    ASSERT_FALSE(p.OkErrorUcheb());
    ASSERT_TRUE(p.ProsrochUcheb());

    for (const LorvekRow& r : {main, internal, planned, excluded}) f.add(r);
    f.pass();
    EXPECT_EQ(regvar::KolErrorUcheb.get(), 1);
    // Иванова and Петрова are both overdue, but Петрова has training planned and so is missing
    // from KolErrorUcheb. The excluded Сидорова adds to neither count.
    EXPECT_EQ(regvar::KolProsrochUcheb.get(), 2);
    EXPECT_EQ(regvar::KolChel.get(), 2);
}

// A pass skips the check digits of SNILS and INN and leaves the switch off for the reports that
// follow; the start sets it on.
TEST(LorvekPass, LeavesTheCheckDigitsSwitchOff) {
    // Sets the switch on first, so finding it off after the pass proves that the pass turned it
    // off.
    PublicItogLorvekVar();
    ASSERT_TRUE(regvar::OkTestPensInn.get());
    BatchFolder f;
    f.ctx.OkTestPensInn = true;  // whatever the caller's context says
    LorvekRow r = BaseRow();
    r.Inn = QStringLiteral("500100732250");  // a wrong check digit
    f.add(r);
    // The list stays empty although the context asks for the check and the last digit of the INN
    // was changed from 9 to 0.
    EXPECT_EQ(f.pass().recordCount(), 0u);
    EXPECT_FALSE(regvar::OkTestPensInn.get());
    PublicItogLorvekVar();
    EXPECT_TRUE(regvar::OkTestPensInn.get());
}

// Each pass starts from the initial state: a second run over the same rows gives the same.
TEST(LorvekPass, StartsFromTheInitialStateEveryTime) {
    BatchFolder f;
    LorvekRow a = BaseRow();
    LorvekRow b = BaseRow();
    // A second main post of the same person, so every run of this pass ends with a clash and the
    // export blocked.
    b.cDol = kAdm;
    f.add(a);
    f.add(b);
    // Values as an earlier pass might leave them. Taken over, they would make the very first row
    // clash, since name, birth date and the flag for a main post already match, and the error
    // count would go on from 40.
    regvar::KolError = 40;
    regvar::ErrorVigruz = true;
    regvar::FioPred = QStringLiteral("Иванова Мария Петровна");
    regvar::bDatePred = a.bDate;
    regvar::OsnVneshFlag = true;
    regvar::ItogoChislNas = 9;
    f.pass();
    const int errors = regvar::KolError;
    const HeadCounts counts = PublishedCounts();
    EXPECT_LT(errors, 40);
    EXPECT_EQ(regvar::ItogoChislNas.get(), 0);
    EXPECT_EQ(counts.KolDol, 2);
    EXPECT_EQ(counts.KolChel, 1);
    // This run starts from what the first one published, with the same person as the last one
    // seen; equal results show that none of it is carried over.
    f.pass();
    EXPECT_EQ(regvar::KolError.get(), errors);
    EXPECT_EQ(PublishedCounts(), counts);
    EXPECT_EQ(regvar::FioPred.get(), QStringLiteral("Иванова Мария Петровна"));
    EXPECT_TRUE(regvar::ErrorVigruz.get());  // the second main post
    EXPECT_TRUE(regvar::OsnVneshFlag.get());
    // The group of the last row read: the rows have equal keys, so they come in record order and
    // the administrator's is second.
    EXPECT_EQ(regvar::StatusPred.get(), 1);
}

// --- What a report adds ---------------------------------------------------------------------

TEST(LorvekPass, TheExportCheckReportNamesTheDepartments) {
    BatchFolder f;
    LorvekRow r = BaseRow();
    r.DatePasp = QDate(1994, 6, 1);
    f.add(r);
    // Without the option the department column stays empty, even though the row has a department
    // that rOtd knows.
    EXPECT_EQ(Rows(f.pass())[0].Otd, QString());
    PassOptions o;
    o.departments = true;
    EXPECT_EQ(Rows(f.pass(o))[0].Otd, QStringLiteral("Терапевтическое отделение"));
}

TEST(LorvekPass, TheSummaryByPostsFiltersAndSeesEveryRowWithItsPost) {
    BatchFolder f;
    LorvekRow a = BaseRow();
    LorvekRow b = BaseRow();
    b.Fam = QStringLiteral("Петрова");
    b.cDol = kSred;
    b.cVidOkl = 2;
    LorvekRow c = BaseRow();
    c.Fam = QStringLiteral("Сидорова");
    c.cDol = kAdm;
    f.add(a);
    f.add(b);
    f.add(c);
    std::vector<std::pair<QString, int>> seen;
    PassOptions o;
    // Rows refused here are left out before counting: the nurse's internal post is missing from
    // KolDol and KolSredDol as well as from the per-row step.
    o.condition = [](const LorvekRow& row, const PostValues&) { return row.cVidOkl == 1; };
    // Receives the register row together with its post from rDol, as CodPosVse shows: 307 for the
    // doctor and 600 for the administrator.
    o.onRow = [&seen](const PassRow& r) { seen.push_back({r.row.Fam, r.post.CodPosVse}); };
    f.pass(o);
    // In the order Fio: Иванова, Сидорова.
    EXPECT_EQ(seen, (std::vector<std::pair<QString, int>>{{QStringLiteral("Иванова"), kVrach / 10},
                                                          {QStringLiteral("Сидорова"), kAdm / 10}}));
    EXPECT_EQ(regvar::KolDol.get(), 2);
    EXPECT_EQ(regvar::KolSredDol.get(), 0);
}

// The register is given back as the list had it, and a clarification request is shown.
TEST(LorvekPass, ShowsTheClarificationRequestAndGivesTheRegisterBack) {
    BatchFolder f;
    LorvekRow a = BaseRow();
    // Ends with a full stop of its own, and the message adds another, hence the two stops in the
    // expected text.
    a.StrUtochn = QStringLiteral("ИНН работника.");
    LorvekRow b = BaseRow();
    b.Fam = QStringLiteral("Анисимова");
    f.add(a);
    f.add(b);
    data::Cursor& lorvek = f.cursor("Lorvek");
    // Hides the second row, whose surname sorts before the first. A pass that kept this filter
    // would count one post, not two.
    lorvek.setFilter(QStringLiteral("Fam = 'Иванова'"));
    lorvek.goTop();
    const uint32_t recno = lorvek.recno();
    const std::vector<OutRow> rows = Rows(f.pass());
    // BaseRow by itself is not listed, so the one entry comes from the clarification request.
    EXPECT_EQ(rows.size(), 1u);  // both rows seen, past the list's filter
    EXPECT_EQ(regvar::KolDol.get(), 2);
    // Compares addresses: the register itself must be the current work area again, not the error
    // list or a dictionary.
    EXPECT_EQ(&shell::Sess().current(), &lorvek);
    EXPECT_EQ(lorvek.filterText(), QStringLiteral("Fam = 'Иванова'"));
    EXPECT_EQ(lorvek.recno(), recno);
    const QString t = QStringLiteral("Необходимо уточнить (подтвердить) ИНН работника..") + kCr +
                      QStringLiteral(
                          "Если данное сообщение появляется несколько месяцев, тогда отправьте в ЗЕНТ скан "
                          "документа, который требуется уточнить.");
    EXPECT_EQ(f.script.messages(),
              QStringList{QStringLiteral("У работника: Иванова Мария Петровна") + kCr + t});
}

// The printed list of workers counts the current row through the relation into rDol.
TEST(ItogLorvek, CountsTheCurrentRowUnderItsPostsGroup) {
    BatchFolder f;
    LorvekRow a = BaseRow();
    LorvekRow b = BaseRow();
    b.cDol = kBezGrup;
    LorvekRow c = BaseRow();
    c.cDol = kSred;
    c.NoLorvek = true;
    for (const LorvekRow& r : {a, b, c}) f.add(r);
    // A leftover that ItogLorvekVar has to clear; otherwise the total below would be 7 and not 2.
    regvar::KolDol = 5;
    ItogLorvekVar();
    data::Cursor& lorvek = f.cursor("Lorvek");
    // Set before the walk, so that every move in Lorvek also positions rDol on the row's post,
    // from which the group is taken.
    lorvek.setRelation(QStringLiteral("cDol"), f.cursor("rDol"));
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) ItogLorvek();
    // The doctor and the post of group 0 make two; the latter is in no group count, and the
    // excluded nurse is in none at all.
    EXPECT_EQ(regvar::KolDol.get(), 2);
    EXPECT_EQ(regvar::KolVrachDol.get(), 1);
    EXPECT_EQ(regvar::KolSredDol.get(), 0);
    // Moves to another work area first, so that SelectLorvekTmp has to change it for the next
    // check to hold.
    shell::Sess().select(QStringLiteral("rDol"));
    SelectLorvekTmp();
    EXPECT_EQ(&shell::Sess().current(), &lorvek);
}

}  // namespace
