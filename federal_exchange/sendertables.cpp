/*
 * Describes three log tables of the sender and gives short-lived access to them. The definitions
 * only state the fields; SenderTable finds or opens the actual table, and AppendSenderRow writes
 * through it. Failures while opening, writing or closing are turned into a null cursor, a false
 * result or silence, so that logging cannot stop a send.
 */
#include "federal_exchange/sendertables.h"

#include "federal_exchange/transportchecks.h"
#include "platform/core/drive.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "shell/globals.h"

namespace {

data::TableDef def(const char* name, std::vector<dbf::FieldSpec> fields) {
    data::TableDef d;
    d.name = QString::fromLatin1(name);
    d.fields = std::move(fields);
    d.owner = QStringLiteral("federal_exchange");
    return d;
}

// Types are the DBF letters: C text, N number, D date. The width of a number includes the decimal
// point, so 10 with 3 decimals leaves six digits before it, up to 999999.999.
dbf::FieldSpec field(const char* name, char type, int width, int decimals = 0) {
    return {QString::fromLatin1(name), type, width, decimals};
}

}  // namespace

data::TableDef IdTimeZaprosDef() {
    // Oid: an organisation's OID is some thirty characters; NameZapros as long as the queue's
    // service names; IdFileOtv holds an identifier of at most 64 characters.
    return def("IdTimeZapros",
               {field("Oid", 'C', 60), field("NameZapros", 'C', 60), field("SinhrTime", 'C', 8),
                field("SinhrDlit", 'N', 10, 3), field("Date", 'D', 8), field("AsinhrTime", 'C', 8),
                field("IdFileOtv", 'C', 64), field("cFrmResult", 'N', 1), field("AsinhrDlit", 'N', 10, 2)});
}

data::TableDef ZaprosNoCallBackDef() {
    return def("ZaprosNoCallBack",
               {field("SinhrTime", 'C', 8), field("SinhrDlit", 'N', 10, 3), field("PensN", 'C', 14),
                field("NameZapros", 'C', 60), field("IdFileOtv", 'C', 64), field("cLpu", 'N', 3),
                field("Date", 'D', 8), field("ResZapros", 'N', 1)});
}

data::TableDef SoapDef() {
    return def("Soap", {field("Date", 'D', 8), field("Time", 'C', 8), field("Module", 'C', 40),
                        field("Error", 'N', 1)});
}

// A missing setting is treated as an empty one instead of being dereferenced.
QString SenderFolder() {
    const core::Value* v = shell::Vars().find(QStringLiteral("PathParam"));
    return core::mapPath(v ? v->text().trimmed() : QString());
}

QString SoapLogPath() {
    return PathNet() + QStringLiteral("\\ZaprosExe\\Soap.dbf");
}

SenderTable::SenderTable(data::Session& session, const QString& alias, const QString& path)
    : session_(session) {
    cursor_ = session.find(alias);
    // A table found under its alias belongs to someone else: opened_ stays false and the
    // destructor leaves it open.
    if (cursor_) return;
    const QString found = path.isEmpty() ? QString() : core::findCaseInsensitive(core::mapPath(path));
    if (found.isEmpty()) return;
    data::UseOptions o;
    o.area = session.freeArea();
    o.alias = alias;
    o.tags = std::vector<data::TagDef>{};
    // The caller's selected area must not change because of a log table.
    o.select = false;
    try {
        cursor_ = &session.use(found, o);
        opened_ = true;
    } catch (const std::exception&) {
        cursor_ = nullptr;
    }
}

SenderTable::~SenderTable() {
    if (!opened_ || !cursor_) return;
    // An exception leaving a destructor would end the program, so it stops here.
    try {
        session_.close(cursor_->area());
    } catch (const std::exception&) {
        // What was written is in the file; nothing else is held.
    }
}

bool AppendSenderRow(const SenderTable& table, const data::Record& row, uint32_t* recno) {
    data::Cursor* c = table.cursor();
    if (!c) return false;
    try {
        c->appendRecord(row);
        // Set only after a successful append; on failure the caller's variable keeps its old
        // value.
        if (recno) *recno = c->recno();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
