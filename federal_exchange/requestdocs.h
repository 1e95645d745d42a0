#pragma once
// The request documents of the federal register of medical workers: for each of the 51 request
// kinds, the service that takes it and the one-line XML document built from the values being
// saved and, for the key of an update or a delete, the stored row of the kind's table.
//
// Documents are joined strings, never a DOM: the federal side compares them byte for byte with
// what it expects, and the queue stores them as they are.
#include <QString>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/core/error.h"
#include "platform/data/typedrow.h"
#include "platform/data/variables.h"

// One request kind.
struct RequestKind {
    const char* kind;        // "PersonCreate"
    const char* service;     // "person.create"
    const char* keyedTable;  // the table whose current row holds the old key ("Lorvek"); "" when none
    bool queued;             // queued by the organisation's program (else built for the transport only)
};

// What a document is built from: the new values (the editor's working copy, or the variables
// store) and the stored row of the kind's keyed table (empty when the kind has none). A name the
// document reads and the record lacks is an error (core::Error naming the kind and the column):
// a misspelt column would otherwise send an empty element without a word.
struct ReqContext {
    data::Record values;
    data::Record stored;
};

// All 51 kinds, the person kinds first, then the education kinds.
const std::vector<RequestKind>& RequestKinds();
// nullptr for a kind that is not one of the 51.
const RequestKind* FindRequestKind(const QString& kind);

// Mode 1: the document; any other mode: the service name. An unknown kind gives an empty text in
// both modes. Pure: it reads only its arguments. core::Error when the document names a column
// the context lacks.
QString FrmrRecvZapros(const QString& kind, int mode, const ReqContext& ctx);

// The same over the run's state: the values from the variables store and the stored row from the
// current row of the kind's keyed table in the run's session. Moves no record pointer and changes
// no variable.
QString FrmrRecvZapros(const QString& kind, int mode);

// --- The parts the two document files share ----------------------------------------------------
namespace requestdocs {

using Builder = QString (*)(const ReqContext&);

struct Entry {
    RequestKind kind;
    Builder build;
};

// Each document file gives its kinds in the order of its table.
std::vector<Entry> PersonEntries();     // requestdocs_person.cpp
std::vector<Entry> EducationEntries();  // requestdocs_education.cpp

// A column a document reads and its record lacks (FrmrRecvZapros names the kind).
class MissingColumn : public core::Error {
  public:
    explicit MissingColumn(const QString& column)
        : core::Error(QStringLiteral("нет поля ") + column), column_(column) {}
    const QString& column() const { return column_; }

  private:
    QString column_;
};

// Reading a context: blank values for a null value ("" / 0 / empty date / false); MissingColumn
// for a name the record lacks.
QString text(const data::Record& r, const char* name);      // right-trimmed as stored
long long number(const data::Record& r, const char* name);  // whole part
QString decimal2(const data::Record& r, const char* name);  // "1.00": two decimals after a point
QDate date(const data::Record& r, const char* name);
bool logical(const data::Record& r, const char* name);
// A context record read through a section's typed row: `v(&Row::Member)` is the member's value as
// the record holds it, with the same rules as the readers above (a null value is the member's
// blank, a column the record lacks is MissingColumn), so the document names its columns by the
// row's members and a misspelt one does not compile.
template <class Row>
class RowReader {
  public:
    RowReader(const data::RowColumns<Row>& map, const data::Record& r) : map_(map), r_(r) {}

    // `C` is the row or a part of it the row derives from.
    template <class T, class C>
    T operator()(T C::*of) const {
        static_assert(std::is_base_of_v<C, Row>);
        T Row::*const member = of;
        const QString name = columnOf(member);
        const core::Value* v = r_.find(name);
        if (!v) throw MissingColumn(name);
        return data::RowColumns<Row>::template ColumnValue<T>(name, *v);
    }
    // Whether the record holds the member's column at all.
    template <class T, class C>
    bool holds(T C::*of) const {
        static_assert(std::is_base_of_v<C, Row>);
        T Row::*const member = of;
        return r_.find(columnOf(member)) != nullptr;
    }

  private:
    template <class T>
    QString columnOf(T Row::*member) const {
        for (const data::RowColumn<Row>& c : map_.columns())
            if (const auto* m = std::get_if<T Row::*>(&c.member); m && *m == member) return QLatin1String(c.name);
        // A member the map leaves out: the map is wrong, which its table's test shows.
        throw MissingColumn(QStringLiteral("(не в карте строки)"));
    }

    const data::RowColumns<Row>& map_;
    const data::Record& r_;
};

// A text value as the documents write it: blanks trimmed at both ends.
QString trimmed(const data::Record& r, const char* name);
// A text value exactly as held, not trimmed (the few values the documents send as stored).
QString asStored(const data::Record& r, const char* name);
// Blanks (only blanks) removed at both ends.
QString trimBlanks(const QString& s);
// "true" or "false".
QString boolText(bool b);

// XML pieces. Character data escapes "&", "<", ">"; an attribute value also escapes '"'.
QString escapeText(const QString& s);
QString escapeAttr(const QString& s);
// <name>escaped value</name>, written even when the value is empty.
QString element(const char* name, const QString& value);
// <name>children</name>; children are already XML and are not escaped.
QString wrap(const char* name, const QString& children);
// <name id="code"/>
QString coded(const char* name, const QString& code);
QString coded(const char* name, long long code);

// The worker's key, the same in every document: <snils>digits of PensN</snils>, and the person
// key of the values being saved.
QString snils(const data::Record& r);
QString personKey(const ReqContext& c);

}  // namespace requestdocs
