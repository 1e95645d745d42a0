#include "register/editor/shttdolsave.h"

#include <optional>

#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/forms/dialogs.h"
#include "register/appendlorvek.h"
#include "register/normrowlorvek.h"
#include "register/readonlyarea.h"
#include "register/rules/education.h"
#include "register/rules/lookups.h"
#include "register/rules/lorvek.h"
#include "register/variables.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/spislpu.h"
#include "shell/startup.h"
#include "shell/variables.h"

namespace shttdol {

namespace msg {
QString PersonPresent() {
    return QStringLiteral("Данный работник уже занесен в Лорвек.") + QChar(u'\r') +
           QStringLiteral(
               "Для занесения других должностей по этому работнику используйте кнопку "
               "<Добавить подобную>.");
}
QString PensNOther() {
    return QStringLiteral("Данный СНИЛС указан у другого работника.");
}
QString InnOther() {
    return QStringLiteral("Данный ИНН указан у другого работника.");
}
QString PodobKind() {
    return QStringLiteral(
        "Добавлять подобную можно если вид оклада \"внутреннее совместительство\" или \"совмещение\"");
}
QString RowDeleted() {
    return QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.");
}
QString RowLocked() {
    return QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.");
}
QString NotQueued() {
    return QStringLiteral("Запрос на ФРМР не поставлен в очередь. Повторите запись.");
}
QString Written() {
    return QStringLiteral("Данные записаны");
}
}  // namespace msg

namespace {

bool personRow(const LorvekRow& r) {
    return r.cVidOkl == 1 || r.cVidOkl == 3;
}

// The person's names as the person check compares them: surname, patronymic and first name,
// trimmed, joined by single blanks.
QString fioBlanks(const LorvekRow& r) {
    return r.Fam.trimmed() + QLatin1Char(' ') + r.Otch.trimmed() + QLatin1Char(' ') + r.Im.trimmed();
}
// And as the SNILS and INN checks compare them: joined without blanks.
QString fioJoined(const LorvekRow& r) {
    return r.Fam.trimmed() + r.Otch.trimmed() + r.Im.trimmed();
}

// A SNILS with no digits typed is not given (its first group is then not "000" either, but a
// blank SNILS is no SNILS to share).
bool pensNGiven(const QString& pensN) {
    const QString t = pensN.trimmed();
    bool digits = false;
    for (QChar ch : t)
        if (ch.isDigit()) digits = true;
    return digits && !t.startsWith(QLatin1String("000"));
}

struct Found {
    bool person = false, pensN = false, inn = false;
};

// One pass over every visible row of the cursor in natural order.
Found scan(data::Cursor& all, const LorvekRow& copy, Mode mode, uint32_t recno) {
    Found f;
    const bool checkPerson = mode == Mode::Append || mode == Mode::AppendFrmr;
    const bool active = personRow(copy) && !copy.NoLorvek;
    const bool checkPensN = active && pensNGiven(copy.PensN);
    const bool checkInn = active && !lorvekrules::ReadsAsZero(copy.Inn);
    if (!checkPerson && !checkPensN && !checkInn) return f;
    const QString fio = fioBlanks(copy), joined = fioJoined(copy);
    const QString pensN = copy.PensN.trimmed(), inn = copy.Inn.trimmed();
    const LorvekFields fields(all);
    for (all.goTop(); !all.eof(); all.skip()) {
        if (mode == Mode::Edit && all.recno() == recno) {
            // The row being edited is no other row; the person check does not run for it.
            continue;
        }
        const LorvekRow r = ReadLorvekRow(all, fields);
        if (checkPerson && r.bDate == copy.bDate && fioBlanks(r) == fio) f.person = true;
        if (!personRow(r) || r.NoLorvek) continue;
        const bool otherPerson = fioJoined(r) != joined || r.bDate != copy.bDate;
        if (!otherPerson) continue;
        if (checkPensN && r.PensN.trimmed() == pensN) f.pensN = true;
        if (checkInn && r.Inn.trimmed() == inn) f.inn = true;
    }
    return f;
}

// A save the tables refused: the row held by another workstation, or the table's own error.
void refuseTable(const dbf::Error& e) {
    const QString text = e.kind() == dbf::ErrorKind::RecordLocked ? msg::RowLocked() : e.message();
    regvar::StrError = text;
    ErrorMes(text);
}

// Lorvek once more in a free area, past whatever order, filter and relations the list has set on
// its own cursor.
ReadOnlyArea secondLorvek(data::Session& s) {
    return ReadOnlyArea(s, s.cursor(QStringLiteral("Lorvek")).path(), QStringLiteral("LorvekDubl"), false);
}

}  // namespace

QString DuplicateError(data::Cursor& all, const LorvekRow& copy, Mode mode, uint32_t recno) {
    const Found f = scan(all, copy, mode, recno);
    QString error;
    if (f.person) error = msg::PersonPresent();
    if (f.pensN) error = msg::PensNOther();
    if (f.inn) error = msg::InnOther();
    if (mode == Mode::AppendPodob && personRow(copy)) error = msg::PodobKind();
    return error;
}

QString AppendDuplicateError(data::Cursor& all, const LorvekRow& copy, Mode mode) {
    const Found f = scan(all, copy, mode, 0);
    QString error;
    if (f.person) error = msg::PersonPresent();
    if (f.pensN) error = msg::PensNOther();
    if (f.inn) error = msg::InnOther();
    return error;
}

bool NeedPersonUpdate(const LorvekRow& stored, const LorvekRow& after) {
    if (!stored.OkPrsnFrmr || after.cGragd <= 0 || after.cVoinObyz <= 0) return false;
    return stored.Fam.trimmed() != after.Fam.trimmed() || stored.Im.trimmed() != after.Im.trimmed() ||
           stored.Otch.trimmed() != after.Otch.trimmed() || stored.bDate != after.bDate ||
           stored.PensN.trimmed() != after.PensN.trimmed() || stored.Inn.trimmed() != after.Inn.trimmed();
}

Editor StartEditor(Mode mode, const data::Cursor& lorvek, const TmpValues& tmp, const QDate& today,
                   const Names& names) {
    Editor ed;
    ed.mode = ed.openedAs = mode;
    const LorvekRow current = lorvek.eof() ? LorvekRow() : ReadLorvekRow(lorvek);
    ed.copy = PrepareCopy(mode, current, tmp, today, names);
    if (mode == Mode::Edit) {
        ed.stored = current;
        ed.recno = lorvek.recno();
    }
    return ed;
}

RulesRunner TableRules() {
    return [](const Editor& ed, lorvekrules::RegisterVerdict& v) {
        lorvekrules::Context ctx;
        ctx.DateOtch = shell::var::DateOtch;
        ctx.today = core::today();
        ctx.cLpu = shell::var::cLpu.get();
        ctx.cTypeUcher = shell::var::cTypeUcher.get();
        ctx.interactive = true;
        ctx.mode = ed.mode == Mode::Edit ? lorvekrules::Mode::Edit : lorvekrules::Mode::Append;
        ctx.OkTestPensInn = true;
        ctx.makerSite = shell::OkLrvLpuDir();
        ctx.recno = ed.mode == Mode::Edit ? ed.recno : 0;
        const int cLpu = ctx.cLpu;
        ctx.inList = [cLpu](const QString& list, QDate month) { return LpuInList(list, cLpu, month); };
        const lorvekrules::TableLookups lookups(shell::Sess());
        const lorvekrules::PostValues post = ed.copy.post();
        const lorvekrules::RuleInput in{ed.copy.row, post, ctx, lookups};
        lorvekrules::OkErrorLorvek(in, v, lorvekrules::EducationRuleSets());
    };
}

SaveResult SaveRecvShttDol(Editor& ed, data::Session& session, const RulesRunner& rules, const QDate& today,
                           const Names& names) {
    regvar::StrError = QString();
    regvar::StrDopError = QString();
    lorvekrules::RegisterVerdict verdict;
    if (rules) rules(ed, verdict);
    lorvekrules::ReplayVerdict(verdict);
    QString error = verdict.StrError();
    regvar::StrDopError = verdict.StrDopError();
    {
        ReadOnlyArea all = secondLorvek(session);
        const QString dup = DuplicateError(*all, ed.copy.row, ed.mode, ed.recno);
        if (!dup.isEmpty()) error = dup;
    }
    regvar::StrError = error;
    if (!error.isEmpty()) {
        ErrorMes(error);
        return SaveResult::Refused;
    }
    if (!Continue(QStringLiteral("записать данные ?"))) return SaveResult::Cancelled;

    const lorvekrules::PostValues post = ed.copy.post();
    data::Cursor& lorvek = session.cursor(QStringLiteral("Lorvek"));

    if (Adding(ed.mode)) {
        LorvekRow row = NormRowLorvek(ed.copy.row, post);
        row.ChgDate = today;
        QString dup;
        bool appended = false;
        try {
            ReadOnlyArea all = secondLorvek(session);
            appended = AppendLorvek(session, row, [&](data::Cursor&) {
                (*all).refresh();
                dup = AppendDuplicateError(*all, row, ed.mode);
                return dup.isEmpty();
            });
        } catch (const dbf::Error& e) {
            // Max held by another workstation, or the tables failing: the editor keeps its copy.
            refuseTable(e);
            return SaveResult::Refused;
        }
        if (!appended) {
            if (!dup.isEmpty()) {
                regvar::StrError = dup;
                ErrorMes(dup);
            }
            return SaveResult::Refused;
        }
        ed.recno = lorvek.recno();
        ed.stored = row;
        ed.copy.row = row;
        ed.mode = Mode::Edit;
    } else {
        try {
            data::RecordLock lock(lorvek, ed.recno);
            if (lorvek.deleted()) {
                regvar::StrError = msg::RowDeleted();
                ErrorMes(msg::RowDeleted());
                return SaveResult::Refused;
            }
            const LorvekRow reread = LorvekRow::fromRecord(lock.before());
            // The re-read row with what this editor changed since it read the row.
            const data::Record mine = ed.copy.row.toRecord(), base = ed.stored.toRecord();
            data::Record merged = reread.toRecord();
            for (int i = 0; i < mine.size(); ++i)
                if (!SameColumnValue(mine.valueAt(i), base.valueAt(i))) merged.valueAt(i) = mine.valueAt(i);
            // The person update is decided on the working copy, before the normaliser empties the
            // personal details of a combined or part-time row, and carries the copy's values.
            LorvekRow working = LorvekRow::fromRecord(merged);
            working.ChgDate = today;
            LorvekRow after = NormRowLorvek(working, post);
            after.ChgDate = today;
            const data::Record afterRec = after.toRecord(), rereadRec = reread.toRecord();
            // The request goes first and is taken back when the row cannot be written; a cut
            // between the two leaves the request, which the repeated save does not queue again.
            shell::FrmrUndo undo;
            if (NeedPersonUpdate(reread, working))
                shell::FrmrXmlOnce(QStringLiteral("PersonUpdate"), working.toRecord());
            data::Record write;
            for (int i = 0; i < afterRec.size(); ++i)
                if (!SameColumnValue(afterRec.valueAt(i), rereadRec.valueAt(i)))
                    write.set(afterRec.nameAt(i), afterRec.valueAt(i));
            try {
                lorvek.gather(write);
                lock.commit();
            } catch (...) {
                undo.undo();
                throw;
            }
            ed.stored = after;
            ed.copy.row = after;
        } catch (const shell::FrmrNotQueued&) {
            regvar::StrError = msg::NotQueued();
            ErrorMes(msg::NotQueued());
            return SaveResult::Refused;
        } catch (const dbf::Error& e) {
            refuseTable(e);
            return SaveResult::Refused;
        }
    }
    FillDisplay(ed.copy, names);
    ed.ModiKarta = false;
    forms::dialogs().showWait(msg::Written());
    return SaveResult::Written;
}

}  // namespace shttdol
