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

// After a step that failed behind a written row: the columns written put back as they were
// re-read. A failure here leaves the row written; the repeated save then queues what it lacks.
void putBack(data::Cursor& lorvek, uint32_t recno, const data::Record& restore) {
    if (restore.size() == 0) return;
    try {
        data::RecordLock lock(lorvek, recno);
        lorvek.gather(restore);
        lock.commit();
    } catch (const dbf::Error&) {
    }
}

}  // namespace

PrsnlRulesRunner TablePrsnlRules() {
    return [](const PrsnlCopy& copy) {
        lorvekrules::Context ctx;
        ctx.DateOtch = shell::var::DateOtch;
        ctx.today = core::today();
        ctx.cLpu = shell::var::cLpu.get();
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
    ed.guessed = ed.copy.row;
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

    // The requests of the save are taken back, and a written row put back, when any later step
    // fails; a cut between them leaves what the repeated save completes without queueing any
    // request twice (FrmrXmlOnce) or creating the person twice.
    shell::FrmrUndo undo;
    data::Record restore;  // the written columns as they were re-read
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
        const data::Record guessed = ed.guessed.toRecord(), stored = lock.before();
        for (const QString& name : EditedColumns()) {
            const core::Value& v = mine.get(name);
            if (SameColumnValue(v, base.get(name))) continue;
            // A guess of the opening (sex, citizenship) that the clerk left as it was fills only
            // a value still empty: what another workstation stored meanwhile stays.
            const bool guess = SameColumnValue(v, guessed.get(name));
            if (guess && !stored.get(name).isEmpty()) continue;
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
        if (outside && !reread.OkPrsnFrmr) shell::FrmrXmlOnce(QStringLiteral("PersonCreate"), merged);

        if (write.size() > 0) lorvek.gather(write);
        lock.commit();
        for (int i = 0; i < write.size(); ++i)
            restore.set(write.nameAt(i), lock.before().get(write.nameAt(i)));

        if (outside || ed.registeredAtOpening) {
            shell::FrmrXmlOnce(QStringLiteral("PersonUpdate"), merged);
            shell::FrmrXmlOnce(QStringLiteral("DeleteCreatePasport"), merged);
        }
        ed.stored = after;
        ed.copy.row = after;
    } catch (const shell::FrmrNotQueued&) {
        undo.undo();
        putBack(lorvek, ed.recno, restore);
        refuse(msg::NotQueued());
        return SaveResult::Refused;
    } catch (const dbf::Error& e) {
        undo.undo();
        putBack(lorvek, ed.recno, restore);
        if (e.kind() == dbf::ErrorKind::RecordLocked) {
            refuse(msg::RowLocked());
        } else if (e.kind() == dbf::ErrorKind::NoRecord) {
            refuse(msg::RowDeleted());
        } else {
            refuse(e.message());
        }
        return SaveResult::Refused;
    }
    regvar::ModiKarta = false;
    forms::dialogs().showWait(msg::Written());
    return SaveResult::Written;
}

}  // namespace recvprsnl
