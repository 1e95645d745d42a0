// Every layout over one small register, its staff schedule, awards and pay, as the recording
// sink receives it: each band's texts of one line joined by "|", one line of the file per line of
// the report. The golden files hold what the reports must show for these rows.
#include <gtest/gtest.h>

#include "reports_export/nagrad.h"
#include "reports_export/optreports.h"
#include "reports_export/reportvars.h"
#include "reports_export/svodshtat.h"
#include "shell/variables.h"
#include "tests/reports_export/reportsfixture.h"
#include "tests/support/golden.h"

using reptest::worker;
using shelltest::ShellFolder;
using V = core::Value;

namespace {

// Takes the amount as text, so 0.25 or 1000.50 is exact and never passes through a double. value()
// needs a successful parse, so give it well-formed numbers only.
V dec(const char* s) {
    return V(core::Decimal::parse(s).value());
}
// An impossible date gives an invalid QDate and no error, so a slip here would act like an empty
// field.
V day(int y, int m, int d) {
    return V(QDate(y, m, d));
}

// Starts from the demo folder and replaces four tables; the other tables stay as the demo has
// them. The rows are joined by cPrsnl: awards and pay point at the workers numbered here. Each
// worker combines several features, so five rows serve all the layouts, and changing one field can
// alter several golden files.
mkdata::FolderOptions smallOrganisation() {
    mkdata::FolderOptions o = shelltest::ShellFolder::demoOptions();
    o.replace["Lorvek"] = {
        worker(1, "Аистов",
               {{"cDol", V(4001)},
                {"cOtd", V(4)},
                {"cVidOtd", V(1)},
                {"DtVidProdl", day(2016, 2, 29)},
                {"cStatusLrv", V(1)},
                {"DtPlanUch", day(2021, 9, 1)},
                {"cSpecUch", V(101)},
                {"cSpec", V(101)},
                {"cUcheb", V(4601)},
                {"DateDipl", day(2003, 6, 30)},
                {"cKateg", V(3)},
                {"DateKateg", day(2016, 2, 29)},
                {"OkSertif", V(true)},
                {"SeriaSert", V(QStringLiteral("АБ"))},
                {"NomerSert", V(QStringLiteral("123456"))}}),
        worker(2, "Бобров",
               {{"cDol", V(4101)},
                {"cOtd", V(2)},
                {"cVidOtd", V(2)},
                {"cVidOkl", V(2)},
                {"Stav", dec("0.5")},
                {"DtPovKv", V(QDate())},
                {"DateDopObr", day(2014, 8, 31)},
                {"NeVozmSert", V(true)},
                {"cUtochDol", V(2)},
                {"sVrachom", V(true)},
                {"cSpec", V(201)}}),
        worker(3, "Волков",
               {{"cDol", V(4049)},
                {"cOtd", V(1)},
                {"NoLorvek", V(true)},
                {"eDateLrv", day(2020, 12, 31)},
                {"cPrichina", V(1)},
                {"BezProdl", V(true)},
                {"DtVidProdl", day(2016, 6, 1)}}),
        worker(4, "Гусев",
               {{"cDol", V(4281)},
                {"cOtd", V(1)},
                {"cVidOtd", V(7)},
                {"cVidOkl", V(4)},
                {"Stav", dec("0.25")},
                {"cKateg", V(1)},
                {"DateKateg", day(2016, 10, 1)}}),
        worker(5, "Дятлов", {{"cDol", V(9999)}, {"cOtd", V(4)}, {"cKateg", V(1)}}),
    };
    // Rows of the staff schedule are matched against the register by post, department and kind.
    // Post 4001 in department 4 has 2 and 0.5 rates under two kinds while worker 1 holds 1, and
    // post 9999 of worker 5 has no schedule row.
    const auto shtat = [](int cDol, int cOtd, int vid, const char* stav) {
        return mkdata::Row{
            {"cDol", V(cDol)}, {"cOtd", V(cOtd)}, {"cVidOtd", V(vid)}, {"StavShtat", dec(stav)}};
    };
    o.replace["Shtat"] = {shtat(4001, 4, 1, "2"), shtat(4001, 4, 2, "0.5"), shtat(4101, 2, 2, "1"),
                          shtat(4049, 1, 1, "1"), shtat(4281, 1, 7, "1")};
    // The flag drOrg marks an award as received elsewhere, and dr is a free text that may be
    // empty.
    const auto award = [](int p, int kind, V date, const char* nom, bool drOrg, const char* dr) {
        return mkdata::Row{{"cPrsnl", V(p)},        {"cVidNagr", V(kind)},
                           {"DateNagrad", date},    {"NomDokNagr", V(QString::fromUtf8(nom))},
                           {"NagrDrOrg", V(drOrg)}, {"VidNagrDr", V(QString::fromUtf8(dr))}};
    };
    // The rows are not in date order, worker 1 has two awards, and only the award of worker 2
    // carries the flag.
    o.replace["Nagrad"] = {
        award(1, 1, day(2021, 1, 1), "12-н", false, ""), award(2, 19, day(2021, 2, 10), "4", true, ""),
        award(1, 5, day(2021, 3, 1), "30", false, "за многолетний труд"),
        award(3, 3, day(2020, 5, 5), "8", false, ""), award(4, 3, day(2019, 5, 5), "88", false, "")};
    // The year is fixed at 2021, so rows differ by person, month and amounts.
    const auto pay = [](int p, int m, const char* a, const char* b, const char* c) {
        return mkdata::Row{{"cPrsnl", V(p)},      {"GodZarpl", V(2021)}, {"MesecZarpl", V(m)},
                           {"SummVsego", dec(a)}, {"SummDop", dec(b)},   {"SummNalog", dec(c)}};
    };
    // Covers the edge cases: a row of zeros, person 9 who is not in the register, and a January
    // row outside the February filter used below. The SummVsego of the four February rows add up
    // to 2200.50; with January it would be 3199.50.
    o.replace["Zarpl"] = {pay(1, 2, "1000.50", "200", "300"), pay(2, 2, "0", "0", "0"),
                          pay(4, 2, "500", "0", "150"), pay(9, 2, "700", "0", "210"),
                          pay(1, 1, "999", "0", "0")};
    return o;
}

// These words open the lines of the golden files, so changing one means changing every file that
// has such a band.
const char* bandName(report::BandCode b) {
    switch (b) {
        case report::BandCode::Title:
            return "title";
        case report::BandCode::PageHeader:
            return "header";
        case report::BandCode::GroupHeader:
            return "group";
        case report::BandCode::Detail:
            return "detail";
        case report::BandCode::GroupFooter:
            return "group total";
        case report::BandCode::PageFooter:
            return "footer";
        case report::BandCode::Summary:
            return "summary";
    }
    // Reached only by a value outside the cases above. With no default branch, a compiler that
    // checks switches can point out a new band.
    return "?";
}

// Turns a recorded print into text and compares it with the golden file named after the layout.
class ReportsGolden : public reptest::ReportsTest {
  protected:
    // The recorded report as "band: a|b|c" lines.
    QByteArray dump() const {
        QStringList out;
        // Page -1 matches no real page, so the first text always opens a line and out.last() is
        // never called on an empty list.
        int page = -1;
        double y = -1;
        report::BandCode band = report::BandCode::Title;
        for (const auto& e : sink->events()) {
            // Only texts are compared. Other recorded events, and the fonts and exact positions of
            // the texts, can change without a golden file noticing.
            if (e.kind != report::RecordingSink::Kind::Text) continue;
            // The height is compared with the first text of the line, not the previous one, so
            // small steps cannot add up. After a text at 100, one at 100.4 joins the line and one
            // at 100.6 opens a new one. Texts keep the order in which they were recorded.
            if (e.page != page || e.text.band != band || std::abs(e.text.y - y) > 0.5) {
                out << QString::fromLatin1(bandName(e.text.band)) + QStringLiteral(": ") + e.text.text;
                page = e.page;
                band = e.text.band;
                y = e.text.y;
            } else {
                out.last() += u'|' + e.text.text;
            }
        }
        // The file ends with a newline, and a report without texts would give a single empty line.
        return (out.join(u'\n') + u'\n').toUtf8();
    }
    // The layout name is also the file name, so a layout can be checked with one set of choices
    // only; a second set would need a file of its own.
    void expectGolden(const char* layout, const std::function<void()>& print) {
        SCOPED_TRACE(layout);
        clear();
        print();
        // dump() reads through the sink, so a report that did not print stops here, and the
        // messages it showed explain why.
        ASSERT_NE(sink, nullptr) << script.messages().join('|').toStdString();
        EXPECT_EQ(repName, QString::fromLatin1(layout));
        EXPECT_TRUE(golden::matchesGolden(dump(), QStringLiteral("tests/reports_export/golden/") +
                                                      QString::fromLatin1(layout) + QStringLiteral(".txt")));
    }
};

}  // namespace

// The choices are globals that carry over from one report to the next. Moving a line can therefore
// change the input of every report below it, up to the next assignment of that variable.
TEST_F(ReportsGolden, EveryLayoutOverASmallOrganisation) {
    ShellFolder f(QDate(2021, 3, 10), smallOrganisation());
    start(f);
    using namespace repvar;
    shell::var::StatusDol = 0;
    DtNachSledGod = QDate(2022, 1, 1);
    RegimProsroch = 1;
    Diapazon = 1;
    expectGolden("NeDeystvSert", [] { reports::OkPrintProsroch(); });
    // Diapazon is still 1, so this lists expired trainings. Worker 2 has a blank DtPovKv and is
    // judged by DateDopObr of 31.08.2014.
    RegimProsroch = 2;
    expectGolden("NeDeystvUcheb", [] { reports::OkPrintProsroch(); });
    RegimProsroch = 3;
    // Period 2 runs from the reporting month to the next year. The category of worker 4, dated
    // 01.10.2016, runs out in October 2021 and falls inside it, while that of worker 1, dated
    // 29.02.2016, has already run out.
    Diapazon = 2;
    expectGolden("NeDeystvKateg", [] { reports::OkPrintProsroch(); });
    expectGolden("SpisRabotnBezSert", [] { reports::OkPrintRabotnBezSert(); });
    RegimOtkaz = 1;
    expectGolden("SpisRabotnOtkazSert", [] { reports::OkPrintRabotnOtkazSert(); });
    RegimPorydok = 1;
    expectGolden("PlanUcheb", [] { reports::OkPrintPlanUcheb(); });
    StatusFilter = 0;
    shell::var::cVidOklFilter = 0;
    expectGolden("PrintSertif", [] { reports::OkPrintSertif(); });
    cGrupDolFilter = 0;
    GrupDolFilter = QString();
    // Fixed values, because a reading of the clock would differ from run to run and could not
    // match a stored file.
    DateOutLrv = QDate(2021, 3, 10);
    TimeOutLrv = QStringLiteral("09:30:00");
    expectGolden("LorvekLpu", [] { reports::OkPrintLorvekLpu(); });
    expectGolden("SpisDopRecvDol", [] { reports::SpisDopRecvDol(); });
    expectGolden("SpisSredVmesteVrach", [] { reports::SpisSredVmesteVrach(); });

    cVidOtdFilter = 0;
    expectGolden("ShtatOtd", [] { reports::OkPrtShtat(); });
    RegimUkompl = 1;
    OkProchDol = true;
    expectGolden("UkomplPhizLic", [] { reports::OkPrtUkompl(); });
    RegimUkompl = 2;
    // Stays on for SvodLpuVse as well and is switched off again before SvodStavLpu.
    OkSovmesh = true;
    OkProchDol = false;
    expectGolden("UkomplZanStav", [] { reports::OkPrtUkompl(); });
    shell::var::cVidOklFilter = 0;
    OkStatusLrv = true;
    VidOklFilter = QString();
    // Messages shown during this report do not matter here, since expectGolden() prints them only
    // when there is no sink.
    expectGolden("SvodLpuVse", [] { reports::OkSvodDol(); });
    OkSovmesh = false;
    expectGolden("SvodStavLpu", [] { reports::OkSvodStavLpu(); });
    expectGolden("SvodKategSert17", [] { reports::OkSvodKategSert17(); });

    OkVseDate = true;
    // Lets in the award received elsewhere, which the demo test leaves out by setting this to
    // false.
    OkNagrDrOrg = true;
    OkNoLorvek = false;
    cPorydNagrSpis = 1;
    expectGolden("SpisNagrad", [] { reports::OkSpisNagrad(); });
    expectGolden("SvodNagrad", [] { reports::OkSvodNagrad(); });
    // February is the month before the reporting month, and the filter leaves out the January row
    // of worker 1.
    MesecZarplFilter = 2;
    GodZarplFilter = 2021;
    NeNullSumm = false;
    expectGolden("SvodAhd", [] { reports::OkSvodAhd(); });
}
