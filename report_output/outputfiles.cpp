#include "report_output/outputfiles.h"

#include <QFile>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "report_output/reporttortf.h"
#include "report_output/reporttoword.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/utils.h"

QString OutputFileName(const QString& extension) {
    return QStringLiteral("C:\\MyTemp\\") + RepFileName() +
           core::now().toString(QStringLiteral("yyyyMMddhhmmss")) + extension;
}

bool WriteOutputFile(const QString& windowsPath, const QByteArray& bytes) {
    const QString path = core::mapPath(windowsPath);
    const QString tmp = path + QStringLiteral(".part");
    QFile f(tmp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    if (!ok || (QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(tmp, path)) {
        QFile::remove(tmp);
        return false;
    }
    return true;
}

void ReportToRtf(bool OkFixVisotaRamok) {
    RtfReportSink sink(OkFixVisotaRamok);
    if (!RepToSink(sink) || !sink.complete()) return;
    const QString shown = OutputFileName(QStringLiteral(".rtf"));
    OkMyTempDir();
    if (!WriteOutputFile(shown, sink.document())) {
        ErrorMes(QStringLiteral("Конфликт доступа к файлу: ") + shown);
        return;
    }
    OkMes(QStringLiteral("Выгрузка завершена.") + QChar(13) + QStringLiteral("Файл: ") + shown);
    if (Continue(QStringLiteral("открыть файл ") + shown + QStringLiteral(" ?")))
        MyDokum(core::mapPath(shown));
}

void ReportToWord() {
    WordReportSink sink;
    if (!RepToSink(sink) || !sink.complete()) return;
    const QString shown = OutputFileName(QStringLiteral(".docx"));
    OkMyTempDir();
    try {
        sink.document()->save(core::mapPath(shown));
    } catch (const core::Error&) {
        ErrorMes(QStringLiteral("Конфликт доступа к файлу: ") + shown);
        return;
    }
    MyDokum(core::mapPath(shown));
}
