/*
 * Runs the RTF and Word exports and ties all four office outputs to the destination dialog. Each
 * export lets RepToSink drive a sink that builds the document in memory, and touches the disk only
 * when the run succeeded and the sink is complete. The result is then written to a stamped name
 * and its place is told to the user. RTF asks before opening the file, while Word opens it at
 * once.
 */
#include "report_output/outputfiles.h"

#include <QFile>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/forms/dialogs.h"
#include "report_output/askrep.h"
#include "report_output/excelfree.h"
#include "report_output/repflds.h"
#include "report_output/reportoutputs.h"
#include "report_output/reporttortf.h"
#include "report_output/reporttoword.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/utils.h"

QString OutputFileName(const QString& extension) {
    // The stamp runs down to the second in 24-hour form, so exports of one report made in
    // different seconds get different names.
    return QStringLiteral("C:\\MyTemp\\") + RepFileName() +
           core::now().toString(QStringLiteral("yyyyMMddhhmmss")) + extension;
}

bool WriteOutputFile(const QString& windowsPath, const QByteArray& bytes) {
    const QString path = core::mapPath(windowsPath);
    const QString tmp = path + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // A short write counts as failure too, and the flush brings errors of buffered data to light
    // before the file is renamed.
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    // The old file has to go first because QFile::rename does not overwrite an existing one. The
    // tests run left to right, so nothing is removed unless the new bytes were written in full.
    if (!ok || (QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

void OpenOutputFile(const QString& windowsPath) {
    try {
        MyDokum(windowsPath);
    } catch (const core::Error& e) {
        // The document is already on disk here, so a failure to open it ends in a message and does
        // not reach the export as an error.
        ErrorMes(e.message());
    }
}

void ReportToRtf() {
    RtfReportSink sink(::OkFixVisotaRamok);
    forms::dialogs().showWait(QStringLiteral("Подготовка таблицы репорта ..."));
    forms::dialogs().showWait(QStringLiteral("Выгрузка в Rtf ..."));
    const QString shown = OutputFileName(QStringLiteral(".rtf"));
    forms::dialogs().showWait(QStringLiteral("Установки страницы ..."));
    // The RTF output shows the progress of the rows only, not that of the bands; like the Word
    // output it takes every row of the report cursor, For or not.
    if (!RepToSink(sink, false, false) || !sink.complete()) return;
    forms::dialogs().clearWait();
    OkMyTempDir();
    if (!WriteOutputFile(shown, sink.document())) {
        ErrorMes(QStringLiteral("Конфликт доступа к файлу: ") + core::shownPath(shown));
        return;
    }
    OkMes(QStringLiteral("Выгрузка завершена.") + QChar(13) + QStringLiteral("Файл: ") +
          core::shownPath(shown));
    if (Continue(QStringLiteral("открыть файл ") + core::shownPath(shown) + QStringLiteral(" ?")))
        OpenOutputFile(shown);
}

void ReportToWord() {
    WordReportSink sink;
    forms::dialogs().showWait(QStringLiteral("Подготовка таблицы репорта ..."));
    forms::dialogs().showWait(QStringLiteral("Инциализация Word ..."));
    const QString shown = OutputFileName(QStringLiteral(".docx"));
    // The document's styles, the defaults of its frames and its page are set as it is begun.
    for (const char* step : {"Установки стилей ...", "Установки надписи ...", "Установки страницы ..."})
        forms::dialogs().showWait(QString::fromUtf8(step));
    // A run that stops early leaves the sink incomplete, and no file is made.
    if (!RepToSink(sink, true, false) || !sink.complete()) return;
    forms::dialogs().showWait(QStringLiteral("Идет открытие документа ..."));
    OkMyTempDir();
    try {
        sink.document()->save(core::mapPath(shown));
    } catch (const core::Error&) {
        forms::dialogs().clearWait();
        ErrorMes(QStringLiteral("Конфликт доступа к файлу: ") + core::shownPath(shown));
        return;
    }
    forms::dialogs().clearWait();
    // Like the other outputs, the Word output says where it wrote the document.
    OkMes(QStringLiteral("Выгрузка завершена.") + QChar(13) + QStringLiteral("Файл: ") +
          core::shownPath(shown));
    OpenOutputFile(shown);
}

// The Excel handlers keep a reference to the session, so it must outlive their registration.
// Calling this twice throws, since an output takes one handler.
void InstallOfficeOutputs(data::Session& session) {
    RegisterReportOutput(ReportOutputKind::Word, [] { ReportToWord(); });
    RegisterReportOutput(ReportOutputKind::Rtf, [] { ReportToRtf(); });
    RegisterReportOutput(ReportOutputKind::ExcelFree, [&session] { DbfToExcelRelation(session); });
    RegisterReportOutput(ReportOutputKind::ExcelForm, [&session] { MyReportForm(session); });
}
