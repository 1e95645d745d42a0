/*
 * Checks the rules by which NormRowLorvek blanks values whose condition does not hold. The tests
 * start from one row and one post for which the conditions hold, so normalising them changes
 * nothing. The table then breaks a condition at a time and compares the whole row, which also
 * catches a value cleared without reason. Separate tests cover the kinds of post that keep
 * personal details and a second pass over a row already normalised.
 */
#include "register/normrowlorvek.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate d1(2020, 2, 3), d2(2021, 4, 5), d3(2022, 6, 7);

// A person row with every conditioned value given, and every condition holding.
LorvekRow full() {
    // The values depend on one another: the typed institution name needs cUcheb 4709, 4710 or
    // 4711, the death date needs NoLorvek with cPrichina 5, and the population needs cStatusLrv 0
    // together with the post from districtDoctor(). Changing one of them here alters the starting
    // point of the tests below.
    LorvekRow r;
    r.Fam = QStringLiteral("Морозова");
    r.Im = QStringLiteral("Елена");
    r.Otch = QStringLiteral("Сергеевна");
    r.cVidOkl = 1;
    r.cDol = 4150;
    r.Stav = core::Decimal(1);
    r.ChislNas = 1700;
    r.cUcheb = 4709;
    r.UchebDop = QStringLiteral("Северогорский политехнический институт");
    r.OkSertif = true;
    r.DtVidProdl = d1;
    r.SeriaSert = QStringLiteral("0135");
    r.NomerSert = QStringLiteral("7712");
    r.RegNomSert = QStringLiteral("4411");
    r.cKateg = 2;
    r.DateKateg = d2;
    r.NoLorvek = true;
    r.eDateLrv = d3;
    r.cPrichina = 5;
    r.DateSmerti = d3;
    r.NoDelUpg = true;
    r.cStatusLrv = 0;
    // Blank because a control date is kept only with a status; a date here would be cleared and
    // the case where nothing changes would fail.
    r.DateStatus = QDate();
    // personal details
    r.cGragd = 2;
    r.cStranaGrd = 112;
    r.cVoinObyz = 1;
    r.TelefonP = QStringLiteral("89000000002");
    r.cVidPasp = 54;
    r.SeriaPasp = QStringLiteral("1910");
    r.NomerPasp = QStringLiteral("729316");
    r.DatePasp = d1;
    r.KemVidan = QStringLiteral("Отделом внутренних дел");
    r.DateLpu = d2;
    r.cPrichLpu = 2;
    r.Pol = QStringLiteral("Ж");
    return r;
}

// A district-service doctor post.
lorvekrules::PostValues districtDoctor() {
    // The population figure is kept for this pair of Status 2 and cGrupDol 1; the table changes
    // each in turn and expects ChislNas 0. This Status belongs to the post and is separate from
    // the row's cStatusLrv.
    lorvekrules::PostValues p;
    p.cDol = 4150;
    p.Status = 2;
    p.cGrupDol = 1;
    return p;
}

}  // namespace

TEST(NormRowLorvekTest, EachInvariantOnAndOff) {
    struct Case {
        const char* what;
        // Takes the post too, because some conditions, such as those for the population, lie in
        // the post and not in the row.
        std::function<void(LorvekRow&, lorvekrules::PostValues&)> given;  // on top of full()
        // Works on a fresh full(), not on the row from given, so it must repeat the input change
        // as well as the cleared values. A field it leaves out is expected to stay as full() has
        // it.
        std::function<void(LorvekRow&)> expected;                         // what changes in the row
    } cases[] = {
        {"every condition holds: nothing changes", [](LorvekRow&, lorvekrules::PostValues&) {},
         [](LorvekRow&) {}},
        {"not excluded: no exclusion date, reason, keep mark, death date",
         [](LorvekRow& r, lorvekrules::PostValues&) { r.NoLorvek = false; },
         [](LorvekRow& r) {
             r.NoLorvek = false;
             r.eDateLrv = QDate();
             r.cPrichina = 0;
             r.NoDelUpg = false;
             // Goes with the reason: once cPrichina is 0 it is no longer 5, the reason that lets a
             // death date stand.
             r.DateSmerti = QDate();
         }},
        {"excluded for another reason than death: no death date",
         [](LorvekRow& r, lorvekrules::PostValues&) { r.cPrichina = 3; },
         [](LorvekRow& r) {
             r.cPrichina = 3;
             r.DateSmerti = QDate();
         }},
        {"status 1 keeps its control date, rate and population",
         [](LorvekRow& r, lorvekrules::PostValues&) {
             r.cStatusLrv = 1;
             // full() has no control date, so one must be given here for the case to show that a
             // status keeps it.
             r.DateStatus = d2;
         },
         [](LorvekRow& r) {
             r.cStatusLrv = 1;
             r.DateStatus = d2;
             r.ChislNas = 0;  // a district is counted only without a status
         }},
        {"no status: no control date", [](LorvekRow& r, lorvekrules::PostValues&) { r.DateStatus = d2; },
         [](LorvekRow&) {}},
        {"status 2: rate 0",
         [](LorvekRow& r, lorvekrules::PostValues&) {
             r.cStatusLrv = 2;
             r.DateStatus = d2;
         },
         [](LorvekRow& r) {
             r.cStatusLrv = 2;
             r.DateStatus = d2;
             // The rate falls from 1 to zero for statuses 2 and 3, while 1 and 4 keep it; the
             // population goes from 1700 to 0 under all four.
             r.Stav = core::Decimal();
             r.ChislNas = 0;
         }},
        {"status 3: rate 0",
         [](LorvekRow& r, lorvekrules::PostValues&) {
             r.cStatusLrv = 3;
             r.DateStatus = d2;
         },
         [](LorvekRow& r) {
             r.cStatusLrv = 3;
             r.DateStatus = d2;
             r.Stav = core::Decimal();
             r.ChislNas = 0;
         }},
        {"status 4 keeps the rate",
         [](LorvekRow& r, lorvekrules::PostValues&) {
             r.cStatusLrv = 4;
             r.DateStatus = d2;
         },
         [](LorvekRow& r) {
             r.cStatusLrv = 4;
             r.DateStatus = d2;
             r.ChislNas = 0;
         }},
        {"doctor post of another post group: no population",
         [](LorvekRow&, lorvekrules::PostValues& p) { p.cGrupDol = 2; },
         [](LorvekRow& r) { r.ChislNas = 0; }},
        {"district post of another staff group: no population",
         [](LorvekRow&, lorvekrules::PostValues& p) { p.Status = 3; }, [](LorvekRow& r) { r.ChislNas = 0; }},
        {"no certificate: no examination date, series, number, registration number",
         [](LorvekRow& r, lorvekrules::PostValues&) { r.OkSertif = false; },
         [](LorvekRow& r) {
             r.OkSertif = false;
             r.DtVidProdl = QDate();
             r.SeriaSert.clear();
             r.NomerSert.clear();
             r.RegNomSert.clear();
         }},
        {"no category: no category date", [](LorvekRow& r, lorvekrules::PostValues&) { r.cKateg = 0; },
         [](LorvekRow& r) {
             r.cKateg = 0;
             r.DateKateg = QDate();
         }},
        {"institution 4710 keeps the typed name",
         [](LorvekRow& r, lorvekrules::PostValues&) { r.cUcheb = 4710; },
         [](LorvekRow& r) { r.cUcheb = 4710; }},
        {"institution 4711 keeps the typed name",
         [](LorvekRow& r, lorvekrules::PostValues&) { r.cUcheb = 4711; },
         [](LorvekRow& r) { r.cUcheb = 4711; }},
        {"a listed institution: no typed name",
         [](LorvekRow& r, lorvekrules::PostValues&) { r.cUcheb = 4601; },
         [](LorvekRow& r) {
             r.cUcheb = 4601;
             r.UchebDop.clear();
         }},
        {"no institution: no typed name", [](LorvekRow& r, lorvekrules::PostValues&) { r.cUcheb = 0; },
         [](LorvekRow& r) {
             r.cUcheb = 0;
             r.UchebDop.clear();
         }},
    };
    for (const Case& c : cases) {
        LorvekRow row = full();
        lorvekrules::PostValues post = districtDoctor();
        c.given(row, post);
        LorvekRow expected = full();
        c.expected(expected);
        // Comparing whole rows means a new rule in NormRowLorvek that touches another field fails
        // here until the case lists it.
        EXPECT_EQ(NormRowLorvek(row, post), expected) << c.what;
    }
}

// Kinds 0, 2 and 4 must lose ten fields, from the document's series to the date DateLpu, while 1
// and 3 come back unchanged. Kind 0, a post with no kind chosen, counts among those that lose
// them.
TEST(NormRowLorvekTest, OnlyKinds1And3KeepThePersonalDetails) {
    for (int kind : {0, 1, 2, 3, 4}) {
        LorvekRow row = full();
        row.cVidOkl = kind;
        // Copied after the kind is set, so the kind itself is part of what must be preserved.
        LorvekRow expected = row;
        if (kind != 1 && kind != 3) {
            expected.SeriaPasp.clear();
            expected.NomerPasp.clear();
            expected.KemVidan.clear();
            expected.TelefonP.clear();
            expected.Pol.clear();
            expected.cVoinObyz = 0;
            expected.cGragd = 0;
            expected.cPrichLpu = 0;
            expected.DatePasp = QDate();
            expected.DateLpu = QDate();
        }
        // With the district post the population condition still holds, so the personal details are
        // the only fields that can differ between kinds.
        const LorvekRow out = NormRowLorvek(row, districtDoctor());
        EXPECT_EQ(out, expected) << "kind " << kind;
        // The document's kind (two digits: a federal code) and the country stay on every kind.
        EXPECT_EQ(out.cVidPasp, 54) << "kind " << kind;
        EXPECT_EQ(out.cStranaGrd, 112) << "kind " << kind;
        // Identity and post are never touched.
        EXPECT_EQ(out.Fam, row.Fam);
        EXPECT_EQ(out.cDol, row.cDol);
    }
}

// Breaks several conditions at once, so the rules run together: kind 4 drops the personal details,
// NoLorvek false the exclusion fields, the missing certificate its date and numbers, and status 2
// the rate and population. A second pass must find nothing left to clear, even where one cleared
// field is the condition of another, as cPrichina is for DateSmerti.
TEST(NormRowLorvekTest, IsIdempotent) {
    LorvekRow row = full();
    row.cVidOkl = 4;
    row.NoLorvek = false;
    row.OkSertif = false;
    row.cStatusLrv = 2;
    const LorvekRow once = NormRowLorvek(row, districtDoctor());
    EXPECT_EQ(NormRowLorvek(once, districtDoctor()), once);
}
