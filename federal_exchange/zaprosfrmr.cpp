/*
 * Keeps the request queue ZaprosFrmr. Every new request goes through queue(), which builds its
 * text and name, numbers it and appends it; withdrawals and deletions go through change(). Both
 * work under the table's file lock and put the selected area back. A row is live while TimeDelete
 * is empty: withdrawing stamps it and keeps the row, while DelZaprosShttLrv and UnqueueSince
 * delete rows. The numbers queued by this process stay in memory, so that a caller can take back
 * what was queued after a mark.
 */
#include "federal_exchange/zaprosfrmr.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "federal_exchange/tablelock.h"
#include "platform/core/clock.h"
#include "platform/core/value.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"

namespace {

const QString kQueue = QStringLiteral("ZaprosFrmr");

// Puts the selected work area back however the call ends.
class KeepSelected {
  public:
    // Remembers the area at construction, so it has to be created before the first select.
    explicit KeepSelected(data::Session& s) : s_(s), area_(s.selectedArea()) {}
    ~KeepSelected() { s_.select(area_); }
    KeepSelected(const KeepSelected&) = delete;
    KeepSelected& operator=(const KeepSelected&) = delete;

  private:
    data::Session& s_;
    int area_;
};

// Drops only trailing spaces, the padding of DBF character fields; leading blanks still count in
// comparisons.
QString rtrim(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

// An empty value when the table is not open or stands past its last row, so a request can be
// queued without a current worker.
core::Value fieldOf(data::Session& s, const QString& alias, const char* field) {
    const data::Cursor* c = s.find(alias);
    if (!c || c->eof()) return core::Value();
    return c->value(QLatin1String(field));
}

// The numbers of the requests this process queued, in order (for taking them back).
std::vector<long long>& queuedHere() {
    static std::vector<long long> numbers;
    return numbers;
}

bool live(data::Cursor& c) {
    return c.text(c.field(QStringLiteral("TimeDelete"))).isEmpty();
}

// Whether the request is already in the queue (FrmrXmlOnce): a save cut after queueing and
// repeated must not send it twice. A person or a post record is created once, so a live creation of the same
// register row or post record is enough; any other request is a repeat when the last live
// request of the same register row and post record is this very document.
bool repeated(TableFileLock& lock, const data::Record& row, const QString& kind) {
    const core::Decimal shttLrv = row.get(QStringLiteral("cShttLrv")).num();
    const core::Decimal lichDelo = row.get(QStringLiteral("cLichDelo")).num();
    const QString name = row.get(QStringLiteral("NameZapros")).text();
    const QString text = row.get(QStringLiteral("TextZapros")).text();
    const bool creation = kind == QLatin1String("PersonCreate") || kind == QLatin1String("PersonCardCreate");
    bool created = false, lastSame = false;
    // Runs under the caller's lock and before the new row is appended, which would otherwise match
    // itself. Rows come in storing order, so "last" means queued last.
    lock.forEachRow([&](data::Cursor& c) {
        if (!live(c)) return;
        if (c.number(c.field(QStringLiteral("cShttLrv"))) != shttLrv) return;
        if (c.number(c.field(QStringLiteral("cLichDelo"))) != lichDelo) return;
        const bool same = rtrim(c.text(c.field(QStringLiteral("NameZapros")))) == rtrim(name);
        if (creation && same) created = true;
        // Overwritten by each live row with the same two keys, so the last one decides. After
        // documents A and B, a second B is a repeat, but A is queued again because B came between.
        lastSame = same && rtrim(c.text(c.field(QStringLiteral("TextZapros")))) == rtrim(text);
    });
    return created || lastSame;
}

[[noreturn]] void notQueued(const QString& kind, const QString& why) {
    // The two-argument arg() fills both places in one pass, so a "%1" inside the kind or the
    // reason is left as it is.
    throw shell::FrmrNotQueued(QStringLiteral("Запрос %1 не поставлен в очередь: %2").arg(kind, why));
}

void queue(const QString& kind, const data::Record* values, bool once) {
    data::Session& s = shell::Sess();
    try {
        const RequestKind* k = FindRequestKind(kind);
        if (!k) notQueued(kind, QStringLiteral("неизвестный вид запроса"));
        // The organisation's table is always open in this program; the centre's edition, which
        // has none, queues nothing.
        if (!s.find(QStringLiteral("RecvLpu"))) return;

        // The context, text and name are made before the lock is taken: a failure here leaves the
        // queue untouched, and other workstations do not wait while the document is built.
        const ReqContext ctx = ZaprosContext(s, kind, values);
        const QString text = FrmrRecvZapros(kind, 1, ctx);
        const QString name = FrmrRecvZapros(kind, 2, ctx);

        data::Record row;
        row.set(QStringLiteral("NameZapros"), name);
        row.set(QStringLiteral("TextZapros"), text);
        row.set(QStringLiteral("DateZapros"), core::today());
        // The worker is whoever Lorvek stands on at the time of the call, so callers position it
        // first.
        row.set(QStringLiteral("PensNZapr"), fieldOf(s, QStringLiteral("Lorvek"), "PensN"));
        row.set(QStringLiteral("cShttLrv"), fieldOf(s, QStringLiteral("Lorvek"), "cShttLrv"));
        // Only the two card kinds carry a post record number. The 0 of the others keeps them out
        // of reach of OtzivZaprosLichDelo.
        const bool card =
            kind == QLatin1String("PersonCardCreate") || kind == QLatin1String("PersonCardUpdate");
        row.set(QStringLiteral("cLichDelo"),
                card ? fieldOf(s, QStringLiteral("FrmrLichDelo"), "cLichDelo") : core::Value(0));
        row.set(QStringLiteral("TimeDelete"), QString());

        // Declared before the lock, so on leaving the cursor is restored and unlocked first and
        // the area is selected last.
        KeepSelected keep(s);
        data::Cursor* q = s.find(kQueue);
        if (!q) notQueued(kind, QStringLiteral("таблица ZaprosFrmr не открыта"));
        s.select(q->area());
        TableFileLock lock(*q);
        const int field = q->field(QStringLiteral("cZapros"));
        // The next number is the largest present plus one: 5, 9, 7 give 10, an empty queue gives
        // 1. Withdrawn rows count, deleted ones do not. The lock is held from this search to the
        // commit, so two workstations cannot take the same number.
        core::Decimal largest(0);
        lock.forEachRow([&](data::Cursor& c) {
            const core::Decimal n = c.number(field);
            if (largest < n) largest = n;
        });
        if (once && repeated(lock, row, kind)) return;
        row.set(QStringLiteral("cZapros"), largest + core::Decimal(1));
        q->appendRecord(row);
        q->commit();
        // Remembered only after the commit; a failed append leaves no number here for UnqueueSince
        // to look for.
        queuedHere().push_back((largest + core::Decimal(1)).toInt64());
    } catch (const shell::FrmrNotQueued&) {
        // Already has its full message and passes unchanged. Any other core::Error is turned into
        // FrmrNotQueued below, so callers have one exception to handle.
        throw;
    } catch (const core::Error& e) {
        notQueued(kind, e.message());
    }
}

// Runs `f` on every row of the queue, under its lock; the selected area is put back after.
void change(const std::function<void(data::Cursor&)>& f) {
    data::Session& s = shell::Sess();
    KeepSelected keep(s);
    data::Cursor& q = s.cursor(kQueue);
    s.select(q.area());
    TableFileLock lock(q);
    lock.forEachRow(f);
}

}  // namespace

ReqContext ZaprosContext(data::Session& session, const QString& kind, const data::Record* values) {
    ReqContext ctx;
    const data::Variables& vars = session.variables();
    // The run's variables go in first and the caller's values second, so a caller's value replaces
    // a variable of the same name.
    for (const QString& name : vars.names())
        if (const core::Value* v = vars.find(name)) ctx.values.set(name, *v);
    if (values)
        for (int i = 0; i < values->size(); ++i) ctx.values.set(values->nameAt(i), values->valueAt(i));
    // The stored row is added only when the kind is known, names a keyed table, and that table is
    // open on a row; otherwise ctx.stored stays as constructed.
    if (const RequestKind* k = FindRequestKind(kind); k && *k->keyedTable)
        if (const data::Cursor* c = session.find(QLatin1String(k->keyedTable)); c && !c->eof())
            ctx.stored = c->scatter();
    return ctx;
}

void FrmrXml(const QString& kind) {
    queue(kind, nullptr, false);
}

void FrmrXml(const QString& kind, const data::Record& values) {
    queue(kind, &values, false);
}

void FrmrXmlOnce(const QString& kind, const data::Record& values) {
    queue(kind, &values, true);
}

void OtzivZaprosLichDelo(long long cLichDelo) {
    // Only post records have a number; the other rows of the queue carry 0 and are never theirs.
    if (cLichDelo <= 0) return;
    // Whether a row is live depends only on TimeDelete being empty, so the stamp's form does not
    // matter to that test. Rows already stamped keep their first stamp.
    const QString stamp = core::today().toString(QStringLiteral("ddMMyyyy"));
    change([&](data::Cursor& q) {
        if (q.number(q.field(QStringLiteral("cLichDelo"))) != core::Decimal(cLichDelo)) return;
        if (!q.text(q.field(QStringLiteral("TimeDelete"))).isEmpty()) return;
        q.setValue(QStringLiteral("TimeDelete"), stamp);
    });
}

void DelZaprosShttLrv(long long cShttLrv) {
    // Removes the rows instead of stamping them, withdrawn ones included.
    change([&](data::Cursor& q) {
        if (q.number(q.field(QStringLiteral("cShttLrv"))) == core::Decimal(cShttLrv)) q.deleteRecord();
    });
}

void OtzivZaprosFrmr(const QString& pensN, const QString& prefix) {
    // The rows are compared with the SNILS exactly, so the argument's padding has to go first.
    const QString snils = rtrim(pensN);
    // Rows without a SNILS belong to no one worker.
    if (snils.isEmpty()) return;
    const QString stamp = core::now().time().toString(QStringLiteral("hh:mm:ss"));
    change([&](data::Cursor& q) {
        if (q.text(q.field(QStringLiteral("PensNZapr"))) != snils) return;
        if (!q.text(q.field(QStringLiteral("NameZapros"))).startsWith(prefix)) return;
        if (!q.text(q.field(QStringLiteral("TimeDelete"))).isEmpty()) return;
        q.setValue(QStringLiteral("TimeDelete"), stamp);
    });
}

void UnqueueSince(long long mark) {
    std::vector<long long>& mine = queuedHere();
    // The mark is a value queuedCount gave earlier. With mark 3 and five numbers in the list, the
    // last two are taken back; a mark equal to the size means nothing was queued since.
    if (mark < 0 || mark >= static_cast<long long>(mine.size())) return;
    const std::vector<long long> numbers(mine.begin() + mark, mine.end());
    change([&](data::Cursor& q) {
        const long long n = q.number(q.field(QStringLiteral("cZapros"))).toInt64();
        if (std::find(numbers.begin(), numbers.end(), n) != numbers.end()) q.deleteRecord();
    });
    // Shortened only after the rows are gone: if the lock is not got, the exception leaves the
    // list whole and the call can be repeated.
    mine.resize(static_cast<size_t>(mark));
}

void InstallZaprosFrmrHooks() {
    shell::FrmrHooks& h = shell::frmrHooks();
    // Without values the request goes through plain FrmrXml, so no check for a repeat is made.
    h.frmrXmlOnce = [](const QString& kind, const data::Record* values) {
        if (values)
            FrmrXmlOnce(kind, *values);
        else
            FrmrXml(kind);
    };
    // The list's length serves as the mark for unqueueSince: take it before a save, hand it back
    // if the save fails.
    h.queuedCount = [] { return static_cast<long long>(queuedHere().size()); };
    h.unqueueSince = [](long long mark) { UnqueueSince(mark); };
    h.frmrXml = [](const QString& kind, const data::Record* values) {
        if (values)
            FrmrXml(kind, *values);
        else
            FrmrXml(kind);
    };
    h.otzivZaprosLichDelo = [](long long cLichDelo) { OtzivZaprosLichDelo(cLichDelo); };
    h.delZaprosShttLrv = [](int cShttLrv) { DelZaprosShttLrv(cShttLrv); };
}
