/*
 * Judges the comments counted for the acceptance act, writes the export file, marks its rows and
 * offers to copy the file elsewhere. OkPrtOutLorvek drives the run: printing the act leaves an
 * error count and a blocking flag, and these decide whether WriteAndMark is reached. The copy
 * dialog opens only after the file has been written and the rows marked. The steps hand their
 * results on through the run's variables, so the file name and folder must be set before anything
 * is written or copied.
 */
#include "reports_export/vigruz.h"

#include <fcntl.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <cerrno>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/filesystem.h"
#include "platform/forms/dialogs.h"
#include "register/variables.h"
#include "reports_export/akt.h"
#include "reports_export/exportfile.h"
#include "reports_export/reportvars.h"
#include "reports_export/variables.h"
#include "shell/commondlg.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace vigruz {

using shell::Sess;

namespace {

const QChar kCr(13);
// Empty unless set, and then skipped; otherwise it runs once the old files have been dealt with
// and just before the new one is written.
std::function<void()> gPauseHook;

QString CommentShareHint() {
    return QStringLiteral(
        "Для устранения ошибок необходимо ознакомиться с выходной формой \"Отчет о выгрузке файла "
        "Лорвека\" (пункт меню \"Отчеты и выгрузка\").");
}

void EraseIfThere(const QString& path) {
    if (QFileInfo::exists(path)) dbf::fileSystem().unlink(path);
}

// The rows of a table not yet marked, marked; each one marked is noted, so that a failure can
// take the marks of this run back.
void MarkTable(const char* table, std::vector<std::pair<QString, uint32_t>>& marked) {
    data::Cursor& c = Sess().cursor(QString::fromLatin1(table));
    data::CursorState keep(c);
    // A filter left on the cursor would hide rows from the marking, so the walk goes over the bare
    // table.
    c.clearRelations();
    c.clearFilter();
    c.setOrder(QString());
    const int f = c.field(QStringLiteral("OkBaza"));
    for (c.goTop(); !c.eof(); c.skip()) {
        // Rows marked by an earlier run stay out of the list, so undoing this run cannot clear
        // their marks.
        if (c.logical(f)) continue;
        c.setValue(f, core::Value(true));
        c.commit();
        marked.emplace_back(c.alias(), c.recno());
    }
}

// The list mixes rows of both tables, so each entry finds its cursor by alias. The walk goes from
// the last mark to the first; an exception stops it and leaves the remaining marks set.
void Unmark(const std::vector<std::pair<QString, uint32_t>>& marked) {
    for (auto it = marked.rbegin(); it != marked.rend(); ++it) {
        data::Cursor& c = Sess().cursor(it->first);
        data::CursorState keep(c);
        c.goTo(it->second);
        c.setValue(QStringLiteral("OkBaza"), core::Value(false));
        c.commit();
    }
}

}  // namespace

void SetDriverPauseHook(std::function<void()> hook) {
    gPauseHook = std::move(hook);
}

// The number is padded to three digits and never cut: 7 gives r007.txt, 1234 gives r1234.txt.
QString ExportFileName0(int cLpu) {
    return QStringLiteral("r") + QString::number(cLpu).rightJustified(3, QLatin1Char('0')) +
           QStringLiteral(".txt");
}

// Both limits are strict and worked in whole numbers. With 6 comments, 39 workers give 600 > 585
// and a refusal; 40 workers give 600 against 600, no refusal, but 60 > 40 warns; 60 workers give
// 60 against 60 and pass. At the maker's site a share above 15 % falls through to the second test
// and warns.
CommentShare JudgeComments(int kolError, int kolRabSrav, bool makerSite) {
    // Up to five comments pass whatever the number of workers, even zero.
    if (kolError <= 5) return CommentShare::Pass;
    if (100 * kolError > 15 * kolRabSrav && !makerSite) return CommentShare::Refuse;
    if (10 * kolError > kolRabSrav) return CommentShare::Warn;
    return CommentShare::Pass;
}

// Returns false only after the user has been shown the error, so the caller just stops. The count
// of long documents is optional and is set on success alone.
bool WriteAndMark(int* longDocuments) {
    const lrvexport::OutFileResult written = lrvexport::OutFileLorvek();
    QString failure = written.reason;
    if (written.ok) {
        // The file is in place; the marks follow. A failure among them takes the file and this
        // run's marks away again, so the user never has a file whose rows are not marked. (Cut
        // by a crash instead, the file stays with some rows marked: the next run marks the rest.)
        std::vector<std::pair<QString, uint32_t>> marked;
        try {
            MarkTable("Lorvek", marked);
            // Both tables add to one list, so a failure here takes back the marks in Lorvek too.
            MarkTable("FrmrLichDelo", marked);
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
            // The file goes before the marks: if the undo throws as well, the file has already
            // been dealt with.
            dbf::fileSystem().unlink(expvar::FileName.get());
            try {
                Unmark(marked);
            } catch (const std::exception&) {
                // The medium refuses the undo as well: the marks set stay, as after a crash.
            }
        }
    }
    // The flag catches a failed write even when its reason is empty; a failure while marking
    // leaves the flag true and shows in the text instead.
    if (!written.ok || !failure.isEmpty()) {
        ErrorMes(QStringLiteral("Файл Лорвека не сформирован (ошибка записи: ") + failure +
                 QStringLiteral(")."));
        return false;
    }
    if (longDocuments) *longDocuments = written.longDocuments;
    return true;
}

void OkPrtOutLorvek() {
    using namespace expvar;
    regvar::ErrorVigruz = false;
    data::Cursor& recv = Sess().cursor(QStringLiteral("RecvLpu"));
    recv.refresh();
    recv.goTop();
    shell::RowToVariables(recv);
    shell::var::Adres.set(shell::BuildAdres());
    // One reading of the clock serves both values, so a run at midnight cannot join one day's date
    // to the next day's time.
    const QDateTime now = core::now();
    repvar::DateOutLrv = now.date();
    repvar::TimeOutLrv = now.time().toString(QStringLiteral("HH:mm:ss"));
    // Reset before the act is printed, like ErrorVigruz above; otherwise the previous run's errors
    // would count in the decisions below.
    regvar::KolError = 0;

    akt::OtchetDokum(QStringLiteral("PrintAkt"));

    const int kolError = regvar::KolError.get();
    // Not counted here: the export gate must have set it before this procedure starts.
    const int kolRab = KolRabSrav.get();
    const bool makerSite = shell::OkLrvLpuDir();
    const CommentShare share = JudgeComments(kolError, kolRab, makerSite);
    if (share == CommentShare::Refuse) {
        OkMesAlarm(
            QStringLiteral("Файл Лорвека выгружаться не будет, так как количество комментариев по Лорвеку в "
                           "Акте приема-передачи (") +
            QString::number(kolError) +
            QStringLiteral(") перевысило 15 % от числа работников, занесенных в Лорвек (") +
            QString::number(kolRab) + QStringLiteral("). ") + kCr + CommentShareHint());
        // Nothing has been erased yet, so a refused run leaves an earlier export file where it
        // was.
        return;
    }
    if (share == CommentShare::Warn)
        OkMesAlarm(QStringLiteral("Количество комментариев по Лорвеку в Акте приема-передачи (") +
                   QString::number(kolError) +
                   QStringLiteral(") приближается к критической отметке, если оно перевысит 15 % от числа "
                                  "работников, занесенных в Лорвек (") +
                   QString::number(kolRab) + QStringLiteral("), то файл Лорвека выгружаться не будет.") +
                   kCr + CommentShareHint());

    FileName0 = ExportFileName0(shell::var::cLpu.get());
    DirName = shell::ProgramDir();
    // Joined without a separator, so the folder has to end with one.
    FileName = DirName.get() + FileName0.get();
    EraseIfThere(FileName.get());
    EraseIfThere(core::mapPath(QStringLiteral("C:\\") + FileName0.get()));

    const bool blocked = regvar::ErrorVigruz.get();
    if (blocked)
        ErrorMes(
            QStringLiteral("Файл не выгружен по одной из следующих причин:") + kCr +
            QStringLiteral("1. НЕ указан номер приказа или дата назначения на должность.") + kCr +
            QStringLiteral("2. НЕ указана причина исключения из Лорвека.") + kCr +
            QStringLiteral("3. У работника есть нестыковки по виду оклада.") + kCr +
            QStringLiteral("Для уточнения причин необходимо сформировать \"Отчет о выгрузке файла Лорвека\". "
                           "Причины помечены тремя знаками восклицания !!!"));
    // The erasing comes before this exit, so a blocked run, unlike a refused one, does not keep
    // the earlier file. At the maker's site the message is shown but the export goes on.
    if (blocked && !makerSite) return;

    if (gPauseHook) gPauseHook();
    int longDocuments = 0;
    if (!WriteAndMark(&longDocuments)) return;
    if (longDocuments > 0)
        OkMesAlarm(
            QStringLiteral("Запросы ФРМР (") + QString::number(longDocuments) +
            QStringLiteral("), длина которых более 1200 символов, выгружены в файл Лорвека не полностью."));
    // Only the message depends on the site; the copy dialog opens either way.
    if (!makerSite)
        OkMes(QStringLiteral("Файл Лорвека сформирован.") + kCr +
              QStringLiteral("После отправки файла Лорвека в ЗЕНТ и загрузки данных специалистом ЗЕНТ на "
                             "портал ФРМР, обязательно проведите синхронизацию Лорвека с ФРМР (см. раздел 2 "
                             "инструкции к программе)."));
    CopyFileLrv();
}

// --- The copy ---

void ErrorCopy() {
    // CopyLrvTo reads this flag at its end and then leaves out the success message.
    expvar::OkCopy = false;
    ErrorMes(QStringLiteral("Сбой при работе с носителем информации.") + kCr +
             QStringLiteral("Процесс копирования не завершен !"));
}

namespace {

// The bytes of `from` into `to` through the table engine's file system; false on any failure.
bool CopyBytes(const QString& from, const QString& to) {
    dbf::FileSystem& fs = dbf::fileSystem();
    const int in = fs.open(from, O_RDONLY);
    if (in < 0) return false;
    // A leftover file of the same name is emptied first, so no old bytes can remain behind a
    // shorter copy.
    const int out = fs.open(to, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (out < 0) {
        fs.close(in);
        return false;
    }
    // Blocks of 1048576 bytes: with full reads, a file of 2500000 bytes moves the offset to
    // 1048576, 2097152 and 2500000, and the next read returns zero and ends the loop.
    std::vector<char> buf(1 << 20);
    int64_t off = 0;
    bool ok = true;
    for (;;) {
        const int64_t n = fs.readAt(in, buf.data(), static_cast<int64_t>(buf.size()), off);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) break;
        if (!fs.writeAt(out, buf.data(), n, off)) {
            ok = false;
            break;
        }
        off += n;
    }
    // Success also needs the data flushed and the size on the medium equal to the bytes copied.
    // After a read or write failure both checks are skipped, but the two handles are still closed.
    ok = ok && fs.sync(out) && fs.size(out) == off;
    fs.close(in);
    fs.close(out);
    return ok;
}

}  // namespace

void CopyLrvTo(const QString& folder) {
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет копирование ..."));
    // Raised first, since ErrorCopy can only lower it.
    expvar::OkCopy = true;
    const QString source = expvar::FileName.get();
    const QString target = core::mapPath(folder) + expvar::FileName0.get();
    // The canonical path resolves links and relative parts, so one file reached by two spellings
    // compares equal. It is empty for a missing file, so a target not there yet never matches an
    // existing source.
    const QString sourceCanonical = QFileInfo(source).canonicalFilePath();
    if (sourceCanonical.isEmpty() || QFileInfo(target).canonicalFilePath() == sourceCanonical) {
        // The file onto itself (or no file): copying would destroy it.
        ErrorCopy();
    } else {
        // The copy grows beside the target under another name, so a file already there keeps its
        // content until the whole copy has been written and renamed.
        const QString temporary = target + QStringLiteral(".tmp");
        if (!CopyBytes(source, temporary) || !dbf::fileSystem().rename(temporary, target)) {
            dbf::fileSystem().unlink(temporary);
            ErrorCopy();
        }
    }
    if (expvar::OkCopy.get()) OkMes(QStringLiteral("Процесс копирования завершен."));
    d.clearWait();
}

CopyFileLrvForm::CopyFileLrvForm() : myform(520, 190) {
    setObjectName(QStringLiteral("CopyFileLrv"));
    setWindowTitle(QStringLiteral("Копирование сформированного файла Лорвека"));
    auto* l1 = new QLabel(QStringLiteral("Файл Лорвека"), this);
    l1->setGeometry(15, 15, 110, 24);
    // The name and folder are read once, as the form is built, so the export must have set them by
    // then.
    FileName0 = new QLineEdit(expvar::FileName0.get(), this);
    FileName0->setObjectName(QStringLiteral("FileName0"));
    FileName0->setReadOnly(true);
    FileName0->setGeometry(130, 15, 120, 24);
    auto* l2 = new QLabel(QStringLiteral("сформирован и находится в каталоге:"), this);
    l2->setGeometry(260, 15, 250, 24);
    DirName = new QLineEdit(expvar::DirName.get(), this);
    DirName->setObjectName(QStringLiteral("DirName"));
    DirName->setReadOnly(true);
    DirName->setGeometry(15, 48, 490, 24);
    CopyDirLrv = new QPushButton(QStringLiteral("Копировать файл в другой каталог"), this);
    CopyDirLrv->setObjectName(QStringLiteral("CopyDirLrv"));
    CopyDirLrv->setGeometry(15, 90, 240, 30);
    CopyMyTempLrv = new QPushButton(QStringLiteral("Копировать в каталог C:\\MyTemp\\"), this);
    CopyMyTempLrv->setObjectName(QStringLiteral("CopyMyTempLrv"));
    CopyMyTempLrv->setGeometry(265, 90, 240, 30);
    // Only a folder that is there as the dialog opens.
    CopyMyTempLrv->setEnabled(DirExist(QStringLiteral("C:\\MyTemp\\")));
    Exit->setGeometry(205, 140, 110, 28);
    CopyDirLrv->setFocus();
    connect(CopyDirLrv, &QPushButton::clicked, this, [] {
        shell::RunHandler(QStringLiteral("CopyDirLrv"), [] {
            const QString current = QDir::currentPath();
            const QString folder = shell::MyGetDir();
            // Puts the working directory back whatever the folder choice did to it, so relative
            // paths resolve as before.
            QDir::setCurrent(current);
            if (folder.isEmpty() || !DirExist(folder)) {
                ErrorMes(QStringLiteral("Путь для копирования указан некорректно."));
                return;
            }
            CopyLrvTo(folder);
        });
    });
    connect(CopyMyTempLrv, &QPushButton::clicked, this, [] {
        // If the folder has vanished since the dialog opened, opening the temporary file fails and
        // the usual copy error is shown.
        shell::RunHandler(QStringLiteral("CopyMyTempLrv"), [] { CopyLrvTo(QStringLiteral("C:\\MyTemp\\")); });
    });
}

// Runs the dialog modally, so the export procedure returns only after it is closed.
void CopyFileLrv() {
    CopyFileLrvForm dlg;
    dlg.exec();
}

}  // namespace vigruz
