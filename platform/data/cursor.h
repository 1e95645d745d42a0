#pragma once
// A cursor: one open table in one work area, with its record pointer, its order (an in-memory
// tag or the natural record order), its filter and its relations to child cursors.
//
// The same cursor serves a table file of the data folder and an in-memory temporary table
// (Session::useTemp); callers cannot tell them apart except by isTemporary().
//
// Visibility. A record is visible when it passes the filter and, while the session hides
// deleted rows (the run's setting, on by default), is not marked deleted. goTop, goBottom,
// skip, seek, count and locate see only visible records; goTo(n) positions on n whatever it is.
//
// End of file. After moving past the last visible record eof() is true, recno() is
// recordCount() + 1 and every field reads as its type's blank value (blank text, 0, the empty
// date, .F.), as a child of a relation does when its parent's key has no row.
//
// Tags. The tags of the table's definition are compiled when it is opened (a bad key expression
// fails the open) and each is built, in one pass over the records, when it is first made the
// order; from then on it is kept current like the others. Each tag holds, in key order, the
// records that pass its FOR condition; equal keys stay in record order; a unique tag shows only
// the first record of each key. Keys: C results are compared as their code-page bytes,
// blank-padded; N, D, T, L keys in their natural order, exactly (integer composites like
// 100000*cDol+10*cOtd+cVidOtd included).
//
// Other writers. At the navigation points (goTop, goBottom, seek, setOrder, refresh) the cursor
// reads the table's change journal and re-keys the records that others changed or appended;
// its own writes re-key at commit (moving the record pointer commits). Writes through another
// cursor of the same session are always seen at the next navigation point; the journal of other
// processes is read at most once per the session's refresh interval (a few milliseconds, so
// that a loop of seeks does not turn into system calls), and always by refresh().
//
// Errors: dbf::Error (NoSuchField for an unknown field name, NoSuchTag, NoRecord, RecordLocked,
// ReadOnly, TypeMismatch, ValueTooLarge) and core::Error from expressions.
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/value.h"
#include "platform/data/tabledef.h"
#include "platform/data/variables.h"
#include "platform/dbf/field.h"

namespace dbf {
class Table;
}

namespace data {

class Session;
namespace detail {
class Store;
class Tag;
class Compiled;
}  // namespace detail

// Seek modes. Exact: the key equals the sought value (texts: trailing blanks ignored). Prefix:
// a text key begins with the sought text, as SEEK does with the exact-comparison setting off.
// Soft: as Prefix, but when nothing matches the cursor stays on the first record whose key
// follows the sought value in the order (eof when there is none), with found() false.
enum class SeekMode { Exact, Prefix, Soft };

// A compiled expression bound to a session; evaluated against the current rows of the cursors
// at the time of the call. Names resolve as a field of the base cursor (the one given at
// compile time, else the selected one), then alias.field, then a variable.
class Expression {
  public:
    Expression() = default;
    bool isNull() const { return !c_; }
    core::Value eval() const;
    // The value as a logical; core::Error when it is of another type.
    bool test() const;
    const QString& text() const;

  private:
    friend class Session;
    friend class Cursor;
    std::shared_ptr<const detail::Compiled> c_;
};

class Cursor {
  public:
    using Predicate = std::function<bool(const Cursor&)>;

    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;

    Session& session() const { return *session_; }
    const QString& alias() const { return alias_; }
    int area() const { return area_; }
    bool isTemporary() const;
    bool exclusive() const;
    QString path() const;  // empty for a temporary table
    // The table file of a cursor over a DBF table, else nullptr (locks and such); its record
    // pointer is brought to the cursor's record.
    dbf::Table* table() const;

    // --- Structure -----------------------------------------------------------------------
    const std::vector<dbf::FieldSpec>& fields() const;
    int fieldCount() const;
    // Field index by name, case-insensitively: -1 when missing / dbf::Error NoSuchField.
    int fieldIndex(const QString& name) const;
    int field(const QString& name) const;

    // --- Navigation ------------------------------------------------------------------------
    void goTop();
    void goBottom();
    void skip(int n = 1);
    // Positions on record n (1..recordCount()); dbf::Error NoRecord otherwise.
    void goTo(uint32_t recno);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool found() const { return found_; }
    uint32_t recno() const;
    uint32_t recordCount() const;
    bool deleted() const;
    // Reads the change journal, re-keys what others changed and re-reads the current record.
    void refresh();

    // --- Reading the current record (blank values at eof) ----------------------------------
    core::Value value(int field) const;  // C texts right-trimmed
    core::Value value(const QString& name) const;
    core::Decimal number(int field) const;
    QDate date(int field) const;
    bool logical(int field) const;
    QString text(int field) const;
    void text(int field, QString& out) const;  // reuses out's storage

    // --- Writing (the first change locks the record; commit or moving writes it) -----------
    void setValue(int field, const core::Value& v);
    void setValue(const QString& name, const core::Value& v);
    void commit();
    // Appends a blank record and positions on it (it stays current even when hidden).
    void appendBlank();
    // Appends one record holding the record's values for the fields it names (others blank),
    // written whole, so that no other reader ever sees it half-filled; positions on it.
    void appendRecord(const Record& r);
    void deleteRecord();
    void recall();

    // --- Order and seek ----------------------------------------------------------------------
    // Tag by name, case-insensitively; an empty name selects the natural order. Keeps the
    // current record. dbf::Error NoSuchTag for an unknown name.
    void setOrder(const QString& tag);
    QString order() const;  // the tag's name as defined, empty for natural order
    QStringList tagNames() const;
    // Seeks in the current order (dbf::Error NoSuchTag when it is natural). A text is sought in
    // a C tag, a number or date in N/D tags (TypeMismatch otherwise). Returns found().
    bool seek(const core::Value& key, SeekMode mode = SeekMode::Exact);
    // The key of the current record in the current order (blank-padded text, number, date).
    core::Value currentKey() const;

    // --- Filter ----------------------------------------------------------------------------------
    // An expression text (compiled at once; a syntax error throws and leaves the filter as it
    // was) or a predicate. Setting a filter does not move the record pointer.
    void setFilter(const QString& expression);
    void setFilter(Predicate predicate);
    void clearFilter();
    QString filterText() const { return filterText_; }
    bool hasFilter() const;
    // The filter as it is set (text or predicate, already compiled), to put back later as it was.
    struct FilterState {
        QString text;
        Expression expression;
        Predicate predicate;
    };
    FilterState filterState() const { return {filterText_, filterExpr_, filterPred_}; }
    void setFilterState(const FilterState& f);

    // --- Relations ------------------------------------------------------------------------------
    // Whenever this cursor moves, child is positioned by seeking the value of keyExpression
    // (evaluated on this cursor's row) in the child's current order, exactly; with no order set
    // in the child, the value is taken as a record number. The child is positioned at once.
    // A relation that would lead back to this cursor is refused (core::Error).
    void setRelation(const QString& keyExpression, Cursor& child);
    void clearRelations();
    // The child cursors of this cursor's relations, in the order they were set.
    std::vector<Cursor*> relationChildren() const;
    // The key expression texts of the relations, in the same order.
    QStringList relationKeys() const;

    // --- Counting and searching --------------------------------------------------------------
    // Visible records; the record pointer is kept.
    long long count();
    long long count(const Predicate& condition);
    // The visible records in the current order from the top (for a grid's row index: goTo(rows[i])
    // then read); the record pointer is kept.
    std::vector<uint32_t> visibleRecnos();
    // From the top, in the current order, the first visible record meeting the condition;
    // eof and found() false when there is none. continueLocate goes on from the next record.
    bool locate(const QString& condition);
    bool locate(Predicate condition);
    bool continueLocate();

    // --- Scatter / gather ----------------------------------------------------------------------
    // Gather writes only what the editor changed. A record from scatter() keeps the image of its
    // row, and scatterTo() leaves the image of the row in this cursor; gathering into that same
    // row writes just the fields whose value differs from the image, so a field that another
    // workstation changed meanwhile and this copy did not keeps the other's value. The first
    // field written locks the row and reads it afresh (the implicit lock); when nothing differs
    // nothing is written. Without an image of this row (a record built by hand, a record of
    // another row, no scatterTo before) every field is written. Each gather brings the image up
    // to what it wrote.
    Record scatter() const;  // every field (blank values at eof)
    static Record blankRecord(const std::vector<dbf::FieldSpec>& fields);
    // Writes the fields of this table that the record holds; other names are ignored.
    void gather(const Record& r);
    void scatterTo(Variables& vars) const;
    void gatherFrom(const Variables& vars);

    // The tag definitions in use (from the catalogue or the caller).
    const std::vector<TagDef>& tagDefs() const { return tagDefs_; }

  private:
    friend class Session;
    Cursor(Session* session, std::unique_ptr<detail::Store> store, const std::vector<TagDef>& tags, int area,
           const QString& alias);
    bool visibleAt(uint32_t recno);
    bool visibleHere();
    void position(uint32_t recno);  // makes recno current (0 or > count: eof)
    void setEof();
    void afterMove();
    void syncTags(bool force = false);  // journal + own pending re-keys
    void keyNewRecords();               // records the table has and the tags have not seen
    void sync() const;                  // brings the table's record pointer to cur_
    bool deletedAt(uint32_t recno);
    void rekey(uint32_t recno);
    void commitPending();
    void setDeleted(bool deleted);  // marks or recalls the current record
    void moveBy(int dir);
    detail::Tag* findTag(const QString& name) const;
    uint32_t scan(long long slot, int dir, const Predicate* extra);
    long long firstSlot() const;
    long long lastSlot() const;
    long long nextSlot() const;
    long long prevSlot() const;
    bool seekImpl(const core::Value& key, SeekMode mode);
    void relationPosition(const core::Value& key);
    void buildTags();
    bool anyTagBuilt() const;
    void fillTags(const std::vector<detail::Tag*>& todo);
    detail::Tag* usableTag(const QString& name);  // built on its first use
    void withRecord(uint32_t recno, const std::function<void()>& f);
    void forEachVisible(const Predicate& condition, const std::function<void(uint32_t)>& f);
    RowImage imageHere() const;
    bool imageIsOfThisRow(const RowImage& image) const;
    void gatherValues(const std::function<const core::Value*(int field)>& valueOf, RowImage* image);

    Session* session_;
    std::unique_ptr<detail::Store> store_;
    std::vector<TagDef> tagDefs_;
    std::vector<std::unique_ptr<detail::Tag>> tags_;
    detail::Tag* order_ = nullptr;
    int area_ = 0;
    QString alias_;
    bool eof_ = true, bof_ = true, found_ = false;
    bool dirty_ = false;
    uint32_t cur_ = 0;
    uint32_t known_ = 0;     // records the tags have seen
    std::vector<char> del_;  // deleted marks of records 1..known_ (kept with the tags)
    bool mustPoll_ = true;   // another cursor of this session wrote the same table
    std::chrono::steady_clock::time_point lastPoll_{};
    QString filterText_;
    Expression filterExpr_;
    Predicate filterPred_;
    Predicate locatePred_;
    struct Relation {
        Expression key;
        Cursor* child;
    };
    std::vector<Relation> relations_;
    std::vector<Cursor*> parents_;
    mutable std::optional<RowImage> varImage_;  // the row scatterTo() last put into variables
};

}  // namespace data
