/*
 * Opens a region's FIAS table read-only and answers the address editor's questions about it: an
 * object by its key, its path text, whether a settlement has streets, and the picker's rows. All
 * of these share one cursor, whose filter and order belong to the picker. Lookups therefore go
 * through unfiltered(), which lifts the filter for the call and puts order, filter and row back
 * afterwards. The filter methods, by contrast, change the cursor and leave it so. The work area
 * taken in open() is released by the destructor.
 */
#include "personal_file/fias/fiastable.h"

#include <QFileInfo>
#include <algorithm>

#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"

namespace pf::fias {

// open() uses this definition twice: the tags go into the open options, and the field names are
// the columns the file must have. A field added here thus becomes required of every regional file.
data::TableDef FiasTableDef() {
    data::TableDef d;
    d.name = kFiasAlias;
    d.fields = {
        {QStringLiteral("FiasOid"), 'C', 36, 0},   {QStringLiteral("Id"), 'N', 6, 0},
        {QStringLiteral("Father"), 'N', 6, 0},     {QStringLiteral("Name"), 'C', 120, 0},
        {QStringLiteral("ShortName"), 'C', 10, 0}, {QStringLiteral("Level"), 'N', 2, 0},
        {QStringLiteral("Actual"), 'L', 1, 0},
    };
    d.tags = {data::TagDef(QStringLiteral("Id"), QStringLiteral("Id")),
              data::TagDef(QStringLiteral("FiasOid"), QStringLiteral("FiasOid"))};
    d.owner = QStringLiteral("personal_file");
    d.readOnly = true;
    return d;
}

// The kinds are compared exactly after trimming, case included. Level 4 with "г" passes, level 4
// with "с/с" does not, and level 7 fails whatever its kind.
bool IsSettlementKind(int level, const QString& shortName) {
    if (level < 4 || level > 6) return false;
    const QString k = shortName.trimmed();
    return k != QStringLiteral("с/п") && k != QStringLiteral("с/мо") && k != QStringLiteral("с/с");
}

namespace {
bool holds(const QString& name, const QString& search) {
    const QString s = search.trimmed();
    return s.isEmpty() || name.contains(s, Qt::CaseInsensitive);
}
}  // namespace

bool SettlementPasses(const FiasObject& o, const QString& search) {
    return o.actual && IsSettlementKind(o.level, o.shortName) && holds(o.name, search);
}

bool StreetPasses(const FiasObject& o, long long father, const QString& search) {
    return o.father == father && o.level > 6 && o.actual && holds(o.name, search);
}

QString TooManyRaionMessage() {
    return QStringLiteral("Позиций более %1.").arg(kRaionLimit) + QStringLiteral("\r") +
           QStringLiteral("Уточните фильтр.");
}

std::unique_ptr<FiasTable> FiasTable::open(data::Session& session, const QString& twoDigits) {
    const RegionCode rc = CheckCodRegion(twoDigits);
    // A code that is empty, zero or malformed ends here, before any file name is made of it. The
    // caller sees the same nullptr as for a file that is not there.
    if (rc.kind != RegionCode::Kind::Valid) return nullptr;
    const QString path = core::findCaseInsensitive(core::mapPath(FiasTablePath(rc.code)));
    if (path.isEmpty() || !QFileInfo(path).isFile()) return nullptr;
    data::UseOptions o;
    o.area = session.freeArea();
    o.alias = kFiasAlias;
    o.mode = dbf::OpenMode::Shared;
    o.readOnly = true;
    o.tags = FiasTableDef().tags;
    o.select = false;
    const QString shown = core::shownPath(path);
    // A pointer, because the cursor is obtained inside the try block and needed after it.
    data::Cursor* c = nullptr;
    try {
        c = &session.use(path, o);  // a failed open leaves the area empty
    } catch (const dbf::Error& e) {
        throw FiasTableUnreadable(QStringLiteral("Файл ") + shown +
                                  QStringLiteral(" не может быть прочитан: ") + e.message());
    }
    for (const dbf::FieldSpec& f : FiasTableDef().fields)
        if (c->fieldIndex(f.name) < 0) {
            // No FiasTable exists yet whose destructor would close the area, so it is closed by
            // hand before the throw.
            session.close(o.area);
            throw FiasTableUnreadable(QStringLiteral("В файле ") + shown + QStringLiteral(" нет поля ") +
                                      f.name + QStringLiteral("."));
        }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<FiasTable>(new FiasTable(session, *c, rc.code));
}

// Column positions are looked up once here, since read() and the row filters use them for row
// after row. open() has already made sure that the columns exist.
FiasTable::FiasTable(data::Session& session, data::Cursor& cursor, const QString& code)
    : session_(session), cursor_(&cursor), code_(code), area_(cursor.area()) {
    fOid_ = cursor.field(QStringLiteral("FiasOid"));
    fId_ = cursor.field(QStringLiteral("Id"));
    fFather_ = cursor.field(QStringLiteral("Father"));
    fName_ = cursor.field(QStringLiteral("Name"));
    fShort_ = cursor.field(QStringLiteral("ShortName"));
    fLevel_ = cursor.field(QStringLiteral("Level"));
    fActual_ = cursor.field(QStringLiteral("Actual"));
}

// The cursor is compared as well as the area number: if the area was closed and reused meanwhile,
// another table's cursor is there and must stay open.
FiasTable::~FiasTable() {
    // Only the area this object opened, and only while it still holds this table.
    if (session_.cursorIn(area_) == cursor_) session_.close(area_);
}

FiasObject FiasTable::read(const data::Cursor& c) const {
    FiasObject o;
    o.oid = c.text(fOid_).trimmed();
    o.id = c.number(fId_).toInt64();
    o.father = c.number(fFather_).toInt64();
    o.name = c.text(fName_).trimmed();
    o.shortName = c.text(fShort_).trimmed();
    o.level = static_cast<int>(c.number(fLevel_).toInt64());
    o.actual = c.logical(fActual_);
    return o;
}

FiasObject FiasTable::current() const {
    return read(*cursor_);
}

// Runs f on the cursor with no filter and returns its result. The definition must stay above its
// callers, as the return type is deduced from the body.
template <class F>
auto FiasTable::unfiltered(F f) {
    data::Cursor& c = *cursor_;
    const data::Cursor::FilterState filter = c.filterState();
    const QString order = c.order();
    // End of file and record number are taken before the filter is lifted and f moves the cursor.
    const bool atEnd = c.eof();
    const uint32_t recno = c.recno();
    c.clearFilter();
    struct Restore {
        data::Cursor& c;
        const data::Cursor::FilterState& filter;
        const QString& order;
        bool atEnd;
        uint32_t recno;
        // A destructor, so the cursor is also put back when f throws. Order and filter come before
        // the row, because the move to the end below depends on both.
        ~Restore() {
            c.setOrder(order);
            c.setFilterState(filter);
            if (!atEnd && recno >= 1 && recno <= c.recordCount())
                c.goTo(recno);
            else {
                // The end position is reached by stepping one past the last row. If no row is
                // visible, goBottom already leaves the cursor at the end and the step is skipped.
                c.goBottom();
                if (!c.eof()) c.skip(1);
            }
        }
    } restore{c, filter, order, atEnd, recno};
    // The result is made before the cursor is put back, so f must return values read from the row,
    // not something that still looks at the cursor.
    return f(c);
}

std::optional<FiasObject> FiasTable::byOid(const QString& oid) {
    const QString key = oid.trimmed();
    if (key.isEmpty()) return std::nullopt;
    return unfiltered([&](data::Cursor& c) -> std::optional<FiasObject> {
        c.setOrder(QStringLiteral("FiasOid"));
        if (!c.seek(core::Value(key))) return std::nullopt;
        return read(c);
    });
}

std::optional<FiasObject> FiasTable::byId(long long id) {
    return unfiltered([&](data::Cursor& c) -> std::optional<FiasObject> {
        c.setOrder(QStringLiteral("Id"));
        if (!c.seek(core::Value(core::Decimal(id)))) return std::nullopt;
        return read(c);
    });
}

// One unfiltered() spans the whole climb, so the cursor is put back once and not after each
// ancestor, as calls to byId() would do.
QString FiasTable::pathText(const FiasObject& o) {
    return unfiltered([&](data::Cursor& c) {
        c.setOrder(QStringLiteral("Id"));
        return PathText(o, [&](long long id) -> std::optional<FiasObject> {
            if (!c.seek(core::Value(core::Decimal(id)))) return std::nullopt;
            return read(c);
        });
    });
}

// Only direct children count: an object above level 6 whose Father is another object is not found.
// The picker's settlement filter has to be lifted here, as it would hide every such row.
bool FiasTable::hasCurrentStreets(long long settlementId) {
    return unfiltered([&](data::Cursor& c) {
        // Local copies let the predicate capture plain numbers instead of this object.
        const int fFather = fFather_, fLevel = fLevel_, fActual = fActual_;
        return c.locate([=](const data::Cursor& r) {
            return r.number(fFather).toInt64() == settlementId && r.number(fLevel).toInt64() > 6 &&
                   r.logical(fActual);
        });
    });
}

// The same test as SettlementPasses, made on the raw row without building a FiasObject; a change
// to one must be made in the other. The level is checked as long long before it is narrowed to
// int.
bool FiasTable::settlementRow(const data::Cursor& r, const QString& search) const {
    const long long level = r.number(fLevel_).toInt64();
    if (level < 4 || level > 6 || !r.logical(fActual_)) return false;
    if (!IsSettlementKind(static_cast<int>(level), r.text(fShort_))) return false;
    const QString s = search.trimmed();
    return s.isEmpty() || r.text(fName_).contains(s, Qt::CaseInsensitive);
}

// The raw-row twin of StreetPasses, to be kept in step with it. Level 7 is the first that passes.
bool FiasTable::streetRow(const data::Cursor& r, long long father, const QString& search) const {
    if (r.number(fFather_).toInt64() != father || r.number(fLevel_).toInt64() <= 6 || !r.logical(fActual_))
        return false;
    const QString s = search.trimmed();
    return s.isEmpty() || r.text(fName_).contains(s, Qt::CaseInsensitive);
}

// The predicate holds a copy of the search text but a pointer to this object, so the filter must
// not be evaluated after the object is gone.
void FiasTable::filterSettlements(const QString& search) {
    const QString s = search.trimmed();
    cursor_->setFilter([this, s](const data::Cursor& r) { return settlementRow(r, s); });
}

void FiasTable::filterStreets(long long father, const QString& search) {
    const QString s = search.trimmed();
    cursor_->setFilter([this, father, s](const data::Cursor& r) { return streetRow(r, father, s); });
}

void FiasTable::clearFilter() {
    cursor_->clearFilter();
}

// Works in three steps: collect the matching record numbers, read their objects, then build the
// texts. Rows are read out first because pathText() moves the same cursor.
std::optional<std::vector<RaionRow>> FiasTable::raionList(const QString& search) {
    data::Cursor& c = *cursor_;
    const data::Cursor::FilterState before = c.filterState();
    filterSettlements(search);
    std::vector<uint32_t> recnos;
    {
        // The picker's order is set aside only while the numbers are collected, which fixes the
        // list in Id order.
        const QString order = c.order();
        c.setOrder(QStringLiteral("Id"));
        recnos = c.visibleRecnos();
        c.setOrder(order);
    }
    c.setFilterState(before);
    // Exactly 100 settlements still give a list, 101 give nullopt. The test comes after the
    // picker's filter is back and before any object is read.
    if (recnos.size() > static_cast<size_t>(kRaionLimit)) return std::nullopt;
    std::vector<FiasObject> objects;
    objects.reserve(recnos.size());
    unfiltered([&](data::Cursor& u) {
        for (uint32_t n : recnos) {
            u.goTo(n);
            objects.push_back(read(u));
        }
        return 0;
    });
    std::vector<RaionRow> rows;
    rows.reserve(objects.size());
    for (const FiasObject& o : objects) {
        QString str = pathText(o);
        // Drops the two characters of the closing separator: "Сокол г, " becomes "Сокол г".
        if (str.endsWith(QStringLiteral(", "))) str.chop(2);
        rows.push_back({str, o.oid, o.id, ObjectText(o)});
    }
    return rows;
}

}  // namespace pf::fias
