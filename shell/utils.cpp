/*
 * Gives the other subsystems small helpers for names, characters, progress, files and programs.
 * FormatFio tidies blanks and leaves the capital letters to FamImyOtch, and some of these
 * functions are also registered for use in expressions. The progress functions share the counters
 * NoRec, AllRec and PercentPre, which the caller must set before its loop because each call
 * advances NoRec. File helpers take paths in the program's own notation through core::mapPath,
 * write text as Windows-1251 and report failures by throwing core::Error.
 */
#include "shell/utils.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/expr/expr.h"
#include "platform/forms/dialogs.h"
#include "shell/dolfilters.h"

namespace {

// ALLTRIM: blanks only, as the system trims.
QString trimBlanks(const QString& s) {
    // The end e is exclusive, so text of blanks only stops at b == e and gives an empty string.
    // Tabs and line ends are kept.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

QString capitalised(const QString& word) {
    if (word.isEmpty()) return word;
    return core::upperRu(word.left(1)) + core::lowerRu(word.mid(1));
}

// The part before the first blank, and the trimmed rest.
std::pair<QString, QString> splitFirst(const QString& s) {
    // Expects trimmed text, as a leading blank would give an empty first part. Trimming the rest
    // lets several blanks between words count as one.
    const qsizetype b = s.indexOf(u' ');
    if (b < 0) return {s, QString()};
    return {s.left(b), trimBlanks(s.mid(b + 1))};
}

const QString kTempFile = QStringLiteral("C:\\MyTemp\\Temp.txt");

}  // namespace

QString FamImyOtch(const QString& text) {
    const QString t = trimBlanks(text);
    if (t.isEmpty()) return QString();
    // Leaves before any change of case, because capitalised would turn "Анна-Мария" into
    // "Анна-мария". The untrimmed argument is what goes back.
    if (text.contains(u'-')) return text;
    const auto [fam, rest] = splitFirst(t);
    const auto [im, otch] = splitFirst(rest);
    // Words after the second all fall into otch, where only the first letter of the whole
    // remainder becomes a capital.
    return capitalised(fam) + u' ' + capitalised(im) + u' ' + capitalised(otch);
}

QString FormatFio(const QString& text) {
    QString t = trimBlanks(text);
    // A run of four blanks becomes two here and one in the next step. This matters for text with a
    // hyphen, which FamImyOtch returns without splitting.
    t.replace(QStringLiteral("   "), QStringLiteral(" "));
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    return FamImyOtch(t);
}

bool IsLatin(QChar c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsCyrlic(QChar c) {
    // The script itself is not tested, so Ukrainian or Serbian letters of the code page count as
    // well.
    return c.isLetter() && !IsLatin(c) && core::representable(c, core::CodePage::Cp1251);
}

bool IsLatinInStr(const QString& text) {
    for (QChar c : trimBlanks(text))
        if (IsLatin(c)) return true;
    return false;
}

bool Skobki(const QString& text) {
    int depth = 0;
    for (QChar c : trimBlanks(text)) {
        if (c == u'(') ++depth;
        // The depth drops only on a closing bracket. Stopping below zero rejects ")(", whose final
        // sum of 0 would otherwise pass.
        if (c == u')' && --depth < 0) return false;
    }
    return depth == 0;
}

int KolDigit(const QString& text) {
    int n = 0;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9') ++n;
    return n;
}

QString RusMesecRod(int n) {
    static const char* const kNames[12] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                           "июля",   "августа", "сентября", "октября", "ноября", "декабря"};
    if (n < 1 || n > 12) return QString();
    return QString::fromUtf8(kNames[n - 1]);
}

void RegisterShellFunctions(expr::Functions& functions) {
    functions.add(QStringLiteral("RusMesecRod"), 1, 1, [](const std::vector<core::Value>& a, expr::Context&) {
        return core::Value(RusMesecRod(a[0].toInt()));
    });
    functions.add(QStringLiteral("FamImyOtch"), 1, 1, [](const std::vector<core::Value>& a, expr::Context&) {
        return core::Value(FamImyOtch(a[0].text()));
    });
    functions.add(QStringLiteral("FormatFio"), 1, 1, [](const std::vector<core::Value>& a, expr::Context&) {
        return core::Value(FormatFio(a[0].text()));
    });
    shell::RegisterStrVrach(functions);
}

QString PerCentText() {
    NoRec = NoRec + 1;
    // With AllRec = 3 the first call gives 33.33 and the text "33 %". The 100LL keeps the product
    // in 64 bits, as an int would overflow once NoRec passed 21474836.
    const core::Decimal p = core::Decimal(100LL * NoRec) / core::Decimal(AllRec.get());
    return p.round(0).toString(0) + QStringLiteral(" %");
}

QString PerCentMesFixText(const QString& caption) {
    NoRec = NoRec + 1;
    const core::Decimal p = core::Decimal(100LL * NoRec) / core::Decimal(AllRec.get());
    // Whole parts are compared, so the text changes at most once per percent. With AllRec = 150,
    // step 1 (0.67) gives nothing, step 2 (1.33) gives 1 %, step 3 gives 2 % and step 4 (2.67)
    // gives nothing. A PercentPre left at 100 by an earlier loop would silence the next one.
    if (p.trunc() <= PercentPre.get().trunc()) return QString();
    PercentPre = p;
    // A caption of blanks only is as empty as no caption.
    const QString c = trimBlanks(caption).isEmpty() ? QStringLiteral("Идет формирование данных") : caption;
    return c + QStringLiteral(": ") + p.round(0).toString(0) + QStringLiteral(" %");
}

void PerCent() {
    forms::dialogs().showWait(PerCentText());
}

void PerCentMesFix(const QString& caption) {
    const QString t = PerCentMesFixText(caption);
    if (!t.isEmpty()) forms::dialogs().showWait(t);
}

bool DirExist(const QString& folder) {
    if (trimBlanks(folder).isEmpty()) return false;
    const QFileInfo fi(core::mapPath(folder));
    return fi.isDir() && fi.isExecutable();
}

bool OkMyTempDir() {
    if (DirExist(QStringLiteral("C:\\MyTemp\\"))) return true;
    // The folder is tested again after mkpath, because success there does not show that it can be
    // entered.
    return QDir().mkpath(core::mapPath(QStringLiteral("C:\\MyTemp"))) &&
           DirExist(QStringLiteral("C:\\MyTemp\\"));
}

void MyStrInFile(const QString& text) {
    // The result is not checked; if the folder is missing, opening the file below fails and
    // throws.
    OkMyTempDir();
    const QString path = core::mapPath(kTempFile);
    const QDateTime now = core::now();
    bool append = false;
    const QFileInfo fi(path);
    if (fi.exists()) {
        const QDateTime written = fi.lastModified();
        const int writtenSecs = written.time().msecsSinceStartOfDay() / 1000;
        const int nowSecs = now.time().msecsSinceStartOfDay() / 1000;
        // Written at 10:00:00, the file is continued at 10:00:29 and started afresh at 10:00:30. A
        // change of date also starts it afresh, even seconds after midnight.
        append = written.date() == now.date() && nowSecs - writtenSecs < 30;
    }
    QFile f(path);
    if (!f.open(append ? (QIODevice::WriteOnly | QIODevice::Append)
                       : (QIODevice::WriteOnly | QIODevice::Truncate)))
        throw core::Error(QStringLiteral("Не удалось открыть файл ") + core::shownPath(kTempFile) +
                          QStringLiteral(": ") + f.errorString());
    const QByteArray bytes = core::encode(text, core::CodePage::Cp1251) + "\r\n";
    if (f.write(bytes) != bytes.size())
        throw core::Error(QStringLiteral("Не удалось записать файл ") + core::shownPath(kTempFile) +
                          QStringLiteral(": ") + f.errorString());
    // The next call measures its 30 seconds on the program's clock, so the stamp comes from it too.
    f.flush();
    // The stamp follows the flush, since bytes written later would set the system's time over it.
    f.setFileTime(now, QFileDevice::FileModificationTime);
    f.close();
}

void MyWriteInFile(QIODevice& fp, const QString& text) {
    // The caller's device should be open without QIODevice::Text, which on Windows would turn this
    // ending into CR CR LF.
    const QByteArray bytes = core::encode(text, core::CodePage::Cp1251) + "\r\n";
    if (fp.write(bytes) != bytes.size()) {
        // A device that is not a file gives null here, and the message then carries no name.
        const auto* file = qobject_cast<const QFileDevice*>(&fp);
        throw core::Error(QStringLiteral("Не удалось записать файл ") +
                          (file ? QDir::toNativeSeparators(file->fileName()) : QString()) +
                          QStringLiteral(": ") + fp.errorString());
    }
}

void MyDokum(const QString& path) {
    const QString native = core::mapPath(path);
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(native)))
        throw core::Error(QStringLiteral("Не удалось открыть документ ") + core::shownPath(path));
}

int DoExeFile(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(program, arguments);
    if (!p.waitForStarted(-1))
        throw core::Error(QStringLiteral("Не удалось запустить ") + program + QStringLiteral(": ") +
                          p.errorString());
    // Waits without a time limit and blocks the calling thread, so its windows do not repaint
    // meanwhile.
    p.waitForFinished(-1);
    // After a crash the exit code means nothing, so this throws; a non-zero code from a normal end
    // is returned for the caller to judge.
    if (p.exitStatus() == QProcess::CrashExit)
        throw core::Error(QStringLiteral("Программа ") + program + QStringLiteral(" завершилась аварийно"));
    return p.exitCode();
}
