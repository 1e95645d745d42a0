#pragma once
// The data session of a run: numbered work areas with aliases, the selected area, the opening
// mode of the run, the deleted-rows setting and the public variables. One Session per run.
//
//   data::Session s;
//   s.use(pathDbf + "Lorvek.dbf", {.area = 9});        // tags from the catalogue, shared
//   s.cursor("Lorvek").setOrder("Fio");
//   s.select("Lorvek");
//   data::Expression e = s.compile("rDol.Status=2 .and. cUtochDol=0");
//
// Errors: data::Error (no such area or alias, alias in use) and the cursor's errors.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/error.h"
#include "platform/data/cursor.h"
#include "platform/data/tabledef.h"
#include "platform/data/variables.h"
#include "platform/dbf/table.h"

namespace data {

namespace detail {
class SessionContext;
}

class Error : public core::Error {
  public:
    enum class Kind { NoArea, NoAlias, AliasInUse, NoDefinition, BadImport };
    Error(Kind kind, const QString& message) : core::Error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

// Highest work area number.
inline constexpr int kMaxArea = 32767;

struct UseOptions {
    int area = 0;                             // 0: the lowest free area
    QString alias;                            // empty: the file stem (or the definition's name)
    std::optional<dbf::OpenMode> mode;        // empty: the opening mode of the run
    std::optional<std::vector<TagDef>> tags;  // empty: the catalogue's tags for the table's name
    std::optional<core::CodePage> codePage;   // overrides the header's mark
    bool readOnly = false;                    // also when the catalogue marks the table read-only
    bool select = true;                       // make the area the selected one
};

class Session {
  public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // --- Settings of the run -------------------------------------------------------------------
    dbf::OpenMode openMode() const { return openMode_; }
    void setOpenMode(dbf::OpenMode m) { openMode_ = m; }
    bool deletedHidden() const { return deletedHidden_; }
    void setDeletedHidden(bool on) { deletedHidden_ = on; }
    // Least time between two reads of other processes' changes at navigation points (0: every
    // time). refresh() reads them whatever the interval.
    int refreshIntervalMs() const { return refreshIntervalMs_; }
    void setRefreshIntervalMs(int ms) { refreshIntervalMs_ = ms < 0 ? 0 : ms; }

    Variables& variables() { return vars_; }
    const Variables& variables() const { return vars_; }

    // --- Work areas ----------------------------------------------------------------------------
    // Opens a table file into an area (closing what the area held). dbf::Error on failure
    // (NotFound, InUse...), in which case the area is left empty.
    Cursor& use(const QString& path, const UseOptions& options = {});
    // The cursor in options.area when it holds the file `path` opened as use() would open it now
    // (mode, read-only, alias, the catalogue's tags), brought to the state a fresh open leaves:
    // its changes written and locks released, no filter or relations, others' changes read,
    // natural order, on the first record, the area selected as use() would. Its tags stay built
    // and current, which spares reading the table again. nullptr when the area holds anything
    // else (use() it then).
    Cursor* reuse(const QString& path, const UseOptions& options);
    // Creates an empty in-memory table from a definition (fields and tags), in natural order.
    Cursor& useTemp(const TableDef& def, const UseOptions& options = {});
    // The same for a definition registered in the catalogue (data::Error NoDefinition).
    Cursor& useTemp(const QString& definitionName, const UseOptions& options = {});

    void select(int area);              // 1..kMaxArea, empty or not
    void select(const QString& alias);  // data::Error NoAlias when no area has it
    int selectedArea() const { return selected_; }
    // The cursor of the selected area; data::Error NoArea when it is empty.
    Cursor& current() const;
    Cursor* currentOrNull() const;
    Cursor& cursor(const QString& alias) const;  // data::Error NoAlias
    Cursor* find(const QString& alias) const;    // nullptr when no area has it
    Cursor* cursorIn(int area) const;            // nullptr when empty
    int areaOf(const QString& alias) const;      // 0 when none
    // Lowest empty area at or above `from`.
    int freeArea(int from = 1) const;

    void close(int area);
    void close(const QString& alias);  // nothing when no area has it
    void closeRange(int from, int to);
    void closeAll();
    std::vector<int> usedAreas() const;

    // --- Expressions ---------------------------------------------------------------------------
    // Compiles a text against this session. expr::Error (a syntax error with its position).
    // base: the cursor whose fields bare names mean (nullptr: the selected one at each eval);
    // the expression may be used while its base cursor stays open.
    Expression compile(const QString& text, Cursor* base = nullptr);
    // Evaluates once.
    core::Value eval(const QString& text, Cursor* base = nullptr);

  private:
    friend class Cursor;
    friend class Expression;
    friend class detail::SessionContext;
    Cursor& install(std::unique_ptr<Cursor> c, const UseOptions& o);
    void detachRelations(Cursor* c);
    void announceWrite(const Cursor* from);

    std::map<int, std::unique_ptr<Cursor>> areas_;
    int selected_ = 1;
    dbf::OpenMode openMode_ = dbf::OpenMode::Shared;
    bool deletedHidden_ = true;
    int refreshIntervalMs_ = 5;
    uint64_t generation_ = 0;  // changes whenever an area is opened or closed
    Variables vars_;
};

// Writes an empty table file NAME.dbf of the definition into folder (fields only; tags live in
// memory). dbf::Error BadDefinition / InUse (exists and !overwrite).
void create(const TableDef& def, const QString& folder, bool overwrite = false);
QString tablePath(const TableDef& def, const QString& folder);

// Rows taken out of a cursor or put into a table.
struct Rows {
    QStringList columns;
    std::vector<std::vector<core::Value>> rows;
};

// Every visible row of the cursor in its order and filter, from the top; each column is a
// field name, alias.field / alias->field of a related table, or any expression. An empty list
// takes every field of the cursor. The record pointer is restored afterwards.
Rows exportRows(Cursor& c, const QStringList& columns = {});
// Appends one record per row, columns matched to fields by name (case-insensitively; columns
// the table lacks are skipped). Values are converted to the field types (texts to numbers and
// dates leniently). All rows are checked before the first is written: data::Error BadImport
// names the row and column that cannot be converted, and nothing is appended then.
// Returns the number of rows appended.
int importRows(Cursor& target, const Rows& rows);

}  // namespace data
