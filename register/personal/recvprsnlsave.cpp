#include "register/personal/recvprsnlsave.h"

#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/dbf/error.h"
#include "platform/forms/dialogs.h"
#include "register/rules/lookups.h"
#include "register/rules/personal.h"
#include "register/rules/verdict.h"
#include "register/variables.h"
#include "shell/dolfilters.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace recvprsnl {

namespace {

void refuse(const QString& text) {
    regvar::StrError = text;
    ErrorMes(text);
}

}  // namespace

PrsnlRulesRunner TablePrsnlRules() {
    return [](const PrsnlCopy& copy) {
        lorvekrules::Context ctx;
        ctx.DateOtch = shell::var::DateOtch;
        ctx.today = core::today();
        ctx.cLpu = shell::VarInt(QStringLiteral("cLpu"));
        ctx.interactive = true;
        ctx.mode = lorvekrules::Mode::Edit;
        const lorvekrules::TableLookups lookups(shell::Sess());
        lorvekrules::PostValues post;
        post.cDol = copy.row.cDol;
        post.Dol = copy.Dol;
        const lorvekrules::RuleInput in{copy.row, post, ctx, lookups};
        const lorvekrules::RegisterVerdict v = lorvekrules::ErrorRecvPrsnl(in);
        lorvekrules::ReplayVerdict(v);
        regvar::StrDopError = v.StrDopError();
        return v.StrError();
    };
}

PrsnlEditor PrsnlEditor::open(const data::Cursor& lorvek, const PrsnlNames& names) {
    PrsnlEditor ed;
    ed.stored = ReadLorvekRow(lorvek);
    ed.recno = lorvek.recno();
    ed.registeredAtOpening = ed.stored.OkPrsnFrmr;
    ed.copy = PrepareRecvPrsnl(ed.stored, names);
    return ed;
}

SaveResult SaveRecvPrsnl(PrsnlEditor& ed, data::Cursor& lorvek, const PrsnlRulesRunner& rules) {
    regvar::StrError = QString();
    regvar::StrDopError = QString();
    QString error;
    if ((ed.copy.row.cDol != kDolBezProverki || ed.copy.row.OkPrsnFrmr) && rules) error = rules(ed.copy);
    if (!error.isEmpty()) {
        refuse(error);
        return SaveResult::Refused;
    }
    if (!Continue(QStringLiteral("записать данные ?"))) return SaveResult::Cancelled;

    bool written = false;
    try {
        data::RecordLock lock(lorvek, ed.recno);
        if (lorvek.deleted()) {
            refuse(msg::RowDeleted());
            return SaveResult::Refused;
        }
        const LorvekRow reread = LorvekRow::fromRecord(lock.before());
        const bool outside = !DolProch(reread.cDol);

        // The re-read row with what this editor changed since it read the row; the identity
        // values are those the row now holds.
        const data::Record mine = ed.copy.row.toRecord(), base = ed.stored.toRecord();
        data::Record merged = reread.toRecord(), write;
        for (const QString& name : EditedColumns()) {
            const core::Value& v = mine.get(name);
            if (SameColumnValue(v, base.get(name))) continue;
            merged.set(name, v);
            write.set(name, v);
        }
        if (outside) {
            merged.set(QStringLiteral("OkPrsnFrmr"), core::Value(true));
            if (!reread.OkPrsnFrmr) write.set(QStringLiteral("OkPrsnFrmr"), core::Value(true));
        }
        const LorvekRow after = LorvekRow::fromRecord(merged);

        // The creation is built from the values to be written, while the row still stands as
        // stored (not registered).
        if (outside && !reread.OkPrsnFrmr) shell::FrmrXml(QStringLiteral("PersonCreate"), merged);

        if (write.size() > 0) lorvek.gather(write);
        lock.commit();
        written = true;
        ed.stored = after;
        ed.copy.row = after;

        if (outside || ed.registeredAtOpening) {
            shell::FrmrXml(QStringLiteral("PersonUpdate"), merged);
            shell::FrmrXml(QStringLiteral("DeleteCreatePasport"), merged);
        }
    } catch (const shell::FrmrNotQueued&) {
        refuse(msg::NotQueued());
        return SaveResult::Refused;
    } catch (const dbf::Error& e) {
        if (written) throw;
        if (e.kind() == dbf::ErrorKind::RecordLocked) {
            refuse(msg::RowLocked());
            return SaveResult::Refused;
        }
        if (e.kind() == dbf::ErrorKind::NoRecord) {
            refuse(msg::RowDeleted());
            return SaveResult::Refused;
        }
        throw;
    }
    regvar::ModiKarta = false;
    forms::dialogs().showWait(msg::Written());
    return SaveResult::Written;
}

}  // namespace recvprsnl
