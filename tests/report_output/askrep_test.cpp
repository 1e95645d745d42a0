/*
 * Clicks through the two report output dialogs from inside their modal loops and checks what
 * reaches the preview, the printer, the text file and the desktop. An action is armed with
 * whenModal before the call that opens the dialog, because that call returns only after the dialog
 * closes; the action therefore has to end by closing it. The fixture supplies the report rows,
 * scripts the system dialogs and records opened files. Options, scale factors, the main window and
 * the registered outputs are global, so the tests set them before use or put them back afterwards.
 */
#include "report_output/askrep.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <cmath>
#include <functional>

#include "common/resizable.h"
#include "platform/core/codepage.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/report/layout.h"
#include "report_output/reportoutputs.h"
#include "shell/printrep.h"
#include "tests/platform/report/memory_source.h"
#include "tests/support/modal.h"

using core::Value;

namespace {

// Records the documents that the program asks the desktop to open.
class Opener : public QObject {
    Q_OBJECT
  public:
    // Local paths in the order of the requests, without the file scheme, so tests can compare them
    // with plain paths.
    QStringList opened;
  public slots:
    // Found by its name, "open", through Qt's meta-object, so it must remain a public slot that
    // takes one QUrl.
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

using testsupport::whenModal;

// Builds two departments of perDept workers each. The surname number is d * 100 + i, so perDept =
// 3 gives 101 to 103 and 201 to 203; the numbers stay distinct up to perDept = 100.
std::unique_ptr<report::DataSource> staff(int perDept) {
    std::vector<reporttest::Row> rows;
    for (int d = 1; d <= 2; ++d)
        for (int i = 1; i <= perDept; ++i)
            rows.push_back({d, QStringLiteral("Отделение %1").arg(d),
                            QStringLiteral("Сидоров%1 Иван").arg(d * 100 + i), QStringLiteral("медсестра"),
                            Value(1)});
    auto src = std::make_unique<reporttest::MemorySource>(QStringList{"cOtd", "Otd", "Fio", "Dol", "Stavka"},
                                                          reporttest::Row{0, "", "", "", 0}, rows);
    src->setVariable("Lpu", Value("Больница"));
    // Each worker holds a rate of 1, so the total equals the number of rows, 2 * perDept.
    src->setVariable("nVsegoStav", Value(2 * perDept));
    return src;
}

// Shares one temporary drive, one recorder of opened files and one set of scripted dialogs between
// the steps of a test.
class AskRepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        // The lambda reads rows when a report is run, not here, so a test may change rows after
        // SetUp and still get the new size.
        SetReportSourceFactory([this] { return staff(rows); });
        QDesktopServices::setUrlHandler("file", &opener, "open");
        // The print job is global; assigning the whole struct keeps the values of a previous test
        // out of this one.
        PrintJob() = PrintJobVars{QStringLiteral("SpisokRabot"), QString(), Value(), false};
    }
    // The URL handler points at opener and the source factory captures this, so both must be
    // withdrawn before the fixture is destroyed.
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("file");
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        // Outputs registered by a test may capture its local variables, so their functions are
        // replaced with empty ones.
        for (auto k : {ReportOutputKind::Word, ReportOutputKind::Rtf, ReportOutputKind::ExcelFree,
                       ReportOutputKind::ExcelForm})
            RegisterReportOutput(k, {});
    }
    QString outForm() const { return drive.filePath("OutForm.Txt"); }

    QTemporaryDir drive;
    // Workers per department; the report has twice as many rows.
    int rows = 3;
    Opener opener;
    forms::ScriptedDialogs dialogs;
    // Declared after dialogs so that it is destroyed first, while the object it refers to still
    // exists.
    forms::DialogsScope scope{dialogs};
};

// A file that can't be opened reads as empty bytes; callers have to check for content themselves.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Starts from option values that differ from the defaults and changes them again between two
// openings, so 200, 63 and false can only come from a reset at opening.
TEST_F(AskRepTest, DopolnitelnoResetsTheOptionsAtEveryOpening) {
    AsciiCols = 80;
    AsciiRows = 10;
    OkFixVisotaRamok = true;
    QList<std::tuple<int, int, bool>> seen;
    whenModal<AskRep>([&](AskRep* a) {
        EXPECT_EQ(a->windowTitle(), QStringLiteral("Печать отчета"));
        // Armed inside the first dialog's action, before the click, because the click doesn't
        // return until the second dialog has closed.
        whenModal<AskRepXlsTxt>([&](AskRepXlsTxt* x) {
            EXPECT_EQ(x->windowTitle(), QStringLiteral("Дополнительные возможности печати"));
            seen << std::make_tuple(int(x->AsciiCols->value().toInt64()),
                                    int(x->AsciiRows->value().toInt64()), x->OkFixVisotaRamok->isChecked());
            x->AsciiCols->setValue(core::Decimal(80));
            x->OkFixVisotaRamok->setChecked(true);
            // The controls write through to the globals at once, without waiting for the dialog to
            // close.
            EXPECT_EQ(AsciiCols, 80);
            EXPECT_TRUE(OkFixVisotaRamok);
            x->Exit->click();
        });
        a->Dopolnitelno->click();
        whenModal<AskRepXlsTxt>([&](AskRepXlsTxt* x) {
            seen << std::make_tuple(int(x->AsciiCols->value().toInt64()),
                                    int(x->AsciiRows->value().toInt64()), x->OkFixVisotaRamok->isChecked());
            x->Exit->click();
        });
        a->Dopolnitelno->click();
        EXPECT_TRUE(a->isVisible());
        a->Exit->click();
    });
    OkAskRep();
    EXPECT_EQ(seen, (QList<std::tuple<int, int, bool>>{{200, 63, false}, {200, 63, false}}));
}

// Clicks one button per fresh dialog and notes whether the click alone closed it.
TEST_F(AskRepTest, WhichButtonClosesTheSecondDialog) {
    struct Case {
        const char* button;
        bool closes;
    };
    const Case cases[] = {{"RepToScreen", true},   {"RepToPrt", true},     {"AsciiToFile", false},
                          {"ReportToWord", false}, {"ReportToRtf", false}, {"DbfToExcelRelation", false},
                          {"MyReportForm", false}, {"Exit", true}};
    for (const Case& c : cases) {
        AskRepXlsTxt dlg;
        bool stillOpen = false;
        // Only the printer button consumes a scripted print answer; pending() below would reveal
        // one left over.
        if (c.button == std::string("RepToPrt")) dialogs.answerPrint(false);
        whenModal<AskRepXlsTxt>([&](AskRepXlsTxt* x) {
            // The button is looked up by object name, so the names in the table must match the
            // dialog's exactly.
            x->findChild<QPushButton*>(QLatin1String(c.button))->click();
            // Visibility has to be read here: once Show() has returned, the dialog is closed in
            // either case.
            stillOpen = x->isVisible();
            // Without this click a dialog that stayed open would keep Show() from returning.
            if (stillOpen) x->Exit->click();
        });
        dlg.Show();
        EXPECT_EQ(!stillOpen, c.closes) << c.button;
    }
    EXPECT_EQ(dialogs.shown(forms::Kind::Preview).size(), 1);
    EXPECT_EQ(dialogs.shown(forms::Kind::Print).size(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
    // The outputs of other modules are not registered here: each says so.
    const QStringList m = dialogs.messages();
    // Word, Rtf and the two Excel buttons account for the four messages; the text file needs no
    // registration.
    EXPECT_EQ(m.filter(QStringLiteral("пока недоступен")).size(), 4);
}

// The same two buttons that close the second dialog leave the first one open.
TEST_F(AskRepTest, FirstDialogStaysOpenAfterPreviewAndPrinter) {
    dialogs.answerPrint(false);
    whenModal<AskRep>([&](AskRep* a) {
        a->RepToScreen->click();
        EXPECT_TRUE(a->isVisible());
        a->RepToPrt->click();
        EXPECT_TRUE(a->isVisible());
        a->Exit->click();
    });
    OkAskRep();
    const QList<forms::Shown> previews = dialogs.shown(forms::Kind::Preview);
    // Stops here on a wrong count, since previews[0] is read next; the messages are printed to
    // show what came instead.
    ASSERT_EQ(previews.size(), 1) << dialogs.messages().join("|").toStdString();
    EXPECT_EQ(previews[0].title, QStringLiteral("Просмотр"));
    EXPECT_EQ(previews[0].text, QStringLiteral("wPreview"));
    EXPECT_EQ(dialogs.shown(forms::Kind::Print).size(), 1);
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_TRUE(dialogs.failures().isEmpty()) << dialogs.failures().join("|").toStdString();
}

// The preview takes the main window's place where no window manager maximises it (how the Qt
// preview does that is tested with the Qt dialogs); without a main window on the screen, the
// screen's.
TEST_F(AskRepTest, PreviewTakesTheMainWindowsPlace) {
    QWidget main;
    main.setGeometry(40, 30, 700, 520);
    QWidget hidden;
    // Covers no main window, one that was never shown and one on the screen; only the last may be
    // used as the place.
    const struct {
        QWidget* mainWindow;
        QWidget* expected;
    } cases[] = {{nullptr, nullptr}, {&hidden, nullptr}, {&main, &main}};
    for (const auto& c : cases) {
        if (c.mainWindow == &main) main.show();
        SetMainWindow(c.mainWindow);
        // Drops the previous round's preview, so that each round expects exactly one.
        dialogs.clear();
        RepToScreen();
        const QList<forms::Shown> shown = dialogs.shown(forms::Kind::Preview);
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown[0].over, c.expected);
    }
    // main is a local widget, so the global pointer to it must not outlive the test.
    SetMainWindow(nullptr);
}

TEST_F(AskRepTest, RegisteredOutputsRunFromTheirButtons) {
    QStringList ran;
    RegisterReportOutput(ReportOutputKind::Word, [&] { ran << "word"; });
    // Reads the option when the output runs. The box is ticked after Word and before Rtf, hence
    // "rtf 1".
    RegisterReportOutput(ReportOutputKind::Rtf,
                         [&] { ran << QStringLiteral("rtf %1").arg(OkFixVisotaRamok); });
    AskRepXlsTxt dlg;
    whenModal<AskRepXlsTxt>([&](AskRepXlsTxt* x) {
        x->ReportToWord->click();
        x->OkFixVisotaRamok->setChecked(true);
        x->ReportToRtf->click();
        x->Exit->click();
    });
    dlg.Show();
    EXPECT_EQ(ran, QStringList({"word", "rtf 1"}));
    EXPECT_TRUE(dialogs.messages().filter(QStringLiteral("пока недоступен")).isEmpty());
}

// The first case writes 60 workers and the second only 4, so remains of the longer file would show
// up in the second count.
TEST_F(AskRepTest, TextFileHonoursColumnsAndRowsAndIsReplacedEachTime) {
    struct Case {
        int cols, rows, workers;
    };
    for (const Case c : {Case{200, 63, 30}, Case{90, 70, 2}}) {
        rows = c.workers;
        AskRepXlsTxt dlg;
        whenModal<AskRepXlsTxt>([&](AskRepXlsTxt* x) {
            x->AsciiCols->setValue(core::Decimal(c.cols));
            x->AsciiRows->setValue(core::Decimal(c.rows));
            x->AsciiToFile->click();
            x->Exit->click();
        });
        dlg.Show();
        const QString text = QString::fromUtf8(readAll(outForm()));
        // The text ends with a line break, so the split yields one extra empty element, removed
        // below. A missing file leaves no lines at all and fails the next check.
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        ASSERT_FALSE(lines.isEmpty());
        // Pages are filled up to their full height: with 63 rows the file may have 63 or 126
        // lines, but not 100.
        EXPECT_EQ(lines.size() % c.rows, 0) << c.cols;
        for (const QString& l : lines) EXPECT_LE(l.size(), c.cols);
        EXPECT_EQ(text.count(QStringLiteral("Сидоров")), 2 * c.workers) << c.cols;
    }
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Выгружено в файл " + outForm() + ".", "Выгружено в файл " + outForm() + "."}));
    EXPECT_EQ(opener.opened.size(), 2);
    EXPECT_TRUE(opener.opened.value(0).endsWith("OutForm.Txt"));
}

namespace {
// One control's identity, place within its parent and font size in points.
struct Placed {
    QString what;
    QRect geometry;
    double font;
};
// Every control of the dialog, at any depth, in a fixed order.
QList<Placed> placed(const QWidget& dlg) {
    QList<Placed> r;
    for (const QWidget* w : dlg.findChildren<QWidget*>())
        if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
            qobject_cast<const QLabel*>(w) || qobject_cast<const QGroupBox*>(w))
            r.append(
                {QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName() +
                     QLatin1Char(' ') +
                     (qobject_cast<const QAbstractButton*>(w) ? static_cast<const QAbstractButton*>(w)->text()
                                                              : QString()),
                 w->geometry(), w->font().pointSizeF()});
    return r;
}

// With LORVEK_SCREENSHOT_DIR set, a picture of the screen (under X: the whole screen through
// ImageMagick's import, else the dialog alone) goes there.
void screenshot(QWidget& w, const QString& file) {
    const QString dir = qEnvironmentVariable("LORVEK_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    // Gives the window system at least 200 ms to show and paint the window before the picture is
    // taken.
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    const QString path = QDir(dir).filePath(file);
    // execute() returns a negative number if import can't be started, so that also fails the
    // check.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        EXPECT_EQ(QProcess::execute(QStringLiteral("import"), {"-window", "root", path}), 0);
    else
        EXPECT_TRUE(w.grab().save(path));
}
}  // namespace

// The controls of the second dialog sit in group boxes: each of them, not only the boxes, takes
// the window's factors at its opening, and none leaves its box.
TEST_F(AskRepTest, SecondDialogRescalesTheControlsInsideItsGroupBoxes) {
    // The reference is measured before the factors change; the comparison with d * k holds only if
    // they are 1 here.
    AskRepXlsTxt design;
    design.show();
    screenshot(design, QStringLiteral("askrepxlstxt_design.png"));
    const QList<Placed> atDesign = placed(design);
    design.close();
    // Keeps the comparison loop from passing on an empty or nearly empty list.
    ASSERT_GE(atDesign.size(), 20);
    for (double k : {1.5, 2.0, 0.8}) {
        // Must be set before the dialog opens, which is when the factors are applied. With 1.5 the
        // 560 by 400 window becomes 840 by 600.
        kHeight = kWidth = k;
        AskRepXlsTxt dlg;
        dlg.show();
        EXPECT_EQ(dlg.size(), QSize(int(std::lround(560 * k)), int(std::lround(400 * k))));
        screenshot(dlg, QStringLiteral("askrepxlstxt_%1.png").arg(k));
        const QList<Placed> now = placed(dlg);
        // The lists are compared by index, so they must be equally long.
        ASSERT_EQ(now.size(), atDesign.size());
        for (int i = 0; i < now.size(); ++i) {
            const QRect d = atDesign[i].geometry, g = now[i].geometry;
            const std::string what = now[i].what.toStdString() + " at " + std::to_string(k);
            // Pixels are whole numbers: 13 * 1.5 = 19.5 may become 19 or 20, so a difference of
            // one is allowed.
            EXPECT_NEAR(g.left(), d.left() * k, 1) << what;
            EXPECT_NEAR(g.top(), d.top() * k, 1) << what;
            EXPECT_NEAR(g.width(), d.width() * k, 1) << what;
            EXPECT_NEAR(g.height(), d.height() * k, 1) << what;
            EXPECT_EQ(now[i].font, LimitFontSize(atDesign[i].font * k)) << what;
        }
        for (const QWidget* w : dlg.findChildren<QWidget*>()) {
            // Separate windows and hidden controls have no place in the layout to check.
            if (w->isWindow() || !w->isVisibleTo(&dlg)) continue;
            const QWidget* p = w->parentWidget();
            // Only direct children of the dialog or of a group box are checked; the inner parts of
            // compound controls are left out.
            if (qobject_cast<const QGroupBox*>(p) || p == &dlg) {
                EXPECT_TRUE(QRect(QPoint(0, 0), p->size()).contains(w->geometry()))
                    << w->metaObject()->className() << " " << w->objectName().toStdString() << " at " << k;
            }
        }
        dlg.close();
    }
    // The factors are global and would rescale the dialogs of later tests.
    kHeight = kWidth = kH = kW = 1;
}

// Installing the outputs must make PrintRep open the first dialog, and the title passed as a Value
// must become the report's file name.
TEST_F(AskRepTest, PrintRepOpensAskRepWhenInstalled) {
    InstallReportOutputs();
    bool opened = false;
    whenModal<AskRep>([&](AskRep* a) {
        opened = true;
        a->Exit->click();
    });
    PrintRep(QStringLiteral("SpisokRabot"), QString(), Value(QStringLiteral("Список")), true);
    EXPECT_TRUE(opened);
    EXPECT_EQ(RepFileName(), QStringLiteral("Список"));
    // Removes the hook so that PrintRep doesn't open this dialog in later tests.
    SetAskRepHook({});
}

#include "askrep_test.moc"
