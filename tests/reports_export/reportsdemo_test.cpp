// Every report over the demo organisation: each prints rows, says nothing, and no text of its
// layout is cut.
#include <gtest/gtest.h>

#include "register/variables.h"
#include "reports_export/nagrad.h"
#include "reports_export/optreports.h"
#include "reports_export/reportvars.h"
#include "reports_export/svodshtat.h"
#include "shell/variables.h"
#include "tests/reports_export/reportsfixture.h"

using shelltest::ShellFolder;

namespace {

// Holds the checks common to the demo reports; the tests add row counts where the demo data fixes
// them.
class ReportsDemo : public reptest::ReportsTest {
  protected:
    // Prints and checks what every report must show on the demo data.
    void expectPrinted(const char* layout, const std::function<void()>& print) {
        SCOPED_TRACE(layout);
        // Without this a report that printed nothing would be judged by the sink of the report
        // before it.
        clear();
        print();
        EXPECT_EQ(repName, QString::fromLatin1(layout));
        // The checks below read through the sink, so a missing one has to end the helper here. The
        // calling test still goes on to its next report.
        ASSERT_NE(sink, nullptr);
        EXPECT_TRUE(sink->finished());
        EXPECT_FALSE(lines().isEmpty());
        EXPECT_EQ(reptest::cutTexts(*sink), QStringList());
        // A message would mean that the report asked or complained about something, so its text is
        // shown with the failure.
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    }
};

}  // namespace

// The choices are program globals and keep their values from one report to the next, so the order
// of the assignments matters when a report is added or moved.
TEST_F(ReportsDemo, OptionalRegisterReportsPrintTheDemo) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    using namespace repvar;
    shell::var::StatusDol = 0;
    DtNachSledGod = QDate(2027, 1, 1);
    for (int regim : {1, 2, 3}) {
        RegimProsroch = regim;
        // The training dates of the demo are recent: they run out within ten years.
        Diapazon = regim == 2 ? 3 : 1;
        sDateFilter = QDate(2027, 1, 1);
        eDateFilter = QDate(2037, 1, 1);
        expectPrinted(regim == 1   ? "NeDeystvSert"
                      : regim == 2 ? "NeDeystvUcheb"
                                   : "NeDeystvKateg",
                      [] { reports::OkPrintProsroch(); });
    }
    // The loop ends with regim 3, so this is the count of its last print.
    EXPECT_EQ(KolNeDeystvKateg.get(), 1);
    // Goes back to the choices of the loop's first pass. There is no clear() here; the print
    // simply replaces the sink.
    RegimProsroch = 1;
    Diapazon = 1;
    reports::OkPrintProsroch();
    EXPECT_EQ(KolNeDeystvSert.get(), 2);
    expectPrinted("SpisRabotnBezSert", [] { reports::OkPrintRabotnBezSert(); });
    // Both values print the same layout, and each must find one row.
    for (int regim : {1, 2}) {
        RegimOtkaz = regim;
        expectPrinted("SpisRabotnOtkazSert", [] { reports::OkPrintRabotnOtkazSert(); });
        EXPECT_EQ(Vsego.get(), 1);
    }
    RegimPorydok = 1;
    expectPrinted("PlanUcheb", [] { reports::OkPrintPlanUcheb(); });
    EXPECT_EQ(KolPlanUch.get(), 2);
    StatusFilter = 0;
    shell::var::cVidOklFilter = 0;
    expectPrinted("PrintSertif", [] { reports::OkPrintSertif(); });
    cGrupDolFilter = 0;
    DateOutLrv = QDate(2026, 6, 10);
    TimeOutLrv = QStringLiteral("10:00:00");
    expectPrinted("LorvekLpu", [] { reports::OkPrintLorvekLpu(); });
    EXPECT_EQ(regvar::KolDol.get(), 28);  // one excluded row of 29
    expectPrinted("SpisDopRecvDol", [] { reports::SpisDopRecvDol(); });
    expectPrinted("SpisSredVmesteVrach", [] { reports::SpisSredVmesteVrach(); });
    EXPECT_EQ(KolSredVmesteVrach.get(), 2);
}

// The staffing reports come first, then the summaries by post, which also read the shared
// variables set just before them.
TEST_F(ReportsDemo, SummariesByPostAndStaffingPrintTheDemo) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    using namespace repvar;
    cVidOtdFilter = 0;
    expectPrinted("ShtatOtd", [] { reports::OkPrtShtat(); });
    OkProchDol = true;
    for (int regim : {1, 2}) {
        // The value picks the layout, so each pass expects a different name.
        RegimUkompl = regim;
        expectPrinted(regim == 1 ? "UkomplPhizLic" : "UkomplZanStav", [] { reports::OkPrtUkompl(); });
    }
    shell::var::cVidOklFilter = 0;
    OkStatusLrv = true;
    // expectPrinted() reads the messages after print() returns, so they have to be dropped inside
    // the lambda. The sink is untouched and the other checks still apply.
    expectPrinted("SvodLpuVse", [this] {
        reports::OkSvodDol();
        script.clear();  // the rule set's own clarification requests
    });
    EXPECT_EQ(regvar::KolDol.get(), 28);
    expectPrinted("SvodStavLpu", [] { reports::OkSvodStavLpu(); });
    // The code and its name are separate variables. No dialog fills them here, so they are set as
    // a matching pair.
    shell::var::cVidOklFilter = 1;
    VidOklFilter = QStringLiteral("основной");
    expectPrinted("SvodKategSert17", [] { reports::OkSvodKategSert17(); });
}

TEST_F(ReportsDemo, AwardAndPayrollSummariesPrintTheDemo) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    using namespace repvar;
    OkVseDate = true;
    OkNagrDrOrg = false;
    OkNoLorvek = false;
    // The order of the list changes neither the layout nor the rule that rows must be printed.
    for (int order : {1, 2, 3}) {
        cPorydNagrSpis = order;
        expectPrinted("SpisNagrad", [] { reports::OkSpisNagrad(); });
    }
    expectPrinted("SvodNagrad", [] { reports::OkSvodNagrad(); });
    EXPECT_EQ(VsegoNagrad.get(), 4);  // one of the five was received elsewhere
    // The demo's pay is that of the month before the reporting month.
    MesecZarplFilter = 5;
    GodZarplFilter = 2026;
    // Set explicitly, as the count of 7 below belongs to this choice together with the month and
    // year above.
    NeNullSumm = false;
    expectPrinted("SvodAhd", [] { reports::OkSvodAhd(); });
    EXPECT_EQ(shell::var::KolRec.get(), 7);
}
