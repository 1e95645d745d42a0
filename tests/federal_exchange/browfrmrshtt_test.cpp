/*
 * Runs the staff schedule browser and its per-position workers report over a demo folder, with
 * prints captured by a recording sink. A filling function builds the temporary cursor FrmrShttTmp,
 * a test puts that cursor on one position, and SpisPrsnlShtatFrmr reports on the current row, so
 * the filling comes first and the positioning second. The totals come back through the shared
 * variables ItogoStavka and ItogoStavkaNeIspol, and the messages through script. The last test
 * enters by ProsmotrFrmrShtt instead, which fills the cursor, shows the browser modally and leaves
 * no cursor behind once it closes.
 */
#include "federal_exchange/browfrmrshtt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <memory>

#include "app/modules.h"
#include "federal_exchange/variables.h"
#include "platform/data/session.h"
#include "platform/forms/grid.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "shell/printrep.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shelltest::ShellFolder;
using testsupport::whenModal;

const QDate kToday(2026, 6, 10);
// Ends with a dot, so a department is named by appending its number: kOid + "2" is the therapy
// department and kOid + "2.1" its wards.
const QString kOid = QStringLiteral("1.2.643.5.1.13.13.12.2.35.99001.0.");
const QString kTherapy = kOid + QStringLiteral("2");
const QString kWards = kOid + QStringLiteral("2.1");

// Processes events until the condition holds, and gives up with false after ms milliseconds. The
// condition is tested before the clock, so one that already holds returns true without processing
// an event.
bool Until(const std::function<bool()>& done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Gives exactly width characters: shorter text is filled with blanks on the right, and the last
// argument makes leftJustified cut longer text. The sort keys depend on such fixed columns.
QString padded(const QString& s, int width) {
    return s.leftJustified(width, u' ', true);
}

// Starts the program over the demo folder plus three added rows, and routes prints into sink. The
// two positions added here are the ones the tests look up as unoccupied and as unknown.
class StaffSchedule : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        app::InstallModules(shell::Sess(), shell::Vars());
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        // A position no one holds, one whose department is unknown, and a post record of a worker
        // the register does not know on the neurologist's position.
        o.append[QStringLiteral("FrmrShtt")] = {{{"OtdOid", kOid + "9"},
                                                 {"SubOtdOid", ""},
                                                 {"cDolFrmr", 205},
                                                 {"Stavka", core::Decimal::parse("0.75").value()}},
                                                {{"OtdOid", "9.9.9"},
                                                 {"SubOtdOid", "9.9.9.1"},
                                                 {"cDolFrmr", 99999},
                                                 {"Stavka", core::Decimal::parse("1.00").value()}}};
        o.append[QStringLiteral("FrmrLichDelo")] = {{{"cPrsnl", 999},
                                                     {"OtdOid", kTherapy},
                                                     {"SubOtdOid", kWards},
                                                     {"cDolFrmr", 205},
                                                     {"cVidOkl", 1},
                                                     {"Stavka", core::Decimal::parse("1.00").value()},
                                                     {"sDate", QDate(2020, 1, 1)},
                                                     {"cLichDelo", 900}}};
        folder = std::make_unique<ShellFolder>(kToday, o);
        start(*folder);
        // The report reads its cursors from this session, so it is set once the program runs over
        // the folder and before a test prints.
        SetReportSession(shell::Sess());
        // Every print goes into a recording sink instead of the destination dialog.
        SetAskRepHook([this] {
            // Each print replaces the sink, so after several prints a test sees the last one only,
            // while printed keeps the running count.
            ++printed;
            sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
        });
    }
    void TearDown() override {
        // The hook captures this fixture and lives outside it, so it is cleared before the fixture
        // goes away; otherwise a later print would call into a destroyed object.
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        shelltest::StartedShell::TearDown();
    }
    // Looks the cursor up by name at each call, because the filling creates it and closing the
    // browser removes it. No reference to it should be kept across those steps.
    static data::Cursor& tmp() { return shell::Sess().cursor(QStringLiteral("FrmrShttTmp")); }
    // Puts FrmrShttTmp on its row of that position.
    static void moveTo(const QString& otd, const QString& sub, int code) {
        // A fatal assertion leaves only this helper, not the calling test. If the position is
        // missing, the test goes on and its later expectations run on whatever row the cursor
        // stands on.
        ASSERT_TRUE(tmp().locate([&](const data::Cursor& c) {
            return c.value("OtdOid").text() == otd && c.value("SubOtdOid").text() == sub &&
                   c.value("cDolFrmr").toInt() == code;
        }));
    }
    std::unique_ptr<ShellFolder> folder;
    std::unique_ptr<report::RecordingSink> sink;
    int printed = 0;
};

TEST_F(StaffSchedule, TheViewingFillingNamesEveryPositionAndBuildsBothSortTexts) {
    const int n = FillFrmrShttTmpProsmotr(shell::Sess());
    // The count includes the two positions appended in SetUp, so a change of the demo schedule
    // changes this number here and in the tests below.
    EXPECT_EQ(n, 22);
    EXPECT_EQ(tmp().count(), 22);
    moveTo(kTherapy, kWards, 205);
    const QString therapy = QStringLiteral("Терапевтическое отделение");
    const QString wards = QStringLiteral("Палаты терапевтического отделения");
    const QString neuro = QStringLiteral("Врач-невролог");
    EXPECT_EQ(tmp().value("OtdFrmr").text(), therapy);
    EXPECT_EQ(tmp().value("SubOtd").text(), wards);
    EXPECT_EQ(tmp().value("DolFrmr").text(), neuro);
    EXPECT_EQ(tmp().value("Stavka").num(), core::Decimal::parse("1.00").value());
    // The department key is 60 characters of department, 60 of subdivision, one position character
    // and 60 of post name, 181 in all. The post key holds the same parts with the character and
    // the post name in front, which is what makes it sort by post.
    const QString shtt = padded(therapy, 60) + padded(wards, 60) + "2" + padded(neuro, 60);
    const QString dol = "2" + padded(neuro, 60) + padded(therapy, 60) + padded(wards, 60);
    EXPECT_EQ(shtt.size(), 181);
    // The field's text comes back without the blanks that pad the last part, so the expected key
    // is trimmed as well.
    EXPECT_EQ(tmp().value("StrPosShtt").text(), shtt.trimmed());
    EXPECT_EQ(tmp().value("StrPosDol").text(), dol.trimmed());
    // Unknown department, subdivision and post: blank names, blank parts of the keys.
    moveTo("9.9.9", "9.9.9.1", 99999);
    EXPECT_EQ(tmp().value("OtdFrmr").text(), QString());
    EXPECT_EQ(tmp().value("SubOtd").text(), QString());
    EXPECT_EQ(tmp().value("DolFrmr").text(), QString());
    EXPECT_EQ(tmp().value("StrPosShtt").text(), QString());
    // A position without a subdivision has no subdivision name (no empty key is looked up).
    moveTo(kOid + "1", "", 101);
    EXPECT_EQ(tmp().value("SubOtd").text(), QString());
    // Padding to 120 covers the 60 columns of the department and the 60 blank ones of the missing
    // subdivision. The position character therefore stays in column 121, as it does for positions
    // that have a subdivision.
    EXPECT_EQ(tmp().value("StrPosShtt").text(),
              padded(QStringLiteral("Администрация"), 120) + "1" + QStringLiteral("Главный врач"));
}

// The same cursor is filled for another purpose: StrPosShtt holds codes instead of names, and the
// name columns and StrPosDol stay blank.
TEST_F(StaffSchedule, TheVacancyFillingKeysEachPosition) {
    EXPECT_EQ(FillFrmrShttTmpVakans(shell::Sess()), 22);
    moveTo(kTherapy, kWards, 205);
    // The post code is filled with zeros to five digits, so 205 becomes 00205 and the 99999 below
    // fits as it is.
    EXPECT_EQ(tmp().value("StrPosShtt").text(), kTherapy + "_" + kWards + "_00205");
    EXPECT_EQ(tmp().value("OtdFrmr").text(), QString());
    EXPECT_EQ(tmp().value("DolFrmr").text(), QString());
    EXPECT_EQ(tmp().value("StrPosDol").text(), QString());
    moveTo(kOid + "1", "", 101);
    // An empty subdivision keeps its separator, which gives two underscores in a row. The parts of
    // the key thus stay in place when one of them is empty.
    EXPECT_EQ(tmp().value("StrPosShtt").text(), kOid + "1__00101");
    moveTo("9.9.9", "9.9.9.1", 99999);
    EXPECT_EQ(tmp().value("StrPosShtt").text(), QStringLiteral("9.9.9_9.9.9.1_99999"));
}

TEST_F(StaffSchedule, TheWorkersListOfAPosition) {
    FillFrmrShttTmpProsmotr(shell::Sess());
    struct Case {
        QString otd, sub;
        int code;
        QStringList rows;  // Fio|Stavka|OkNeIspol
        // The expected totals as text: all takes the rates of every listed worker, absent only of
        // those flagged T. For post 205 that is 0.50 + 0.50 = 1.00 and 0.50.
        const char* all;
        const char* absent;
    };
    const Case cases[] = {
        // In an open period of non-performance: listed and counted in both totals, beside an
        // external part-timer counted in the first only; the record of a worker the register
        // does not know is left out.
        {kTherapy,
         kWards,
         205,
         {"Ершов Денис Павлович|0.50|F", "Семёнов Игорь Владимирович|0.50|T"},
         "1.00",
         "0.50"},
        // A period that has ended does not count; two workers share the position.
        {kTherapy,
         kWards,
         202,
         {"Волков Дмитрий Александрович|0.25|F", "Новикова Ирина Павловна|1.00|F"},
         "1.25",
         "0"},
        // A post record that has ended is no occupant.
        {kTherapy, kWards, 302, {"Воробьёва Анна Михайловна|1.00|F"}, "1.00", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        moveTo(c.otd, c.sub, c.code);
        // The report must leave the schedule cursor on the row it was called for, which is checked
        // after the call.
        const uint32_t at = tmp().recno();
        int listed = -1;
        QStringList rows;
        // Replaces the fixture's hook, because the workers cursor exists only during the report:
        // it has to be read here, at the moment of printing, and is gone once SpisPrsnlShtatFrmr
        // returns.
        SetAskRepHook([&] {
            data::Cursor& list = shell::Sess().cursor(QStringLiteral("SpisPrsnlShtatFrmr"));
            listed = int(list.count());
            for (list.goTop(); !list.eof(); list.skip())
                rows << list.value("Fio").text() + "|" + list.value("Stavka").num().toString() + "|" +
                            (list.value("OkNeIspol").logical() ? "T" : "F");
            // Reading the list left the cursor at its end, so it goes back to the first row before
            // the layout is printed from it.
            list.goTop();
            sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*sink));
        });
        SpisPrsnlShtatFrmr();
        // Sorted so that the comparison does not depend on the order of the list; the expected
        // rows above must therefore be written in sorted order.
        rows.sort();
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(listed, int(c.rows.size()));
        // The totals are compared as text, so the number of decimals counts too: 1.00 + 0.25 gives
        // "1.25", and a total to which nothing was added gives "0", not "0.00".
        EXPECT_EQ(fxvar::ItogoStavka.get().toString(), QString::fromLatin1(c.all));
        EXPECT_EQ(fxvar::ItogoStavkaNeIspol.get().toString(), QString::fromLatin1(c.absent));
        EXPECT_EQ(shell::Sess().find(QStringLiteral("SpisPrsnlShtatFrmr")), nullptr);
        EXPECT_EQ(tmp().recno(), at);
        EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    }
}

TEST_F(StaffSchedule, TheLayoutPrintsThePositionItsWorkersAndTheTotals) {
    FillFrmrShttTmpProsmotr(shell::Sess());
    moveTo(kTherapy, kWards, 205);
    // Uses the fixture's hook, so the real layout from the source tree is rendered and its texts
    // can be read from the sink.
    SpisPrsnlShtatFrmr();
    ASSERT_NE(sink, nullptr);
    const QStringList texts = sink->textStrings();
    const QString all = texts.join("\n");
    EXPECT_TRUE(texts.contains(QStringLiteral("Должность: Врач-невролог"))) << all.toStdString();
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Отделение: Терапевтическое отделение, отделение стационара: "
                                      "Палаты терапевтического отделения")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ставок по штатному расписанию: 1.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Семёнов Игорь Владимирович")));
    // The mark printed for the worker who is not performing his duties, the one with the T flag in
    // the test above.
    EXPECT_TRUE(texts.contains(QStringLiteral("да")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Итого ставок: 1.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("в том числе не исполняющих обязанности: 0.50")));
    EXPECT_EQ(sink->pages(), 1);
}

TEST_F(StaffSchedule, AnUnoccupiedPositionPrintsNothing) {
    FillFrmrShttTmpProsmotr(shell::Sess());
    // The position of 0.75 appended in SetUp, which has no post record in its department. The list
    // comes out empty, so a message replaces the print and the total is zero.
    moveTo(kOid + "9", "", 205);
    SpisPrsnlShtatFrmr();
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Записи для отчета отсутствуют.")});
    EXPECT_EQ(fxvar::ItogoStavka.get(), core::Decimal(0));
}

TEST_F(StaffSchedule, AnEmptyScheduleIsNotShown) {
    data::Cursor& shtt = shell::Sess().cursor(QStringLiteral("FrmrShtt"));
    // Empties the schedule itself, not the temporary cursor, since ProsmotrFrmrShtt is what builds
    // the latter. No modal handler is set here: the message is expected instead of the window.
    for (shtt.goTop(); !shtt.eof(); shtt.skip()) shtt.deleteRecord();
    ProsmotrFrmrShtt();
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Штатное расписание не загружено.")});
}

TEST_F(StaffSchedule, TheBrowserOrdersListsAndAnswersItsKeys) {
    bool done = false;
    // Registered before ProsmotrFrmrShtt is called, because that call blocks while the browser is
    // open. The body runs inside the modal window, and done proves that it ran to its end.
    whenModal<BrowFrmrShtt>([&](BrowFrmrShtt* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Просмотр штатного расписания, загруженного с ФРМО"));
        EXPECT_TRUE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
        auto* m = f->Grid->cursorModel();
        QStringList headers;
        for (int i = 0; i < m->columnCount(); ++i) headers << m->headerData(i, Qt::Horizontal).toString();
        EXPECT_EQ(headers, QStringList({"Должность", "Ставка", "Отделение", "Отделение стационара"}));
        EXPECT_EQ(m->rowCount(), 22);
        EXPECT_NE(f->findChild<QLabel*>("Note")->text().indexOf(
                      "Редактирование штатного расписания производится на портале ФРМО."),
                  -1);
        // The department order: the unnamed department first, then "Администрация".
        EXPECT_EQ(fxvar::RegimOrder.get(), 1);
        EXPECT_EQ(f->PoDolgn->text(), QStringLiteral("По должности"));
        // Row 0 is the position with the unknown department, whose blank key sorts before any
        // name, so the first named department is in row 1.
        EXPECT_EQ(m->data(m->index(1, 2)).toString(), QStringLiteral("Администрация"));

        // Moves off the first row beforehand, so that the check for row 0 after the click shows
        // that changing the order returns to the top.
        f->Grid->setCurrentIndex(m->index(5, 0));
        f->PoDolgn->click();
        EXPECT_EQ(fxvar::RegimOrder.get(), 2);
        EXPECT_EQ(f->PoDolgn->text(), QStringLiteral("По отделению"));
        EXPECT_EQ(tmp().order().toLower(), QStringLiteral("strposdol"));
        EXPECT_EQ(f->Grid->currentIndex().row(), 0);
        // By post: the unknown post (no position character) first, then the posts of group 1 by name.
        EXPECT_EQ(m->data(m->index(1, 0)).toString(), QStringLiteral("Главная медицинская сестра"));
        EXPECT_EQ(m->data(m->index(2, 0)).toString(), QStringLiteral("Главный врач"));
        f->PoDolgn->click();
        EXPECT_EQ(fxvar::RegimOrder.get(), 1);
        EXPECT_EQ(f->PoDolgn->text(), QStringLiteral("По должности"));
        EXPECT_EQ(tmp().order().toLower(), QStringLiteral("strposshtt"));
        EXPECT_EQ(f->Grid->currentIndex().row(), 0);

        f->Grid->setFocus();
        // Focus may arrive only after some events have been processed, and the Tab below needs it
        // to start from the grid.
        EXPECT_TRUE(Until([&] { return QApplication::focusWidget() == f->Grid; }));
        QTest::keyClick(f->Grid, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f->SpisPrsnl);

        // Enter on a row lists its workers, and the grid keeps that row and the focus.
        int row = -1;
        // The post name alone is not enough: the unoccupied position added in SetUp has the same
        // post 205, so the subdivision column decides which row is meant.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->data(m->index(r, 0)).toString() == QStringLiteral("Врач-невролог") &&
                m->data(m->index(r, 3)).toString() == QStringLiteral("Палаты терапевтического отделения"))
                row = r;
        ASSERT_GE(row, 0);
        f->Grid->setFocus();
        f->Grid->setCurrentIndex(m->index(row, 0));
        QTest::keyClick(f->Grid, Qt::Key_Return);
        EXPECT_EQ(printed, 1);
        EXPECT_EQ(fxvar::ItogoStavka.get().toString(), QStringLiteral("1.00"));
        EXPECT_EQ(f->Grid->currentIndex().row(), row);
        EXPECT_EQ(QApplication::focusWidget(), f->Grid);
        f->SpisPrsnl->click();
        EXPECT_EQ(printed, 2);
        EXPECT_EQ(f->Grid->currentIndex().row(), row);

        // Closes the browser, which lets the blocked ProsmotrFrmrShtt call return.
        QTest::keyClick(f->Grid, Qt::Key_Escape);
        done = true;
    });
    ProsmotrFrmrShtt();
    EXPECT_TRUE(done);
    EXPECT_EQ(shell::Sess().find(QStringLiteral("FrmrShttTmp")), nullptr);
}

}  // namespace
