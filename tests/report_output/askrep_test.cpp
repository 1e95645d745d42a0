#include "report_output/askrep.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "platform/core/codepage.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/report/layout.h"
#include "report_output/reportoutputs.h"
#include "shell/printrep.h"
#include "tests/platform/report/memory_source.h"
#include "tests/report_output/dialog_helpers.h"

using core::Value;

namespace {

// Records the documents that the program asks the desktop to open.
class Opener : public QObject {
    Q_OBJECT
  public:
    QStringList opened;
  public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

using reportoutputtest::whenModal;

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
    src->setVariable("nVsegoStav", Value(2 * perDept));
    return src;
}

class AskRepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        SetReportSourceFactory([this] { return staff(rows); });
        QDesktopServices::setUrlHandler("file", &opener, "open");
        PrintJob() = PrintJobVars{QStringLiteral("SpisokRabot"), QString(), Value(), false};
    }
    void TearDown() override {
        reportoutputtest::endPollers();
        QDesktopServices::unsetUrlHandler("file");
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        for (auto k : {ReportOutputKind::Word, ReportOutputKind::Rtf, ReportOutputKind::ExcelFree,
                       ReportOutputKind::ExcelForm})
            RegisterReportOutput(k, {});
    }
    QString outForm() const { return drive.filePath("OutForm.Txt"); }

    QTemporaryDir drive;
    int rows = 3;
    Opener opener;
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope{dialogs};
};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(AskRepTest, DopolnitelnoResetsTheOptionsAtEveryOpening) {
    AsciiCols = 80;
    AsciiRows = 10;
    OkFixVisotaRamok = true;
    QList<std::tuple<int, int, bool>> seen;
    whenModal<AskRep>([&](AskRep* a) {
        EXPECT_EQ(a->windowTitle(), QStringLiteral("Печать отчета"));
        whenModal<AskRepXlsTxt>([&](AskRepXlsTxt* x) {
            EXPECT_EQ(x->windowTitle(), QStringLiteral("Дополнительные возможности печати"));
            seen << std::make_tuple(int(x->AsciiCols->value().toInt64()),
                                    int(x->AsciiRows->value().toInt64()), x->OkFixVisotaRamok->isChecked());
            x->AsciiCols->setValue(core::Decimal(80));
            x->OkFixVisotaRamok->setChecked(true);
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
        whenModal<AskRepXlsTxt>([&](AskRepXlsTxt* x) {
            if (c.button == std::string("RepToScreen"))
                whenModal<QPrintPreviewDialog>([](QPrintPreviewDialog* p) { p->reject(); });
            if (c.button == std::string("RepToPrt"))
                whenModal<QPrintDialog>([](QPrintDialog* p) { p->reject(); });
            x->findChild<QPushButton*>(QLatin1String(c.button))->click();
            stillOpen = x->isVisible();
            if (stillOpen) x->Exit->click();
        });
        dlg.Show();
        EXPECT_EQ(!stillOpen, c.closes) << c.button;
    }
    // The outputs of other modules are not registered here: each says so.
    const QStringList m = dialogs.messages();
    EXPECT_EQ(m.filter(QStringLiteral("пока недоступен")).size(), 4);
}

TEST_F(AskRepTest, FirstDialogStaysOpenAfterPreviewAndPrinter) {
    int previews = 0;
    whenModal<AskRep>([&](AskRep* a) {
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
            ++previews;
            EXPECT_EQ(p->windowTitle(), QStringLiteral("Просмотр"));
            EXPECT_EQ(p->objectName(), QStringLiteral("wPreview"));
            EXPECT_TRUE(p->windowState() & Qt::WindowMaximized);
            p->reject();
        });
        a->RepToScreen->click();
        EXPECT_TRUE(a->isVisible());
        whenModal<QPrintDialog>([](QPrintDialog* p) { p->reject(); });
        a->RepToPrt->click();
        EXPECT_TRUE(a->isVisible());
        a->Exit->click();
    });
    OkAskRep();
    EXPECT_EQ(previews, 1) << dialogs.messages().join("|").toStdString();
}

// Where no window manager maximises the preview, it takes the main window's place, or the
// screen's without one, with the page fitted to its width.
TEST_F(AskRepTest, PreviewTakesTheMainWindowsPlaceAndFitsThePageToItsWidth) {
    QWidget main;
    main.setGeometry(40, 30, 700, 520);
    const struct {
        QWidget* mainWindow;
        QRect expected;
    } cases[] = {{nullptr, QGuiApplication::primaryScreen()->availableGeometry()},
                 {&main, QRect(40, 30, 700, 520)}};
    for (const auto& c : cases) {
        if (c.mainWindow) c.mainWindow->show();
        SetMainWindow(c.mainWindow);
        QRect seen;
        QPrintPreviewWidget::ZoomMode mode = QPrintPreviewWidget::CustomZoom;
        whenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
            // What it has where no window manager maximises it (this platform maximises).
            seen = p->normalGeometry();
            if (auto* view = p->findChild<QPrintPreviewWidget*>()) mode = view->zoomMode();
            p->reject();
        });
        RepToScreen();
        EXPECT_EQ(seen, c.expected);
        EXPECT_EQ(mode, QPrintPreviewWidget::FitToWidth);
    }
    SetMainWindow(nullptr);
}

TEST_F(AskRepTest, RegisteredOutputsRunFromTheirButtons) {
    QStringList ran;
    RegisterReportOutput(ReportOutputKind::Word, [&] { ran << "word"; });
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
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines.size() % c.rows, 0) << c.cols;
        for (const QString& l : lines) EXPECT_LE(l.size(), c.cols);
        EXPECT_EQ(text.count(QStringLiteral("Сидоров")), 2 * c.workers) << c.cols;
    }
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Выгружено в файл " + outForm() + ".", "Выгружено в файл " + outForm() + "."}));
    EXPECT_EQ(opener.opened.size(), 2);
    EXPECT_TRUE(opener.opened.value(0).endsWith("OutForm.Txt"));
}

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
    SetAskRepHook({});
}

#include "askrep_test.moc"
