/*
 * Keeps the work areas, a map from area number to open cursor, and lets expressions read them.
 * use() and useTemp() check the area and the alias, close what stood in the area and install a new
 * cursor; close() takes the cursor out of the map, then detaches, commits and closes it. Each
 * change of the map raises generation_, which makes expression contexts look their remembered
 * alias up again. Compiled expressions reach fields, variables and record state through a
 * SessionContext at evaluation time, so they follow the cursors as these move. The functions at
 * the end create table files and copy rows out of and into a cursor.
 */
#include "platform/data/session.h"

#include <QDir>
#include <QFileInfo>

#include "platform/core/dates.h"
#include "platform/data/compiled.h"
#include "platform/data/store.h"
#include "platform/dbf/error.h"

namespace data {

namespace detail {

// --- Expressions over the session -------------------------------------------------------------------

core::Value exprValue(const Cursor& c, int field) {
    const dbf::FieldSpec& f = c.fields()[field];
    if (f.type == 'C') {
        QString s;
        c.text(field, s);
        // Expressions see a C field at its full width, unlike value(), which trims. With a width
        // of 5, "AB" becomes "AB" and three blanks, so in a key joined from two fields the second
        // part starts at the same place in every record.
        if (s.size() < f.width) s = s.leftJustified(f.width, QLatin1Char(' '));
        return core::Value(s);
    }
    return c.value(field);
}

// Without a fixed base this follows the area selected at the moment of the call, so two
// evaluations of one expression may read different cursors. It is null when the selected area is
// empty.
Cursor* SessionContext::base() const {
    return base_ ? base_ : s_->currentOrNull();
}

Cursor* SessionContext::cursorFor(const QString& alias) const {
    if (alias.isEmpty()) return base();
    return s_->find(alias);
}

// An empty result means that there is no cursor or no such field; a field without content still
// gives its blank value.
std::optional<core::Value> SessionContext::field(const QString& name) {
    Cursor* c = base();
    if (!c) return std::nullopt;
    int i = c->fieldIndex(name);
    if (i < 0) return std::nullopt;
    return exprValue(*c, i);
}

// The remembered pointer is used only while generation_ stands still, because a close destroys
// cursors and a new one may take over the alias. A failed lookup is remembered as well, as
// nullptr, until the map changes. The alias is compared case-sensitively here, so another spelling
// merely costs a new search.
Cursor* SessionContext::byAlias(const QString& alias) {
    // One expression names the same few aliases row after row: remember the last one.
    if (cachedGen_ != s_->generation_ || cachedAlias_ != alias) {
        cachedAlias_ = alias;
        cachedCursor_ = s_->find(alias);
        cachedGen_ = s_->generation_;
    }
    return cachedCursor_;
}

std::optional<core::Value> SessionContext::aliasField(const QString& alias, const QString& field) {
    Cursor* c = byAlias(alias);
    if (!c) return std::nullopt;
    int i = c->fieldIndex(field);
    if (i < 0) return std::nullopt;
    return exprValue(*c, i);
}

std::optional<core::Value> SessionContext::variable(const QString& name) {
    const core::Value* v = s_->variables().find(name);
    if (!v) return std::nullopt;
    return *v;
}

std::optional<core::Value> SessionContext::arrayElement(const QString& name, int row, int col) {
    const core::Value* v = s_->variables().arrayElement(name, row, col);
    if (!v) return std::nullopt;
    return *v;
}

std::optional<int> SessionContext::recno(const QString& alias) {
    Cursor* c = cursorFor(alias);
    if (!c) return std::nullopt;
    return static_cast<int>(c->recno());
}

std::optional<bool> SessionContext::eof(const QString& alias) {
    Cursor* c = cursorFor(alias);
    if (!c) return std::nullopt;
    return c->eof();
}

std::optional<bool> SessionContext::bof(const QString& alias) {
    Cursor* c = cursorFor(alias);
    if (!c) return std::nullopt;
    return c->bof();
}

std::optional<bool> SessionContext::deleted(const QString& alias) {
    Cursor* c = cursorFor(alias);
    if (!c) return std::nullopt;
    return c->deleted();
}

// Slots exist only for a fixed base: the selected cursor can change between evaluations, and an
// index into its fields would then point at another column.
int SessionContext::fieldSlot(const QString& name) {
    if (!base_) return -1;
    return base_->fieldIndex(name);
}

// Takes only a slot that fieldSlot() returned as 0 or more, which implies that base_ is set.
core::Value SessionContext::fieldBySlot(int slot) {
    return exprValue(*base_, slot);
}

// With a base, names are bound once and rows are then read by slot; without one they are resolved
// at each evaluation. A bound expression reads through the base cursor, which must therefore stay
// open as long as the expression is evaluated.
Compiled::Compiled(Session* s, Cursor* base, const QString& text)
    : text_(text), e_(expr::Expression::compile(text)), ctx_(s, base) {
    if (base) {
        bound_ = e_.bind(ctx_);
        bound_ok_ = true;
    }
}

core::Value Compiled::eval() const {
    return bound_ok_ ? bound_.evaluate() : e_.evaluate(ctx_);
}
bool Compiled::test() const {
    return bound_ok_ ? bound_.test() : e_.test(ctx_);
}

}  // namespace detail

// --- Session ------------------------------------------------------------------------------------------

Session::Session() = default;

// The cursors are closed here, while the members they reach through their session pointer still
// exist.
Session::~Session() {
    closeAll();
}

Cursor& Session::install(std::unique_ptr<Cursor> c, const UseOptions& o) {
    Cursor& ref = *c;
    areas_[c->area()] = std::move(c);
    ++generation_;
    if (o.select) selected_ = ref.area();
    return ref;
}

// Only the last suffix is cut: "a.b.dbf" gives "a.b". The result is both the default alias and the
// name looked up in the catalogue.
static QString stemOf(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

// Areas count from 1, which leaves 0 free to mean "not given" in the options and "not found" in
// areaOf().
static void checkArea(int area) {
    if (area < 1 || area > kMaxArea)
        throw Error(Error::Kind::NoArea, QStringLiteral("Неверный номер рабочей области %1").arg(area));
}

Cursor& Session::use(const QString& path, const UseOptions& o) {
    int area = o.area ? o.area : freeArea();
    checkArea(area);
    QString alias = o.alias.isEmpty() ? stemOf(path) : o.alias;
    // The alias may belong to the very area being replaced, as that cursor is about to close. A
    // clash with another area throws before anything has been closed.
    int other = areaOf(alias);
    if (other && other != area)
        throw Error(Error::Kind::AliasInUse, QStringLiteral("Псевдоним '%1' уже используется").arg(alias));
    // From here on the old cursor is gone: if the open or a tag expression fails, the area stays
    // empty.
    close(area);
    const TableDef* def = Catalogue::instance().find(stemOf(path));
    dbf::OpenOptions oo;
    oo.mode = o.mode.value_or(openMode_);
    // A table the catalogue says the program never writes is never opened for writing.
    oo.readOnly = o.readOnly || (def && def->readOnly);
    oo.codePage = o.codePage;
    std::vector<TagDef> tags;
    // Tags from the caller replace the catalogue's list altogether; an empty list given on purpose
    // means no tags.
    if (o.tags) {
        tags = *o.tags;
    } else if (def) {
        tags = def->tags;
    }
    std::unique_ptr<detail::Store> store = detail::openDbf(path, oo);
    std::unique_ptr<Cursor> c(new Cursor(this, std::move(store), tags, area, alias));
    return install(std::move(c), o);
}

// Hands back the cursor already open in the given area when use() would open the same thing there,
// else nullptr. All the tests come before the first change, so a refusal leaves the cursor as it
// was. Tags that are already built survive, which a new open would have to build again.
Cursor* Session::reuse(const QString& path, const UseOptions& o) {
    Cursor* c = o.area ? cursorIn(o.area) : nullptr;
    if (!c || c->isTemporary() || o.tags || o.codePage) return nullptr;
    const QString alias = o.alias.isEmpty() ? stemOf(path) : o.alias;
    if (c->alias().compare(alias, Qt::CaseInsensitive) != 0) return nullptr;
    if (QFileInfo(c->path()).absoluteFilePath() != QFileInfo(path).absoluteFilePath()) return nullptr;
    const TableDef* def = Catalogue::instance().find(stemOf(path));
    // Mode and read-only are worked out just as in use(); the two places must stay in step.
    const bool exclusive = o.mode.value_or(openMode_) == dbf::OpenMode::Exclusive;
    const bool readOnly = o.readOnly || (def && def->readOnly);
    dbf::Table* t = c->store_->table();
    if (!t || c->exclusive() != exclusive || t->readOnly() != readOnly) return nullptr;
    const std::vector<TagDef> none;
    const std::vector<TagDef>& tags = def ? def->tags : none;
    // The lists must agree in order as well as in content, since they are compared position by
    // position.
    if (tags.size() != c->tagDefs_.size()) return nullptr;
    for (size_t i = 0; i < tags.size(); ++i)
        if (tags[i].name != c->tagDefs_[i].name || tags[i].key != c->tagDefs_[i].key ||
            tags[i].forExpr != c->tagDefs_[i].forExpr || tags[i].descending != c->tagDefs_[i].descending ||
            tags[i].unique != c->tagDefs_[i].unique)
            return nullptr;
    // The relations go first, so that the moves below do not drag children along or get driven by
    // a parent. Pending changes are written before unlockAll(), while their record is still
    // locked.
    detachRelations(c);
    c->commitPending();
    t->unlockAll();
    // What follows drops what the previous user left behind: filter, search condition, row image,
    // order and found(). Then the table is read afresh and the cursor stands at the top in natural
    // order.
    c->clearFilter();
    c->locatePred_ = nullptr;
    c->varImage_.reset();
    c->order_ = nullptr;
    c->found_ = false;
    c->refresh();
    c->goTop();
    if (o.select) selected_ = c->area();
    return c;
}

Cursor& Session::useTemp(const TableDef& def, const UseOptions& o) {
    int area = o.area ? o.area : freeArea();
    checkArea(area);
    QString alias = o.alias.isEmpty() ? def.name : o.alias;
    int other = areaOf(alias);
    if (other && other != area)
        throw Error(Error::Kind::AliasInUse, QStringLiteral("Псевдоним '%1' уже используется").arg(alias));
    close(area);
    std::vector<TagDef> tags = o.tags ? *o.tags : def.tags;
    std::unique_ptr<detail::Store> store = detail::makeMemory(alias, def.fields);
    std::unique_ptr<Cursor> c(new Cursor(this, std::move(store), tags, area, alias));
    return install(std::move(c), o);
}

Cursor& Session::useTemp(const QString& name, const UseOptions& o) {
    const TableDef* def = Catalogue::instance().find(name);
    if (!def) throw Error(Error::Kind::NoDefinition, QStringLiteral("Нет описания курсора '%1'").arg(name));
    return useTemp(*def, o);
}

// An empty area may be selected: currentOrNull() then gives nullptr and current() throws.
// Selecting by alias, in contrast, needs an open cursor.
void Session::select(int area) {
    checkArea(area);
    selected_ = area;
}

void Session::select(const QString& alias) {
    int a = areaOf(alias);
    if (!a) throw Error(Error::Kind::NoAlias, QStringLiteral("Псевдоним '%1' не найден").arg(alias));
    selected_ = a;
}

Cursor* Session::currentOrNull() const {
    return cursorIn(selected_);
}

Cursor& Session::current() const {
    Cursor* c = currentOrNull();
    if (!c)
        throw Error(Error::Kind::NoArea, QStringLiteral("В рабочей области %1 нет таблицы").arg(selected_));
    return *c;
}

// At most one cursor can match, because use() and useTemp() refuse an alias held by another area.
Cursor* Session::find(const QString& alias) const {
    for (const auto& [n, c] : areas_)
        if (c->alias().compare(alias, Qt::CaseInsensitive) == 0) return c.get();
    return nullptr;
}

Cursor& Session::cursor(const QString& alias) const {
    Cursor* c = find(alias);
    if (!c) throw Error(Error::Kind::NoAlias, QStringLiteral("Псевдоним '%1' не найден").arg(alias));
    return *c;
}

Cursor* Session::cursorIn(int area) const {
    auto it = areas_.find(area);
    return it == areas_.end() ? nullptr : it->second.get();
}

int Session::areaOf(const QString& alias) const {
    Cursor* c = find(alias);
    return c ? c->area() : 0;
}

// Takes the lowest free number not below from. With areas 1, 2 and 4 in use, a search from 1 gives
// 3; a from below 1 starts at 1.
int Session::freeArea(int from) const {
    for (int a = std::max(1, from); a <= kMaxArea; ++a)
        if (!areas_.count(a)) return a;
    throw Error(Error::Kind::NoArea, QStringLiteral("Нет свободной рабочей области"));
}

// Cuts the relations in both directions: those of c to its children, and those of its parents that
// point to c. Without the second part a parent would go on seeking in a cursor that has been
// destroyed.
void Session::detachRelations(Cursor* c) {
    c->clearRelations();
    for (Cursor* p : std::vector<Cursor*>(c->parents_)) {
        auto& rel = p->relations_;
        rel.erase(
            std::remove_if(rel.begin(), rel.end(), [c](const Cursor::Relation& r) { return r.child == c; }),
            rel.end());
    }
    c->parents_.clear();
}

void Session::announceWrite(const Cursor* from) {
    QString path = from->path();
    // Temporary tables have an empty path, so without this return they would all pass for the same
    // table.
    if (path.isEmpty()) return;
    for (const auto& [n, c] : areas_)
        if (c.get() != from && c->path() == path) c->mustPoll_ = true;
}

void Session::close(int area) {
    auto it = areas_.find(area);
    if (it == areas_.end()) return;
    // The cursor leaves the map before its last write. If commitPending() throws, the area is
    // already free, no parent points to the cursor any more, and the local pointer destroys it.
    // selected_ is not changed, so the closed area may remain the selected one.
    std::unique_ptr<Cursor> c = std::move(it->second);
    areas_.erase(it);
    ++generation_;
    detachRelations(c.get());
    c->commitPending();
    c->store_->close();
}

void Session::close(const QString& alias) {
    int a = areaOf(alias);
    if (a) close(a);
}

void Session::closeRange(int from, int to) {
    // Runs over a copy of the area numbers, as close() erases from the map.
    for (int a : usedAreas())
        if (a >= from && a <= to) close(a);
}

void Session::closeAll() {
    for (int a : usedAreas()) {
        try {
            close(a);
        } catch (...) {
            // An error in one cursor must not keep the others open. close() has normally erased
            // the entry before it throws, and erasing a missing key does nothing.
            areas_.erase(a);
            ++generation_;
        }
    }
}

std::vector<int> Session::usedAreas() const {
    std::vector<int> r;
    for (const auto& [n, c] : areas_) r.push_back(n);
    return r;
}

Expression Session::compile(const QString& text, Cursor* base) {
    Expression e;
    // Copies of an Expression share this one compiled object, which holds a pointer to the
    // session; the session must outlive them.
    e.c_ = std::make_shared<detail::Compiled>(this, base, text);
    return e;
}

core::Value Session::eval(const QString& text, Cursor* base) {
    // The text is compiled anew on each call; for a loop over records, keep the result of
    // compile() instead.
    return compile(text, base).eval();
}

// --- Creating tables ---------------------------------------------------------------------------------------

QString tablePath(const TableDef& def, const QString& folder) {
    return QDir(folder).filePath(def.name + QStringLiteral(".dbf"));
}

void create(const TableDef& def, const QString& folder, bool overwrite) {
    dbf::CreateOptions o;
    o.overwrite = overwrite;
    // Only the fields go into the file; the tags of def are built in memory by the cursor that
    // opens it.
    dbf::Table::create(tablePath(def, folder), def.fields, o);
}

// --- Export and import
// ----------------------------------------------------------------------------------------

Rows exportRows(Cursor& c, const QStringList& columns) {
    Rows out;
    Session& s = c.session();
    std::vector<int> direct;  // field index of c, or -1 for an expression
    std::vector<Expression> exprs;
    QStringList cols = columns;
    if (cols.isEmpty())
        for (const auto& f : c.fields()) cols << f.name;
    for (const QString& col : cols) {
        // A column that names a field is read directly; anything else is compiled as an expression
        // with c as its base.
        int i = c.fieldIndex(col.trimmed());
        direct.push_back(i);
        exprs.push_back(i >= 0 ? Expression() : s.compile(col, &c));
        out.columns << col.trimmed();
    }
    bool wasEof = c.eof();
    uint32_t here = c.recno();
    for (c.goTop(); !c.eof(); c.skip(1)) {
        std::vector<core::Value> row;
        row.reserve(cols.size());
        // Plain columns come out trimmed, whereas an expression works on padded text: with a width
        // of 5, a field holding "AB" is exported as "AB", but an expression reading it sees three
        // blanks more.
        for (int k = 0; k < cols.size(); ++k)
            row.push_back(direct[k] >= 0 ? c.value(direct[k]) : exprs[k].eval());
        out.rows.push_back(std::move(row));
    }
    // The loop ends at eof, so a cursor that stood there needs no move. goTo() also returns to a
    // record that the filter hides.
    if (!wasEof && here >= 1 && here <= c.recordCount()) c.goTo(here);
    return out;
}

namespace {

// Fits a foreign value to the field's type. An empty result means that it cannot be fitted, which
// importRows() turns into an error; null becomes the field's blank value.
std::optional<core::Value> convert(const core::Value& v, const dbf::FieldSpec& f) {
    if (v.isNull()) return detail::blankValue(f);
    switch (f.type) {
        case 'C':
        case 'M':
        case 'V':
        case 'Q':
            if (v.isText()) return v;
            if (v.isNumber()) return core::Value(v.num().normalized().toString());
            return core::Value(v.toDisplay());
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
        case 'B': {
            // Stays empty for a date or for text that does not parse, and the value is then
            // refused.
            std::optional<core::Decimal> d;
            if (v.isNumber()) d = v.num();
            if (v.isText()) d = core::Decimal::parse(v.text());
            if (v.isLogical()) d = core::Decimal(v.logical() ? 1 : 0);
            if (!d) return std::nullopt;
            // The width counts the sign and the decimal point, and the check is made after
            // rounding. For width 5 with 2 decimals, 99.99 fits, but 99.999 rounds to 100.00, six
            // characters, and is refused.
            if ((f.type == 'N' || f.type == 'F') &&
                d->round(f.decimals).toStdString(f.decimals).size() > size_t(f.width))
                return std::nullopt;  // would not fit the field
            return core::Value(*d);
        }
        case 'D':
        case 'T':
            if (v.isDate() || v.isDateTime()) return v;
            if (v.isText()) {
                QString t = v.text().trimmed();
                if (t.isEmpty()) return core::Value::emptyDate();
                // The ISO form is tried only when ctod() finds no valid date. Text imported into a
                // T field this way carries no time.
                QDate d = core::ctod(t);
                if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
                if (d.isValid()) return core::Value(d);
            }
            return std::nullopt;
        case 'L':
            if (v.isLogical()) return v;
            if (v.isNumber()) return core::Value(!v.num().isZero());
            if (v.isText()) {
                // Blank text counts as false, and the Russian letters for no and yes are accepted
                // in either case. Any other word is refused rather than taken as false.
                QString t = v.text().trimmed().toUpper();
                if (t.isEmpty() || t == QLatin1String(".F.") || t == QLatin1String("F") ||
                    t == QLatin1String("N") || t == QStringLiteral("Н") || t == QLatin1String("0") ||
                    t == QLatin1String("FALSE"))
                    return core::Value(false);
                if (t == QLatin1String(".T.") || t == QLatin1String("T") || t == QLatin1String("Y") ||
                    t == QStringLiteral("Д") || t == QLatin1String("1") || t == QLatin1String("TRUE"))
                    return core::Value(true);
            }
            return std::nullopt;
    }
    return v;
}

}  // namespace

// Works in two passes: all rows are converted first and appended afterwards, so a value that does
// not fit throws before the table has been touched. An error while appending leaves the records
// already added in place.
int importRows(Cursor& target, const Rows& rows) {
    std::vector<std::pair<int, int>> map;  // column -> field
    for (int k = 0; k < rows.columns.size(); ++k) {
        int f = target.fieldIndex(rows.columns[k].trimmed());
        // Columns without a field of that name are skipped silently.
        if (f >= 0) map.emplace_back(k, f);
    }
    std::vector<std::vector<std::pair<int, core::Value>>> ready;
    ready.reserve(rows.rows.size());
    for (size_t r = 0; r < rows.rows.size(); ++r) {
        std::vector<std::pair<int, core::Value>> one;
        for (auto [k, f] : map) {
            // A row may be shorter than the column list; the fields it lacks stay blank in the new
            // record.
            if (k >= static_cast<int>(rows.rows[r].size())) continue;
            const dbf::FieldSpec& fs = target.fields()[f];
            auto v = convert(rows.rows[r][k], fs);
            // The row number in the message counts from 1. The four texts go into a single arg()
            // call, so a "%4" inside the imported value is not taken for a placeholder.
            if (!v)
                throw Error(Error::Kind::BadImport,
                            QStringLiteral("Строка %1, столбец %2: значение '%3' не подходит полю %4 типа %5")
                                .arg(r + 1)
                                .arg(rows.columns[k], rows.rows[r][k].toDisplay(), fs.name,
                                     QString(QLatin1Char(fs.type))));
            one.emplace_back(f, *v);
        }
        ready.push_back(std::move(one));
    }
    int n = 0;
    for (const auto& one : ready) {
        Record rec;
        for (const auto& [f, v] : one) rec.set(target.fields()[f].name, v);
        target.appendRecord(rec);
        ++n;
    }
    return n;
}

}  // namespace data
