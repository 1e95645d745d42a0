/*
 * Turns a request kind into its service name or its XML document. The tables of the two document
 * files are joined once into a static list, which serves both the public list of kinds and the
 * search for a builder. The overload without a context copies the run's variables and, for a keyed
 * kind, the current row of its table, then calls the overload that takes a context. Builders read
 * those records through the readers below, where an absent column throws, and join their text from
 * the XML helpers.
 */
#include "federal_exchange/requestdocs.h"

#include "platform/core/decimal.h"
#include "platform/core/value.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "shell/frmrcodes.h"
#include "shell/runstate.h"

namespace {

std::vector<requestdocs::Entry> allEntries() {
    std::vector<requestdocs::Entry> all = requestdocs::PersonEntries();
    for (auto& e : requestdocs::EducationEntries()) all.push_back(e);
    return all;
}

const std::vector<requestdocs::Entry>& entries() {
    static const std::vector<requestdocs::Entry> e = allEntries();
    return e;
}

}  // namespace

const std::vector<RequestKind>& RequestKinds() {
    static const std::vector<RequestKind> kinds = [] {
        std::vector<RequestKind> k;
        for (const auto& e : entries()) k.push_back(e.kind);
        return k;
    }();
    return kinds;
}

// The pointer leads into the static list, so it stays valid for the run and the caller must not
// free it.
const RequestKind* FindRequestKind(const QString& kind) {
    for (const RequestKind& k : RequestKinds())
        if (kind == QLatin1String(k.kind)) return &k;
    return nullptr;
}

QString FrmrRecvZapros(const QString& kind, int mode, const ReqContext& ctx) {
    for (const auto& e : entries()) {
        if (kind != QLatin1String(e.kind.kind)) continue;
        // The service name needs no context, so it is returned before any column is read.
        if (mode != 1) return QString::fromUtf8(e.kind.service);
        try {
            return e.build ? e.build(ctx) : QString();
        } catch (const requestdocs::MissingColumn& m) {
            // The readers know only the column; the kind is added here, where both are at hand.
            throw core::Error(QStringLiteral("Запрос %1: нет поля %2").arg(kind, m.column()));
        }
    }
    return QString();
}

QString FrmrRecvZapros(const QString& kind, int mode) {
    const RequestKind* k = FindRequestKind(kind);
    if (!k) return QString();
    ReqContext ctx;
    // In other modes the context stays empty, since only the service name is returned.
    if (mode == 1) {
        // Copies only: the caller's variables and record pointers stay as they are.
        data::Session& s = shell::Run().session();
        const data::Variables& vars = s.variables();
        for (const QString& name : vars.names())
            if (const core::Value* v = vars.find(name)) ctx.values.set(name, *v);
        // An empty table name fails this test at its first character. If a named table has no
        // cursor, the stored record stays empty and the first key column read from it throws.
        if (*k->keyedTable)
            if (const data::Cursor* c = s.find(QLatin1String(k->keyedTable))) ctx.stored = c->scatter();
    }
    return FrmrRecvZapros(kind, mode, ctx);
}

namespace requestdocs {

namespace {

// The value of a column the document names; a name the record lacks is a fault of the document
// (a misspelt column), never an empty element.
const core::Value* column(const data::Record& r, const char* name) {
    const core::Value* v = r.find(QLatin1String(name));
    if (!v) throw MissingColumn(QLatin1String(name));
    return v;
}

}  // namespace

QString text(const data::Record& r, const char* name) {
    const core::Value* v = column(r, name);
    if (v->isNull()) return QString();
    // Leading blanks stay, unlike in trimmed().
    QString s = v->text();
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

long long number(const data::Record& r, const char* name) {
    const core::Value* v = column(r, name);
    if (v->isNull()) return 0;
    return v->num().toInt64();
}

QString decimal2(const data::Record& r, const char* name) {
    const core::Value* v = column(r, name);
    // A null counts as 0 and gives "0.00"; 2.5 gives "2.50".
    core::Decimal d = v->isNull() ? core::Decimal(0) : v->num();
    return d.round(2).toString(2);
}

QDate date(const data::Record& r, const char* name) {
    const core::Value* v = column(r, name);
    if (v->isNull()) return QDate();
    return v->date();
}

bool logical(const data::Record& r, const char* name) {
    const core::Value* v = column(r, name);
    if (v->isNull()) return false;
    return v->logical();
}

QString trimBlanks(const QString& s) {
    // For "  ab " b stops at 2 and e at 4, giving "ab". In a text of blanks alone b meets e and
    // the result is empty.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == QLatin1Char(' ')) ++b;
    while (e > b && s.at(e - 1) == QLatin1Char(' ')) --e;
    return s.mid(b, e - b);
}

QString trimmed(const data::Record& r, const char* name) {
    return trimBlanks(asStored(r, name));
}

QString asStored(const data::Record& r, const char* name) {
    const core::Value* v = column(r, name);
    if (v->isNull()) return QString();
    return v->text();
}

QString boolText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString escapeText(const QString& s) {
    QString out;
    out.reserve(s.size());
    // One pass over the source, so the "&" of an entity just written is not escaped again.
    for (QChar c : s) {
        if (c == QLatin1Char('&'))
            out += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            out += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            out += QLatin1String("&gt;");
        else
            out += c;
    }
    return out;
}

QString escapeAttr(const QString& s) {
    // Quotes are replaced after the other characters; the other way round, the "&" of their entity
    // would be escaped too.
    QString out = escapeText(s);
    out.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return out;
}

QString element(const char* name, const QString& value) {
    const QString n = QLatin1String(name);
    return QLatin1Char('<') + n + QLatin1Char('>') + escapeText(value) + QLatin1String("</") + n +
           QLatin1Char('>');
}

QString wrap(const char* name, const QString& children) {
    const QString n = QLatin1String(name);
    return QLatin1Char('<') + n + QLatin1Char('>') + children + QLatin1String("</") + n + QLatin1Char('>');
}

QString coded(const char* name, const QString& code) {
    return QLatin1Char('<') + QLatin1String(name) + QLatin1String(" id=\"") + escapeAttr(code) +
           QLatin1String("\"/>");
}

QString coded(const char* name, long long code) {
    return coded(name, QString::number(code));
}

QString snils(const data::Record& r) {
    return element("snils", PensFrmr(text(r, "PensN")));
}

// Has the Builder signature, so the tables name it directly for requests that send the worker's
// key alone.
QString personKey(const ReqContext& c) {
    return wrap("personKey", snils(c.values));
}

}  // namespace requestdocs
