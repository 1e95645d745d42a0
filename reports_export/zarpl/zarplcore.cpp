// The payroll month, the editor's checks and save, the delete, and the texts of the XML file.
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/forms/dialogs.h"
#include "register/variables.h"
#include "reports_export/zarpl/zarpl.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace zarpl {

// The names given here are the ones the dialogs bind their controls to, so a renamed variable
// needs the binding string in zarplforms.cpp changed with it.
void DeclareZarplVariables(data::Variables& v) {
    const QString m = QStringLiteral("reports_export");
    GodZarpl.declare(v, 0, m);
    MesecZarpl.declare(v, 0, m);
    SummVsego.declare(v, core::Decimal(), m);
    SummDop.declare(v, core::Decimal(), m);
    SummNalog.declare(v, core::Decimal(), m);
}

// Steps back from the first of the month, so the day of the reporting date cannot matter:
// 31.03.2024 goes to 01.03.2024, then 01.02.2024, and gives {2024, 2}; 15.01.2024 gives {2023,
// 12}. An invalid date gives {0, 0}.
Month PayrollMonth(const QDate& dateOtch) {
    if (!dateOtch.isValid()) return {};
    const QDate before = QDate(dateOtch.year(), dateOtch.month(), 1).addMonths(-1);
    return {before.year(), before.month()};
}

// The accepted years follow the reporting month, so the editor never refuses the month it
// proposes however many years the program runs.
int FirstYear(const QDate& dateOtch) {
    // A reporting month in 2024 accepts 2017 to 2024, eight years in all. The window must reach
    // back at least one year, because in January PayrollMonth proposes December of the year
    // before.
    return dateOtch.year() - 7;
}
int LastYear(const QDate& dateOtch) {
    return dateOtch.year();
}

// Built once and shared by the month boxes of both dialogs. The order is the calendar's: a name's
// position plus one is the month number.
const QStringList& MonthNames() {
    static const QStringList names = {
        QStringLiteral("январь"),  QStringLiteral("февраль"), QStringLiteral("март"),
        QStringLiteral("апрель"),  QStringLiteral("май"),     QStringLiteral("июнь"),
        QStringLiteral("июль"),    QStringLiteral("август"),  QStringLiteral("сентябрь"),
        QStringLiteral("октябрь"), QStringLiteral("ноябрь"),  QStringLiteral("декабрь")};
    return names;
}

// Past the last row the result is all zeros rather than an error, so a caller that needs a real
// row checks eof() or compares cPrsnl.
ZarplRow ReadZarplRow(const data::Cursor& zarpl) {
    ZarplRow r;
    if (zarpl.eof()) return r;
    r.cPrsnl = static_cast<int>(zarpl.value(QStringLiteral("cPrsnl")).num().toInt64());
    r.god = static_cast<int>(zarpl.value(QStringLiteral("GodZarpl")).num().toInt64());
    r.mesec = static_cast<int>(zarpl.value(QStringLiteral("MesecZarpl")).num().toInt64());
    r.vsego = zarpl.value(QStringLiteral("SummVsego")).num();
    r.dop = zarpl.value(QStringLiteral("SummDop")).num();
    r.nalog = zarpl.value(QStringLiteral("SummNalog")).num();
    return r;
}

// The order of the columns is fixed whatever the values: ZapisZarpl compares two of these records
// position by position and relies on both having the same layout.
data::Record ZarplRecord(const ZarplRow& r) {
    data::Record rec;
    rec.set(QStringLiteral("cPrsnl"), core::Value(r.cPrsnl));
    rec.set(QStringLiteral("GodZarpl"), core::Value(r.god));
    rec.set(QStringLiteral("MesecZarpl"), core::Value(r.mesec));
    rec.set(QStringLiteral("SummVsego"), core::Value(r.vsego));
    rec.set(QStringLiteral("SummDop"), core::Value(r.dop));
    rec.set(QStringLiteral("SummNalog"), core::Value(r.nalog));
    return rec;
}

// The comparisons are strict, so equal values raise nothing: a pay of 50000 with extra payments of
// 50000 passes, with 50000.01 it brings the "dop" notice. The rules see only the EditCheck, so the
// duplicate flag must be worked out before they run.
const core::RuleSet<EditCheck>& EditZarplRules() {
    static const core::Decimal kLarge(100000);
    static const core::RuleSet<EditCheck> rules = {
        {"month", [](const EditCheck& c) { return c.duplicate; },
         "Запись по указаному месяцу уже существует."},
        {"upper", [](const EditCheck& c) { return c.row.god > LastYear(c.dateOtch); }, "Год завышен."},
        {"lower", [](const EditCheck& c) { return c.row.god < FirstYear(c.dateOtch); },
         "Год занижен. Такая ранняя отчетность не требуется."},
        {"large",
         [](const EditCheck& c) {
             // A sum of exactly 100000 gives no notice, 100000.01 in one of the three does.
             return c.row.vsego > kLarge || c.row.dop > kLarge || c.row.nalog > kLarge;
         },
         "Одна из сумм более 100000 руб.", core::RuleKind::Notice},
        {"dop", [](const EditCheck& c) { return c.row.vsego < c.row.dop; },
         "<Дополнительные выплаты> больше чем <Оплата труда>.", core::RuleKind::Notice},
        {"nalog", [](const EditCheck& c) { return c.row.vsego < c.row.nalog; },
         "<Начисления на оплату труда> больше чем <Оплата труда>.", core::RuleKind::Notice},
    };
    return rules;
}

// Works on the shared cursor the list is showing, so the guard is taken before the filter and the
// order are changed; it gives the list its state back on each way out.
bool DuplicateMonth(data::Cursor& zarpl, const ZarplRow& row, uint32_t editing) {
    data::CursorState keep(zarpl);
    zarpl.clearFilter();
    zarpl.setOrder(QStringLiteral("GodMesec"));
    // The key of the GodMesec order is year and month as one number: March 2024 is 100 * 2024 + 3
    // = 202403.
    const core::Value key(core::Decimal(100 * row.god + row.mesec));
    const int fPrsnl = zarpl.field(QStringLiteral("cPrsnl"));
    // Rows of one month lie side by side in this order, so the walk ends at the first other key.
    // Rows of other workers in that month are passed over.
    for (zarpl.seek(key); !zarpl.eof() && zarpl.currentKey() == key; zarpl.skip()) {
        if (zarpl.number(fPrsnl).toInt64() != row.cPrsnl) continue;
        // The row being edited does not count against itself. When adding, `editing` is 0, which
        // is no record's number, so a row found here is a duplicate.
        return zarpl.recno() != editing;
    }
    return false;
}

namespace {

// Collects what the editor's bound controls hold. The worker comes from the shared cPrsnl, which
// ZapisZarpl then overrides with the one the editor was opened for.
ZarplRow rowFromVars() {
    ZarplRow r;
    r.cPrsnl = regvar::cPrsnl.get();
    r.god = GodZarpl.get();
    r.mesec = MesecZarpl.get();
    r.vsego = SummVsego.get();
    r.dop = SummDop.get();
    r.nalog = SummNalog.get();
    return r;
}

void rowToVars(const ZarplRow& r) {
    regvar::cPrsnl = r.cPrsnl;
    GodZarpl = r.god;
    MesecZarpl = r.mesec;
    SummVsego = r.vsego;
    SummDop = r.dop;
    SummNalog = r.nalog;
}

// Shown when the row turns out to be deleted once its lock is held; kLocked replaces the library's
// own text when the lock cannot be had.
const QString kDeleted = QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.");
const QString kLocked =
    QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.");

// The session's cursor of that name, the same one the list form stands on: moving it here moves
// the list's current row.
data::Cursor& zarplCursor() {
    return shell::Sess().cursor(QStringLiteral("Zarpl"));
}

}  // namespace

// Fills the shared variables as well as the returned state, so it must run before the editor's
// controls are bound. EditZarplForm does this by calling it in its initialiser list.
EditState PrepareEditZarpl(const QString& mode, const data::Cursor& zarpl) {
    EditState s;
    s.mode = mode;
    regvar::TipKnopki = mode;
    if (mode == QStringLiteral("EDIT") && !zarpl.eof()) {
        s.recno = zarpl.recno();
        s.base = ReadZarplRow(zarpl);
    } else {
        // A new row starts from the payroll month with zero sums, so the figures of the row edited
        // before do not carry over.
        const Month m = PayrollMonth(shell::var::DateOtch.get());
        s.base.cPrsnl = regvar::cPrsnl.get();
        s.base.god = m.year;
        s.base.mesec = m.month;
    }
    rowToVars(s.base);
    return s;
}

// Checks first, then the question, then the write: a blocked row is never asked about. A false
// return leaves state.base as it was, so the next try compares with the same starting row.
bool ZapisZarpl(EditState& state) {
    data::Cursor& zarpl = zarplCursor();
    EditCheck check;
    check.row = rowFromVars();
    // The row stays with the worker the editor was opened for, whatever the shared cPrsnl holds by
    // now.
    check.row.cPrsnl = state.base.cPrsnl;
    check.dateOtch = shell::var::DateOtch.get();
    check.duplicate =
        DuplicateMonth(zarpl, check.row, state.mode == QStringLiteral("EDIT") ? state.recno : 0);
    core::RuleHooks hooks;
    hooks.notice = [](const QString& t) { OkMes(t); };
    const core::Verdict v = EditZarplRules().run(check, hooks);
    if (v.blocked()) {
        ErrorMes(v.error);
        return false;
    }
    if (!Continue(QStringLiteral("записать ?"))) return false;
    try {
        if (state.mode == QStringLiteral("APPEND")) {
            zarpl.appendRecord(ZarplRecord(check.row));
            // From here the editor stands on the row it has just added: a second press of the
            // button updates that row instead of adding another.
            state.recno = zarpl.recno();
            state.mode = QStringLiteral("EDIT");
            regvar::TipKnopki = state.mode;
        } else {
            // The row as it stands now, under its lock; only what the editor changed is written,
            // so a column another workstation wrote meanwhile is kept.
            data::RecordLock lock(zarpl, state.recno);
            // Looked at only under the lock, since another workstation can delete the row while
            // the editor is open.
            if (zarpl.deleted()) {
                ErrorMes(kDeleted);
                return false;
            }
            const data::Record now = ZarplRecord(check.row);
            const data::Record before = ZarplRecord(state.base);
            // If the editor opened with 50000, 0 and 0 and only SummDop became 1000, only SummDop
            // is written. The comparison is with the row as opened, not with the table's present
            // values.
            for (int i = 0; i < now.size(); ++i)
                if (!(now.valueAt(i) == before.valueAt(i))) zarpl.setValue(now.nameAt(i), now.valueAt(i));
            lock.commit();
        }
    } catch (const dbf::Error& e) {
        ErrorMes(e.kind() == dbf::ErrorKind::RecordLocked ? kLocked : e.message());
        return false;
    }
    // The saved row becomes the new starting point, so the next save writes only what changes
    // after this one.
    state.base = check.row;
    forms::dialogs().showWait(QStringLiteral("Запись произведена"));
    return true;
}

// The caller's worker is compared with the current row before the question, so an empty list or a
// row of another worker is refused without a message.
bool UdalZarpl(int cPrsnl) {
    data::Cursor& zarpl = zarplCursor();
    if (zarpl.eof() || ReadZarplRow(zarpl).cPrsnl != cPrsnl) return false;
    if (!Continue(QStringLiteral("удалить запись?"))) return false;
    try {
        data::RecordLock lock(zarpl);
        // A row another workstation has already deleted needs no write and counts as a success.
        if (!zarpl.deleted()) {
            zarpl.deleteRecord();
            lock.commit();
        }
    } catch (const dbf::Error& e) {
        ErrorMes(e.kind() == dbf::ErrorKind::RecordLocked ? kLocked : e.message());
        return false;
    }
    zarpl.goTop();
    forms::dialogs().showWait(QStringLiteral("Удаление произведено"));
    return true;
}

// No bytes are converted here: only blanks, tabs and line ends at both ends go, while those inside
// the text stay.
QString Win1251toUtf8(const QString& text) {
    return text.trimmed();
}

// 05.03.2024 gives "2024-03-05T00:00:00". The time is a constant; an invalid date leaves only that
// constant.
QString FederalDate(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00");
}

QString VidDolAhd(int group) {
    switch (group) {
        case 1:
            return QStringLiteral("административно-управленческий персонал");
        case 2:
            return QStringLiteral("врач");
        case 3:
            return QStringLiteral("средний медперсонал");
        case 4:
            return QStringLiteral("провизор");
        case 5:
            return QStringLiteral("фармацевт");
        default:
            return QString();
    }
}

namespace {

// & and < always; > in element texts, " in attribute values.
QString escaped(const QString& text, bool attribute) {
    // One pass over the source characters, so the & of an entity just written is not escaped
    // again, as it would be with one replacement after another. Text that already holds entities
    // is escaped once more.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'&')
            out += QStringLiteral("&amp;");
        else if (c == u'<')
            out += QStringLiteral("&lt;");
        else if (c == u'>' && !attribute)
            out += QStringLiteral("&gt;");
        else if (c == u'"' && attribute)
            out += QStringLiteral("&quot;");
        else
            out += c;
    }
    return out;
}

}  // namespace

QString XmlText(const QString& text) {
    return escaped(text, false);
}

QString XmlAttr(const QString& text) {
    return escaped(text, true);
}

}  // namespace zarpl
