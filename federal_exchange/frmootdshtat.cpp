/*
 * Loads departments and staff positions from a tab-separated text and replaces two tables with
 * them. Both buttons end in ZagruzFrmrOtdShtt: the file road picks a file changed today, the relay
 * road first saves the answer bytes as a file, and each hands the path over through the shared
 * variable FileZagruzOtdShtt, which must be set before the call. The loader parses the bytes,
 * passes the rows through a temporary cursor, counts both kinds and asks the user. ReplaceOtdShtt
 * touches the tables only after the consent, so a refusal or an unreadable file leaves them as
 * they were.
 */
#include "federal_exchange/frmootdshtat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>

#include "federal_exchange/relay.h"
#include "federal_exchange/tablelock.h"
#include "federal_exchange/variables.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/recvlpu.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

namespace {

// The comparison in staff() is exact, letter case included; any other spelling in the file makes
// the row a department.
const QString kStaffName = QStringLiteral("Штатное расписание");
const QString kFileName = QStringLiteral("FrmrOtd.txt");
const QChar kCr(13);

// A line may be shorter than seven fields: a missing one reads as empty, not as an error. Trimming
// comes before the cut, so outer blanks do not use up the width: with width 3, "  abcd" gives
// "abc".
QString field(const QList<QByteArray>& parts, int i, int width) {
    if (i >= parts.size()) return QString();
    // Texts from outside lose their outer blanks, and a single quotation mark becomes a double one.
    QString s = core::decode(parts[i], core::CodePage::Cp1251).trimmed();
    s.replace(QLatin1Char('\''), QLatin1Char('"'));
    return s.left(width);
}

// A bad number does not reject the row: text that is not a whole number from 0 to 99999 becomes 0.
// So "123" gives 123, while "-1", "100000" and "12a" give 0. The upper bound keeps the post code
// within the five digits used in the StrPosShtt key.
int intField(const QList<QByteArray>& parts, int i) {
    const QString s = field(parts, i, 20);
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok && n >= 0 && n <= 99999 ? n : 0;
}

// Accepts a comma or a point as the decimal mark: "0,5" becomes "0.5" and is read as 0.5. Text
// that does not parse, a negative rate and a rate of 100 or more become 0, and the row is kept.
core::Decimal rateField(const QList<QByteArray>& parts, int i) {
    QString s = field(parts, i, 20);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const std::optional<core::Decimal> d = core::Decimal::parse(s);
    if (!d || *d < core::Decimal(0) || core::Decimal(100) <= *d) return core::Decimal(0);
    return d->round(2);
}

// Closes the staging cursor however the load ends.
class Staging {
  public:
    Staging() : c_(UseTempPrg(shell::Sess(), QStringLiteral("FrmrOtdShttTmp"))) {}
    ~Staging() {
        // An exception leaving a destructor would end the program, so a failed close is swallowed.
        try {
            shell::Sess().close(QStringLiteral("FrmrOtdShttTmp"));
        } catch (...) {
        }
    }
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;
    data::Cursor& cursor() { return c_; }

  private:
    data::Cursor& c_;
};

FrmrOtdRow rowOf(const data::Cursor& c) {
    FrmrOtdRow r;
    r.OtdOid = c.value(QStringLiteral("OtdOid")).text();
    r.FatherOid = c.value(QStringLiteral("FatherOid")).text();
    r.OtdFrmr = c.value(QStringLiteral("OtdFrmr")).text();
    r.OtdOidShtat = c.value(QStringLiteral("OtdOidShtat")).text();
    r.SubOtdOidShtat = c.value(QStringLiteral("SubOtdOidShtat")).text();
    r.cDolFrmrShtat = c.value(QStringLiteral("cDolFrmrShtat")).toInt();
    r.StavkaFrmrShtat = c.value(QStringLiteral("StavkaFrmrShtat")).num();
    return r;
}

// Empties both tables and fills them from the rows, under both file locks; then the date.
void ReplaceOtdShtt(const std::vector<FrmrOtdRow>& rows, int& kolOtd, int& kolShtt) {
    data::Session& s = shell::Sess();
    data::Cursor& otd = s.cursor(QStringLiteral("FrmrOtd"));
    data::Cursor& shtt = s.cursor(QStringLiteral("FrmrShtt"));
    kolOtd = 0;
    kolShtt = 0;
    {
        // Both locks are taken before the first deletion, so when the second cannot be had nothing
        // has been removed yet. They are released at the end of this block, before the date is
        // written.
        TableFileLock lockOtd(otd);
        TableFileLock lockShtt(shtt);
        lockShtt.forEachRow([](data::Cursor& c) { c.deleteRecord(); });
        lockOtd.forEachRow([](data::Cursor& c) { c.deleteRecord(); });
        for (const FrmrOtdRow& r : rows) {
            if (r.staff()) continue;
            data::Record rec;
            rec.set(QStringLiteral("OtdOid"), r.OtdOid);
            rec.set(QStringLiteral("FatherOid"), r.FatherOid);
            rec.set(QStringLiteral("OtdFrmr"), r.OtdFrmr);
            otd.appendRecord(rec);
            otd.commit();
            ++kolOtd;
        }
        for (const FrmrOtdRow& r : rows) {
            if (!r.staff()) continue;
            data::Record rec;
            // A staff row is stored under its own department and subdivision fields; its OtdOid
            // and FatherOid are not stored.
            rec.set(QStringLiteral("OtdOid"), r.OtdOidShtat);
            rec.set(QStringLiteral("SubOtdOid"), r.SubOtdOidShtat);
            rec.set(QStringLiteral("cDolFrmr"), r.cDolFrmrShtat);
            rec.set(QStringLiteral("Stavka"), r.StavkaFrmrShtat);
            shtt.appendRecord(rec);
            shtt.commit();
            ++kolShtt;
        }
    }
    // Reached only when no write above has thrown. The variable is set after the stored column, so
    // a failed write leaves the variable at its earlier date.
    const QDate today = core::today();
    data::Record stamp;
    stamp.set(QStringLiteral("DtOtdShtt"), today);
    shell::WriteRecvLpuColumns(stamp);
    shell::var::DtOtdShtt = today;
}

}  // namespace

bool FrmrOtdRow::staff() const {
    return OtdFrmr == kStaffName;
}

std::vector<FrmrOtdRow> ReadFrmrOtd(const QByteArray& bytes) {
    std::vector<FrmrOtdRow> rows;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const QList<QByteArray> parts = line.split('\t');
        FrmrOtdRow r;
        r.OtdOid = field(parts, 0, 50);
        r.FatherOid = field(parts, 1, 50);
        r.OtdFrmr = field(parts, 2, 254);
        // A line end at the close of the file yields one last empty line, which is dropped here.
        // Only the first three fields decide: a row with nothing but staff fields is dropped as
        // well.
        if (r.OtdOid.isEmpty() && r.FatherOid.isEmpty() && r.OtdFrmr.isEmpty()) continue;
        r.OtdOidShtat = field(parts, 3, 50);
        r.SubOtdOidShtat = field(parts, 4, 50);
        r.cDolFrmrShtat = intField(parts, 5);
        r.StavkaFrmrShtat = rateField(parts, 6);
        rows.push_back(r);
    }
    return rows;
}

QString FrmrOtdDefaultPath() {
    return QStringLiteral("C:\\MyTemp\\FrmrXmlTmp\\ShtatOtd\\FrmrOtd.txt");
}

void ZagruzFrmrOtdShtt() {
    const QString path = core::mapPath(fxvar::FileZagruzOtdShtt.get());
    // The stored path may differ in letter case from the file on disk. When no match is found the
    // plain path is tried, and the failed open below gives the message.
    QFile f(core::findCaseInsensitive(path).isEmpty() ? path : core::findCaseInsensitive(path));
    if (!f.open(QIODevice::ReadOnly)) {
        ErrorMes(QStringLiteral("Файл ") + core::shownPath(fxvar::FileZagruzOtdShtt.get()) +
                 QStringLiteral(" не может быть прочитан."));
        return;
    }
    const QByteArray bytes = f.readAll();
    f.close();

    // Lives until the function returns, so the temporary cursor is closed on every return below,
    // the user's refusal included.
    Staging staging;
    data::Cursor& tmp = staging.cursor();
    for (const FrmrOtdRow& r : ReadFrmrOtd(bytes)) {
        data::Record rec;
        rec.set(QStringLiteral("OtdOid"), r.OtdOid);
        rec.set(QStringLiteral("FatherOid"), r.FatherOid);
        rec.set(QStringLiteral("OtdFrmr"), r.OtdFrmr);
        rec.set(QStringLiteral("OtdOidShtat"), r.OtdOidShtat);
        rec.set(QStringLiteral("SubOtdOidShtat"), r.SubOtdOidShtat);
        rec.set(QStringLiteral("cDolFrmrShtat"), r.cDolFrmrShtat);
        rec.set(QStringLiteral("StavkaFrmrShtat"), r.StavkaFrmrShtat);
        tmp.appendRecord(rec);
    }
    std::vector<FrmrOtdRow> rows;
    int otd = 0;
    int shtt = 0;
    for (tmp.goTop(); !tmp.eof(); tmp.skip()) {
        rows.push_back(rowOf(tmp));
        (rows.back().staff() ? shtt : otd)++;
    }
    // Stops an empty or foreign file before it could empty the tables. Staff rows are not
    // required: with 12 departments and no staff rows the load goes on, and the message shows 0
    // for the schedule.
    if (otd == 0) {
        ErrorMes(QStringLiteral("В подгруженных данных не найдено отделений.") + kCr +
                 QStringLiteral("Загрузка выполняться не будет."));
        return;
    }
    OkMes(QStringLiteral("В подгруженных данных обнаружено отделений - ") + QString::number(otd) +
          QStringLiteral(",") + kCr + QStringLiteral("записей текущего штатного расписания - ") +
          QString::number(shtt) + QStringLiteral("."));
    if (!Continue(QStringLiteral("продолжить загрузку ?"))) return;
    int kolOtd = 0;
    int kolShtt = 0;
    try {
        ReplaceOtdShtt(rows, kolOtd, kolShtt);
    } catch (const core::Error& e) {
        // A table busy past the lock's wait changed nothing; a write that failed midway left a
        // state the repeated load puts right.
        ErrorMes(QStringLiteral("Загрузка отделений и штатного расписания не выполнена: ") + e.message() +
                 kCr + QStringLiteral("Повторите загрузку."));
        return;
    }
    OkMes(QStringLiteral("Загружено отделений: ") + QString::number(kolOtd) + kCr +
          QStringLiteral("Загружено записей текущего штатное расписания: ") + QString::number(kolShtt));
}

void OkZagruzFileOtdShtt() {
    QString path;
    const QString byDefault = FrmrOtdDefaultPath();
    if (core::fileExists(byDefault) &&
        Continue(QStringLiteral("загрузить файл ") + core::shownPath(byDefault) + QStringLiteral(" ?")))
        path = byDefault;
    else
        path =
            forms::dialogs().openFile(QStringLiteral("Выбор файла FrmrOtd.txt"),
                                      core::mapPath(QStringLiteral("C:\\")), QStringLiteral("Файлы (*.txt)"));
    // An empty path fails this test as well and gets the same message.
    if (!path.contains(kFileName, Qt::CaseInsensitive)) {
        ErrorMes(QStringLiteral("Файл FrmrOtd.txt не выбран."));
    } else if (core::fileExists(path)) {
        const QFileInfo info(core::findCaseInsensitive(core::mapPath(path)));
        const QDate today = core::today();
        // Only the day counts: a file changed at 00:05 today passes, one changed at 23:55
        // yesterday does not.
        if (info.lastModified().date() == today) {
            fxvar::FileZagruzOtdShtt.set(path);
            ZagruzFrmrOtdShtt();
        } else {
            ErrorMes(QStringLiteral("Файл отделений должен быть от ") +
                     today.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("."));
        }
    }
    OkMes(QStringLiteral("Процесс завершен."));
}

void OkZagruzZentOtdShtt(net::Transport& transport) {
    if (!Continue(QStringLiteral("загрузить справочник отделений и штатное расписание с ФРМО ?"))) return;
    const ZentAnswer a =
        ZentZapros(transport, QStringLiteral("ZagruzShtatOtdZapros"),
                   {{QStringLiteral("cLpu"), QString::number(shell::var::cLpu.get())}});
    // Only a decoded answer goes on; any other kind ends the request here, with the saved file and
    // the tables untouched.
    if (a.kind != ZentAnswer::Kind::Decoded) return;
    // The answer may be a bare word in place of the file. It is caught before the save, or it
    // would overwrite the earlier copy.
    if (a.text == QLatin1String("NoFrmo")) {
        OkMesAlarm(QStringLiteral("Не получен ответ от ФРМР/ФРМО (ЕГИСЗ).") + kCr +
                   QStringLiteral("Рекомендуется сразу же повторить запрос, но не более двух-трех раз."));
        return;
    }
    if (a.text == QLatin1String("StopFrmo")) {
        OkMesAlarm(QStringLiteral(
                       "Запросы к ФРМР/ФРМО (ЕГИСЗ) временно приостановлены (проблема на стороне ЕГИСЗ).") +
                   kCr + QStringLiteral("Рекомендуется повторить запрос не раньше, чем через один час."));
        return;
    }
    const QString copy = shell::ProgramFile(kFileName);
    // QSaveFile writes to a temporary file and puts it in place at commit, so a short or failed
    // write leaves the earlier copy whole. The bytes go out as they came, because ReadFrmrOtd
    // decodes them as Windows-1251.
    QSaveFile f(copy);
    if (!f.open(QIODevice::WriteOnly) || f.write(a.bytes) != a.bytes.size() || !f.commit()) {
        ErrorMes(QStringLiteral("Файл ") + copy + QStringLiteral(" не может быть записан."));
        return;
    }
    fxvar::FileZagruzOtdShtt.set(copy);
    ZagruzFrmrOtdShtt();
}

FrmoOtdShtat::FrmoOtdShtat(net::Transport& transport, QWidget* parent)
    : myform(560, 170, parent), transport_(transport) {
    setObjectName(QStringLiteral("FrmoOtdShtat"));
    setWindowTitle(QStringLiteral("Загрузить отделения и штаты (ФРМО)"));
    ZagruzFile =
        new QPushButton(QStringLiteral("Загрузить справочник отделений и штатное расписание из файла"), this);
    ZagruzFile->setObjectName(QStringLiteral("ZagruzFile"));
    ZagruzFile->setGeometry(20, 20, 520, 30);
    connect(ZagruzFile, &QPushButton::clicked, this, [] {
        shell::RunHandler(QStringLiteral("FrmoOtdShtat.ZagruzFile"), [] { OkZagruzFileOtdShtt(); });
    });
    ZagruzZent = new QPushButton(
        QStringLiteral("Загрузить справочник отделений и штатное расписание непосредственно с ФРМО"), this);
    ZagruzZent->setObjectName(QStringLiteral("ZagruzZent"));
    ZagruzZent->setGeometry(20, 62, 520, 30);
    connect(ZagruzZent, &QPushButton::clicked, this, [this] {
        shell::RunHandler(QStringLiteral("FrmoOtdShtat.ZagruzZent"),
                          [this] { OkZagruzZentOtdShtt(transport_); });
    });
    Exit->setGeometry(230, 120, 100, 30);
}
