/*
 * Decides whether the Lorvek file may be exported and, if so, opens the form that starts the
 * export. PrtOutLorvek takes one Context and RunGate has the organisation's details confirmed,
 * requires sole use and runs CheckedSteps, which ends in Chain. Some steps stop the run at once;
 * others only show a message or leave a result in a shared variable. The blocking checks in Chain
 * read those variables, so the steps that fill them must run first. Shared tables are read under a
 * cursor guard, and working lists live in temporary cursors.
 */
#include "reports_export/gate/gate.h"

#include <QHash>
#include <QSet>
#include <unordered_map>
#include <unordered_set>

#include "personal_file/lichdelo/lichdelorow.h"
#include "platform/core/clock.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/commonlorvek.h"
#include "reports_export/frmrcheck/checks.h"
#include "reports_export/frmrcheck/frmrcheck.h"
#include "reports_export/frmrcheck/sections.h"
#include "reports_export/frmrcheck/variables.h"
#include "reports_export/variables.h"
#include "reports_export/vigruz.h"
#include "shell/commondlg.h"
#include "shell/dolfilters.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/recvlpu.h"
#include "shell/sharedtables.h"
#include "shell/spislpu.h"
#include "shell/startup.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

namespace gate {
namespace {

const QChar CR(13);
constexpr int kDolVneShtata = 4279;  // the catch-all post outside the staff schedule
constexpr int kMaxAgeDays = 50;

const QString kSpravka = QStringLiteral(
    "Для устранения ошибок необходимо ознакомиться с выходной формой \"Справочно по занесению "
    "списков персонала (ФРМР)\" (пункт меню \"Отчеты и выгрузка\").");

// Walks a shared table in the order `tag` (empty: as it stands), without its filter and relations,
// and gives everything back afterwards.
template <class F>
void Walk(data::Session& s, const QString& table, const QString& tag, F&& each) {
    data::Cursor& c = s.cursor(table);
    data::CursorState keep(c);
    c.clearRelations();
    c.clearFilter();
    if (!tag.isEmpty()) c.setOrder(tag);
    // The callback must leave this cursor's position alone, because skip continues from it. A
    // return inside a callback ends the work on that row, not the walk.
    for (c.goTop(); !c.eof(); c.skip()) each(c);
}

int Int(const data::Cursor& c, int f) {
    return static_cast<int>(c.number(f).toInt64());
}

// A temporary cursor made empty through UseTempPrg and closed when it goes.
class TempCursor {
  public:
    TempCursor(data::Session& s, const QString& name) : s_(s), c_(UseTempPrg(s, name)), alias_(c_.alias()) {}
    ~TempCursor() { s_.close(alias_); }
    // A copy would close the same alias a second time.
    TempCursor(const TempCursor&) = delete;
    TempCursor& operator=(const TempCursor&) = delete;
    data::Cursor* operator->() const { return &c_; }
    data::Cursor& operator*() const { return c_; }

  private:
    // Members are initialised in the order they are declared here, and alias_ is read from c_, so
    // c_ has to stay above it.
    data::Session& s_;
    data::Cursor& c_;
    QString alias_;
};

// The joined name of the first register row of each worker, in record order.
// The joined name of each worker's first register row in record order.
std::unordered_map<int, QString> FirstNames(data::Session& s) {
    std::unordered_map<int, QString> out;
    const data::Cursor& cur = s.cursor(QStringLiteral("Lorvek"));
    const int fPrsnl = cur.field(QStringLiteral("cPrsnl")), fFam = cur.field(QStringLiteral("Fam")),
              fIm = cur.field(QStringLiteral("Im")), fOtch = cur.field(QStringLiteral("Otch"));
    Walk(s, QStringLiteral("Lorvek"), QString(), [&](const data::Cursor& r) {
        const int id = Int(r, fPrsnl);
        // Later rows of the worker are left out before their name is built. Rows marked NoLorvek
        // are not skipped, so an excluded worker has a name here too.
        if (out.count(id)) return;
        out.emplace(id,
                    r.text(fFam).trimmed() + u' ' + r.text(fIm).trimmed() + u' ' + r.text(fOtch).trimmed());
    });
    return out;
}

// Names of the federal departments by trimmed identifier (the first row of each).
QHash<QString, QString> OtdNames(data::Session& s) {
    QHash<QString, QString> out;
    const data::Cursor& c = s.cursor(QStringLiteral("FrmrOtd"));
    const int fOid = c.field(QStringLiteral("OtdOid")), fName = c.field(QStringLiteral("OtdFrmr"));
    Walk(s, QStringLiteral("FrmrOtd"), QString(), [&](const data::Cursor& r) {
        const QString oid = r.text(fOid).trimmed();
        // The test is needed because QHash::insert would replace the name already stored.
        if (!out.contains(oid)) out.insert(oid, r.text(fName));
    });
    return out;
}

// An unknown code gives an empty name, so the lists still show the row.
QString NameOf(const std::unordered_map<int, QString>& names, int code) {
    const auto it = names.find(code);
    return it == names.end() ? QString() : it->second;
}

// The row checks and CountKolRabSrav share this test, so the alarms and the base of the comment
// share look at the same kinds of row.
bool Worker(const LorvekRow& r) {
    return r.cVidOkl == 1 || r.cVidOkl == 3;
}

// The comparison dates and seals of the organisation's row as the table holds them.
struct Seals {
    QDate DtSinhStav, DtSinhFrmr, DateOsnOrg;
    long long CheckSinhr = 0, CheckFrmr = 0;
};
Seals ReadSeals(data::Session& s) {
    Seals out;
    data::Cursor& c = s.cursor(QStringLiteral("RecvLpu"));
    data::CursorState keep(c);
    c.clearFilter();
    c.goTop();
    // With no row the dates stay empty, and TooOld takes an empty date as too old, so both
    // synchronisations then count as stale.
    if (c.eof()) return out;
    out.DtSinhStav = c.date(c.field(QStringLiteral("DtSinhStav")));
    out.DtSinhFrmr = c.date(c.field(QStringLiteral("DtSinhFrmr")));
    out.DateOsnOrg = c.date(c.field(QStringLiteral("DateOsnOrg")));
    out.CheckSinhr = c.number(c.field(QStringLiteral("CheckSinhr"))).toInt64();
    out.CheckFrmr = c.number(c.field(QStringLiteral("CheckFrmr"))).toInt64();
    return out;
}

// More than 50 whole days before the reporting month; an empty date counts as too old.
bool TooOld(const QDate& date, const QDate& month) {
    // For the month 1 March 2024 a date of 11 January is exactly 50 days back and still passes,
    // while 10 January gives 51 and is too old. A date after the month gives a negative number and
    // passes.
    return date.isNull() || date.daysTo(month) > kMaxAgeDays;
}

const QString& AloneText() {
    static const QString t = QStringLiteral("С программой работают другие пользователи.") + CR +
                             QStringLiteral("При выгрузке Лорвека может работать только один пользователь.");
    return t;
}

// The static inside the function is created on first use, so a hook can be set at any moment of
// start-up. An empty function means that the form opens without one.
std::function<void(PrtOutLorvekForm&)>& FinalFormHook() {
    static std::function<void(PrtOutLorvekForm&)> h;
    return h;
}

}  // namespace

// The starting values are those at which the checks pass: Check4 wants OkLichDeloFrmr true and
// Check10 wants both StrErrorCelev strings empty.
void DeclareGateVariables(data::Variables& v) {
    const QString m = QStringLiteral("reports_export");
    var::StrErrorCelev1.declare(v, QString(), m);
    var::StrErrorCelev2.declare(v, QString(), m);
    var::StrErrorStavka.declare(v, QString(), m);
    var::OkLichDeloFrmr.declare(v, true, m);
    var::KolNeSootv.declare(v, 0, m);
}

Context CurrentContext() {
    Context c{shell::Sess(), QDate(), QDate()};
    c.DateOtch = shell::var::DateOtch.get();
    c.today = core::today();
    c.makerSite = shell::OkLrvLpuDir();
    c.cLpu = shell::var::cLpu.get();
    // The list look-ups use c.cLpu, and the one for BezLichDel also c.DateOtch, so both must be
    // filled in before this point.
    c.inBezSinhKlv = LpuInList(spislpu::BezSinhKlv, c.cLpu);
    c.inSinhFrmr = LpuInList(spislpu::SinhFrmr, c.cLpu);
    c.inBezFrmrVyg = LpuInList(spislpu::BezFrmrVyg, c.cLpu);
    c.inBezLichDel = LpuMonthInList(spislpu::BezLichDel, c.cLpu, c.DateOtch);
    return c;
}

// ---- Steps ----

void ConfirmRecvLpu(const Context& c) {
    // A stamp equal to the reporting month means the details were already confirmed for it, so the
    // form comes up again once the month changes.
    if (c.makerSite || shell::VarDate(QStringLiteral("DateRecv2")) == c.DateOtch) return;
    OkMes(QStringLiteral("В следующей форме необходимо подтвердить достоверность реквизитов организации."));
    shell::RecvLpu();
    // However the details form closed, the month counts as confirmed: one column under the row's
    // lock, so what the form or another copy wrote into the row stays.
    data::Record stamp;
    stamp.set(QStringLiteral("DateRecv2"), core::Value(c.DateOtch));
    shell::WriteRecvLpuColumns(stamp);
}

// Only a message, the run goes on. For a month dated 1 March it appears from 16 March, when 15
// days have passed; an invalid month is passed over.
void NoticeOldMonth(const Context& c) {
    if (c.DateOtch.isValid() && c.DateOtch.daysTo(c.today) >= 15)
        OkMes(QStringLiteral("Скорее всего отчетный месяц необходимо изменить."));
}

bool NeIspolStructure(const Context& c) {
    bool broken = false;
    const data::Cursor& cur = c.s.cursor(QStringLiteral("FrmrNeIspol"));
    const int fStart = cur.field(QStringLiteral("sDateNeis"));
    Walk(c.s, QStringLiteral("FrmrNeIspol"), QString(), [&](const data::Cursor& r) {
        // One row without a start date is enough to refuse the export, on the maker's site as
        // well. An empty table passes.
        if (r.date(fStart).isNull()) broken = true;
    });
    if (!broken) return true;
    ErrorMes(QStringLiteral("Файл Лорвека выгружаться не будет, так как нарушена структура блока ") + CR +
             QStringLiteral("\"Временное неисполнение функциональных обязанностей\"."));
    return false;
}

// Gathers the names of workers whose targeted-training data is incomplete, one string for each of
// the two education tables. Nothing is shown here: Check10 later blocks on a non-empty string and
// prints it. Both strings are assigned on every run, so an earlier list does not linger.
void CollectCelev(const Context& c) {
    const std::unordered_map<int, QString> names = FirstNames(c.s);
    const auto collect = [&](const char* table) {
        QString out;
        const data::Cursor& cur = c.s.cursor(QLatin1String(table));
        const int fPrsnl = cur.field(QStringLiteral("cPrsnl")), fOk = cur.field(QStringLiteral("OkCelev")),
                  fMes = cur.field(QStringLiteral("MesCelev"));
        Walk(c.s, QLatin1String(table), QString(), [&](const data::Cursor& r) {
            // A row is incomplete when OkCelev is set and MesCelev is 0.
            if (!r.logical(fOk) || Int(r, fMes) != 0) return;
            const auto it = names.find(Int(r, fPrsnl));
            // A cPrsnl without a register row has no name and is left out. The names are separated
            // by CR, and a worker with two incomplete rows appears twice.
            if (it != names.end()) out += it->second + CR;
        });
        return out;
    };
    var::StrErrorCelev1 = collect("FrmrProfObr");
    var::StrErrorCelev2 = collect("FrmrPosleVuz");
}

// Builds the key by which positions and post records are matched, so both sides must go through
// it. "A ", an empty sub-department and 42 give "A__00042": the parts are trimmed, the empty one
// keeps its separators, and the code is padded to five digits. A longer code is not cut.
QString StrPos(const QString& otdOid, const QString& subOtdOid, int cDolFrmr) {
    return otdOid.trimmed() + u'_' + subOtdOid.trimmed() + u'_' +
           QStringLiteral("%1").arg(cDolFrmr, 5, 10, QLatin1Char('0'));
}

// The brackets depend on hasSub and not on the name, so a sub-department that the dictionary lacks
// still shows as an empty pair.
QString VacancyLine(const core::Decimal& stavka, const QString& dol, const QString& otd,
                    const QString& subOtd, bool hasSub) {
    QString line = QStringLiteral("Ставка: ") + stavka.toString(2) + QStringLiteral(", ") + dol.trimmed() +
                   QStringLiteral(", ") + otd.trimmed();
    if (hasSub) line += QStringLiteral(" (") + subOtd.trimmed() + u')';
    return line + u'.';
}

// Copies the positions into a temporary cursor, subtracts the rates of the occupied posts there
// and reports what falls below zero. FrmrShtt itself is not changed. The result is a warning and
// does not stop the export.
void NegativeVacancies(const Context& c) {
    const std::unordered_set<long long> open = frmrcheck::ReadOpenNeIspol(c.s);
    TempCursor tmp(c.s, QStringLiteral("FrmrShttTmp"));
    const int tPos = tmp->field(QStringLiteral("StrPosShtt")), tOtd = tmp->field(QStringLiteral("OtdOid")),
              tSub = tmp->field(QStringLiteral("SubOtdOid")), tDol = tmp->field(QStringLiteral("cDolFrmr")),
              tStav = tmp->field(QStringLiteral("Stavka"));
    {
        const data::Cursor& shtt = c.s.cursor(QStringLiteral("FrmrShtt"));
        const int fOtd = shtt.field(QStringLiteral("OtdOid")), fSub = shtt.field(QStringLiteral("SubOtdOid")),
                  fDol = shtt.field(QStringLiteral("cDolFrmr")), fStav = shtt.field(QStringLiteral("Stavka"));
        Walk(c.s, QStringLiteral("FrmrShtt"), QString(), [&](const data::Cursor& r) {
            tmp->appendBlank();
            tmp->setValue(tOtd, core::Value(r.text(fOtd)));
            tmp->setValue(tSub, core::Value(r.text(fSub)));
            tmp->setValue(tDol, core::Value(Int(r, fDol)));
            tmp->setValue(tStav, core::Value(r.number(fStav)));
            tmp->setValue(tPos, core::Value(StrPos(r.text(fOtd), r.text(fSub), Int(r, fDol))));
            tmp->commit();
        });
    }
    // The seek below looks in the current order, so the tag has to be set before the post records
    // are walked.
    tmp->setOrder(QStringLiteral("StrPosShtt"));
    {
        const data::Cursor& ld = c.s.cursor(QStringLiteral("FrmrLichDelo"));
        const int fEnd = ld.field(QStringLiteral("eDate")), fDelo = ld.field(QStringLiteral("cLichDelo")),
                  fOtd = ld.field(QStringLiteral("OtdOid")), fSub = ld.field(QStringLiteral("SubOtdOid")),
                  fDol = ld.field(QStringLiteral("cDolFrmr")), fStav = ld.field(QStringLiteral("Stavka"));
        Walk(c.s, QStringLiteral("FrmrLichDelo"), QString(), [&](const data::Cursor& r) {
            // A record with an end date, or with an open period of non-performance, takes up no
            // rate.
            if (!r.date(fEnd).isNull() || open.count(r.number(fDelo).toInt64())) return;
            // The seek finds the first row of the string: a second position with the same
            // string is never reduced.
            if (!tmp->seek(core::Value(StrPos(r.text(fOtd), r.text(fSub), Int(r, fDol))))) return;
            // A post record that matches no position has already been left out;
            // PostRecordsWithoutPosition deals with those.
            tmp->setValue(tStav, core::Value(tmp->number(tStav) - r.number(fStav)));
            tmp->commit();
        });
    }
    const std::unordered_map<int, QString> dol = frmrcheck::ReadFrmrDol(c.s);
    const QHash<QString, QString> otd = OtdNames(c.s);
    QString lines;
    for (tmp->goTop(); !tmp->eof(); tmp->skip()) {
        const core::Decimal st = tmp->number(tStav);
        // A position of 1.00 with records of 0.75 and 0.50 ends at -0.25 and is listed. One that
        // ends at exactly 0 is fully occupied and is not.
        if (st >= core::Decimal(0)) continue;
        const QString sub = tmp->text(tSub).trimmed();
        lines += VacancyLine(st, NameOf(dol, Int(*tmp, tDol)), otd.value(tmp->text(tOtd).trimmed()),
                             otd.value(sub), !sub.isEmpty()) +
                 CR;
    }
    // Stored before the test for emptiness, so that a run without negative rates clears the text
    // of the previous one.
    var::StrErrorStavka = lines;
    if (lines.isEmpty()) return;
    OkMesAlarm(
        QStringLiteral("Обнаружена возможность появления отрицательных вакантных ставок на ФРМО.") + CR +
        QStringLiteral("Используйте для просмотра форму \"Просмотр штатного расписания, загруженного с "
                       "ФРМО\", раздел \"Интеграция (загрузка из ФРМР/ФРМО)\".") +
        CR + lines);
}

// Finds open post records whose department, sub-department and post match no position, and prints
// them as a list. The function returns nothing: it leaves their number in KolNotFrmo, and Check9
// refuses the export later in the chain.
void PostRecordsWithoutPosition(const Context& c) {
    // The positions by their three parts, so that each post record is one look-up.
    QSet<QString> positions;
    {
        const data::Cursor& shtt = c.s.cursor(QStringLiteral("FrmrShtt"));
        const int fOtd = shtt.field(QStringLiteral("OtdOid")), fSub = shtt.field(QStringLiteral("SubOtdOid")),
                  fDol = shtt.field(QStringLiteral("cDolFrmr"));
        Walk(c.s, QStringLiteral("FrmrShtt"), QString(), [&](const data::Cursor& r) {
            positions.insert(StrPos(r.text(fOtd), r.text(fSub), Int(r, fDol)));
        });
    }
    const std::unordered_map<int, QString> names = FirstNames(c.s);
    const std::unordered_map<int, QString> dol = frmrcheck::ReadFrmrDol(c.s);
    const QHash<QString, QString> otd = OtdNames(c.s);
    TempCursor list(c.s, QStringLiteral("SpisPrsnlNoShttFrmo"));
    const data::Cursor& ld = c.s.cursor(QStringLiteral("FrmrLichDelo"));
    const int fPrsnl = ld.field(QStringLiteral("cPrsnl")), fEnd = ld.field(QStringLiteral("eDate")),
              fOtd = ld.field(QStringLiteral("OtdOid")), fSub = ld.field(QStringLiteral("SubOtdOid")),
              fDol = ld.field(QStringLiteral("cDolFrmr"));
    int rows = 0;
    // The order cPrsnl keeps the records of one worker together in the printed list.
    Walk(c.s, QStringLiteral("FrmrLichDelo"), QStringLiteral("cPrsnl"), [&](const data::Cursor& r) {
        // Only the end date counts here. Unlike in NegativeVacancies, a record with an open period
        // of non-performance must still have a position.
        if (!r.date(fEnd).isNull()) return;
        const QString oid = r.text(fOtd), sub = r.text(fSub);
        const int code = Int(r, fDol);
        if (positions.contains(StrPos(oid, sub, code))) return;
        const int id = Int(r, fPrsnl);
        list->appendBlank();
        list->setValue(QStringLiteral("Fio"), core::Value(NameOf(names, id)));
        list->setValue(QStringLiteral("cPrsnl"), core::Value(id));
        list->setValue(QStringLiteral("OtdOid"), core::Value(oid));
        list->setValue(QStringLiteral("SubOtdOid"), core::Value(sub));
        list->setValue(QStringLiteral("cDolFrmr"), core::Value(code));
        list->setValue(QStringLiteral("Otd"), core::Value(otd.value(oid.trimmed())));
        // An empty sub-department gets an empty name without a look-up, so a dictionary row with a
        // blank identifier cannot lend it one.
        list->setValue(QStringLiteral("SubOtd"),
                       core::Value(sub.trimmed().isEmpty() ? QString() : otd.value(sub.trimmed())));
        list->setValue(QStringLiteral("DolFrmr"), core::Value(NameOf(dol, code)));
        list->commit();
        ++rows;
    });
    // Set before the early return, so that 0 replaces the count of an earlier run; otherwise
    // Check9 would go on refusing.
    expvar::KolNotFrmo = rows;
    if (rows == 0) return;
    // On the maker's site Check9 is not run, so the message there does not announce a refusal.
    if (c.makerSite)
        OkMesAlarm(
            QStringLiteral("Обнаружены записи личного дела, по которым не занесено штатное расписание на "
                           "ФРМО ") +
            CR + QStringLiteral("(далее будет выведен список записей)."));
    else
        OkMesAlarm(QStringLiteral(
            "Файл Лорвека выгружаться не будет, так как обнаружены записи личного дела, по которым "
            "не занесено штатное расписание на ФРМО (далее будет выведен список записей)."));
    // PrintRep gets no more than the report's name, so the list is first made the current cursor
    // and put on its first row. The temporary cursor closes when the function ends, after the
    // printing.
    c.s.select(list->alias());
    list->goTop();
    PrintRep(QStringLiteral("SpisPrsnlNoShttFrmo"));
}

// Looks for register rows marked as excluded whose worker still has a post record without an end
// date. It shows a message for each such row, and the flag it leaves makes Check4 refuse the
// export.
void ExcludedWithOpenRecords(const Context& c) {
    // Reset first, because the loop below can only turn it to false and a refusal would otherwise
    // outlast its cause.
    var::OkLichDeloFrmr = true;
    std::unordered_set<int> open;
    {
        const data::Cursor& ld = c.s.cursor(QStringLiteral("FrmrLichDelo"));
        const int fPrsnl = ld.field(QStringLiteral("cPrsnl")), fEnd = ld.field(QStringLiteral("eDate"));
        Walk(c.s, QStringLiteral("FrmrLichDelo"), QString(), [&](const data::Cursor& r) {
            if (r.date(fEnd).isNull()) open.insert(Int(r, fPrsnl));
        });
    }
    if (open.empty()) return;
    for (const LorvekRow& r : frmrcheck::ReadLorvekByFio(c.s)) {
        if (!r.NoLorvek || !open.count(r.cPrsnl)) continue;
        ErrorMes(
            QStringLiteral("Работник: ") + frmrcheck::FioOf(r) + CR +
            QStringLiteral("исключен из Лорвека, но у него есть незакрытые должности в личном деле ФРМР."));
        var::OkLichDeloFrmr = false;
    }
}

// Compares the rates occupied in the register with those of the staff schedule, summed by post,
// department and cVidOtd. Returns false after printing the list of excesses, which ends the gate
// before the chain is reached.
bool OccupiedRates(const Context& c) {
    TempCursor svod(c.s, QStringLiteral("SvodNeSootvLorvek"));
    // add seeks by key, so the order must be in place before the first call.
    svod->setOrder(QStringLiteral("cDolOtd"));
    const int sDol = svod->field(QStringLiteral("cDol")), sOtd = svod->field(QStringLiteral("cOtd")),
              sVid = svod->field(QStringLiteral("cVidOtd")), sLrv = svod->field(QStringLiteral("StavLrv")),
              sShtat = svod->field(QStringLiteral("StavShtat"));
    const auto add = [&](int dol, int otdCode, int vid, int field, const core::Decimal& stav) {
        // The key must equal the number that the order cDolOtd holds. Post 12, department 34 and
        // kind 1 give 1200000 + 340 + 1 = 1200341. Keys stay distinct while cVidOtd is within 0 to
        // 9 and cOtd within 0 to 9999.
        const long long key = 100000LL * dol + 10LL * otdCode + vid;
        if (!svod->seek(core::Value(core::Decimal(key)))) {
            svod->appendBlank();
            svod->setValue(sDol, core::Value(dol));
            svod->setValue(sOtd, core::Value(otdCode));
            svod->setValue(sVid, core::Value(vid));
        }
        // The cursor now stands on the found row or on the one just appended, so the same addition
        // serves both. The field argument picks the register's sum or the schedule's.
        svod->setValue(field, core::Value(svod->number(field) + stav));
        svod->commit();
    };
    // Excluded rows, rows marked NoShtt and rows with a non-zero cStatusLrv do not occupy a rate
    // in this comparison.
    for (const LorvekRow& r : frmrcheck::ReadLorvekByFio(c.s))
        if (!r.NoLorvek && !r.NoShtt && r.cStatusLrv == 0) add(r.cDol, r.cOtd, r.cVidOtd, sLrv, r.Stav);
    {
        const data::Cursor& sh = c.s.cursor(QStringLiteral("Shtat"));
        const int fDol = sh.field(QStringLiteral("cDol")), fOtd = sh.field(QStringLiteral("cOtd")),
                  fVid = sh.field(QStringLiteral("cVidOtd")), fStav = sh.field(QStringLiteral("StavShtat"));
        std::vector<std::tuple<int, int, int, core::Decimal>> rows;
        Walk(c.s, QStringLiteral("Shtat"), QString(), [&](const data::Cursor& r) {
            rows.emplace_back(Int(r, fDol), Int(r, fOtd), Int(r, fVid), r.number(fStav));
        });
        for (const auto& [d, o, v, st] : rows) add(d, o, v, sShtat, st);
    }
    bool over = false;
    for (svod->goTop(); !svod->eof(); svod->skip()) {
        // The catch-all post is outside the schedule, so its row is dropped before it could count
        // as an excess. For other posts equal sums pass. A combination found in the register alone
        // gets nothing added to StavShtat, so a positive occupied rate there is an excess.
        if (Int(*svod, sDol) == kDolVneShtata)
            svod->deleteRecord();
        else if (svod->number(sLrv) > svod->number(sShtat))
            over = true;
    }
    // On the maker's site an excess neither stops the run nor brings up the list.
    if (!over || c.makerSite) return true;
    ErrorMes(
        QStringLiteral("Файл Лорвека выгружаться не будет, так как обнаружено превышение занятых ставок "
                       "должностей указанного отделения и условий медицинской помощи в Лорвеке (\"Реквизиты "
                       "должности\") над ставками штатного расписания (Реквизиты должности).") +
        CR + QStringLiteral("Далее будет выведен список указанных должностей."));
    int kept = 0;
    // The second pass reduces the cursor to the rows in excess, which are what the report prints,
    // and counts them for KolNeSootv.
    for (svod->goTop(); !svod->eof(); svod->skip()) {
        if (svod->number(sLrv) > svod->number(sShtat))
            ++kept;
        else
            svod->deleteRecord();
    }
    var::KolNeSootv = kept;
    data::Cursor& rdol = c.s.cursor(QStringLiteral("rDol"));
    data::Cursor& rotd = c.s.cursor(QStringLiteral("rOtd"));
    // Both states are saved before the filters, orders and relations below are touched, and come
    // back when the function returns.
    data::CursorState keepDol(rdol), keepOtd(rotd);
    // A picker's filter left on a dictionary must not hide a post or a department of the list.
    for (data::Cursor* d : {&rdol, &rotd}) {
        d->clearRelations();
        d->clearFilter();
    }
    // The relations match the list's codes against the dictionaries' orders, so the orders are set
    // first.
    rdol.setOrder(QStringLiteral("cDol"));
    rotd.setOrder(QStringLiteral("cOtd"));
    svod->setRelation(QStringLiteral("cDol"), rdol);
    svod->setRelation(QStringLiteral("cOtd"), rotd);
    c.s.select(svod->alias());
    svod->goTop();
    PrintRep(QStringLiteral("SvodNeSootvLorvek"));
    // The links are undone before the guards restore the dictionaries and the temporary cursor
    // closes.
    svod->clearRelations();
    return false;
}

// Stale for either of two reasons: the date is too old, or the number computed again from the
// organisation's code and the two dates differs from the stored CheckSinhr. Changing a date
// without its number therefore counts as stale. An empty date is settled by TooOld, and the
// computation is then skipped.
bool SinhStavStale(const Context& c) {
    const Seals s = ReadSeals(c.s);
    return TooOld(s.DtSinhStav, c.DateOtch) ||
           CheckSummaSinhron(c.cLpu, s.DtSinhStav, s.DateOsnOrg) != s.CheckSinhr;
}

// The same two-part test for the other synchronisation, with its own date, CheckMod and CheckFrmr.
// Check6 calls it for organisations on the SinhFrmr list.
bool SinhFrmrStale(const Context& c) {
    const Seals s = ReadSeals(c.s);
    return TooOld(s.DtSinhFrmr, c.DateOtch) || CheckMod(c.cLpu, s.DtSinhFrmr, s.DateOsnOrg) != s.CheckFrmr;
}

// ---- The chain ----

namespace {

// The first row in the Fio order for which `test` holds.
template <class P>
const LorvekRow* FirstRow(const ChainInput& in, P&& test) {
    // The pointer leads into the caller's list and is valid as long as that list. With several
    // failing rows the alarm names the first by Fio.
    for (const LorvekRow& r : in.lorvek)
        if (test(r)) return &r;
    return nullptr;
}

const QString kNe = QStringLiteral("Файл Лорвека выгружаться не будет, так как ");

// Like the other checks, returns an empty string to pass and otherwise the complete text of the
// alarm.
QString Check1(const ChainInput& in) {
    const LorvekRow* r = FirstRow(in, [](const LorvekRow& w) {
        // A row on the catch-all post is excused from giving a reason only while OkPrsnFrmr is not
        // set.
        return Worker(w) && !w.NoLorvek && w.cPrichLpu == 0 && !(w.cDol == kDolVneShtata && !w.OkPrsnFrmr);
    });
    if (!r) return {};
    return kNe + QStringLiteral("у работника:") + CR + frmrcheck::FioOf(*r) + CR +
           QStringLiteral("не указана причина поступления (реквизиты персонала).");
}

QString Check2(const ChainInput& in) {
    const LorvekRow* r = FirstRow(in, [](const LorvekRow& w) {
        // A country is required when cGragd is 2 or 3; other values pass even with cStranaGrd at
        // 0.
        return Worker(w) && !w.NoLorvek && (w.cGragd == 2 || w.cGragd == 3) && w.cStranaGrd == 0;
    });
    if (!r) return {};
    return kNe + QStringLiteral("у иностраннного гражданина:") + CR + frmrcheck::FioOf(*r) + CR +
           QStringLiteral("не указана страна гражданства (реквизиты персонала).");
}

QString Check3(const ChainInput& in) {
    // Rows whose post DolFrmr turns down need not have been uploaded, so a missing OkPrsnFrmr is
    // accepted there.
    const LorvekRow* r = FirstRow(
        in, [](const LorvekRow& w) { return Worker(w) && !w.NoLorvek && DolFrmr(w.cDol) && !w.OkPrsnFrmr; });
    if (!r) return {};
    return kNe + QStringLiteral("не все работники выгружены на ФРМР.") + CR +
           QStringLiteral(
               "Занесение (выгрузка) работников на ФРМР производится в форме \"Списки по персоналу "
               "(ФРМР)\".") +
           CR + QStringLiteral("Список не выгруженных - пункт меню \"Интеграция (загрузка из ФРМР/ФРМО)\".") +
           CR + QStringLiteral("Подробнее см. раздел 2 инструкции к Лорвеку.");
}

// Reads no table: ExcludedWithOpenRecords has already named the workers and left the flag.
QString Check4(const ChainInput&) {
    if (var::OkLichDeloFrmr) return {};
    return kNe + QStringLiteral(
                     "есть исключенные из Лорвека работники, у которых есть незакрытые должности в "
                     "личном деле ФРМР.");
}

// Checks 5 and 8 leave excluded rows out, like the checks before them: the report their alarms
// point to lists no excluded worker whose reason is given.
QString Check5(const ChainInput& in) {
    const LorvekRow* r = FirstRow(in, [](const LorvekRow& w) {
        // Trimmed first, so a field of blanks counts as not filled in. The catch-all post is
        // exempt.
        return Worker(w) && !w.NoLorvek && w.cDol != kDolVneShtata && w.Pol.trimmed().isEmpty();
    });
    if (!r) return {};
    return kNe + QStringLiteral("есть работники, у которых не указан пол, например, ") +
           frmrcheck::FioOf(*r) + QStringLiteral(" (см. \"Отчет о выгрузке файла Лорвека\").");
}

QString Check6(const ChainInput& in) {
    // List membership is tested first, so the seals are not read for an organisation that is not
    // on the list.
    if (!in.c.inSinhFrmr || !SinhFrmrStale(in.c)) return {};
    return kNe + QStringLiteral("синхронизация Лорвека с порталом ФРМР давно не проводилась.") + CR +
           QStringLiteral(
               "Синхронизацию Лорвека с порталом ФРМР необходимо провести (см. раздел 2 инструкции к "
               "Лорвеку).") +
           CR +
           QStringLiteral(
               "После проведения синхронизации Лорвека с порталом ФРМР, отправки Лорвека в ЗЕНТ, на "
               "следующий день необходимо повторить синхронизацию Лорвека с порталом ФРМР .");
}

QString Check7(const ChainInput& in) {
    if (in.KolDateDokVuzSuz <= 0) return {};
    return kNe + QStringLiteral("имеются нестыковки документов и справочника образовательных учреждений.") +
           CR + kSpravka;
}

QString Check8(const ChainInput& in) {
    const LorvekRow* r = FirstRow(in, [](const LorvekRow& w) {
        return Worker(w) && !w.NoLorvek && w.cDol != kDolVneShtata && w.DatePasp.isNull();
    });
    if (!r) return {};
    return kNe +
           QStringLiteral(
               "есть работники, у которых не указана дата выдачи документа, удостоверяющего личность, "
               "например, ") +
           frmrcheck::FioOf(*r) + QStringLiteral(" (см. \"Отчет о выгрузке файла Лорвека\").");
}

// The count comes from PostRecordsWithoutPosition, which must have run earlier in the same pass.
QString Check9(const ChainInput&) {
    if (expvar::KolNotFrmo.get() <= 0) return {};
    return QStringLiteral("Файл Лорвека с неполным штатным расписанием ФРМО выгружаться не будет !!!");
}

QString Check10(const ChainInput&) {
    const QString c1 = var::StrErrorCelev1, c2 = var::StrErrorCelev2;
    if (c1.isEmpty() && c2.isEmpty()) return {};
    // When both lists are filled, the alarm shows the first one; the second comes up on a later
    // run, once the first is empty.
    const bool prof = !c1.isEmpty();
    return QStringLiteral("Файл Лорвека выгружаться не будет!!!") + CR +
           QStringLiteral("Информация о целевом обучении в разделе ") +
           (prof ? QStringLiteral("Профессиональное образование")
                 : QStringLiteral("Послевузовское образование")) +
           QStringLiteral(" указана не полностью.") + CR + QStringLiteral("СПИСОК работников:") + CR +
           (prof ? c1 : c2);
}

QString Check11(const ChainInput& in) {
    if (in.KolFrmrLichDelo <= 0) return {};
    return kNe +
           QStringLiteral(
               "имеются нестыковки должностей Лорвека (\"Реквизиты должности\") и записей личного "
               "дела (") +
           QString::number(in.KolFrmrLichDelo) + QStringLiteral(").") + CR + kSpravka;
}

}  // namespace

// The order of the entries is the order of testing, and thus decides which alarm the user sees
// when several checks fail. The second value, runsOnMakerSite, is false throughout, so on the
// maker's site this table blocks nothing.
const std::vector<BlockingCheck>& BlockingChecks() {
    static const std::vector<BlockingCheck> kChecks = {
        {1, false, Skip::None, &Check1},         {2, false, Skip::None, &Check2},
        {3, false, Skip::BezFrmrVyg, &Check3},   {4, false, Skip::None, &Check4},
        {5, false, Skip::None, &Check5},         {6, false, Skip::None, &Check6},
        {7, false, Skip::BezFrmrVyg, &Check7},   {8, false, Skip::None, &Check8},
        {9, false, Skip::None, &Check9},         {10, false, Skip::None, &Check10},
        {11, false, Skip::BezLichDel, &Check11},
    };
    return kChecks;
}

// Runs the checks in turn and stops at the first non-empty alarm, so later ones are not evaluated.
// The number 0 means that nothing failed, which is why an entry must not be numbered 0.
std::pair<int, QString> FirstFailing(const ChainInput& in) {
    for (const BlockingCheck& b : BlockingChecks()) {
        if (in.c.makerSite && !b.runsOnMakerSite) continue;
        if (b.skip == Skip::BezFrmrVyg && in.c.inBezFrmrVyg) continue;
        if (b.skip == Skip::BezLichDel && in.c.inBezLichDel) continue;
        QString alarm = b.alarm(in);
        if (!alarm.isEmpty()) return {b.n, alarm};
    }
    return {0, QString()};
}

// Up to 5 comments pass whatever the number of workers. With 100 workers, 10 comments pass, 11 to
// 20 warn and 21 refuse, since 5 * 21 = 105 is more than 100. Multiplying instead of dividing
// keeps the limits exact and copes with 0 workers, where 6 comments already refuse. The LL factors
// prevent an int overflow.
Share JudgeShare(int vsegoKolComm, int kolRabSrav, bool makerSite) {
    if (vsegoKolComm <= 5) return Share::Pass;
    if (5LL * vsegoKolComm > kolRabSrav) return makerSite ? Share::Warn : Share::Refuse;
    if (10LL * vsegoKolComm > kolRabSrav) return Share::Warn;
    return Share::Pass;
}

// Counts register rows and not distinct workers: two rows with the same cPrsnl add 2.
int CountKolRabSrav(const std::vector<LorvekRow>& lorvek) {
    int n = 0;
    for (const LorvekRow& r : lorvek)
        if (!r.NoLorvek && Worker(r)) ++n;
    return n;
}

// Runs the summary of the personnel checks, judges the number of comments against the number of
// register rows, and then goes through the blocking checks. One register list, read at the start,
// serves both the count and the checks.
bool Chain(const Context& c) {
    const std::vector<LorvekRow> lorvek = frmrcheck::ReadLorvekByFio(c.s);
    const int kolRabSrav = CountKolRabSrav(lorvek);
    expvar::KolRabSrav = kolRabSrav;

    forms::dialogs().showWait(QStringLiteral("Идет подсчет комментариев по спискам персонала ..."));
    // Zeroed before the summary runs, so that no count of an earlier run is left in them.
    for (const data::Var<int>* v :
         {&frmrcheck::var::VsegoKolComm, &frmrcheck::var::KolFrmrUcheba, &frmrcheck::var::KolDateDokVuzSuz,
          &frmrcheck::var::KolFrmrAdresDate, &frmrcheck::var::KolFrmrLichDelo})
        v->set(0);
    // The mode must be set before the summary starts, because the layouts read it.
    frmrcheck::var::RegimSprav = frmrcheck::RegimText(frmrcheck::Regim::ITOG);
    const frmrcheck::SvodResult svod = frmrcheck::SvodOtchetFrmr(frmrcheck::Regim::ITOG);
    forms::dialogs().clearWait();

    const QString count = QString::number(svod.VsegoKolComm);
    switch (JudgeShare(svod.VsegoKolComm, kolRabSrav, c.makerSite)) {
        case Share::Refuse:
            OkMesAlarm(QStringLiteral("Файл Лорвека выгружаться не будет, так как количество комментариев по "
                                      "спискам персонала (ФРМР) в Акте приема-передачи (") +
                       count + QStringLiteral(") очень велико.") + CR + kSpravka);
            return false;
        case Share::Warn:
            OkMesAlarm(
                QStringLiteral("Количество комментариев по спискам персонала (ФРМР) в Акте "
                               "приема-передачи (") +
                count +
                QStringLiteral(") приближается к критической отметке, если оно перевысит 20 % от числа "
                               "работников, занесенных в Лорвек (") +
                QString::number(kolRabSrav) + QStringLiteral("), то файл Лорвека выгружаться не будет.") +
                CR + kSpravka);
            // A warning does not end the chain; the blocking checks still follow and may refuse.
            break;
        case Share::Pass:
            break;
    }
    const ChainInput in{c, lorvek, svod.VsegoKolComm, svod.KolDateDokVuzSuz, svod.KolFrmrLichDelo};
    // At most one alarm is shown per run, so the user corrects that and starts again.
    const auto [n, alarm] = FirstFailing(in);
    if (n == 0) return true;
    OkMesAlarm(alarm);
    return false;
}

// ---- The gate ----

void SetFinalFormHook(std::function<void(PrtOutLorvekForm&)> hook) {
    // Replaces the previous hook; passing an empty function removes it.
    FinalFormHook() = std::move(hook);
}

namespace {

// Steps 4 to 12 under sole use; true when the final form may open.
bool CheckedSteps(const Context& c) {
    NoticeOldMonth(c);
    shell::Reind();
    if (!NeIspolStructure(c)) return false;
    // This step and the next three return nothing and cannot stop the run themselves. What they
    // leave behind is judged in Chain, apart from the vacancy warning, which has already been
    // shown.
    CollectCelev(c);
    NegativeVacancies(c);
    PostRecordsWithoutPosition(c);
    ExcludedWithOpenRecords(c);
    if (!OccupiedRates(c)) return false;
    // The exemptions come first, so the seals are not read on the maker's site or for an
    // organisation on the BezSinhKlv list.
    if (!c.makerSite && !c.inBezSinhKlv && SinhStavStale(c)) {
        ErrorMes(QStringLiteral(
                     "Файл Лорвека выгружаться не будет, так как синхронизация по занятым ставкам давно "
                     "не проводилась.") +
                 CR + QStringLiteral("Синхронизацию необходимо провести."));
        return false;
    }
    return Chain(c);
}

}  // namespace

// Leads from the opening notices to the final form. The details are confirmed before sole use is
// asked for, so that step also happens when other users are at work and the run then ends.
void RunGate(const Context& c) {
    shell::ShowInformZapros();
    ConfirmRecvLpu(c);
    // Held by a local object until the function returns, and so also while the final form is open.
    shell::SoleUse sole;
    if (!sole.held()) {
        ErrorMes(AloneText());
        return;
    }
    if (!CheckedSteps(c)) return;
    PrtOutLorvekForm dlg;
    // The hook is copied and queued, so it runs when the form's event loop is already working and
    // not before exec. The form is the context object, so a call still pending when it is
    // destroyed is dropped.
    if (FinalFormHook()) {
        auto hook = FinalFormHook();
        QMetaObject::invokeMethod(
            &dlg, [&dlg, hook] { hook(dlg); }, Qt::QueuedConnection);
    }
    // Blocks until the form is closed. Its result is not used, as the export starts from the
    // form's own button.
    dlg.exec();
}

// Runs when the continue button is pressed. Sole use is tested again just before the export, but
// the checks of the gate are not repeated.
void Prodolgit() {
    if (!shell::OkExclusive()) {
        ErrorMes(AloneText());
        return;
    }
    vigruz::OkPrtOutLorvek();
}

void PrtOutLorvek() {
    // Every value the gate decides on is taken once, as the menu bar is pressed.
    const Context c = CurrentContext();
    RunGate(c);
}

}  // namespace gate
