/*
 * Packs the program's tables into a zip archive and then ends the program. ArcCopyLrv loads the
 * folder settings into the globals PathBak and PathWinRar, the dialog edits them, and its main
 * button checks the folder before calling the free function OkArcCopyLrv. That function first
 * makes the checks that can still refuse, then saves the settings and closes the tables, packs
 * into a working file and renames it to a free name for the day. Once the tables are closed there
 * is no way back to normal work, so its later exits go through endProgram.
 */
#include "shell/arccopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "shell/commondlg.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"
#include "shell/startup.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace shell {
namespace {

const QChar kCr(13);
const QString kDefaultBak = QStringLiteral("C:\\CopyLrv\\");
const QString kDefaultWinRar = QStringLiteral("C:\\Program Files\\WinRar\\");

// A folder setting ends with its separator.
QString asFolderSetting(QString p) {
    p = p.trimmed();
    // The separator follows the style already in the path: "D:\Copy" gets a backslash, "/mnt/copy"
    // a slash. An empty setting stays empty, and a path that has its separator is unchanged, so
    // repeated calls do no harm.
    if (!p.isEmpty() && !p.endsWith(QLatin1Char('\\')) && !p.endsWith(QLatin1Char('/')))
        p += p.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    return p;
}

// The local form of a folder setting, with a final slash so that file names can be appended
// directly.
QString nativeFolder(const QString& setting) {
    QString p = core::mapPath(setting);
    if (!p.endsWith(QLatin1Char('/'))) p += QLatin1Char('/');
    return p;
}

// The address tables are left out: they are large and come from outside.
bool excluded(const QString& lowerName) {
    // The comparisons are case sensitive, so the caller must pass the name already in lower case.
    if (lowerName == QLatin1String("kladr.dbf") || lowerName == QLatin1String("kladr.cdx") ||
        lowerName == QLatin1String("street.dbf") || lowerName == QLatin1String("street.cdx"))
        return true;
    return lowerName.startsWith(QLatin1String("adres")) &&
           (lowerName.endsWith(QLatin1String(".dbf")) || lowerName.endsWith(QLatin1String(".cdx")));
}

// Looks at this folder only, not at its subfolders. The prefix is the folder inside the archive
// and must be empty or end with a slash.
void addTables(std::vector<os::ArchiveItem>& out, const QString& dir, const QString& prefix) {
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& fi : files) {
        // A link is skipped, so a file from some other place is not packed through it.
        if (fi.isSymLink()) continue;
        const QString lower = fi.fileName().toLower();
        const bool table = lower.endsWith(QLatin1String(".dbf")) || lower.endsWith(QLatin1String(".cdx")) ||
                           lower.endsWith(QLatin1String(".fpt"));
        // Lower case serves the tests only; the archive keeps the name as it is on disk.
        if (table && !excluded(lower)) out.push_back({fi.absoluteFilePath(), prefix + fi.fileName()});
    }
}

// The name is searched without regard to case and stored at the top of the archive as spelled on
// disk. A missing file is passed over without a message.
void addFileIfThere(std::vector<os::ArchiveItem>& out, const QString& dir, const QString& name) {
    const QString p = core::findCaseInsensitive(dir + name);
    if (!p.isEmpty() && QFileInfo(p).isFile()) out.push_back({p, QFileInfo(p).fileName()});
}

void writeCompuOpt(const QString& field, const QString& value) {
    data::Cursor* opt = Sess().cursorIn(kAreaCompuOpt);
    // Without an open CompuOpt, or with no row in it, the setting is not stored and no error is
    // raised.
    if (!opt) return;
    opt->refresh();
    opt->goTop();
    if (opt->eof()) return;
    opt->setValue(field, core::Value(value));
    opt->commit();
}

// Opens RecvLpu.dbf for itself, because OkArcCopyLrv has closed all tables by the time it is
// called. The area is searched above the shared ones.
void stampDateRar(const QDate& today) {
    data::UseOptions o;
    o.area = Sess().freeArea(kLastSharedArea + 1);
    o.tags = std::vector<data::TagDef>{};
    o.mode = dbf::OpenMode::Shared;
    o.select = false;
    data::Cursor& recv = Sess().use(DataFile(QStringLiteral("RecvLpu.dbf")), o);
    const int area = recv.area();
    try {
        recv.goTo(1);
        recv.setValue(QStringLiteral("DateRar"), core::Value(today));
        recv.commit();
    } catch (...) {
        // The table is closed on failure too; the caller turns the rethrown error into a message.
        Sess().close(area);
        throw;
    }
    Sess().close(area);
    // Set only after the commit, so the global does not show a date the table failed to take.
    var::DateRar.set(today);
}

void endProgram() {
    OkMes(QStringLiteral("Выход из программы."));
    // Closing the main window is the normal way out; Vixod is called directly only when there is
    // no such window.
    if (QWidget* w = MainWindowPtr())
        w->close();
    else
        Vixod();
}

}  // namespace

void ErrorMesArc(const QString& text) {
    ErrorMes(QStringLiteral("Архивная копия не создана.") + kCr + text);
}

QString ArcKeptName(const QString& pathBak, const QDate& today) {
    const QString folder = nativeFolder(pathBak);
    const QString base = QStringLiteral("r") + today.toString(QStringLiteral("yyMMdd"));
    auto taken = [&](const QString& stem) {
        return core::fileExists(folder + stem + QStringLiteral(".zip"));
    };
    if (!taken(base)) return base;
    // The lowest free number wins: with the plain name and 1 taken the result ends in 2, and a
    // number freed by deleting a copy is used again. The name with 10 is returned without a test,
    // so the caller must be ready to replace that file.
    for (int n = 1; n <= 9; ++n)
        if (!taken(base + QString::number(n))) return base + QString::number(n);
    return base + QStringLiteral("10");
}

// Only builds the list of sources and their names in the archive; packing is left to the caller. A
// part that is not on disk is simply absent from the list.
std::vector<os::ArchiveItem> ArcCopyItems(const QString& programDir, const QString& dataDir) {
    std::vector<os::ArchiveItem> out;
    QString f = QDir(programDir).absolutePath() + QLatin1Char('/');
    addTables(out, f, QString());
    const QString temp = core::findCaseInsensitive(f + QStringLiteral("TempLrv"));
    if (!temp.isEmpty() && QFileInfo(temp).isDir()) {
        const QString name = QFileInfo(temp).fileName() + QLatin1Char('/');
        // The folder gets an entry of its own, its name ending in a slash, so it is in the archive
        // even when it has no content.
        out.push_back({temp, name});
        auto inner = os::folderItems(temp, name);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    addFileIfThere(out, f, QStringLiteral("LrvLpu.exe"));
    addFileIfThere(out, f, QStringLiteral("Instruct.doc"));
    // The data elsewhere: an archive copy is there to protect the data, so they go in too.
    const QFileInfo fp(f), dp(dataDir);
    // Canonical paths resolve links and relative parts, so one folder written in two ways is not
    // packed twice.
    if (!dataDir.isEmpty() && dp.isDir() && fp.canonicalFilePath() != dp.canonicalFilePath()) {
        QString name = QDir(dp.absoluteFilePath()).dirName();
        // A drive root has no name of its own, and a data folder called TempLrv would mix with the
        // entries added above; both go under PathDbf. Otherwise data in "D:/Base" become
        // "Base/Lorvek.dbf" and so on.
        if (name.isEmpty() || name.compare(QStringLiteral("TempLrv"), Qt::CaseInsensitive) == 0)
            name = QStringLiteral("PathDbf");
        out.push_back({dp.absoluteFilePath(), name + QLatin1Char('/')});
        addTables(out, dp.absoluteFilePath() + QLatin1Char('/'), name + QLatin1Char('/'));
    }
    return out;
}

// --- The dialog ----------------------------------------------------------------------------

ArcCopyLrvForm::ArcCopyLrvForm() : myform(560, 210) {
    setObjectName(QStringLiteral("ArcCopyLrv"));
    setWindowTitle(QStringLiteral("Создание архивной копии"));
    auto* l1 = new QLabel(QStringLiteral("Путь для архивных копий"), this);
    l1->setGeometry(12, 12, 400, 22);
    // The constructor reads the globals, so they must be filled before the form is made. The text
    // is set before textChanged is connected, so this first filling does not call the handler.
    PathBak = new QLineEdit(var::PathBak.get(), this);
    PathBak->setObjectName(QStringLiteral("PathBak"));
    PathBak->setMaxLength(150);
    PathBak->setGeometry(12, 36, 420, 24);
    ChgPathBak = new QPushButton(QStringLiteral("Изменить"), this);
    ChgPathBak->setObjectName(QStringLiteral("ChgPathBak"));
    ChgPathBak->setGeometry(440, 35, 108, 26);
    auto* l2 = new QLabel(QStringLiteral("Путь для архиватора WinRar"), this);
    l2->setGeometry(12, 72, 400, 22);
    PathWinRar = new QLineEdit(var::PathWinRar.get(), this);
    PathWinRar->setObjectName(QStringLiteral("PathWinRar"));
    PathWinRar->setReadOnly(true);
    PathWinRar->setGeometry(12, 96, 420, 24);
    ChgPathWinRar = new QPushButton(QStringLiteral("Изменить"), this);
    ChgPathWinRar->setObjectName(QStringLiteral("ChgPathWinRar"));
    ChgPathWinRar->setGeometry(440, 95, 108, 26);
    OkArcCopyLrv = new QPushButton(QStringLiteral("Записать настройки и создать архивную копию"), this);
    OkArcCopyLrv->setObjectName(QStringLiteral("OkArcCopyLrv"));
    OkArcCopyLrv->setGeometry(12, 150, 380, 30);
    Exit->setGeometry(410, 150, 138, 30);
    // Each edit goes straight to the global, as typed and without a check, and stays there even if
    // the dialog is left without a copy.
    connect(PathBak, &QLineEdit::textChanged, this, [](const QString& t) { var::PathBak.set(t); });
    connect(ChgPathBak, &QPushButton::clicked, this,
            [this] { RunHandler(QStringLiteral("ArcCopyLrv.ChgPathBak"), [this] { OnChgPathBak(); }); });
    connect(ChgPathWinRar, &QPushButton::clicked, this, [this] {
        RunHandler(QStringLiteral("ArcCopyLrv.ChgPathWinRar"), [this] { OnChgPathWinRar(); });
    });
    connect(OkArcCopyLrv, &QPushButton::clicked, this,
            [this] { RunHandler(QStringLiteral("ArcCopyLrv.OkArcCopyLrv"), [this] { OnOkArcCopyLrv(); }); });
}

void ArcCopyLrvForm::OnChgPathBak() {
    const QString dir = MyGetDir();
    // Done before the test for a cancelled choice, so the working folder is the program folder on
    // both paths.
    QDir::setCurrent(ProgramDir());
    // A cancelled browser keeps the folder set before.
    if (dir.isEmpty()) return;
    // Setting the text fires textChanged, which updates var::PathBak; no separate assignment is
    // needed.
    PathBak->setText(dir);
    writeCompuOpt(QStringLiteral("PathBak"), dir);
}

void ArcCopyLrvForm::OnChgPathWinRar() {
    const QString dir = MyGetDir();
    QDir::setCurrent(ProgramDir());
    if (dir.isEmpty()) return;
    PathWinRar->setText(dir);
    // This field has no textChanged handler, so the global is set by hand. CompuOpt receives the
    // value later, in OkArcCopyLrv.
    var::PathWinRar.set(dir);
}

void ArcCopyLrvForm::OnOkArcCopyLrv() {
    // The archive is written by the program itself, so no archiver program is looked for.
    const QString bak = PathBak->text().trimmed();
    if (bak.isEmpty() || !DirExist(bak)) {
        ErrorMes(QStringLiteral("Путь для архивной копии указан неверено."));
        return;
    }
    // Only a warning: a copy on the same volume is still allowed after the confirmation.
    if (SameVolume(bak, ProgramDir()))
        OkMesAlarm(QStringLiteral("Сохранность данных под угрозой !!!") + kCr +
                   QStringLiteral("Архивные копии необходимо располагать на другом физическом носителе, ") +
                   QStringLiteral("отличным от того, на котором раположены основные данные Лорвека."));
    if (!Continue(QStringLiteral("записать настройки и создать архивную копию ?"))) return;
    var::PathBak.set(asFolderSetting(bak));
    // The qualification is required: inside the class the bare name means the button, not the
    // function that makes the copy.
    shell::OkArcCopyLrv();
    // The dialog must close as well when the program is ending; after a refused copy it can stay
    // open for another try.
    if (Ending()) close();
}

void ArcCopyLrv() {
    QString bak, rar;
    if (data::Cursor* opt = Sess().cursorIn(kAreaCompuOpt)) {
        opt->refresh();
        opt->goTop();
        bak = opt->value(QStringLiteral("PathBak")).text().trimmed();
        rar = opt->value(QStringLiteral("PathWinRar")).text().trimmed();
    }
    // Both globals must be set before the form below is constructed. Defaults apply when the field
    // is blank or CompuOpt is not open.
    var::PathBak.set(bak.isEmpty() ? kDefaultBak : bak);
    var::PathWinRar.set(rar.isEmpty() ? kDefaultWinRar : rar);
    ArcCopyLrvForm dlg;
    dlg.exec();
}

// --- The copy ------------------------------------------------------------------------------

void OkArcCopyLrv() {
    const QString pathBak = asFolderSetting(var::PathBak.get());
    const QString programDir = ProgramDir();
    const QString dataDir = DataDir();
    // This check and the next one return before anything is changed or closed, so the program can
    // go on working after a refusal.
    if (core::findCaseInsensitive(dataDir + QStringLiteral("Lorvek.dbf")).isEmpty()) {
        ErrorMesArc(QStringLiteral("Не обнаружена база данных."));
        return;
    }
    if (!OkExclusive()) {
        ErrorMesArc(QStringLiteral("С программой работают пользователи."));
        return;
    }
    // The settings have to be saved here, while CompuOpt is still open.
    if (data::Cursor* opt = Sess().cursorIn(kAreaCompuOpt)) {
        opt->refresh();
        opt->goTop();
        if (!opt->eof()) {
            opt->setValue(QStringLiteral("PathBak"), core::Value(pathBak));
            opt->setValue(QStringLiteral("PathWinRar"), core::Value(var::PathWinRar.get().trimmed()));
            opt->commit();
        }
    }
    // From here on this copy is counted out and holds no table: the program ends whatever follows.
    ChangeNet([](data::Cursor& net) {
        core::Decimal users = net.number(net.field(QStringLiteral("Users"))) - 1;
        // The count does not go below zero: 1 becomes 0, and a stored 0 stays 0 instead of turning
        // into -1.
        if (users < core::Decimal(0)) users = core::Decimal(0);
        net.setValue(QStringLiteral("NoCorrect"), core::Value(false));
        net.setValue(QStringLiteral("Users"), core::Value(users));
    });
    // Closed before packing, so this program holds none of the tables open while they are read
    // into the archive.
    Sess().closeAll();

    const QString folder = nativeFolder(pathBak);
    const QString bak = folder + QStringLiteral("Bak.zip");
    // A leftover from an earlier run must go first, or the test after packing could take it for
    // the new archive.
    QFile::remove(bak);
    try {
        std::vector<os::ArchiveItem> items;
        const QString bakAbs = QFileInfo(bak).absoluteFilePath();
        // The archive must not contain itself, which could arise with the archive folder set to
        // TempLrv, whose content is packed whole.
        for (os::ArchiveItem& it : ArcCopyItems(programDir, dataDir))
            if (QFileInfo(it.source).absoluteFilePath() != bakAbs) items.push_back(std::move(it));
        os::writeZip(bak, items);
    } catch (const std::exception&) {
        // A partly written archive is removed, so the single isFile test below covers every
        // failure of packing.
        QFile::remove(bak);
    }
    if (!QFileInfo(bak).isFile()) {
        ErrorMesArc(QStringLiteral("Не создан файл ") + core::shownPath(pathBak + QStringLiteral("Bak.zip")) +
                    QStringLiteral("."));
        endProgram();
        return;
    }
    const QDate today = core::today();
    const QString kept = ArcKeptName(pathBak, today);
    const QString target = folder + kept + QStringLiteral(".zip");
    // QFile::rename does not overwrite, so an existing file is removed first; this matters for the
    // name with 10, which may already be there.
    QFile::remove(target);
    // The kept name appears only after packing has finished; if the rename fails, the working file
    // stays in the folder until the next run removes it.
    if (!QFile::rename(bak, target)) {
        ErrorMesArc(QStringLiteral("Не создан файл ") +
                    core::shownPath(pathBak + kept + QStringLiteral(".zip")) + QStringLiteral("."));
        endProgram();
        return;
    }
    OkMes(QStringLiteral("Архивная копия находится в файле ") +
          core::shownPath(pathBak + kept + QStringLiteral(".zip")));
    // The copy is already in place, so a failure to store its date gives a message and does not
    // undo the copy.
    try {
        stampDateRar(today);
    } catch (const std::exception& e) {
        ErrorMes(QStringLiteral("Дата архивной копии не записана в RecvLpu.dbf.") + kCr +
                 QString::fromUtf8(e.what()));
    }
    endProgram();
}

}  // namespace shell
