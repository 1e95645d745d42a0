/*
 * Brings the program from its folder to a shown main window. LrvLpu runs the steps in a fixed
 * order, and later ones lean on earlier ones: settings rows fill the shared variables, the version
 * and Net are checked, the password is asked if set, then the copy is counted in and the tables
 * are opened. Work added beforehand through RegisterStartHook runs once tables and variables are
 * ready, before the window is made. A start that is refused returns nullptr. StartWarnings comes
 * last, because it reads those variables and the open Lorvek table.
 */
#include "shell/startup.h"

#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "common/resizable.h"
#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/core/drive.h"
#include "platform/core/version.h"
#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "shell/dictionaries.h"
#include "shell/dolfilters.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/keyboard.h"
#include "shell/mainform.h"
#include "shell/messages.h"
#include "shell/sharedtables.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace shell {
namespace {

struct StartHook {
    QString name;
    QString owner;
    std::function<void()> run;
    void operator()() const { run(); }
};

// Created at the first call, so a registration made while other static objects are being
// initialised already finds the list.
std::vector<StartHook>& startHooks() {
    static std::vector<StartHook> h;
    return h;
}

data::Cursor& useSettings(const QString& file, int area, const QString& alias) {
    data::UseOptions o;
    o.area = area;
    o.alias = alias;
    o.mode = dbf::OpenMode::Shared;
    o.tags = std::vector<data::TagDef>{};
    o.select = false;
    return Sess().use(file, o);
}

void rowToVariables(data::Cursor& c) {
    RowToVariables(c);
}

const QChar kCr(13);

}  // namespace

// Names are compared without case, so Abc and ABC collide: the second call throws DuplicateName
// with the first one's owner and leaves the list unchanged. Hooks run in the order they were
// registered.
void RegisterStartHook(const QString& name, const std::function<void()>& hook, const QString& owner) {
    for (const StartHook& h : startHooks())
        if (h.name.compare(name, Qt::CaseInsensitive) == 0)
            throw data::DuplicateName(QStringLiteral("start hooks"), name, h.owner);
    startHooks().push_back({name, owner, hook});
}

QStringList StartHookNames() {
    QStringList r;
    for (const StartHook& h : startHooks()) r << h.name;
    return r;
}

void ClearStartHooks() {
    startHooks().clear();
}

bool OkLrvLpuDir() {
    return core::fileExists(QStringLiteral("C:\\LrvLpu.Dir\\LrvLpu50\\Lorvek.dbf"));
}

void VersionLrv() {
    var::MyVersion.set(core::versionText());
}

// The leading word and its space fill positions 0 to 6, so Версия 24.03.15 gives year 24, month 03
// and day 15, passed to ctod as 15.03.24.
QDate DateFromVersion(const QString& v) {
    // Day: characters 14-15, month 11-12, year 8-9 (two digits, pivot 30).
    return core::ctod(v.mid(13, 2) + QLatin1Char('.') + v.mid(10, 2) + QLatin1Char('.') + v.mid(7, 2));
}

// Empty parts among the first three are left out with their comma: no Raion, Gorod A, no NasPunkt,
// Ulica B and Dom 5 give "A, B, 5". LrvLpu calls this after loading the RecvLpu row, so that the
// organisation's details are in the variables.
QString BuildAdres() {
    QString a;
    for (const char* col : {"Raion", "Gorod", "NasPunkt"}) {
        QString part = VarText(QString::fromLatin1(col)).trimmed();
        if (!part.isEmpty()) a += part + QStringLiteral(", ");
    }
    a += var::Ulica.get().trimmed() + QStringLiteral(", ") + var::Dom.get().trimmed();
    return a;
}

void SetOption() {
    if (qApp) QApplication::setDoubleClickInterval(2000);
    SetRusKeyBoard();
    SetDoError(var::DoError.get());
}

// An empty path gives false, and so does a failed stat, so true means both places were found to
// coincide. Two drive paths are compared by letter alone, c: and C: being the same; any other pair
// goes through mapPath and the device numbers.
bool SameVolume(const QString& a, const QString& b) {
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty()) return false;
    auto isDrive = [](const QString& p) {
        return p.size() >= 2 && p[1] == QLatin1Char(':') && p[0].isLetter();
    };
    if (isDrive(a) && isDrive(b)) return a[0].toUpper() == b[0].toUpper();
    auto device = [](QString p, dev_t& dev) {
        p = core::mapPath(p);
        QFileInfo fi(p);
        // A folder not made yet lies where its nearest existing parent lies.
        while (!fi.exists()) {
            QString parent = fi.absolutePath();
            // At the root the parent equals the path itself; without this test the loop might not
            // end.
            if (parent == fi.absoluteFilePath()) return false;
            fi = QFileInfo(parent);
        }
        struct stat st {};
        if (::stat(QFile::encodeName(fi.absoluteFilePath()).constData(), &st) != 0) return false;
        dev = st.st_dev;
        return true;
    };
    dev_t da = 0, db = 0;
    return device(a, da) && device(b, db) && da == db;
}

void StartWarnings() {
    const QDate today = core::today();
    const QDate otch = var::DateOtch.get();
    const QDate sinh = var::DtSinhFrmr.get();
    // A missing date on either side counts as too old. Exactly 40 days still passes: from 01.03 to
    // 10.04 gives no warning, to 11.04 (41 days) gives one.
    auto olderThan = [](const QDate& from, const QDate& d, int days) {
        return !d.isValid() || !from.isValid() || d.daysTo(from) > days;
    };
    if (olderThan(otch, sinh, 40) || olderThan(today, sinh, 40)) {
        OkMesAlarm(QStringLiteral("Синхронизация Лорвека с ФРМР давно не проводилась (") + core::dtoc(sinh) +
                   QStringLiteral("). ") +
                   QStringLiteral("В дальнейшем возможно проблемы при выгрузки файла Лорвека.") + kCr +
                   QStringLiteral("Проведите синхронизацию Лорвека с ФРМР."));
    }
    auto archive = [](const QString& middle) {
        OkMesAlarm(QStringLiteral("Сохранность данных по угрозой !!!") + kCr + middle + kCr +
                   QStringLiteral("Создать архивную копию и отредактировать настройки можно, ") +
                   QStringLiteral("выбрав пункт \"Создание архивной копии\" (меню \"Сервис\")."));
    };
    const QDate rar = var::DateRar.get();
    // An archive date 51 or more days before DateOtch warns; without a valid DateOtch the age is
    // not judged.
    if (!rar.isValid())
        archive(QStringLiteral("Архивная копия не создавалась."));
    else if (otch.isValid() && rar.daysTo(otch) > 50)
        archive(QStringLiteral("Архивная копия давно не создавалась."));
    // Stays empty when Lorvek is not open; SameVolume then returns false and the warning is
    // skipped.
    QString lorvekPath;
    if (data::Cursor* c = Sess().find(QStringLiteral("Lorvek")))
        lorvekPath = QFileInfo(c->path()).absolutePath();
    if (SameVolume(var::PathBak.get(), lorvekPath))
        archive(QStringLiteral("Архивная копия не должна находится на одном ресурсе с основными данными."));
}

MainForm* LrvLpu(const QString& programDir) {
    data::Session& s = Sess();
    forms::Dialogs& d = forms::dialogs();
    // 1. Settings of the run.
    s.setDeletedHidden(true);
    s.setOpenMode(dbf::OpenMode::Shared);
    // 2. Folders.
    QString curDir = QDir(programDir).absolutePath();
    // File names are appended to CurDir directly, below and in other readers of it, so the slash
    // must be there.
    if (!curDir.endsWith(QLatin1Char('/'))) curDir += QLatin1Char('/');
    var::CurDate.set(core::today());
    var::CurDir.set(curDir);
    var::PathTempDbf.set(curDir + QStringLiteral("TempLrv/"));
    QDir::setCurrent(curDir);
    // 3.
    d.showWait(QStringLiteral("Идет загрузка"));
    // 4. Complect.
    QString complect = core::findCaseInsensitive(curDir + QStringLiteral("Complect.dbf"));
    if (complect.isEmpty()) {
        ErrorMes(QStringLiteral("Не обнаружен файл Complect.dbf."));
        return nullptr;
    }
    // 5.
    data::Cursor& comp = useSettings(complect, kAreaComplect, QStringLiteral("Complect"));
    // A table without the column is treated like one without a marked row.
    bool haveCurrent =
        comp.fieldIndex(QStringLiteral("Current")) >= 0 && comp.locate(QStringLiteral("Current"));
    if (!haveCurrent) comp.goBottom(), comp.skip(1);  // no current row: every column reads empty
    rowToVariables(comp);
    var::PathDbf.set(var::PathDbf.get().trimmed());
    QString nomerVers = var::NomerVers.get().trimmed();
    var::NomerVers.set(nomerVers);
    // 6.
    VersionLrv();
    CommonSpr(Vars());
    // 7. Version check.
    const QString myVersion = var::MyVersion.get();
    // The match is exact: NomerVers 24.03.15 needs Версия 24.03.15. The test stands before
    // OpenNet, so a mismatched copy is turned away before it is counted in.
    if (myVersion != QStringLiteral("Версия ") + nomerVers) {
        d.clearWait();
        ErrorMes(QStringLiteral("Версия программы ") + myVersion.right(12) +
                 QStringLiteral(" не стыкуется с версией базы данных") +
                 (nomerVers.isEmpty() ? QString() : QStringLiteral(" ") + nomerVers) + QStringLiteral("."));
        s.close(kAreaComplect);
        return nullptr;
    }
    // 8. Net.
    try {
        // Both flags are read before LockProg(1), which calls Reind when either is set and
        // otherwise sets NoCorrect itself. A run that ends without LockProg(2) leaves NoCorrect
        // set, and so the next start tries a reindex.
        data::Cursor& net = OpenNet();
        net.goTop();
        var::Error.set(net.logical(net.field(QStringLiteral("Error"))));
        var::NoCorrect.set(net.logical(net.field(QStringLiteral("NoCorrect"))));
    } catch (const std::exception&) {
        ErrorMes(QStringLiteral("Файловый ресурс не доступен."));
        // Both areas are closed, as Net may already be open when reading a field fails.
        s.close(kAreaComplect);
        s.close(kAreaNet);
        return nullptr;
    }
    // 9. CompuOpt.
    QString compuOpt = core::findCaseInsensitive(curDir + QStringLiteral("CompuOpt.dbf"));
    if (compuOpt.isEmpty()) {
        ErrorMes(QStringLiteral("Не обнаружен файл CompuOpt.dbf."));
        s.close(kAreaComplect);
        s.close(kAreaNet);
        return nullptr;
    }
    data::Cursor& opt = useSettings(compuOpt, kAreaCompuOpt, QStringLiteral("CompuOpt"));
    opt.goTop();
    rowToVariables(opt);
    // A comma typed into a control named after a numeric variable or field becomes a point.
    forms::setNumericNameResolver(forms::sessionNumericNames(s));
    // The system's functions for the expressions of filters and layouts.
    RegisterShellFunctions(expr::Functions::global());
    // 10. Keyboard layout, then the options of the run.
    var::CurGetKeyboardLayout.set(MyGetKeyBoardLayout());
    // Comes after the layout has been stored, since SetRusKeyBoard inside may change it, and after
    // the settings rows have been loaded, since it passes on DoError.
    SetOption();
    // 11. Screen adaptation.
    bool r800 = true;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QSize sz = screen->size();
        r800 = R800x600For(sz.width(), sz.height());
    }
    // The stored factors kH, kW and the switch OkKoefHW came with the local settings' row.
    ::R800x600 = r800;
    ::LoadFormEvent = false;
    ::kHeight = 1;
    ::kWidth = 1;
    // 12. Password.
    if (var::SetParol.get()) {
        // Asked before LockProg(1), so a refused user is not added to Net.Users.
        if (!AskParolAccepted()) {
            VixodBezNet();
            return nullptr;
        }
    }
    // 13-14.
    LockProg(1);
    // Follows LockProg(1), whose reindex closes and reopens the shared tables; those already open
    // can then be reused.
    OpenTables();
    // 15. The organisation's details.
    if (data::Cursor* recv = s.find(QStringLiteral("RecvLpu"))) {
        recv->goTop();
        rowToVariables(*recv);
    }
    var::Adres.set(BuildAdres());
    // 16.
    var::OkErrorOtch.set(false);
    var::StrVrach.set(StrVrachText());
    var::DniIntegrFrmr.set(365);
    var::XmlSdvig.set(0);
    for (const auto& hook : startHooks()) hook();
    // 17.
    const QDate otch = var::DateOtch.get();
    // Judged in both directions: 90 days before or after today passes, 91 warns. The start goes on
    // either way.
    if (!otch.isValid() || std::abs(otch.daysTo(core::today())) > 90)
        OkMes(QStringLiteral("Текущий месяц или системная дата указаны неверно !!!"));
    // 18.
    var::DateProg.set(DateFromVersion(myVersion));
    // 19.
    auto* main = new MainForm();
    // Without a window manager a maximised window keeps its own size: give it the screen first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    main->MainFormAfterAll();
    d.clearWait();
    // 20.
    if (!OkLrvLpuDir()) StartWarnings();
    return main;
}

}  // namespace shell
