// The summary of the nine checks: its lines, totals and group counts, the exemption list, the
// silent run of the export gate, the menu's two dialogs, the demo organisation, and the summary
// as a Word document read back through LibreOffice.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "report_output/reporttoword.h"
#include "tests/reports_export/frmrcheck_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/modal.h"

using namespace frmrtest;
using frmrcheck::Counts;
using frmrcheck::Regim;

namespace {

const QStringList kTitles = {
    "Работники с некорректными или незанесенными адресами",
    "Врачи и администрация без послевузовского образования",
    "Работники с просроченными сертификатами",
    "Работники, не повышавшие квалификации более 5 лет",
    "Работники, у которых закончилась квалиф. категория",
    "Записи с дублирующими датами",
    "Работники с дублирующими записями",
    "Нестыковки документов и справочника образовательных учреждений*",
    "Несоответствия Лорвека (\"Реквизиты должности\") и личного дела**",
};

// A register with findings on lines 1, 2 (one of them uncounted), 4, 6 and 8; the workers' marks
// keep them out of the post-record check.
Staff Findings() {
    Staff s;
    const V plan(QDate(2021, 6, 1)), no(true);
    s.worker("Адамов", {{"DtPlanUch", plan}, {"OkNoFrmr", no}});  // line 1
    s.worker("Борисов",
             {{"cDol", V(4001)}, {"BezIntern", V(true)}, {"DtPlanUch", plan}, {"OkNoFrmr", no}});  // 1, 2
    const int w = s.worker("Власов", {{"cDol", V(4001)}, {"OkNoFrmr", no}});                       // 1, 2, 4
    s.row("FrmrProfObr", w, {{"cVuzSuz", V(999)}, {"DateDok", V(D("28.06.2012"))}});               // 8
    s.row("FrmrProfObr", w,
          {{"cVuzSuz", V(998)}, {"DateDok", V(D("28.06.2012"))}});  // 8, and 6: the same date
    return s;
}

// Takes the printed line number, 1 to 9; lines[] itself starts at 0.
Counts Line(const frmrcheck::SvodResult& r, int n) {
    return r.lines[n - 1];
}

}  // namespace

TEST_F(FrmrCheck, TheSummaryHasNineLinesAlsoWhenNothingIsFound) {
    start(Staff());
    // A leftover value is planted so that the zero expected below shows that the summary resets
    // the variable, not merely that nobody touched it.
    frmrcheck::var::VsegoKolComm = 7;
    const frmrcheck::SvodResult r = frmrcheck::SvodOtchetFrmr(Regim::SVOD);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].layout, "SvodFrmr");
    std::vector<QStringList> rows;
    for (int n = 0; n < 9; ++n) {
        rows.push_back({QString::number(n + 1), kTitles[n], "0", "0"});
        EXPECT_EQ(r.NazvStr[n], kTitles[n]);
        EXPECT_EQ(r.lines[n], Counts{});
        // The titles are also published as shell variables with names numbered from 1, hence n + 1
        // here beside the plain n above.
        EXPECT_EQ(shell::VarText(frmrcheck::NazvStrName(n + 1)), kTitles[n]);
    }
    EXPECT_EQ(printed[0].rows(), rows);
    EXPECT_TRUE(printed[0].others().contains("Итого записей: 0, комментариев: 0"));
    EXPECT_EQ(frmrcheck::var::VsegoKolComm.get(), 0);
    EXPECT_EQ(frmrcheck::var::KolProc.get(), 9);
    // Asserted first, because front() on an empty list is undefined.
    ASSERT_FALSE(script.shown(forms::Kind::Wait).isEmpty());
    EXPECT_EQ(script.shown(forms::Kind::Wait).front().text, "Идет формирование отчета ...");
}

TEST_F(FrmrCheck, TotalsGroupCountsAndTheInstitutionLine) {
    start(Findings());
    const frmrcheck::SvodResult r = frmrcheck::SvodOtchetFrmr(Regim::SVOD);
    // The first number of a Counts is the rows found, the second the comments among them.
    EXPECT_EQ(Line(r, 1), (Counts{3, 3}));
    EXPECT_EQ(Line(r, 2), (Counts{2, 1}));
    EXPECT_EQ(Line(r, 4), (Counts{1, 1}));
    EXPECT_EQ(Line(r, 6), (Counts{1, 1}));
    EXPECT_EQ(Line(r, 8), (Counts{2, 0}));
    EXPECT_EQ(Line(r, 9), (Counts{0, 0}));
    // Rows: 3 + 2 + 1 + 1 + 2 = 9. Comments: 3 + 1 + 1 + 1 + 0 = 6, which the group counters below
    // split into 4 and 2.
    EXPECT_EQ(r.VsegoKolCommVse, 9);
    EXPECT_EQ(r.VsegoKolComm, 6);
    EXPECT_EQ(r.KolFrmrAdresDate, 4);
    EXPECT_EQ(r.KolFrmrUcheba, 2);
    EXPECT_EQ(r.KolDateDokVuzSuz, 2);  // the rows of line 8, which add no comments
    EXPECT_EQ(r.KolFrmrLichDelo, 0);
    EXPECT_EQ(frmrcheck::var::KolDateDokVuzSuz.get(), 2);
    EXPECT_EQ(frmrcheck::var::VsegoKolCommVse.get(), 9);
    EXPECT_EQ(shell::VarInt(frmrcheck::KolCommVseName(8)), 2);
    EXPECT_EQ(shell::VarInt(frmrcheck::KolCommName(8)), 0);
    ASSERT_EQ(printed.size(), 1u);
    // The printed summary: its nine rows and its total, as the layout shows them.
    QByteArray text;
    // Only the detail rows and the line starting with "Итого" go into the golden text, so changes
    // to headings and other bands of the layout don't disturb it.
    for (const QStringList& row : printed[0].rows()) text += row.join(" | ").toUtf8() + '\n';
    for (const QString& t : printed[0].others())
        if (t.startsWith("Итого")) text += t.toUtf8() + '\n';
    EXPECT_GOLDEN(text, "tests/reports_export/golden/SvodFrmr_findings.txt");

    // The export gate's run: the same counts, nothing printed, no wait window of its own, and a
    // second run in the same opening counts afresh.
    printed.clear();
    // Messages and windows of the printed run are dropped, so the two emptiness checks below speak
    // of the ITOG run alone.
    script.clear();
    const frmrcheck::SvodResult itog = frmrcheck::SvodOtchetFrmr(Regim::ITOG);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(script.shown().isEmpty());
    EXPECT_EQ(itog.lines, r.lines);
    EXPECT_EQ(itog.KolFrmrAdresDate, 4);
    EXPECT_EQ(itog.KolDateDokVuzSuz, 2);
    // Still 2 after the second run; counters carried over from the first would give 4.
    EXPECT_EQ(frmrcheck::var::KolFrmrUcheba.get(), 2);
    EXPECT_EQ(frmrcheck::var::RegimSprav.get(), "ITOG");
}

TEST_F(FrmrCheck, AnExemptOrganisationKeepsItsRowsButNoComments) {
    Staff s = Findings();
    const int cLpu = 101;  // the demo organisation
    // This row pairs the list name BezKomFrmr with the organisation's number. It has to be added
    // before start(), which writes the dictionaries into the folder from staff.options().
    s.dictionary("SpisLpu", {{"NameSpis", V("BezKomFrmr")}, {"cLpu", V(cLpu)}});
    start(s);
    // Makes sure the program runs as organisation 101; under another number the exemption row
    // would not match and the zeros below would fail for an unrelated reason.
    ASSERT_EQ(shell::VarInt("cLpu"), cLpu);
    const frmrcheck::SvodResult r = frmrcheck::SvodOtchetFrmr(Regim::ITOG);
    // Without the exemption the same register gives {3, 3}: the rows stay and only the comments
    // fall to zero.
    EXPECT_EQ(Line(r, 1), (Counts{3, 0}));
    EXPECT_EQ(Line(r, 2), (Counts{2, 0}));
    EXPECT_EQ(Line(r, 8), (Counts{2, 0}));
    EXPECT_EQ(r.VsegoKolCommVse, 9);
    EXPECT_EQ(r.VsegoKolComm, 0);
    EXPECT_EQ(r.KolFrmrAdresDate + r.KolFrmrUcheba + r.KolFrmrLichDelo, 0);
    EXPECT_EQ(r.KolDateDokVuzSuz, 2);
    // A list is not a summary: its rows are all there.
    EXPECT_EQ(listRows("NeCorrectAdres").size(), 3u);
}

TEST_F(FrmrCheck, TheTwoDialogsOfTheMenuBar) {
    start(Findings());
    // Planted before the menu opens, so that the zero read inside the dialog proves a reset.
    frmrcheck::var::KolFrmrAdresDate = 40;
    std::vector<int> adresDate;
    bool sprav = false;
    testsupport::whenModal<frmrcheck::OtchetFrmrForm>([&](frmrcheck::OtchetFrmrForm* d) {
        EXPECT_EQ(d->windowTitle(), "Выбор режима справочных форм (ФРМР)");
        EXPECT_EQ(frmrcheck::var::KolFrmrAdresDate.get(), 0);  // the menu bar starts them at 0
        EXPECT_EQ(d->SvodOtchet->text(), "Сводный справочный отчет");
        EXPECT_EQ(d->SpravForm->text(), "Справочные формы");
        // The counter is noted after each click. Were it not restarted by the summary, the second
        // value would be 8 instead of 4.
        for (int i = 0; i < 2; ++i) {
            d->SvodOtchet->click();
            adresDate.push_back(frmrcheck::var::KolFrmrAdresDate.get());
        }
        EXPECT_TRUE(d->isVisible());
        testsupport::whenModal<frmrcheck::SpravFormFrmrForm>([&](frmrcheck::SpravFormFrmrForm* f) {
            // Checked after the menu returns: had the second dialog never opened, the expectations
            // in this handler would be skipped without a failure.
            sprav = true;
            EXPECT_EQ(f->windowTitle(), "Справочно по занесению информации в списки по персоналу (ФРМР)");
            EXPECT_TRUE(
                f->findChild<QLabel*>("Note")->text().startsWith("Распечатки справочно-отчетных форм"));
            ASSERT_EQ(f->buttons.size(), 11u);
            QStringList captions;
            for (QPushButton* b : f->buttons) captions << b->text();
            EXPECT_EQ(captions.mid(0, 5),
                      (QStringList{kTitles[0], kTitles[2], kTitles[3], kTitles[4], kTitles[1]}));
            EXPECT_EQ(captions[5], "Несоответствия Лорвека и личного дела");
            EXPECT_EQ(captions[10], "Несоответствия сертификатов Лорвека и ФРМР");
            EXPECT_EQ(frmrcheck::var::RegimSprav.get(), "SPIS");
            f->findChild<QPushButton*>("NeCorrectAdres")->click();
            f->findChild<QPushButton*>("OtchetDublRec")->click();  // nothing to list
            EXPECT_TRUE(f->isVisible());
            f->Exit->click();
        });
        d->SpravForm->click();
        d->Exit->click();
    });
    frmrcheck::OtchetFrmr();
    EXPECT_TRUE(sprav);
    // Two summaries in one opening count the same.
    EXPECT_EQ(adresDate, (std::vector<int>{4, 4}));
    QStringList layouts;
    for (const Printed& p : printed) layouts << p.layout;
    // The list without rows leaves no layout here, only the message checked below, so two clicks
    // on lists add one print.
    EXPECT_EQ(layouts, (QStringList{"SvodFrmr", "SvodFrmr", "SpisNeCorrectAdres"}));
    EXPECT_EQ(printed[0].rows(), printed[1].rows());
    EXPECT_TRUE(script.messages().contains("Записи для отчета отсутствуют."));
}

// The demo organisation: most lists show something, and the export gate would let it through
// (at most five comments, none about institutions or post records).
TEST_F(FrmrCheck, DemoDataShowsFindingsAndPassesTheGate) {
    // The demo register is used as it stands. start() is passed over because it would put a Staff
    // register in its place and set the reporting month, so the report session and the recording
    // hook are set up by hand.
    folder = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
    shelltest::ensureApplication();
    app::InstallModules(shell::Sess(), shell::Vars());
    shelltest::StartedShell::start(*folder);
    SetReportSession(shell::Sess());
    catchPrints();
    const frmrcheck::SvodResult r = frmrcheck::SvodOtchetFrmr(Regim::ITOG);
    // A worker without addresses, two young doctors without residency, a category entered twice
    // and two training courses four days apart.
    const std::array<Counts, 9> lines = {
        {{1, 1}, {2, 2}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {0, 0}, {0, 0}}};
    EXPECT_EQ(r.lines, lines);
    // The comments above add up to 1 + 2 + 1 + 1 = 5, exactly the limit, so one more finding in
    // the demo data fails here.
    EXPECT_LE(r.VsegoKolComm, 5);
    EXPECT_EQ(r.KolDateDokVuzSuz, 0);
    EXPECT_EQ(r.KolFrmrLichDelo, 0);
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    QStringList shown;
    for (const frmrcheck::CheckDef& c : frmrcheck::Checks()) {
        // The pointer leads into `printed`, which the next list() clears, so it is good for this
        // round of the loop only.
        const Printed* p = list(c.name);
        if (!p) continue;
        shown << c.name;
        EXPECT_TRUE(p->sink->finished()) << c.name;
    }
    // The order is that of Checks(). Four of the names go with the summary lines that are not
    // zero: 1, 2, 6 and 7. NeSootvKateg has something to list although no further line of the
    // summary counts it.
    EXPECT_EQ(shown, (QStringList{"NeCorrectAdres", "BezPosleVuz", "NeSootvKateg", "OtchetDublDate",
                                  "OtchetDublRec"}));
}

namespace {

// True only for a normal exit with code 0. Error output is merged into the same text as standard
// output, so `out` can serve as a log.
bool RunProgram(const QString& program, const QStringList& args, int timeoutMs, QString* out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) return false;
    if (!p.waitForFinished(timeoutMs)) {
        // After the kill the process is waited for, so that the QProcess is not destroyed while
        // its program is still running. `out` stays untouched on this path.
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    // Filled before the exit code is judged, so a caller also gets the program's output when it
    // failed.
    if (out) *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

TEST_F(FrmrCheck, TheSummaryAsAWordDocumentOpensInLibreOffice) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) or poppler-utils not installed: the summary is not converted";
    start(Findings());
    QTemporaryDir dir;
    const QString docx = dir.filePath("SvodFrmr.docx");
    // Replaces the recording hook that start() installed, so it must come after it; `printed`
    // stays empty in this test.
    SetAskRepHook([&] {
        WordReportSink word;
        ASSERT_TRUE(RepToSink(word));
        ASSERT_NE(word.document(), nullptr);
        word.document()->save(docx);
    });
    frmrcheck::SvodOtchetFrmr(Regim::SVOD);
    // Also catches a summary that never reached the print hook, since the assertions inside the
    // hook would then not have run.
    ASSERT_TRUE(QFileInfo::exists(docx));
    // A profile of its own in the temporary folder keeps the conversion apart from the user's
    // settings and from a LibreOffice that is already open.
    const QString profile = QUrl::fromLocalFile(dir.filePath("profile")).toString();
    QString log;
    ASSERT_TRUE(RunProgram(soffice,
                           {"-env:UserInstallation=" + profile, "--headless", "--convert-to", "pdf",
                            "--outdir", dir.path(), docx},
                           100000, &log))
        << log.toStdString();
    QString text;
    // The final "-" sends the text to standard output, where RunProgram picks it up.
    ASSERT_TRUE(RunProgram(pdftotext, {"-layout", dir.filePath("SvodFrmr.pdf"), "-"}, 30000, &text));
    // With -layout the text is padded into columns and long titles break over lines; runs of white
    // space become one space so that contains() can match whole phrases.
    text.replace(QRegularExpression("\\s+"), " ");
    for (const QString& t : {QString("Справочно по занесению списков персонала (ФРМР)"), kTitles[0],
                             QString("Итого записей: 9, комментариев: 6")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << " not in:\n" << text.toStdString();
    // U+FFFD is what fromUtf8 puts in place of bytes it cannot decode, so its absence shows that
    // the extracted text decoded as valid UTF-8.
    EXPECT_FALSE(text.contains(QChar(0xFFFD)));
}
