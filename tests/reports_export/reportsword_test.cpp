// One report of each kind through the Word output, as a desktop reader on this platform opens it:
// LibreOffice turns the documents into PDF and their texts read back from it.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "report_output/reporttoword.h"
#include "reports_export/nagrad.h"
#include "reports_export/optreports.h"
#include "reports_export/reportvars.h"
#include "reports_export/svodshtat.h"
#include "shell/variables.h"
#include "tests/reports_export/reportsfixture.h"

using shelltest::ShellFolder;

namespace {

// Runs a program to its end and is true only for a normal exit with code 0. The output, with
// stderr merged in, is handed over even when the exit code is not 0, so a failed conversion can
// show its log; after a failed start or a timeout, out is left as it was.
bool run(const QString& program, const QStringList& args, int timeoutMs, QString* out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) return false;
    if (!p.waitForFinished(timeoutMs)) {
        // The second wait lets the killed process end before the QProcess is destroyed.
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    if (out) *out = QString::fromUtf8(p.readAll());
    // The exit code means something only after a normal exit, so the status is tested first.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Adds nothing to the base fixture but a suite name of its own.
class ReportsWord : public reptest::ReportsTest {};

}  // namespace

TEST_F(ReportsWord, OneReportOfEachKindOpensInLibreOffice) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP()
            << "LibreOffice (soffice) or poppler-utils not installed: the documents are not converted";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    QStringList docs;
    // An ASSERT in this lambda leaves only the lambda, not the test. A report that fails here adds
    // no document, and the count of three below then stops the test.
    SetAskRepHook([&] {
        WordReportSink word;
        ASSERT_TRUE(RepToSink(word));
        ASSERT_TRUE(word.complete());
        // The base name matters: the converter keeps it and changes only the extension, so
        // UkomplZanStav.docx is looked for later as UkomplZanStav.pdf.
        docs << dir.filePath(PrintJob().RepName + QStringLiteral(".docx"));
        word.document()->save(docs.last());
    });
    using namespace repvar;
    RegimProsroch = 1;
    Diapazon = 1;
    shell::var::StatusDol = 0;
    reports::OkPrintProsroch();
    RegimUkompl = 2;
    OkSovmesh = true;
    OkProchDol = true;
    reports::OkPrtUkompl();
    MesecZarplFilter = 5;
    GodZarplFilter = 2026;
    reports::OkSvodAhd();
    ASSERT_EQ(docs.size(), 3);

    // A profile inside the temporary folder keeps this run apart from a LibreOffice already open
    // under the user's own profile. The option takes a file URL, not a plain path.
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString();
    QString log;
    // One start converts all three documents, with three minutes for the lot.
    ASSERT_TRUE(run(soffice,
                    QStringList{QStringLiteral("-env:UserInstallation=") + profile,
                                QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"), QStringLiteral("--outdir"), dir.path()} +
                        docs,
                    180000, &log))
        << log.toStdString();
    const struct {
        const char* name;
        std::vector<const char*> texts;
    } expected[] = {
        {"NeDeystvSert",
         {"Список работников, у которых истек срок действия сертификата", "Степанова", "Макаров",
          "Всего работников: 2"}},
        {"UkomplZanStav", {"Укомплектованность должностей по занятым ставкам", "Главный врач", "Всего"}},
        {"SvodAhd",
         {"Свод по АХД (зарплата медперсонала)", "начислено за май 2026 года", "Соколов", "Итого"}},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        const QString pdf = dir.filePath(QString::fromLatin1(e.name) + QStringLiteral(".pdf"));
        ASSERT_TRUE(QFileInfo::exists(pdf)) << log.toStdString();
        QString text;
        ASSERT_TRUE(run(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, 30000, &text));
        // With -layout the text keeps its columns and line breaks; simplified() turns each run of
        // white space into one blank, so a heading wrapped over two lines is still found.
        const QString flat = text.simplified();
        for (const char* s : e.texts)
            EXPECT_TRUE(flat.contains(QString::fromUtf8(s))) << s << " not in:\n" << text.toStdString();
        // U+FFFD is what decoding puts in place of bytes that are not valid UTF-8, so one of them
        // means a letter was lost on the way.
        EXPECT_FALSE(text.contains(QChar(0xFFFD)));
        // Kept for a look by hand when a folder for pictures is given.
        if (const QString shots = qEnvironmentVariable("LORVEK_SHOTS"); !shots.isEmpty())
            QFile::copy(
                pdf, shots + QStringLiteral("/word-") + QString::fromLatin1(e.name) + QStringLiteral(".pdf"));
    }
}
