/*
 * Checks the staffing, rate, category, schedule and post summary reports against small registers
 * whose sums can be worked out by hand. Each test builds a folder with its own rows, starts the
 * shell on it, and then either sets the report variables and calls the print function or drives
 * the dialog that does both. The results are read from three places: the printed lines and texts
 * kept by the fixture, the sums left in the shell variables, and the session, where the working
 * tables must be gone afterwards. The variables outlive a print, so a later step in a test starts
 * from the options the earlier one left.
 */
#include "reports_export/svodshtat.h"

#include <gtest/gtest.h>

#include "register/variables.h"
#include "reports_export/reportvars.h"
#include "shell/variables.h"
#include "tests/reports_export/reportsfixture.h"
#include "tests/support/modal.h"

using reptest::withRegister;
using reptest::worker;
using shelltest::ShellFolder;
using V = core::Value;

namespace {

const QDate kToday(2021, 3, 10);
const QString kEmpty = QStringLiteral("Записи для отчета отсутствуют.");

// Rates are written as text so that 0.25 stays an exact decimal; a text that is no number has no
// value() to give.
V dec(const char* s) {
    return V(core::Decimal::parse(s).value());
}
QString num(const QString& name) {
    return shell::Vars().get(name).num().normalized().toString();
}
// One row of the staff schedule: scheduled rates of a post in a department under one kind of care.
// The same post may have several rows, which the reports add up.
mkdata::Row shtat(int cDol, int cOtd, int cVidOtd, const char* stav) {
    return {{"cDol", V(cDol)}, {"cOtd", V(cOtd)}, {"cVidOtd", V(cVidOtd)}, {"StavShtat", dec(stav)}};
}
// A post of the register: its post, department, conditions of care, kind of holding and rate.
mkdata::Row post(int n, int cDol, int cOtd, int cVidOtd, int cVidOkl, const char* stav,
                 reptest::Fields more = {}) {
    // The fixed fields go in front and the caller's extra ones after them; more is a copy, so the
    // caller's list stays as it was.
    more.insert(more.begin(), {{"cDol", V(cDol)},
                               {"cOtd", V(cOtd)},
                               {"cVidOtd", V(cVidOtd)},
                               {"cVidOkl", V(cVidOkl)},
                               {"Stav", dec(stav)}});
    // Surnames repeat after eleven: n = 1 gives Аистов, 11 gives Лосев and 12 Аистов again. n has
    // to start at 1, since 0 would index before the array.
    static const char* const fams[] = {"Аистов", "Бобров", "Волков", "Гусев", "Дятлов", "Ежов",
                                       "Жуков",  "Зайцев", "Иванов", "Котов", "Лосев"};
    return worker(n, fams[(n - 1) % 11], more);
}

// Gives the tests below a suite name of their own; the state they use comes from the base fixture.
class ReportsSvod : public reptest::ReportsTest {};

}  // namespace

// Persons against rates: only main posts count as persons, every rate but a combined post's
// (unless asked) as occupied; a post with schedule rates and nobody stays, a post with nothing is
// dropped, group 6 only when asked, and then in the Vse sums too; a post missing from rDol is
// passed over.
TEST_F(ReportsSvod, StaffingLevelByPersonsAndByRates) {
    // Posts 1 to 3 share one post code but differ in kind of holding (1, 3, 4), post 4 is excluded
    // by NoLorvek, and 4002 has a holder but no schedule row. Each of them makes a difference in
    // one of the modes below.
    ShellFolder f(kToday, withRegister(
                              {
                                  post(1, 4001, 4, 1, 1, "1"),
                                  post(2, 4001, 2, 2, 3, "0.5"),   // external part-time
                                  post(3, 4001, 2, 2, 4, "0.25"),  // combined post
                                  post(4, 4101, 4, 1, 1, "1", {{"NoLorvek", V(true)}}),
                                  post(5, 4101, 4, 1, 1, "0.75"),
                                  post(6, 4281, 1, 1, 1, "1"),  // group 6
                                  post(7, 9999, 1, 1, 1, "1"),  // not in rDol
                                  post(8, 4002, 2, 2, 2, "0.5"),
                              },
                              {{"Shtat",
                                {shtat(4001, 4, 1, "2"), shtat(4001, 2, 2, "1.5"), shtat(4101, 4, 1, "3"),
                                 shtat(4102, 2, 2, "1"), shtat(4281, 1, 1, "1"), shtat(4049, 1, 7, "1")}}}));
    start(f);
    using namespace repvar;
    // Mode 1 counts persons, mode 2 occupied rates.
    RegimUkompl = 1;
    OkSovmesh = false;
    OkProchDol = false;
    reports::OkPrtUkompl();
    EXPECT_EQ(repName, "UkomplPhizLic");
    EXPECT_EQ(lines(), (QStringList{
                           "1|10|Главный врач|1.00|0.00|0.00|0|0|0",
                           "2|110|Врач-терапевт участковый|3.50|2.00|1.50|1|1|0",
                           "3|310|Медицинская сестра участковая|3.00|3.00|0.00|1|1|0",
                           "4|320|Медицинская сестра палатная (постовая)|1.00|0.00|1.00|0|0|0",
                       }));
    EXPECT_EQ(num("SumStavShtatAdm"), "1");
    EXPECT_EQ(num("SumStavShtatVrach"), "3.5");
    EXPECT_EQ(num("SumStavShtatSred"), "4");
    EXPECT_EQ(num("SumStavShtatProch"), "0");
    // 1 + 3.5 + 4 = 8.5; the accountant's rate of group 6 is not in it yet.
    EXPECT_EQ(num("SumStavShtatVse"), "8.5");
    EXPECT_EQ(num("SumStavPoliklVse"), "5");
    EXPECT_EQ(num("SumPhizLicVse"), "2");
    EXPECT_EQ(num("SumPhizPoliklSred"), "1");
    // The sum of occupied rates stays 0 while persons are counted.
    EXPECT_EQ(num("SumZanStavVse"), "0");
    // 5.00 and 2.50 make 7.50, not 8.50: the difference is the rate under care 7.
    EXPECT_TRUE(lines(report::BandCode::Summary).contains("Всего|8.50|5.00|2.50|2|2|0"))
        << lines(report::BandCode::Summary).join('\n').toStdString();

    OkProchDol = true;
    reports::OkPrtUkompl();
    // With group 6 asked for, the accountant adds one rate and one person to the overall sums: 8.5
    // becomes 9.5 and 2 becomes 3.
    EXPECT_EQ(lines().last(), "5|610|Бухгалтер|1.00|1.00|0.00|1|1|0");
    EXPECT_EQ(num("SumStavShtatVse"), "9.5");
    EXPECT_EQ(num("SumPhizLicVse"), "3");
    EXPECT_EQ(num("SumPhizLicProch"), "1");

    RegimUkompl = 2;
    OkProchDol = false;
    reports::OkPrtUkompl();
    EXPECT_EQ(repName, "UkomplZanStav");
    EXPECT_EQ(lines(), (QStringList{
                           "1|10|Главный врач|1.00|0.00|0.00|0.00|0.00|0.00",
                           "2|110|Врач-терапевт участковый|3.50|2.00|1.50|1.50|1.00|0.50",
                           "3|120|Врач-терапевт|0.00|0.00|0.00|0.50|0.00|0.50",
                           "4|310|Медицинская сестра участковая|3.00|3.00|0.00|0.75|0.75|0.00",
                           "5|320|Медицинская сестра палатная (постовая)|1.00|0.00|1.00|0.00|0.00|0.00",
                       }));
    // 1.5 + 0.5 + 0.75 = 2.75.
    EXPECT_EQ(num("SumZanStavVse"), "2.75");
    OkSovmesh = true;
    reports::OkPrtUkompl();
    // The combined post brings its 0.25 in under care 2: 1.50 becomes 1.75 and the last column
    // 0.50 becomes 0.75.
    EXPECT_EQ(lines().value(1), "2|110|Врач-терапевт участковый|3.50|2.00|1.50|1.75|1.00|0.75");
    EXPECT_EQ(num("SumZanStacVrach"), "1.25");
    EXPECT_TRUE(printedText("с учетом совмещения, без группы должностей <Прочие>"));
    // The working table must not stay open in the session after the last print.
    EXPECT_EQ(shell::Sess().find("Ukompl"), nullptr);
}

// The dialog: the combined-post box is open only while the rates are chosen.
TEST_F(ReportsSvod, StaffingLevelDialog) {
    ShellFolder f(kToday);
    start(f);
    // PrtUkompl blocks while its dialog is open, so the steps are registered before the call. If
    // no such dialog opened they would not run and would check nothing; ran catches that.
    bool ran = false;
    testsupport::whenModal<reports::PrtUkomplForm>([&](reports::PrtUkomplForm* d) {
        ran = true;
        EXPECT_EQ(d->windowTitle(), "Печать укомплектованности");
        EXPECT_EQ(d->RegimUkompl->value(), 1);
        EXPECT_FALSE(d->OkSovmesh->isEnabled());
        EXPECT_FALSE(d->OkProchDol->isChecked());
        d->RegimUkompl->setValue(2);
        EXPECT_TRUE(d->OkSovmesh->isEnabled());
        d->OkSovmesh->setChecked(true);
        d->OkPrtUkompl->click();
        EXPECT_EQ(repName, "UkomplZanStav");
        // The tick reaches the report variable by the time the button's print is done.
        EXPECT_TRUE(repvar::OkSovmesh.get());
        d->RegimUkompl->setValue(1);
        // Going back to persons closes the box again, although it was ticked meanwhile.
        EXPECT_FALSE(d->OkSovmesh->isEnabled());
        d->OkPrtUkompl->click();
        EXPECT_EQ(repName, "UkomplPhizLic");
        d->close();
    });
    reports::PrtUkompl();
    EXPECT_TRUE(ran);
    // One print for each of the two clicks.
    EXPECT_EQ(printed, 2);
}

// Occupied rates by conditions of care: 1, 2, 3 to 6, and 0 or 7; the combined posts when asked;
// a post missing from rDol is a line of group 0 that counts only in the overall sums.
TEST_F(ReportsSvod, OccupiedRatesByConditionsOfCare) {
    // The doctor's rates lie under care 1, 2 and 3, the nurse's under 5, 7 and 0. Post 7 is the
    // combined one, post 8 is excluded, and post 9 has a code with no entry in rDol.
    ShellFolder f(kToday, withRegister({
                              post(1, 4001, 4, 1, 1, "1"),
                              post(2, 4001, 2, 2, 2, "0.5"),
                              post(3, 4001, 3, 3, 3, "0.25"),
                              post(4, 4101, 2, 5, 1, "1"),
                              post(5, 4101, 2, 7, 1, "0.5"),
                              post(6, 4101, 2, 0, 1, "0.25"),
                              post(7, 4101, 4, 1, 4, "0.5"),
                              post(8, 4101, 4, 1, 1, "1", {{"NoLorvek", V(true)}}),
                              post(9, 9999, 1, 1, 1, "1"),
                          }));
    start(f);
    repvar::OkSovmesh = false;
    reports::OkSvodStavLpu();
    EXPECT_EQ(repName, "SvodStavLpu");
    // After the name come the total and then care 1, care 2, care 3 to 6, and care 0 or 7. The
    // nurse's line is 1 under care 5 and 0.5 + 0.25 = 0.75 in the last column.
    EXPECT_EQ(lines(), (QStringList{
                           "1|0|должность 9999 (нет в справочнике)|1.00|1.00|0.00|0.00|0.00",
                           "2|110|Врач-терапевт участковый|1.75|1.00|0.50|0.25|0.00",
                           "3|310|Медицинская сестра участковая|1.75|0.00|0.00|1.00|0.75",
                       }));
    // 1 + 1.75 + 1.75 = 4.5; the unknown post's rate is in this sum but in none of the group sums.
    EXPECT_EQ(num("SumZanyat"), "4.5");
    EXPECT_EQ(num("SumPolikl"), "2");
    EXPECT_EQ(num("ZanyatVrach"), "1.75");
    EXPECT_EQ(num("ZanyatSred"), "1.75");
    EXPECT_EQ(num("NeopredSred"), "0.75");
    EXPECT_EQ(num("DrugoeVrach"), "0.25");
    EXPECT_EQ(num("ZanyatAdm"), "0");
    EXPECT_EQ(lines(report::BandCode::Summary).last(), "Всего|4.50|2.00|0.50|1.25|0.75");
    repvar::OkSovmesh = true;
    reports::OkSvodStavLpu();
    // Only post 7 is added, 0.5 under care 1, so 1.75 becomes 2.25.
    EXPECT_EQ(lines().last(), "3|310|Медицинская сестра участковая|2.25|0.50|0.00|1.00|0.75");
    EXPECT_EQ(num("SumZanyat"), "5");
}

// Categories and certificates: main posts at first, the register status, a row counted in several
// refined counts, a category without a certificate, a post missing from rDol, and the kind's label
// printed from the moment the dialog opens.
TEST_F(ReportsSvod, CategoriesAndCertificates) {
    // Post 5 is the only one that is not a main post, post 6 the only one with the status, and
    // post 7 is excluded; the checks below switch these on and off one at a time.
    ShellFolder f(kToday, withRegister({
                              post(1, 4001, 4, 1, 1, "1", {{"cKateg", V(3)}, {"OkSertif", V(true)}}),
                              post(2, 4101, 4, 1, 1, "1", {{"cKateg", V(1)}, {"cUtochDol", V(1)}}),
                              post(3, 4049, 1, 1, 1, "1", {{"cKateg", V(2)}}),
                              post(4, 4281, 1, 1, 1, "1", {{"cUtochDol", V(3)}, {"OkSertif", V(true)}}),
                              post(5, 4001, 4, 1, 3, "0.5"),
                              post(6, 4001, 4, 1, 1, "1", {{"cStatusLrv", V(2)}}),
                              post(7, 4101, 4, 1, 1, "1", {{"NoLorvek", V(true)}, {"cKateg", V(1)}}),
                              post(8, 9999, 1, 1, 1, "1", {{"cKateg", V(1)}}),
                          }));
    start(f);
    int dialogs = 0;
    testsupport::whenModal<reports::SvodKategSert17Form>([&](reports::SvodKategSert17Form* d) {
        ++dialogs;
        EXPECT_EQ(d->windowTitle(), "Печать сводной по категориям и сертификатам");
        EXPECT_EQ(d->cVidOklFilter->currentText(), "основной");
        EXPECT_TRUE(d->OkStatusLrv->isChecked());
        d->OkSvodKategSert17->click();
        EXPECT_EQ(repName, "SvodKategSert17");
        EXPECT_TRUE(printedText("вид оклада: основной")) << sink->textStrings().join('\n').toStdString();
        EXPECT_EQ(lines(), (QStringList{
                               "1|0|должность 9999 (нет в справочнике)|1|0|1|0|0",
                               "2|10|Главный врач|1|0|0|1|0",
                               "3|110|Врач-терапевт участковый|2|1|0|0|1",
                               "4|310|Медицинская сестра участковая|1|0|1|0|0",
                               "5|610|Бухгалтер|1|0|0|0|1",
                           }));
        // Posts 1, 2, 3, 4, 6 and 8.
        EXPECT_EQ(num("SumVsego"), "6");
        // Posts 2 and 8; the second is the one missing from rDol.
        EXPECT_EQ(num("SumKolKat1"), "2");
        EXPECT_EQ(num("SumKolSertif"), "2");
        EXPECT_EQ(num("VsegoVrach"), "2");
        EXPECT_EQ(num("VsegoAdm"), "1");
        EXPECT_EQ(num("KolKat1Sred"), "1");
        EXPECT_EQ(num("KolSertifProch"), "1");
        // The nurse with the doctor's refinement counts among doctors and nursing staff.
        EXPECT_EQ(num("VsegoVrachUtochn"), "4");
        EXPECT_EQ(num("VsegoSredUtochn"), "1");
        EXPECT_EQ(num("VsegoProchUtochn"), "1");
        EXPECT_EQ(num("KolKat1VrachUtochn"), "1");
        EXPECT_EQ(num("KolKat1SredUtochn"), "1");
        // Post 3, the chief doctor, is the only row with cKateg 2, so administration counts among
        // the doctors here: posts 1, 2, 3 and 6 make the four above.
        EXPECT_EQ(num("KolKat2VrachUtochn"), "1");
        EXPECT_EQ(num("KolKatVishVrachUtochn"), "1");
        EXPECT_EQ(num("KolSertifVrachUtochn"), "1");
        EXPECT_EQ(num("KolSertifProchUtochn"), "1");

        d->OkStatusLrv->setChecked(false);
        d->OkSvodKategSert17->click();
        // Without the status post 6 drops out, from the total and from the refined doctors.
        EXPECT_EQ(num("SumVsego"), "5");
        EXPECT_EQ(num("VsegoVrachUtochn"), "3");

        d->cVidOklFilter->setCode(0);
        d->OkStatusLrv->setChecked(true);
        d->OkSvodKategSert17->click();
        // Code 0 sets no condition on the kind, so the part-time post 5 joins the six.
        EXPECT_EQ(num("SumVsego"), "7");
        EXPECT_TRUE(printedText("вид оклада: все"));
        d->cVidOklFilter->setCode(3);
        d->OkSvodKategSert17->click();
        EXPECT_EQ(repvar::VidOklFilter.get(), "внешнее совместительство");
        // Post 5 alone is of kind 3, and it has neither category nor certificate.
        EXPECT_EQ(lines(), QStringList{"1|110|Врач-терапевт участковый|1|0|0|0|0"});
        d->close();
    });
    reports::SvodKategSert17();
    EXPECT_EQ(dialogs, 1);
    // Each of the four clicks printed one report.
    EXPECT_EQ(printed, 4);
}

// The staff schedule by department: one line per department and post whatever the conditions of
// care, in the order of department name and post position, the empty message for conditions
// nobody has.
TEST_F(ReportsSvod, StaffScheduleByDepartment) {
    // Post 4001 has two rows in department 4, under care 1 and care 2; they must come out as one
    // line of 2.50. The rows are given out of order so that the sorting shows.
    ShellFolder f(kToday,
                  withRegister({post(1, 4001, 4, 1, 1, "1")},
                               {{"Shtat",
                                 {shtat(4101, 4, 1, "1"), shtat(4001, 4, 1, "2"), shtat(4281, 2, 7, "1"),
                                  shtat(4001, 4, 2, "0.5"), shtat(4049, 1, 1, "1")}}}));
    start(f);
    int dialogs = 0;
    testsupport::whenModal<reports::PrtShtatForm>([&](reports::PrtShtatForm* d) {
        ++dialogs;
        EXPECT_EQ(d->windowTitle(), "Печать штатного расписания");
        EXPECT_EQ(d->cVidOtdFilter->count(), 7);
        EXPECT_EQ(d->cVidOtdFilter->itemText(6), "не определено");
        EXPECT_EQ(d->cVidOtdFilter->currentText(), QString());
        d->OkPrtShtat->click();
        EXPECT_EQ(repName, "ShtatOtd");
        EXPECT_TRUE(nullRecord);
        // Sorted by name, not by code: the departments come out as 1, 4, 2.
        EXPECT_EQ(lines(report::BandCode::GroupHeader),
                  (QStringList{"Отделение: Администрация", "Отделение: Поликлиника",
                               "Отделение: Терапевтическое отделение"}));
        // numbered within each department
        EXPECT_EQ(lines(), (QStringList{"1|10|Главный врач|Администрация|1.00",
                                        "1|110|Врач-терапевт участковый|Врачи|2.50",
                                        "2|310|Медицинская сестра участковая|Средний медперсонал|1.00",
                                        "1|610|Бухгалтер|Прочие|1.00"}));
        EXPECT_EQ(lines(report::BandCode::GroupFooter),
                  (QStringList{"Итого по отделению:|1.00", "Итого по отделению:|3.50",
                               "Итого по отделению:|1.00"}));
        EXPECT_EQ(num("StavShtatVrach"), "2.5");
        EXPECT_EQ(num("StavShtatProch"), "1");
        // 1.00 + 3.50 + 1.00, the three department totals.
        EXPECT_TRUE(printedText("Всего ставок по штату: 5.50"));
        d->cVidOtdFilter->setCode(1);
        d->OkPrtShtat->click();
        // With care 1 chosen, the 0.5 under care 2 leaves the line and 2.00 remains.
        EXPECT_EQ(lines().value(1), "1|110|Врач-терапевт участковый|Врачи|2.00");
        EXPECT_TRUE(printedText("условия оказания медицинской помощи: Амбулаторная медицинская помощь"));
        // Forgets the earlier prints, so the zero below speaks of the next click alone.
        clear();
        // No schedule row is under care 3, so the message comes in place of a report.
        d->cVidOtdFilter->setCode(3);
        d->OkPrtShtat->click();
        EXPECT_EQ(printed, 0);
        EXPECT_EQ(script.messages(), QStringList{kEmpty});
        d->close();
    });
    reports::PrtShtat();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(shell::Sess().find("ShtatOtd"), nullptr);
}

// The summary by posts: one pass with the dialog's conditions; an excluded row gives its post a
// line without adding to Kol; a post missing from rDol is a line of group 0 counted in the overall
// head count only; a second print starts afresh.
TEST_F(ReportsSvod, SummaryByPostsWithTheHeadCountsOfThePass) {
    // Post 3 is excluded, post 4 has a code missing from rDol, and post 5 has a status; posts 1
    // and 2 differ only in rate and kind of holding.
    ShellFolder f(kToday, withRegister({
                              post(1, 4001, 4, 1, 1, "1"),
                              post(2, 4001, 4, 1, 2, "0.5"),
                              post(3, 4101, 4, 1, 1, "1", {{"NoLorvek", V(true)}}),
                              post(4, 9999, 4, 1, 1, "1"),
                              post(5, 4101, 4, 1, 1, "1", {{"cStatusLrv", V(1)}}),
                          }));
    start(f);
    int dialogs = 0;
    testsupport::whenModal<reports::PrtSvodDolForm>([&](reports::PrtSvodDolForm* d) {
        ++dialogs;
        EXPECT_EQ(d->windowTitle(), "Печать сводной ведомости по должностям (строкам Лорвека)");
        EXPECT_EQ(d->cVidOklFilter->currentText(), QString());
        EXPECT_TRUE(d->OkStatusLrv->isChecked());
        // The same print twice: head counts that were not reset would show 8 in place of 4 the
        // second time.
        for (int twice = 0; twice < 2; ++twice) {
            d->OkSvodDol->click();
            EXPECT_EQ(repName, "SvodLpuVse");
            EXPECT_EQ(lines(), (QStringList{"1|0|должность 9999 (нет в справочнике)||1",
                                            "2|110|Врач-терапевт участковый|Врачи|2",
                                            "3|310|Медицинская сестра участковая|Средний медперсонал|1"}));
            // Posts 1, 2, 4 and 5. The groups below account for three of them, as post 4 belongs
            // to no group.
            EXPECT_EQ(regvar::KolDol.get(), 4) << twice;
            EXPECT_EQ(regvar::KolVrachDol.get(), 2) << twice;
            EXPECT_EQ(regvar::KolSredDol.get(), 1) << twice;
            EXPECT_TRUE(printedText("все виды оклада"));
        }
        const int errors = regvar::KolError.get();
        // Printing once more must not add to the error count either.
        d->OkSvodDol->click();
        EXPECT_EQ(regvar::KolError.get(), errors);
        d->cVidOklFilter->setCode(1);
        d->OkStatusLrv->setChecked(false);
        d->OkSvodDol->click();
        EXPECT_EQ(repvar::VidOklFilter.get(), "основной");
        // Main posts without a status are posts 1 and 4. The nurse's line stays with 0, because
        // her rows are passed over in counting and yet give their post a line.
        EXPECT_EQ(lines(), (QStringList{"1|0|должность 9999 (нет в справочнике)||1",
                                        "2|110|Врач-терапевт участковый|Врачи|1",
                                        "3|310|Медицинская сестра участковая|Средний медперсонал|0"}));
        EXPECT_EQ(regvar::KolDol.get(), 2);
        EXPECT_TRUE(printedText("вид оклада: основной, без работников с указанным статусом"));
        d->close();
    });
    reports::SvodDol();
    EXPECT_EQ(dialogs, 1);
    // Both working tables of the pass are gone from the session once the dialog is closed.
    EXPECT_EQ(shell::Sess().find("KolVse"), nullptr);
    EXPECT_EQ(shell::Sess().find("ErrorOut"), nullptr);
}
