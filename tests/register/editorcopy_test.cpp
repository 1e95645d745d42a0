// The post-assignment editor's working copy without a form: what each mode starts from, and the
// enabling rules as tables of a copy before and after.
#include <gtest/gtest.h>

#include <QHash>

#include "register/editor/shttdolcopy.h"
#include "register/editor/shttdolenabling.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/runstate.h"
#include "tests/support/printers.h"

namespace {

using shttdol::Copy;
using shttdol::Mode;
using shttdol::Step;

// Dictionary rows as a test needs them.
class FakeNames : public shttdol::Names {
  public:
    // QHash::value returns a default for a key it does not have, so an unknown code gives an empty
    // text or an empty post. A test enters only the rows it needs, and code 0 needs no entry.
    QHash<int, lorvekrules::PostValues> posts;
    QHash<int, QString> otds, uchebs, prichs;
    QHash<long long, QString> specs;
    lorvekrules::PostValues post(int cDol) const override { return posts.value(cDol); }
    QString otd(int c) const override { return otds.value(c); }
    QString ucheb(int c) const override { return uchebs.value(c); }
    QString prichina(int c) const override { return prichs.value(c); }
    QString spec(long long c) const override { return specs.value(c); }
};

// The columns in which two rows differ.
QStringList differing(const LorvekRow& a, const LorvekRow& b) {
    // Compares by way of the records, so a new column takes part as soon as toRecord carries it.
    // Both records come from the same method, which is why columns can be matched by position.
    const data::Record ra = a.toRecord(), rb = b.toRecord();
    QStringList out;
    for (int i = 0; i < ra.size(); ++i)
        if (!(ra.valueAt(i) == rb.valueAt(i))) out << ra.nameAt(i);
    return out;
}

// Builds a dictionary post from the values the tests care about. cSpec1 is 101 for every post, so
// a copy that took its post over (101) can be told from one that did not (0).
lorvekrules::PostValues post(int cDol, const char* name, int status, int grup) {
    lorvekrules::PostValues p;
    p.cDol = cDol;
    p.Dol = QString::fromUtf8(name);
    p.Status = status;
    p.cGrupDol = grup;
    p.cSpec1 = 101;
    return p;
}

class EditorCopy : public ::testing::Test {
  protected:
    // The four posts differ in Status, which is 2, 6, 4 and 3, and only 4001 has a cGrupDol other
    // than 0. The enabling tests pick a post by these differences, so changing a value here
    // changes which rule a test reaches.
    void SetUp() override {
        CommonSpr(shell::Vars());
        names.posts[4001] = post(4001, "Врач-терапевт участковый", 2, 1);
        names.posts[4281] = post(4281, "Бухгалтер", 6, 0);
        names.posts[4201] = post(4201, "Провизор", 4, 0);
        names.posts[4104] = post(4104, "Фельдшер", 3, 0);
        names.otds[2] = QStringLiteral("Терапевтическое отделение");
        names.uchebs[4601] = QStringLiteral("Северогорский государственный медицинский университет");
        names.prichs[5] = QStringLiteral("Смерть");
        names.specs[101] = QStringLiteral("Терапия (Врачи)");
        names.specs[40100] = QStringLiteral("Лечебное дело (Врачи)");
        names.specs[9999999] =
            QStringLiteral("Организация здравоохранения и общественное здоровье (Администрация)");
    }
    // An excluded main-post doctor with a status, education, training and personal details.
    static LorvekRow fullRow() {
        // The columns that some mode resets are given values here, because a reset that fails to
        // happen only shows if there was something to lose. Leave them filled when changing this
        // row.
        LorvekRow r;
        r.cPrsnl = 7;
        r.cShttLrv = 12;
        r.Fam = QStringLiteral("Волков");
        r.Im = QStringLiteral("Дмитрий");
        r.Otch = QStringLiteral("Александрович");
        r.bDate = QDate(1980, 11, 7);
        r.Pol = QStringLiteral("М");
        r.PensN = QStringLiteral("061-105-550 05");
        r.Inn = QStringLiteral("350008324303");
        r.cDol = 4001;
        r.cOtd = 2;
        r.cVidOtd = 1;
        r.cVidMp = 1;
        r.cVidStruct = 4;
        r.cVidOkl = 1;
        r.Stav = core::Decimal(1);
        r.DateDol = QDate(2005, 9, 1);
        r.NomerPrik = QStringLiteral("104-к");
        r.cUtochDol = 3;
        r.sVrachom = true;
        r.NoShtt = true;
        r.cUcheb = 4601;
        r.SeriaDipl = QStringLiteral("1035");
        r.NomerDipl = QStringLiteral("1716145");
        r.RegNomDipl = 58320;
        r.DateDipl = QDate(2003, 6, 28);
        r.cSpecDipl = 40100;
        r.DateDopObr = QDate(2004, 8, 31);
        r.cSpcDopObr = 101;
        r.cSpec = 101;
        r.DtPovKv = QDate(2025, 3, 15);
        r.cKateg = 1;
        r.DateKateg = QDate(2023, 11, 20);
        // Goes with cSpecUch on the next line: the text of that speciality is shown only while
        // this date is present.
        r.DtPlanUch = QDate(2026, 10, 1);
        r.cSpecUch = 9999999;
        r.DniUcheb = 36;
        r.sDateLrv = QDate(2012, 1, 1);
        r.NoLorvek = true;
        r.eDateLrv = QDate(2026, 2, 1);
        r.cPrichina = 5;
        // Goes with reason 5 above. Under reason 1 the enabling rules empty this date.
        r.DateSmerti = QDate(2026, 1, 30);
        r.NoDelUpg = true;
        r.cStatusLrv = 4;
        r.DateStatus = QDate(2026, 4, 1);
        r.Primech = QStringLiteral("примечание");
        r.StrUtochn = QStringLiteral("уточнить");
        r.cGragd = 1;
        r.cVoinObyz = 1;
        r.cVidPasp = 1;
        r.SeriaPasp = QStringLiteral("1914");
        r.NomerPasp = QStringLiteral("760754");
        r.OkPrsnFrmr = true;
        r.OkAdrFrmr = true;
        r.OkBaza = true;
        r.ChgDate = QDate(2026, 2, 10);
        return r;
    }
    // Passed in as the current day, so the expected start date does not depend on when the test
    // runs.
    const QDate today{2026, 3, 12};
    FakeNames names;
};

// --- Mode set-up ----------------------------------------------------------------------------------

TEST_F(EditorCopy, ModeSetUp) {
    // An identity that differs from the one in fullRow(). Every mode is given both, so a mode that
    // reads the wrong source shows up in the differing columns.
    shttdol::TmpValues tmp;
    tmp.PensN = QStringLiteral("126-121-673 21");
    tmp.Fam = QStringLiteral("Морозова");
    tmp.Im = QStringLiteral("Елена");
    tmp.Otch = QStringLiteral("Сергеевна");
    tmp.Inn = QStringLiteral("356706911824");
    tmp.bDate = QDate(1972, 9, 3);

    // What a plain new row starts with: today as its start date, a rate of 1, kind 1 and cGragd 1.
    // The columns not set here are asserted to be empty.
    LorvekRow append;
    append.sDateLrv = today;
    append.Stav = core::Decimal(1);
    append.cVidOkl = 1;
    append.cGragd = 1;

    // Built on the plain new row, since the only addition is the identity. A change to the common
    // defaults then has to be made in one place.
    LorvekRow frmr = append;
    frmr.PensN = tmp.PensN;
    frmr.Fam = tmp.Fam;
    frmr.Im = tmp.Im;
    frmr.Otch = tmp.Otch;
    frmr.Inn = tmp.Inn;
    frmr.bDate = tmp.bDate;

    // "Добавить подобную": included, no status, kind or rate, no exclusion data, date of
    // appointment or order number; identity, education and training as the row has them.
    LorvekRow podob = fullRow();
    // Made by taking values away from the full row, so each column not named here is asserted to
    // be carried over, cPrsnl and cShttLrv among them.
    podob.sDateLrv = today;
    podob.NoLorvek = podob.OkBaza = podob.sVrachom = podob.NoShtt = false;
    podob.OkPrsnFrmr = podob.OkAdrFrmr = podob.NoDelUpg = false;
    podob.cPrichina = podob.cStatusLrv = podob.cVidOkl = podob.cUtochDol = podob.cVidPasp = podob.cVoinObyz =
        0;
    // A default Decimal is zero: the similar row starts without a rate, where a plain new row
    // starts with 1.
    podob.Stav = core::Decimal();
    podob.eDateLrv = QDate();
    podob.DateDol = QDate();
    podob.Primech.clear();
    podob.StrUtochn.clear();
    podob.NomerPrik.clear();

    // The post text carries its group in brackets. The reason has a text for Edit alone, because
    // the similar row has its reason code cleared.
    const struct {
        Mode mode;
        LorvekRow expected;
        const char* Dol;
        const char* Prichina;
    } cases[] = {
        {Mode::Append, append, "", ""},
        {Mode::AppendFrmr, frmr, "", ""},
        {Mode::AppendPodob, podob, "Врач-терапевт участковый (Врачи)", ""},
        {Mode::Edit, fullRow(), "Врач-терапевт участковый (Врачи)", "Смерть"},
    };
    for (const auto& c : cases) {
        // The four modes share the checks below, so the trace is what tells which of them failed.
        SCOPED_TRACE(shttdol::ModeText(c.mode).toStdString());
        const Copy copy = shttdol::PrepareCopy(c.mode, fullRow(), tmp, today, names);
        // Compared with an empty list so that a failure prints the names of the wrong columns and
        // not two whole rows.
        EXPECT_EQ(differing(copy.row, c.expected), QStringList());
        EXPECT_EQ(copy.Dol, QString::fromUtf8(c.Dol));
        EXPECT_EQ(copy.Prichina, QString::fromUtf8(c.Prichina));
        // The modes that start from the row must also look up its texts and post values. The other
        // two are handed the same row and have to ignore it.
        const bool fromRow = c.mode == Mode::Edit || c.mode == Mode::AppendPodob;
        EXPECT_EQ(copy.Status, fromRow ? 2 : 0);
        EXPECT_EQ(copy.cGrupDol, fromRow ? 1 : 0);
        EXPECT_EQ(copy.cSpec1, fromRow ? 101 : 0);
        EXPECT_EQ(copy.Otd, fromRow ? QStringLiteral("Терапевтическое отделение") : QString());
        EXPECT_EQ(copy.Spec, fromRow ? QStringLiteral("Терапия (Врачи)") : QString());
        EXPECT_EQ(copy.SpecDipl, fromRow ? QStringLiteral("Лечебное дело (Врачи)") : QString());
        EXPECT_EQ(copy.SpcDopObr, fromRow ? QStringLiteral("Терапия (Врачи)") : QString());
    }
}

// cSpecUch keeps its code throughout, so it is the missing planned date, and not a missing
// speciality, that hides the text in the second step.
TEST_F(EditorCopy, EditShowsTheTrainingSpecialityOnlyWithItsPlannedDate) {
    LorvekRow r = fullRow();
    EXPECT_EQ(shttdol::PrepareCopy(Mode::Edit, r, {}, today, names).SpecUch,
              QStringLiteral("Организация здравоохранения и общественное здоровье (Администрация)"));
    r.DtPlanUch = QDate();
    EXPECT_EQ(shttdol::PrepareCopy(Mode::Edit, r, {}, today, names).SpecUch, QString());
    // No speciality, no diploma speciality, no internship speciality: no texts.
    r.cSpec = 0;
    r.cSpecDipl = 0;
    r.cSpcDopObr = 0;
    const Copy c = shttdol::PrepareCopy(Mode::Edit, r, {}, today, names);
    EXPECT_EQ(c.Spec, QString());
    EXPECT_EQ(c.SpecDipl, QString());
    EXPECT_EQ(c.SpcDopObr, QString());
}

// DolText trims the name and adds the group's label in brackets. Group 0 has no label, and the
// brackets stay, empty.
TEST_F(EditorCopy, ADolOfAGroupZeroPostAndThePostTextItself) {
    EXPECT_EQ(shttdol::DolText(QStringLiteral(" Бухгалтер  "), 6), QStringLiteral("Бухгалтер (Прочие)"));
    EXPECT_EQ(shttdol::DolText(QStringLiteral("Нечто"), 0), QStringLiteral("Нечто ()"));
}

// Makes the round trip between the copy and its record: the copy becomes one record with both the
// row's columns and the display texts, values are changed there, and takeRecord reads them back.
TEST_F(EditorCopy, TheCopyGoesThroughTheBindingsRecordAndBack) {
    Copy c = shttdol::PrepareCopy(Mode::Edit, fullRow(), {}, today, names);
    data::Record r = c.toRecord();
    // The sum holds only as long as each display text adds a column of its own beside those of the
    // row.
    EXPECT_EQ(r.size(), LorvekRow::kColumns + Copy::DisplayNames().size());
    // Written as 50 with two decimals and expected back as 5 with one. Both are 0.5, so the rate
    // is compared by value and not by scale.
    r.set(QStringLiteral("Stav"), core::Value(core::Decimal::fromMantissa(50, 2)));
    r.set(QStringLiteral("Otd"), core::Value(QStringLiteral("Другое")));
    // Starts as a copy of c, so the last two checks show that takeRecord does not spoil the values
    // nobody changed.
    Copy back = c;
    back.takeRecord(r);
    EXPECT_EQ(back.row.Stav, core::Decimal::fromMantissa(5, 1));
    EXPECT_EQ(back.Otd, QStringLiteral("Другое"));
    EXPECT_EQ(back.Dol, c.Dol);
    EXPECT_EQ(back.row.Fam, c.row.Fam);
}

// --- Enabling rules -------------------------------------------------------------------------------

class Enabling : public EditorCopy {
  protected:
    // The organisation code is 500, not 0, which keeps the offer to take data from the base closed
    // unless a test changes it. Both dates differ from the fixture's today, so a rule that fills
    // in a date shows which one it used.
    shttdol::EnablingContext ctx{QDate(2026, 3, 1), QDate(2026, 3, 10), 500};
    // Takes exclusion, status and refinement back out of the full row. What is left is an included
    // district doctor in a main post with a rate of 1, and each test changes only what its rule
    // looks at. A new copy is needed every time, because ApplyEnabling rewrites the one it is
    // given.
    Copy doctor() {
        Copy c = shttdol::PrepareCopy(Mode::Edit, fullRow(), {}, today, names);
        c.row.NoLorvek = false;
        c.row.eDateLrv = QDate();
        c.row.cPrichina = 0;
        // The reason's text is held beside its code, so the two have to be cleared together.
        c.Prichina.clear();
        c.row.DateSmerti = QDate();
        c.row.NoDelUpg = false;
        c.row.cStatusLrv = 0;
        c.row.cUtochDol = 0;  // a doctor: group 2 with the refinement 0
        return c;
    }
};

// Takes a rate through status 2 and status 3 and back. Locking sets it to 0, and giving the status
// up merely opens the field again. The former rate is not remembered, so it stays 0 until somebody
// enters it.
TEST_F(Enabling, StatusLocksTheRateAndGivingItUpLeavesZero) {
    Copy c = doctor();
    auto e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Open);
    EXPECT_TRUE(e.isEnabled("Stav"));
    EXPECT_FALSE(e.isEnabled("DateStatus"));
    // Counted from 2026-03-01, the first date of the context, 30.04.2026 is 60 days on. The limit
    // for status 2 and 3, 28.08.2026, is 180 days on.
    EXPECT_EQ(e.StatusLine, QStringLiteral("Максимальное значение контрольной даты - 30.04.2026"));
    for (int status : {2, 3}) {
        SCOPED_TRACE(status);
        // Put back to 1 on each pass. Otherwise status 3 would find the 0 left by status 2, and
        // the check on clearing would say nothing.
        c.row.Stav = core::Decimal(1);
        c.row.cStatusLrv = status;
        e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
        EXPECT_EQ(c.row.Stav, core::Decimal());
        EXPECT_FALSE(e.isEnabled("Stav"));
        EXPECT_TRUE(e.isEnabled("DateStatus"));
        EXPECT_EQ(e.StatusLine, QStringLiteral("Максимальное значение контрольной даты - 28.08.2026"));
        c.row.cStatusLrv = 0;
        // Given on purpose, so that emptying it together with the status can be seen.
        c.row.DateStatus = QDate(2026, 5, 1);
        e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
        EXPECT_TRUE(e.isEnabled("Stav"));
        EXPECT_EQ(c.row.Stav, core::Decimal());
        EXPECT_FALSE(c.row.DateStatus.isValid());
    }
    // Status 1 keeps the rate; status 4 has the shorter limit.
    c.row.Stav = core::Decimal(1);
    c.row.cStatusLrv = 1;
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
    EXPECT_TRUE(e.isEnabled("Stav"));
    EXPECT_EQ(c.row.Stav, core::Decimal(1));
    c.row.cStatusLrv = 4;
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
    EXPECT_EQ(e.StatusLine, QStringLiteral("Максимальное значение контрольной даты - 30.04.2026"));
}

// The mode handed over is the one the editor was opened in. The copy is the same in every pass, so
// the mode is all that can decide whether the box is open.
TEST_F(Enabling, TheExclusionBoxOfANewRowStaysClosedAlsoAfterItsFirstWrite) {
    const struct {
        Mode openedAs;
        bool open;
    } cases[] = {
        {Mode::Append, false}, {Mode::AppendFrmr, false}, {Mode::AppendPodob, true}, {Mode::Edit, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(shttdol::ModeText(k.openedAs).toStdString());
        Copy c = doctor();
        EXPECT_EQ(shttdol::ApplyEnabling(c, k.openedAs, ctx, Step::Open).isEnabled("NoLorvek"), k.open);
    }
}

// Takes one copy through the life of the box: ticked without a date, ticked with one, reason 5,
// another reason, unticked. ApplyEnabling both rewrites the copy and returns what is open, so the
// two are checked side by side.
TEST_F(Enabling, TickingFillsTheStartUpDateAndUntickingEmptiesDateReasonAndKeepBox) {
    Copy c = doctor();
    c.row.eDateLrv = QDate();
    c.row.NoLorvek = true;
    auto e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Exclusion);
    EXPECT_EQ(c.row.eDateLrv, ctx.CurDate);
    for (const char* n : {"eDateLrv", "cPrichina", "NoDelUpg"}) EXPECT_TRUE(e.isEnabled(n)) << n;
    // This button waits for a certain reason, and the copy has none yet, so ticking the box is not
    // enough to open it.
    EXPECT_FALSE(e.isEnabled("DopRecvIskl"));
    // A date given stays.
    c.row.eDateLrv = QDate(2026, 2, 1);
    shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Exclusion);
    EXPECT_EQ(c.row.eDateLrv, QDate(2026, 2, 1));
    // Reason 5 opens "Дополнительный реквизит"; another reason empties the date of death.
    c.row.cPrichina = 5;
    // Set along with the code, so that unticking later has a text to clear as well.
    c.Prichina = QStringLiteral("Смерть");
    c.row.DateSmerti = QDate(2026, 1, 30);
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Exclusion);
    EXPECT_TRUE(e.isEnabled("DopRecvIskl"));
    EXPECT_EQ(c.row.DateSmerti, QDate(2026, 1, 30));
    c.row.cPrichina = 1;
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Exclusion);
    EXPECT_FALSE(e.isEnabled("DopRecvIskl"));
    EXPECT_FALSE(c.row.DateSmerti.isValid());
    // Unticked.
    c.row.cPrichina = 5;
    // Together with the reason set again above, this gives the unticking something to empty in the
    // code, the text and the keep box.
    c.row.NoDelUpg = true;
    c.row.NoLorvek = false;
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Exclusion);
    EXPECT_FALSE(c.row.eDateLrv.isValid());
    EXPECT_EQ(c.row.cPrichina, 0);
    EXPECT_EQ(c.Prichina, QString());
    EXPECT_FALSE(c.row.NoDelUpg);
    EXPECT_FALSE(c.row.DateSmerti.isValid());
    for (const char* n : {"eDateLrv", "cPrichina", "NoDelUpg", "DopRecvIskl"})
        EXPECT_FALSE(e.isEnabled(n)) << n;
}

// With the box ticked, opening only closes the fields. The date is still there once the tick is
// gone, so opening a post loses no data. It is the change to another kind of post that empties the
// internship.
TEST_F(Enabling, ANonDoctorPostAfterADoctorPostEmptiesTheInternship) {
    Copy c = doctor();
    c.row.BezIntern = true;
    auto e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Open);
    EXPECT_FALSE(e.isEnabled("DateDopObr"));  // no internship ticked
    c.row.BezIntern = false;
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Open);
    EXPECT_TRUE(e.isEnabled("DateDopObr"));
    EXPECT_EQ(c.row.DateDopObr, QDate(2004, 8, 31));
    // Ticked again before the post changes, so that clearing the box along with the date and the
    // speciality can be seen.
    c.row.BezIntern = true;
    // The new post has to be in the copy before the rules run, since they judge by the values they
    // find there.
    c.setPost(names.post(4281));
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Post);
    EXPECT_FALSE(c.row.DateDopObr.isValid());
    EXPECT_EQ(c.row.cSpcDopObr, 0);
    EXPECT_EQ(c.SpcDopObr, QString());
    EXPECT_FALSE(c.row.BezIntern);
    for (const char* n : {"DateDopObr", "SpcDopObr", "SelectSpcDopObr"}) EXPECT_FALSE(e.isEnabled(n)) << n;
}

// The internship is open for posts with Status 2 and 4. Another post needs one of the listed
// diploma specialities, and the feldsher opens it with refinement 1. The last row shows that the
// refinement alone, with no post, is not enough.
TEST_F(Enabling, TheInternshipTest) {
    const struct {
        const char* what;
        int cDol;
        int cUtochDol;
        long long cSpecDipl;
        bool open;
    } cases[] = {
        {"doctor", 4001, 0, 0, true},
        {"pharmacist (group 4)", 4201, 0, 0, true},
        {"other post", 4281, 0, 0, false},
        {"other post, diploma 10000029", 4281, 0, 10000029, true},
        {"other post, diploma 10000031", 4281, 0, 10000031, true},
        {"feldsher with refinement 1", 4104, 1, 0, true},
        {"no post, refinement 1", 0, 1, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Copy c = doctor();
        // A cDol of 0 stands for no post at all, which clearPost sets up. The dictionary has no
        // entry to take for it.
        if (k.cDol)
            c.setPost(names.post(k.cDol));
        else
            c.clearPost();
        // Refinement and diploma are set after the post, so the values judged are those of the
        // table whatever the post change did to the copy.
        c.row.cUtochDol = k.cUtochDol;
        c.row.cSpecDipl = k.cSpecDipl;
        const auto e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
        EXPECT_EQ(e.isEnabled("DateDopObr"), k.open);
    }
}

// The result tells whether the user has to be warned, which is so only if a date was removed. The
// second call finds nothing left and returns false, so the same warning does not appear twice.
TEST_F(Enabling, NoInternshipBoxEmptiesAndWarnsOnlyWhenADateWasGiven) {
    Copy c = doctor();
    EXPECT_FALSE(shttdol::BezInternStep(c));  // not ticked: nothing happens
    EXPECT_EQ(c.row.DateDopObr, QDate(2004, 8, 31));
    c.row.BezIntern = true;
    EXPECT_TRUE(shttdol::BezInternStep(c));
    EXPECT_FALSE(c.row.DateDopObr.isValid());
    EXPECT_EQ(c.row.cSpcDopObr, 0);
    EXPECT_FALSE(shttdol::BezInternStep(c));
    EXPECT_EQ(shttdol::InternshipRemovedText(),
              QStringLiteral("Данные об интернатуре (ординатуре) удалены из реквизиитов должности."));
}

// The population is open for a district post without a status. Even status 1, which leaves the
// rate alone, closes it. 1700 is entered in each pass, so a closed field is seen to fall to 0 and
// the open one to keep its number.
TEST_F(Enabling, DistrictPostPopulation) {
    const struct {
        const char* what;
        int cDol;
        int status;
        bool open;
    } cases[] = {
        {"district doctor, no status", 4001, 0, true},
        {"district doctor, status 4", 4001, 4, false},
        {"district doctor, status 1", 4001, 1, false},
        {"not a district post", 4281, 0, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Copy c = doctor();
        c.setPost(names.post(k.cDol));
        c.row.cStatusLrv = k.status;
        c.row.ChislNas = 1700;
        const auto e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
        EXPECT_EQ(e.isEnabled("ChislNas"), k.open);
        EXPECT_EQ(c.row.ChislNas, k.open ? 1700 : 0);
    }
}

// Tries three independent rules on one copy: the institution decides UchebDop, the certificate box
// its four fields, and the category its date. The first part shows that closing a field also
// empties it, the second what opens it.
TEST_F(Enabling, InstitutionCertificateAndCategory) {
    Copy c = doctor();
    c.row.UchebDop = QStringLiteral("Курсы");
    c.row.OkSertif = false;
    c.row.SeriaSert = QStringLiteral("A");
    // A lone hyphen is a value too and has to be emptied with the rest.
    c.row.RegNomSert = QStringLiteral("-");
    c.row.DtVidProdl = QDate(2020, 1, 1);
    // The category's date still stands from the full row, so a category of 0 has something to
    // empty.
    c.row.cKateg = 0;
    auto e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
    EXPECT_EQ(c.row.UchebDop, QString());
    EXPECT_FALSE(e.isEnabled("UchebDop"));
    EXPECT_EQ(c.row.SeriaSert, QString());
    EXPECT_EQ(c.row.RegNomSert, QString());
    EXPECT_FALSE(c.row.DtVidProdl.isValid());
    EXPECT_FALSE(c.row.DateKateg.isValid());
    for (const char* n : {"DtVidProdl", "SeriaSert", "NomerSert", "RegNomSert", "DateKateg"})
        EXPECT_FALSE(e.isEnabled(n)) << n;
    // The institution was 4601 until now, and its pass emptied the text. It is entered again for
    // each code, so that keeping it can be checked along with the open field.
    for (int u : {4709, 4710, 4711}) {
        c.row.cUcheb = u;
        c.row.UchebDop = QStringLiteral("Курсы");
        e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
        EXPECT_TRUE(e.isEnabled("UchebDop")) << u;
        EXPECT_EQ(c.row.UchebDop, QStringLiteral("Курсы"));
    }
    // Ticking the box and giving a category open the fields again. Only that is checked here, not
    // any return of the values emptied before.
    c.row.OkSertif = true;
    c.row.cKateg = 2;
    e = shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
    for (const char* n : {"DtVidProdl", "SeriaSert", "NomerSert", "RegNomSert", "DateKateg"})
        EXPECT_TRUE(e.isEnabled(n)) << n;
}

// Kind 2 is the internal part-time post. Changing to it while the form is open must leave sex and
// passport alone, so the rules are not the place to clear them.
TEST_F(Enabling, PersonalDetailsOfAPartTimeCopyAreLeftToTheSave) {
    Copy c = doctor();
    c.row.cVidOkl = 2;
    shttdol::ApplyEnabling(c, Mode::Edit, ctx, Step::Other);
    EXPECT_EQ(c.row.SeriaPasp, QStringLiteral("1914"));
    EXPECT_EQ(c.row.Pol, QStringLiteral("М"));
}

// The offer needs both conditions. The blank copy is tried with organisation 500 and then 0, and
// after that each identity field is filled alone, so a field the rule forgets fails under its own
// name.
TEST_F(Enabling, FromTheBaseOnlyWithOrganisationZeroAndNoIdentity) {
    Copy blank = shttdol::PrepareCopy(Mode::Append, {}, {}, today, names);
    // An SNILS that has its hyphens but no digit counts as empty. The last case below adds a
    // single digit, and then it counts as given.
    blank.row.PensN = QStringLiteral("   -   -    ");
    EXPECT_FALSE(shttdol::ApplyEnabling(blank, Mode::Append, ctx, Step::Open).IzBazy);  // cLpu 500
    shttdol::EnablingContext zero = ctx;
    zero.cLpu = 0;
    EXPECT_TRUE(shttdol::ApplyEnabling(blank, Mode::Append, zero, Step::Open).IzBazy);
    const struct {
        const char* what;
        // A setter and not a value, because the fields differ in type. Each one fills a single
        // field.
        std::function<void(LorvekRow&)> set;
    } cases[] = {
        {"Fam", [](LorvekRow& r) { r.Fam = QStringLiteral("Иванов"); }},
        {"Im", [](LorvekRow& r) { r.Im = QStringLiteral("Иван"); }},
        {"Otch", [](LorvekRow& r) { r.Otch = QStringLiteral("-"); }},
        {"bDate", [](LorvekRow& r) { r.bDate = QDate(1990, 1, 1); }},
        {"Inn", [](LorvekRow& r) { r.Inn = QStringLiteral("1"); }},
        {"PensN", [](LorvekRow& r) { r.PensN = QStringLiteral("1  -   -    "); }},
    };
    for (const auto& k : cases) {
        // Starts from the blank copy each time, so that fields filled by earlier cases do not add
        // up and hide one that the rule misses.
        Copy c = blank;
        k.set(c.row);
        EXPECT_FALSE(shttdol::ApplyEnabling(c, Mode::Append, zero, Step::Open).IzBazy) << k.what;
    }
}

}  // namespace
