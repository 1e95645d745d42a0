/*
 * Builds the two destination dialogs and writes the plain-text output. The first dialog resets the
 * global text options and then opens the second, which loads its boxes from them and copies every
 * edit back through SaveOptions. The outputs are free functions that take no options from the
 * dialog, so the globals must be current before one is started. InstallReportOutputs hands
 * OkAskRep to the print code as the dialog to open.
 */
#include "report_output/askrep.h"

#include <QGroupBox>
#include <QLabel>

#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/report/textsink.h"
#include "report_output/reportoutputs.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/utils.h"

namespace {

// The geometry is relative to the parent, so a button placed in a group box is measured from that
// box's corner. Qt's parent owns the button and deletes it.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QRect& g) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(g);
    return b;
}

QGroupBox* group(QWidget* parent, const QString& caption, const QRect& g) {
    auto* box = new QGroupBox(caption, parent);
    box->setGeometry(g);
    return box;
}

}  // namespace

// Inside both dialog classes the plain names RepToPrt and RepToScreen mean the button members, so
// the output functions of the same name need the leading :: to be called. Printing from here does
// not close this dialog.
AskRep::AskRep(QWidget* parent) : myform(330, 170, parent) {
    setObjectName(QStringLiteral("AskRep"));
    setWindowTitle(QStringLiteral("Печать отчета"));
    RepToPrt = button(this, "RepToPrt", QStringLiteral("На принтер"), QRect(20, 20, 140, 30));
    RepToScreen = button(this, "RepToScreen", QStringLiteral("На экран"), QRect(170, 20, 140, 30));
    Dopolnitelno = button(this, "Dopolnitelno", QStringLiteral("Дополнительно"), QRect(20, 70, 290, 30));
    connect(RepToPrt, &QPushButton::clicked, this, [] { ::RepToPrt(); });
    connect(RepToScreen, &QPushButton::clicked, this, [] { ::RepToScreen(); });
    // The options are reset before the second dialog is constructed, because its constructor reads
    // them into its boxes. Each opening therefore starts from 200 columns, 63 rows and no fixed
    // frame height, whatever was typed the time before.
    connect(Dopolnitelno, &QPushButton::clicked, this, [this] {
        AsciiCols = 200;
        AsciiRows = 63;
        ::OkFixVisotaRamok = false;
        AskRepXlsTxt dlg(this);
        dlg.Show();
    });
}

AskRepXlsTxt::AskRepXlsTxt(QWidget* parent) : myform(560, 400, parent) {
    setObjectName(QStringLiteral("AskRepXlsTxt"));
    setWindowTitle(QStringLiteral("Дополнительные возможности печати"));

    QGroupBox* out = group(this, QStringLiteral("Выводить информацию"), QRect(10, 10, 540, 60));
    RepToPrt = button(out, "RepToPrt", QStringLiteral("На принтер"), QRect(20, 22, 150, 28));
    RepToScreen = button(out, "RepToScreen", QStringLiteral("На экран"), QRect(190, 22, 150, 28));

    QGroupBox* to = group(this, QStringLiteral("Выводить информацию в:"), QRect(10, 75, 540, 120));
    auto* word = new QLabel(
        QStringLiteral("1. Word (для отчетов объёмом более 5 страниц применять НЕ РЕКОМЕНДУЕТСЯ)."), to);
    word->setGeometry(10, 20, 410, 36);
    word->setWordWrap(true);
    ReportToWord = button(to, "ReportToWord", QStringLiteral("Выполнить"), QRect(430, 22, 100, 28));
    auto* rtf = new QLabel(QStringLiteral("2. RTF-файл."), to);
    rtf->setGeometry(10, 60, 200, 24);
    ReportToRtf = button(to, "ReportToRtf", QStringLiteral("Выполнить"), QRect(430, 58, 100, 28));
    OkFixVisotaRamok = new QCheckBox(QStringLiteral("Фиксировать высоту рамок"), to);
    OkFixVisotaRamok->setObjectName(QStringLiteral("OkFixVisotaRamok"));
    OkFixVisotaRamok->setGeometry(10, 88, 300, 24);
    // The member is the check box and the :: name is the option it shows; the two number boxes
    // below follow the same pattern.
    OkFixVisotaRamok->setChecked(::OkFixVisotaRamok);

    QGroupBox* txt = group(this, QStringLiteral("Параметры текстового файла:"), QRect(10, 200, 540, 90));
    auto* l1 = new QLabel(QStringLiteral("Высота"), txt);
    l1->setGeometry(10, 24, 60, 24);
    AsciiRows = new forms::NumberEdit(txt, 5, 0);
    AsciiRows->setObjectName(QStringLiteral("AsciiRows"));
    AsciiRows->setGeometry(75, 24, 60, 24);
    AsciiRows->setValue(core::Decimal(::AsciiRows));
    auto* l2 = new QLabel(QStringLiteral("символов, ширина"), txt);
    l2->setGeometry(140, 24, 130, 24);
    AsciiCols = new forms::NumberEdit(txt, 5, 0);
    AsciiCols->setObjectName(QStringLiteral("AsciiCols"));
    AsciiCols->setGeometry(275, 24, 60, 24);
    AsciiCols->setValue(core::Decimal(::AsciiCols));
    auto* l3 = new QLabel(QStringLiteral("символов"), txt);
    l3->setGeometry(340, 24, 80, 24);
    AsciiToFile = button(txt, "AsciiToFile", QStringLiteral("В текстовый файл"), QRect(10, 54, 200, 28));

    QGroupBox* xls = group(this, QStringLiteral("Выводить информацию в Excel"), QRect(10, 295, 540, 95));
    DbfToExcelRelation =
        button(xls, "DbfToExcelRelation", QStringLiteral("Произвольная форма"), QRect(10, 24, 170, 28));
    MyReportForm = button(xls, "MyReportForm", QStringLiteral("Готовая форма"), QRect(190, 24, 170, 28));
    // Exit is inherited from the base form and moves into this box, so its position counts from
    // the box's corner. It is moved before the dialog is shown, since Qt hides a visible widget
    // when its parent changes.
    Exit->setParent(xls);
    Exit->setGeometry(430, 24, 100, 28);

    // The printer and the preview close this dialog once they return; the file, Word, RTF and
    // Excel buttons leave it open, so several outputs can be made in one visit.
    connect(RepToPrt, &QPushButton::clicked, this, [this] {
        SaveOptions();
        ::RepToPrt();
        accept();
    });
    connect(RepToScreen, &QPushButton::clicked, this, [this] {
        SaveOptions();
        ::RepToScreen();
        accept();
    });
    connect(ReportToWord, &QPushButton::clicked, this, [this] {
        SaveOptions();
        RunReportOutput(ReportOutputKind::Word);
    });
    connect(ReportToRtf, &QPushButton::clicked, this, [this] {
        SaveOptions();
        RunReportOutput(ReportOutputKind::Rtf);
    });
    // The boxes are bound to the options: an edit holds until "Дополнительно" resets them.
    connect(OkFixVisotaRamok, &QCheckBox::toggled, this, [this] { SaveOptions(); });
    // Connected only after all boxes exist and hold their starting values. SaveOptions reads all
    // three controls at once, so a signal during construction would reach pointers not yet set.
    connect(AsciiRows, &QLineEdit::textChanged, this, [this] { SaveOptions(); });
    connect(AsciiCols, &QLineEdit::textChanged, this, [this] { SaveOptions(); });
    connect(AsciiToFile, &QPushButton::clicked, this, [this] {
        SaveOptions();
        ::AsciiToFile();
    });
    connect(DbfToExcelRelation, &QPushButton::clicked, this, [this] {
        SaveOptions();
        RunReportOutput(ReportOutputKind::ExcelFree);
    });
    connect(MyReportForm, &QPushButton::clicked, this, [this] {
        SaveOptions();
        RunReportOutput(ReportOutputKind::ExcelForm);
    });
}

void AskRepXlsTxt::SaveOptions() {
    ::AsciiRows = static_cast<int>(AsciiRows->value().toInt64());
    ::AsciiCols = static_cast<int>(AsciiCols->value().toInt64());
    ::OkFixVisotaRamok = OkFixVisotaRamok->isChecked();
}

// A new dialog is built for each request, so nothing but the global options carries over from one
// report to the next.
void OkAskRep() {
    AskRep dlg(MainWindow());
    dlg.Show();
}

void AsciiToFile() {
    // Tested before the sink is created, since the boxes accept 0 and every edit goes straight
    // into the options.
    if (AsciiCols < 1 || AsciiRows < 1) {
        ErrorMes(QStringLiteral("Высота и ширина текстового файла должны быть больше нуля."));
        return;
    }
    const QString name = QStringLiteral("C:\\OutForm.Txt");
    report::TextGridSink sink(core::mapPath(name), AsciiCols, AsciiRows);
    // A false result ends the output without the message and without opening the file.
    if (!RepToSink(sink)) return;
    OkMes(QStringLiteral("Выгружено в файл ") + core::shownPath(name) + QStringLiteral("."));
    // Whether a program could show the file is not looked at.
    try {
        MyDokum(name);
    } catch (const core::Error&) {
    }
}

void InstallReportOutputs() {
    SetAskRepHook(&OkAskRep);
}
