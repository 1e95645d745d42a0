// What the education editors open and empty, judged without a form: the copy in, the enabled
// state and the emptied values out.
#include <gtest/gtest.h>

#include <functional>

#include "personal_file/dopprofobr/rules.h"
#include "personal_file/profobr/rules.h"
#include "tests/support/printers.h"

namespace {

// The names of the columns (or texts) whose value differs between two rows.
template <class Row>
QStringList changed(const data::RowColumns<Row>& map, const Row& a, const Row& b) {
    // Turns both rows into records through the same column map, so that columns can be compared by
    // name without listing the fields. Fields the map does not cover go unnoticed.
    const data::Record ra = map.toRecord(a), rb = map.toRecord(b);
    QStringList out;
    for (int i = 0; i < ra.size(); ++i)
        if (!(ra.valueAt(i) == rb.get(ra.nameAt(i)))) out << ra.nameAt(i);
    // The names come in the map's column order, which is why the caller sorts both sides before
    // comparing them.
    return out;
}

// 174 characters in all: 150 times "x" and an ending of 24. A hint of the last 127 therefore holds
// 47 "x" fewer and still ends in the readable part, so cutting from the wrong end would show.
const QString kVuz = QString(150, QLatin1Char('x')) + QStringLiteral(" медицинский университет");

// A finished specialist's diploma in Russia with target training, every other input filled too,
// so that what an input loses when it closes shows.
pf::ProfObrRow profRow() {
    pf::ProfObrRow r;
    // The cases use three places: 1 for Russia, 2 for a Soviet republic and 3 for abroad.
    r.cMestoObr = 1;
    // Level 4 counts as finished and keeps target training open; level 5, used by the
    // russiaUnfinished case, closes it.
    r.cUrovenObr = 4;
    r.DateDok = QDate(2014, 6, 28);
    r.cVuzSuz = 1;
    r.cSpecObr = 7;
    r.cKvalifObr = 9;
    r.OkCelev = true;
    r.cRegCelev = 35;
    r.MesCelev = 36;
    r.OkRastorg = true;
    r.cPrichRast = 2;
    // The foreign inputs are filled although the place is Russia. Even the unchanged row therefore
    // has something to lose, and the "russia" case expects these columns to be emptied.
    r.cRespubObr = 3;
    r.cStranaObr = 4;
    r.cPrizn = 1;
    r.SeriaPrizn = QStringLiteral("АА");
    r.NomerPrizn = QStringLiteral("123456789");
    r.DatePrizn = QDate(2015, 2, 1);
    return r;
}
// The texts shown beside the codes. StranaObr and RegCelev must go together with their codes, or
// the form would show a country or region that the row no longer holds.
pf::ProfObrTexts profTexts() {
    pf::ProfObrTexts t;
    t.VuzSuz = kVuz;
    t.StranaObr = QStringLiteral("Беларусь");
    t.SpecObr = QStringLiteral("Лечебное дело");
    t.KvalifObr = QStringLiteral("Врач");
    t.RegCelev = QStringLiteral("Вологодская область");
    return t;
}

// Columns that lose their value for a place in Russia. The other two places each keep a part of
// them: the republic keeps cRespubObr, abroad keeps the rest.
const QStringList kForeignGone = {"cRespubObr", "cStranaObr", "cPrizn",
                                  "SeriaPrizn", "NomerPrizn", "DatePrizn"};
// Columns that go when target training is closed from outside. If OkCelev is merely unticked it is
// false already and does not count as changed, so that case lists only the other four.
const QStringList kTargetGone = {"OkCelev", "cRegCelev", "MesCelev", "OkRastorg", "cPrichRast"};

// A case is written as differences from the base: a change to the row and a change to the expected
// state, so only what the case is about has to be spelled out.
struct ProfCase {
    const char* what;
    std::function<void(pf::ProfObrRow&)> state;
    std::function<void(pf::ProfObrEnabled&)> expect;  // from the enabled state of the base row
    QStringList emptied;                              // columns
    QStringList textsEmptied;
};

// A closed button does not always mean an emptied value. Without a date, a speciality or a level
// the choice buttons close, but the institution, speciality and qualification already in the row
// stay, so only the foreign columns are listed.
std::vector<ProfCase> profCases() {
    const auto noForeign = kForeignGone;
    return {
        {"russia", [](pf::ProfObrRow&) {}, [](pf::ProfObrEnabled&) {}, noForeign, {"StranaObr"}},
        {"russiaWithoutDate",
         [](pf::ProfObrRow& r) { r.DateDok = QDate(); },
         [](pf::ProfObrEnabled& e) { e.VibratVuzSuz = false; },
         noForeign,
         {"StranaObr"}},
        {"russiaUnfinished",
         [](pf::ProfObrRow& r) { r.cUrovenObr = 5; },
         [](pf::ProfObrEnabled& e) {
             // Unfinished study closes the training tick itself as well as the inputs below it, so
             // all five training columns and the region's text are lost.
             e.OkCelev = false;
             e.VibratKvalifObr = false;
             e.VibratRegion = e.Celev = false;
         },
         noForeign + kTargetGone,
         {"StranaObr", "RegCelev"}},
        {"noSpeciality",
         [](pf::ProfObrRow& r) { r.cSpecObr = 0; },
         [](pf::ProfObrEnabled& e) { e.VibratKvalifObr = false; },
         noForeign,
         {"StranaObr"}},
        {"noLevel",
         [](pf::ProfObrRow& r) { r.cUrovenObr = 0; },
         [](pf::ProfObrEnabled& e) { e.VibratSpecObr = e.VibratKvalifObr = false; },
         noForeign,
         {"StranaObr"}},
        {"sovietRepublic",
         [](pf::ProfObrRow& r) { r.cMestoObr = 2; },
         [](pf::ProfObrEnabled& e) {
             // Outside Russia the institution is typed by hand: the field becomes writable, and
             // its choice button and hint go. The name already there is kept, as VuzSuz is not
             // among the emptied texts.
             e.VuzSuzReadOnly = false;
             e.VuzSuzToolTip.clear();
             e.VibratVuzSuz = false;
             e.OkCelev = false;
             e.cRespubObr = true;
             e.VibratRegion = e.Celev = false;
         },
         QStringList{"cStranaObr", "cPrizn", "SeriaPrizn", "NomerPrizn", "DatePrizn"} + kTargetGone,
         {"StranaObr", "RegCelev"}},
        {"abroad",
         [](pf::ProfObrRow& r) { r.cMestoObr = 3; },
         [](pf::ProfObrEnabled& e) {
             e.VuzSuzReadOnly = false;
             e.VuzSuzToolTip.clear();
             e.VibratVuzSuz = false;
             e.OkCelev = false;
             // Abroad opens the country and the recognition document together, so of the foreign
             // columns only cRespubObr is emptied.
             e.VibratStrana = e.Dokument = true;
             e.VibratRegion = e.Celev = false;
         },
         QStringList{"cRespubObr"} + kTargetGone,
         {"RegCelev"}},
        {"noTargetTraining",
         [](pf::ProfObrRow& r) { r.OkCelev = false; },
         [](pf::ProfObrEnabled& e) { e.VibratRegion = e.Celev = false; },
         noForeign + QStringList{"cRegCelev", "MesCelev", "OkRastorg", "cPrichRast"},
         {"StranaObr", "RegCelev"}},
    };
}

TEST(ProfObrEnabling, EachPlaceLevelAndTrainingOpensItsInputsAndEmptiesTheClosedOnes) {
    for (const ProfCase& c : profCases()) {
        SCOPED_TRACE(c.what);
        pf::ProfObrRow row = profRow();
        c.state(row);
        // Describes the base row: Russia, finished, with training. cRespubObr, VibratStrana and
        // Dokument are not set here, so a case that leaves them alone expects the type's default.
        pf::ProfObrEnabled want;
        want.VuzSuzReadOnly = true;
        want.VuzSuzToolTip = kVuz.right(127);
        want.VibratVuzSuz = want.OkCelev = want.VibratSpecObr = want.VibratKvalifObr = true;
        want.VibratRegion = want.Celev = true;
        c.expect(want);
        // The result carries its own row and texts with the closed inputs emptied. Comparing them
        // with what went in shows exactly what was lost, including a column emptied by mistake.
        const pf::ProfObrEnabled e = pf::ProfObrEnabling(row, profTexts());
        EXPECT_EQ(e.VuzSuzReadOnly, want.VuzSuzReadOnly);
        EXPECT_EQ(e.VuzSuzToolTip, want.VuzSuzToolTip);
        EXPECT_EQ(e.VibratVuzSuz, want.VibratVuzSuz);
        EXPECT_EQ(e.OkCelev, want.OkCelev);
        EXPECT_EQ(e.cRespubObr, want.cRespubObr);
        EXPECT_EQ(e.VibratStrana, want.VibratStrana);
        EXPECT_EQ(e.Dokument, want.Dokument);
        EXPECT_EQ(e.VibratSpecObr, want.VibratSpecObr);
        EXPECT_EQ(e.VibratKvalifObr, want.VibratKvalifObr);
        EXPECT_EQ(e.VibratRegion, want.VibratRegion);
        EXPECT_EQ(e.Celev, want.Celev);
        // Copies, because sorting works in place and the case is const. The order of the names
        // carries no meaning.
        QStringList emptied = c.emptied, textsEmptied = c.textsEmptied;
        emptied.sort();
        textsEmptied.sort();
        QStringList got = changed(pf::ProfObrColumns(), row, e.row),
                    gotTexts = changed(pf::ProfObrTextColumns(), profTexts(), e.texts);
        got.sort();
        gotTexts.sort();
        EXPECT_EQ(got, emptied);
        EXPECT_EQ(gotTexts, textsEmptied);
    }
}

// The button depends on the date alone and the hint on the name alone: "СГМУ" is shown although
// there is no date, and a date without a name opens the button with an empty hint.
TEST(DopProfObrEnabling, TheInstitutionIsChosenOnceThereIsADateAndShowsWholeInItsHint) {
    struct Case {
        const char* what;
        QDate date;
        QString vuzSuz;
        bool button;
        QString hint;
    } cases[] = {
        {"no date", QDate(), QStringLiteral("СГМУ"), false, QStringLiteral("СГМУ")},
        {"a date", QDate(2023, 11, 2), QString(), true, QString()},
        {"a long name", QDate(2023, 11, 2), kVuz, true, kVuz.right(127)},
    };
    for (const Case& c : cases) {
        pf::DopProfObrRow row;
        row.DateDok = c.date;
        const pf::DopProfObrEnabled e = pf::DopProfObrEnabling(row, {c.vuzSuz, QString()});
        EXPECT_EQ(e.VibratVuzSuz, c.button) << c.what;
        EXPECT_EQ(e.VuzSuzToolTip, c.hint) << c.what;
    }
}

}  // namespace
