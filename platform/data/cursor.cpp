#include "platform/data/cursor.h"

#include <algorithm>

#include "platform/data/compiled.h"
#include "platform/data/session.h"
#include "platform/data/store.h"
#include "platform/data/tag.h"
#include "platform/dbf/error.h"

namespace data {

using detail::Tag;

// --- Expression -------------------------------------------------------------------------------

core::Value Expression::eval() const {
    if (!c_) throw core::Error(QStringLiteral("Пустое выражение"));
    return c_->eval();
}

bool Expression::test() const {
    if (!c_) throw core::Error(QStringLiteral("Пустое выражение"));
    return c_->test();
}

const QString& Expression::text() const {
    static const QString empty;
    return c_ ? c_->text() : empty;
}

// --- Cursor -------------------------------------------------------------------------------------

Cursor::Cursor(Session* session, std::unique_ptr<detail::Store> store, const std::vector<TagDef>& tags,
               int area, const QString& alias)
    : session_(session), store_(std::move(store)), tagDefs_(tags), area_(area), alias_(alias) {
    buildTags();
    goTop();
}

Cursor::~Cursor() = default;

bool Cursor::isTemporary() const {
    return store_->temporary();
}
bool Cursor::exclusive() const {
    return store_->exclusive();
}
QString Cursor::path() const {
    return store_->path();
}
dbf::Table* Cursor::table() const {
    sync();
    return store_->table();
}

void Cursor::sync() const {
    if (!eof_ && cur_ && store_->recno() != cur_) store_->goTo(cur_);
}

bool Cursor::deletedAt(uint32_t recno) {
    if (recno >= 1 && recno <= known_ && recno <= del_.size()) return del_[recno - 1];
    store_->goTo(recno);
    return store_->deleted();
}
const std::vector<dbf::FieldSpec>& Cursor::fields() const {
    return store_->fields();
}
int Cursor::fieldCount() const {
    return static_cast<int>(store_->fields().size());
}
int Cursor::fieldIndex(const QString& name) const {
    return store_->fieldIndex(name);
}

int Cursor::field(const QString& name) const {
    int i = store_->fieldIndex(name);
    if (i < 0)
        throw dbf::Error(dbf::ErrorKind::NoSuchField, store_->name(),
                         QStringLiteral("Поле '%1' не найдено в %2").arg(name, alias_));
    return i;
}

uint32_t Cursor::recordCount() const {
    return store_->count();
}
uint32_t Cursor::recno() const {
    return eof_ ? store_->count() + 1 : cur_;
}
bool Cursor::deleted() const {
    if (eof_) return false;
    sync();
    return store_->deleted();
}

// --- Tags -----------------------------------------------------------------------------------------

void Cursor::buildTags() {
    // The tags in use so far are built again; the others wait for their first use.
    QStringList rebuild;
    for (const auto& t : tags_)
        if (t->built()) rebuild << t->def().name;
    tags_.clear();
    order_ = nullptr;
    cur_ = 0;
    eof_ = true;
    for (const TagDef& def : tagDefs_) {
        std::unique_ptr<detail::KeyBuilder> kb = detail::fastKey(def.key, *store_);
        if (!kb) {
            Expression e = session_->compile(def.key, this);
            core::Value probe = e.eval();  // on the blank row: fixes the key's type
            kb = detail::exprKey([e] { return e.eval(); }, probe, store_->codePage(), def.name);
        }
        std::function<bool()> forCond;
        if (!def.forExpr.trimmed().isEmpty()) {
            Expression f = session_->compile(def.forExpr, this);
            forCond = [f] { return f.test(); };
        }
        tags_.push_back(std::make_unique<Tag>(def, std::move(kb), std::move(forCond), store_->codePage()));
    }
    known_ = store_->count();
    del_.clear();
    std::vector<Tag*> todo;
    for (const QString& name : rebuild)
        if (Tag* t = findTag(name)) todo.push_back(t);
    fillTags(todo);
}

bool Cursor::anyTagBuilt() const {
    for (const auto& t : tags_)
        if (t->built()) return true;
    return false;
}

void Cursor::fillTags(const std::vector<Tag*>& todo) {
    if (todo.empty()) return;
    // The deleted marks are kept beside the tags from the first tag built on.
    const bool marks = !anyTagBuilt();
    const uint32_t savedCur = cur_;
    const bool savedEof = eof_;
    if (marks) del_.assign(known_, 0);
    for (Tag* t : todo) t->reserve(known_);
    try {
        // One pass over the records for all of them.
        for (uint32_t r = 1; r <= known_; ++r) {
            if (!store_->goTo(r)) {
                if (marks) {
                    known_ = r - 1;
                    del_.resize(known_);
                }
                break;
            }
            cur_ = r;
            eof_ = false;
            if (marks) del_[r - 1] = store_->deleted();
            for (Tag* t : todo) t->add(r);
        }
        for (Tag* t : todo) t->finish();
    } catch (...) {
        for (Tag* t : todo) t->clear();
        if (marks) del_.clear();
        cur_ = savedCur;
        eof_ = savedEof;
        throw;
    }
    cur_ = savedCur;
    eof_ = savedEof;
}

Tag* Cursor::usableTag(const QString& name) {
    Tag* t = findTag(name);
    if (t && !t->built()) fillTags({t});
    return t;
}

Tag* Cursor::findTag(const QString& name) const {
    for (const auto& t : tags_)
        if (t->def().name.compare(name, Qt::CaseInsensitive) == 0) return t.get();
    return nullptr;
}

QStringList Cursor::tagNames() const {
    QStringList r;
    for (const auto& t : tags_) r << t->def().name;
    return r;
}

QString Cursor::order() const {
    return order_ ? order_->def().name : QString();
}

void Cursor::withRecord(uint32_t recno, const std::function<void()>& f) {
    uint32_t savedCur = cur_;
    bool savedEof = eof_;
    store_->goTo(recno);
    cur_ = recno;
    eof_ = false;
    try {
        f();
    } catch (...) {
        cur_ = savedCur;
        eof_ = savedEof;
        throw;
    }
    cur_ = savedCur;
    eof_ = savedEof;
}

void Cursor::rekey(uint32_t recno) {
    if (!anyTagBuilt()) return;  // nothing to keep current yet
    if (recno < 1 || recno > store_->count()) return;
    withRecord(recno, [&] {
        if (del_.size() < recno) del_.resize(recno, 0);
        del_[recno - 1] = store_->deleted();
        for (auto& t : tags_)
            if (t->built()) t->rekey(recno);
    });
}

void Cursor::commitPending() {
    if (!dirty_) return;
    dirty_ = false;
    store_->commit();
    if (cur_) rekey(cur_);
    session_->announceWrite(this);
}

void Cursor::syncTags(bool force) {
    commitPending();
    auto now = std::chrono::steady_clock::now();
    int interval = session_->refreshIntervalMs();
    if (!force && !mustPoll_ && interval > 0 && now - lastPoll_ < std::chrono::milliseconds(interval)) {
        keyNewRecords();
        return;
    }
    mustPoll_ = false;
    lastPoll_ = now;
    detail::Changes ch = store_->poll();
    uint32_t n = store_->count();
    if (ch.reset || n < known_) {
        // The journal was started anew (or the table shrank): every key may be stale.
        uint32_t keep = cur_;
        bool keepEof = eof_;
        QString ord = order();
        buildTags();
        if (!ord.isEmpty()) order_ = usableTag(ord);
        if (!keepEof && keep >= 1 && keep <= store_->count()) {
            cur_ = keep;
            eof_ = false;
        }
        return;
    }
    for (uint32_t r : ch.records)
        if (r <= known_) rekey(r);
    for (uint32_t r = known_ + 1; r <= n; ++r) rekey(r);
    known_ = n;
}

void Cursor::keyNewRecords() {
    uint32_t n = store_->count();
    for (uint32_t r = known_ + 1; r <= n; ++r) rekey(r);
    if (n > known_) known_ = n;
    if (order_ && !eof_ && cur_ && !order_->hasKey(cur_)) rekey(cur_);
}

void Cursor::refresh() {
    syncTags(true);
    if (!eof_ && cur_) position(cur_);
}

// --- Visibility and positioning -----------------------------------------------------------------

bool Cursor::hasFilter() const {
    return static_cast<bool>(filterPred_) || !filterExpr_.isNull();
}

bool Cursor::visibleHere() {
    if (session_->deletedHidden() && deletedAt(cur_)) return false;
    if (filterPred_ && !filterPred_(*this)) return false;
    if (!filterExpr_.isNull() && !filterExpr_.test()) return false;
    return true;
}

bool Cursor::visibleAt(uint32_t recno) {
    position(recno);
    if (eof_) return false;
    return visibleHere();
}

void Cursor::position(uint32_t recno) {
    commitPending();
    if (recno >= 1 && (recno <= store_->count() || store_->goTo(recno))) {
        cur_ = recno;
        eof_ = false;
    } else {
        cur_ = 0;
        eof_ = true;
    }
    afterMove();
}

void Cursor::setEof() {
    commitPending();
    cur_ = 0;
    eof_ = true;
    afterMove();
}

void Cursor::afterMove() {
    if (relations_.empty()) return;
    for (Relation& r : relations_) {
        if (eof_)
            r.child->relationPosition(core::Value());
        else
            r.child->relationPosition(r.key.eval());
    }
}

void Cursor::relationPosition(const core::Value& key) {
    if (key.isNull()) {
        setEof();
        found_ = false;
        return;
    }
    if (order_) {
        syncTags();
        seekImpl(key, SeekMode::Exact);
        return;
    }
    uint32_t n = key.isNumber() ? static_cast<uint32_t>(std::max<int64_t>(0, key.num().toInt64())) : 0;
    position(n);
    found_ = !eof_;
    bof_ = false;
}

// Slots: positions in the tag's order, or record numbers in natural order.
long long Cursor::firstSlot() const {
    return order_ ? 0 : 1;
}
long long Cursor::lastSlot() const {
    return order_ ? static_cast<long long>(order_->size()) - 1 : store_->count();
}

long long Cursor::nextSlot() const {
    if (!order_) return static_cast<long long>(cur_) + 1;
    size_t p = order_->find(cur_);
    if (p != Tag::npos) return static_cast<long long>(p) + 1;
    // Not in the tag (FOR): the first entry after its key.
    std::string_view k = order_->keyOf(cur_);
    size_t lb = order_->lowerBoundOfKey(k);
    while (lb < order_->size() && order_->keyOf(order_->at(lb)) == k && order_->at(lb) < cur_) ++lb;
    return static_cast<long long>(lb);
}

long long Cursor::prevSlot() const {
    if (!order_) return static_cast<long long>(cur_) - 1;
    size_t p = order_->find(cur_);
    if (p != Tag::npos) return static_cast<long long>(p) - 1;
    return nextSlot() - 1;
}

uint32_t Cursor::scan(long long slot, int dir, const Predicate* extra) {
    if (order_) {
        long long n = static_cast<long long>(order_->size());
        for (; slot >= 0 && slot < n; slot += dir) {
            size_t p = static_cast<size_t>(slot);
            if (!order_->shown(p)) continue;
            uint32_t r = order_->at(p);
            if (visibleAt(r) && (!extra || (*extra)(*this))) return r;
        }
        return 0;
    }
    long long n = store_->count();
    for (; slot >= 1 && slot <= n; slot += dir) {
        uint32_t r = static_cast<uint32_t>(slot);
        if (visibleAt(r) && (!extra || (*extra)(*this))) return r;
    }
    return 0;
}

// --- Navigation --------------------------------------------------------------------------------------

void Cursor::goTop() {
    syncTags();
    found_ = false;
    uint32_t r = scan(firstSlot(), +1, nullptr);
    if (r) {
        if (cur_ != r || eof_) position(r);
        eof_ = bof_ = false;
    } else {
        setEof();
        bof_ = true;
    }
}

void Cursor::goBottom() {
    syncTags();
    found_ = false;
    uint32_t r = scan(lastSlot(), -1, nullptr);
    if (r) {
        if (cur_ != r || eof_) position(r);
        eof_ = bof_ = false;
    } else {
        setEof();
        bof_ = true;
    }
}

void Cursor::goTo(uint32_t recno) {
    commitPending();
    found_ = false;
    if (recno > known_) syncTags(true);  // appended by others since the last look
    if (recno < 1 || recno > store_->count())
        throw dbf::Error(dbf::ErrorKind::NoRecord, store_->name(),
                         QStringLiteral("Запись %1 вне таблицы %2").arg(recno).arg(alias_));
    position(recno);
    bof_ = false;
}

void Cursor::moveBy(int dir) {
    commitPending();
    keyNewRecords();
    if (dir > 0) {
        if (eof_) return;
        uint32_t r = scan(nextSlot(), +1, nullptr);
        bof_ = false;
        if (r)
            position(r), eof_ = false;
        else
            setEof();
        return;
    }
    if (eof_) {
        uint32_t r = scan(lastSlot(), -1, nullptr);
        if (r) {
            position(r);
            bof_ = false;
        } else {
            setEof();
            bof_ = true;
        }
        return;
    }
    uint32_t here = cur_;
    uint32_t r = scan(prevSlot(), -1, nullptr);
    if (r) {
        position(r);
        bof_ = false;
    } else {
        position(here);  // stays on the first record, at the beginning of the file
        bof_ = true;
    }
}

void Cursor::skip(int n) {
    found_ = false;
    if (n == 0) {
        commitPending();
        return;
    }
    int dir = n > 0 ? 1 : -1;
    for (int i = 0; i < std::abs(n); ++i) {
        moveBy(dir);
        if ((dir > 0 && eof_) || (dir < 0 && bof_)) break;
    }
}

// --- Reading -------------------------------------------------------------------------------------------

core::Value Cursor::value(int field) const {
    if (field < 0 || field >= fieldCount())
        throw dbf::Error(dbf::ErrorKind::NoSuchField, store_->name(), QStringLiteral("Поле №%1").arg(field));
    if (eof_) return detail::blankValue(fields()[field]);
    sync();
    return store_->value(field);
}

core::Value Cursor::value(const QString& name) const {
    return value(this->field(name));
}

core::Decimal Cursor::number(int field) const {
    if (eof_) return detail::blankValue(fields().at(field)).num();
    sync();
    return store_->number(field);
}

QDate Cursor::date(int field) const {
    if (eof_) return QDate();
    sync();
    return store_->date(field);
}

bool Cursor::logical(int field) const {
    if (eof_) return false;
    sync();
    return store_->logical(field);
}

QString Cursor::text(int field) const {
    QString s;
    text(field, s);
    return s;
}

void Cursor::text(int field, QString& out) const {
    if (eof_) {
        out.clear();
        return;
    }
    sync();
    store_->text(field, out);
}

// --- Writing -------------------------------------------------------------------------------------------

static void needRecord(bool eof, const detail::Store& s, const QString& alias) {
    if (eof)
        throw dbf::Error(dbf::ErrorKind::NoRecord, s.name(),
                         QStringLiteral("Нет текущей записи в %1").arg(alias));
}

void Cursor::setValue(int field, const core::Value& v) {
    needRecord(eof_, *store_, alias_);
    if (field < 0 || field >= fieldCount())
        throw dbf::Error(dbf::ErrorKind::NoSuchField, store_->name(), QStringLiteral("Поле №%1").arg(field));
    sync();
    store_->setValue(field, v);
    dirty_ = true;
}

void Cursor::setValue(const QString& name, const core::Value& v) {
    setValue(this->field(name), v);
}

void Cursor::commit() {
    commitPending();
}

void Cursor::appendBlank() {
    commitPending();
    uint32_t r = store_->appendBlank();
    cur_ = r;
    eof_ = false;
    bof_ = false;
    found_ = false;
    // Keyed at commit; appends of others before it are keyed at the next navigation point.
    dirty_ = true;
    afterMove();
}

void Cursor::appendRecord(const Record& rec) {
    commitPending();
    std::vector<core::Value> values;
    values.reserve(fields().size());
    for (const auto& f : fields()) {
        const core::Value* v = rec.find(f.name);
        values.push_back(v ? *v : detail::blankValue(f));
    }
    uint32_t r = store_->append(values);
    for (uint32_t k = known_ + 1; k <= r; ++k) rekey(k);
    known_ = std::max(known_, r);
    session_->announceWrite(this);
    bof_ = false;
    found_ = false;
    position(r);
}

void Cursor::deleteRecord() {
    setDeleted(true);
}

void Cursor::recall() {
    setDeleted(false);
}

void Cursor::setDeleted(bool deleted) {
    needRecord(eof_, *store_, alias_);
    commitPending();
    sync();
    if (deleted)
        store_->deleteRecord();
    else
        store_->recall();
    if (cur_ <= del_.size()) del_[cur_ - 1] = deleted ? 1 : 0;
    session_->announceWrite(this);
}

// --- Order and seek --------------------------------------------------------------------------------------

void Cursor::setOrder(const QString& tag) {
    if (tag.trimmed().isEmpty()) {
        syncTags();
        order_ = nullptr;
        return;
    }
    if (!findTag(tag.trimmed()))
        throw dbf::Error(dbf::ErrorKind::NoSuchTag, store_->name(),
                         QStringLiteral("Тег '%1' не найден в %2").arg(tag, alias_));
    syncTags();  // may rebuild the tags
    order_ = usableTag(tag.trimmed());
}

bool Cursor::seek(const core::Value& key, SeekMode mode) {
    if (!order_)
        throw dbf::Error(dbf::ErrorKind::NoSuchTag, store_->name(),
                         QStringLiteral("Для поиска в %1 не задан порядок").arg(alias_));
    syncTags();
    return seekImpl(key, mode);
}

bool Cursor::seekImpl(const core::Value& key, SeekMode mode) {
    commitPending();
    std::string s = order_->encode(key);
    bool prefix = mode != SeekMode::Exact && order_->kind() == detail::KeyKind::Text;
    size_t pos = order_->seekLowerBound(s, prefix);
    size_t n = order_->size();
    bof_ = false;
    for (; pos < n && order_->matches(pos, s, prefix); ++pos) {
        if (!order_->shown(pos)) continue;
        if (visibleAt(order_->at(pos))) {
            found_ = true;
            return true;
        }
    }
    found_ = false;
    if (mode == SeekMode::Soft) {
        uint32_t r = scan(static_cast<long long>(pos), +1, nullptr);
        if (r) return false;
    }
    setEof();
    return false;
}

core::Value Cursor::currentKey() const {
    if (!order_ || eof_) return {};
    return order_->keyValue(cur_);
}

// --- Filter -----------------------------------------------------------------------------------------------

void Cursor::setFilter(const QString& expression) {
    if (expression.trimmed().isEmpty()) {
        clearFilter();
        return;
    }
    Expression e = session_->compile(expression, this);
    filterExpr_ = e;
    filterPred_ = nullptr;
    filterText_ = expression;
}

void Cursor::setFilter(Predicate predicate) {
    filterPred_ = std::move(predicate);
    filterExpr_ = Expression();
    filterText_.clear();
}

void Cursor::clearFilter() {
    filterPred_ = nullptr;
    filterExpr_ = Expression();
    filterText_.clear();
}

// --- Relations --------------------------------------------------------------------------------------------

void Cursor::setRelation(const QString& keyExpression, Cursor& child) {
    // A relation back into this cursor (directly or through other children) would never settle.
    std::vector<const Cursor*> todo{&child};
    while (!todo.empty()) {
        const Cursor* c = todo.back();
        todo.pop_back();
        if (c == this)
            throw core::Error(
                QStringLiteral("Связь %1 -> %2 замыкается в кольцо").arg(alias_, child.alias()));
        for (const Relation& r : c->relations_) todo.push_back(r.child);
    }
    Expression e = session_->compile(keyExpression, this);
    relations_.push_back({e, &child});
    child.parents_.push_back(this);
    if (eof_)
        child.relationPosition(core::Value());
    else
        child.relationPosition(e.eval());
}

std::vector<Cursor*> Cursor::relationChildren() const {
    std::vector<Cursor*> children;
    for (const Relation& r : relations_) children.push_back(r.child);
    return children;
}

QStringList Cursor::relationKeys() const {
    QStringList keys;
    for (const Relation& r : relations_) keys << r.key.text();
    return keys;
}

void Cursor::setFilterState(const FilterState& f) {
    filterText_ = f.text;
    filterExpr_ = f.expression;
    filterPred_ = f.predicate;
}

void Cursor::clearRelations() {
    for (Relation& r : relations_) {
        auto& p = r.child->parents_;
        p.erase(std::remove(p.begin(), p.end(), this), p.end());
    }
    relations_.clear();
}

// --- Counting and searching
// -----------------------------------------------------------------------------------

long long Cursor::count() {
    return count(Predicate());
}

long long Cursor::count(const Predicate& condition) {
    long long n = 0;
    forEachVisible(condition, [&](uint32_t) { ++n; });
    return n;
}

std::vector<uint32_t> Cursor::visibleRecnos() {
    std::vector<uint32_t> r;
    forEachVisible(Predicate(), [&](uint32_t n) { r.push_back(n); });
    return r;
}

void Cursor::forEachVisible(const Predicate& condition, const std::function<void(uint32_t)>& f) {
    syncTags();
    uint32_t here = cur_;
    bool wasEof = eof_, wasBof = bof_, wasFound = found_;
    const Predicate* extra = condition ? &condition : nullptr;
    long long slot = firstSlot();
    while (true) {
        uint32_t r = scan(slot, +1, extra);
        if (!r) break;
        f(r);
        slot = nextSlot();
    }
    if (wasEof)
        setEof();
    else
        position(here);
    bof_ = wasBof;
    found_ = wasFound;
}

bool Cursor::locate(const QString& condition) {
    Expression e = session_->compile(condition, this);
    return locate([e](const Cursor&) { return e.test(); });
}

bool Cursor::locate(Predicate condition) {
    locatePred_ = std::move(condition);
    syncTags();
    uint32_t r = scan(firstSlot(), +1, &locatePred_);
    bof_ = false;
    if (r) {
        found_ = true;
        return true;
    }
    setEof();
    found_ = false;
    return false;
}

bool Cursor::continueLocate() {
    if (!locatePred_ || eof_) {
        found_ = false;
        return false;
    }
    commitPending();
    keyNewRecords();
    uint32_t r = scan(nextSlot(), +1, &locatePred_);
    if (r) {
        found_ = true;
        return true;
    }
    setEof();
    found_ = false;
    return false;
}

// --- Scatter / gather
// ---------------------------------------------------------------------------------------------

namespace {

// Whether a gathered value is what the image holds, as the field would store it: C texts without
// their trailing blanks (memos exactly), numbers by value, an absent value as the field's blank.
bool sameAsImage(char type, const core::Value& v, const core::Value& image) {
    if (v.isText() && image.isText()) {
        if (type != 'C' && type != 'V' && type != 'Q') return v.text() == image.text();
        const QString& a = v.text();
        const QString& b = image.text();
        qsizetype na = a.size(), nb = b.size();
        while (na > 0 && a.at(na - 1) == QLatin1Char(' ')) --na;
        while (nb > 0 && b.at(nb - 1) == QLatin1Char(' ')) --nb;
        return QStringView(a).left(na) == QStringView(b).left(nb);
    }
    if (v.isNull() || image.isNull()) return v.isNull() ? image.isNull() || image.isEmpty() : v.isEmpty();
    if (v.isNumber() && image.isNumber()) return v.num() == image.num();
    return v == image;
}

}  // namespace

RowImage Cursor::imageHere() const {
    RowImage im;
    im.source = store_.get();
    im.path = store_->path();
    im.recno = cur_;
    im.values.reserve(fields().size());
    for (int i = 0; i < fieldCount(); ++i) im.values.push_back(value(i));
    return im;
}

bool Cursor::imageIsOfThisRow(const RowImage& image) const {
    return !eof_ && cur_ != 0 && image.source == store_.get() && image.recno == cur_ &&
           image.path == store_->path() && image.values.size() == fields().size();
}

void Cursor::gatherValues(const std::function<const core::Value*(int)>& valueOf, RowImage* image) {
    for (int i = 0; i < fieldCount(); ++i) {
        const core::Value* v = valueOf(i);
        if (!v) continue;
        if (image && sameAsImage(fields()[i].type, *v, image->values[static_cast<size_t>(i)])) continue;
        setValue(i, *v);
        if (image) image->values[static_cast<size_t>(i)] = value(i);
    }
}

Record Cursor::scatter() const {
    Record r;
    if (eof_) {
        for (int i = 0; i < fieldCount(); ++i) r.set(fields()[i].name, value(i));
        return r;
    }
    RowImage im = imageHere();
    for (int i = 0; i < fieldCount(); ++i) r.set(fields()[i].name, im.values[static_cast<size_t>(i)]);
    r.setImage(std::move(im));
    return r;
}

Record Cursor::blankRecord(const std::vector<dbf::FieldSpec>& fields) {
    Record r;
    for (const auto& f : fields) r.set(f.name, detail::blankValue(f));
    return r;
}

void Cursor::gather(const Record& r) {
    RowImage* image = r.imageToUpdate();
    if (image && !imageIsOfThisRow(*image)) image = nullptr;
    gatherValues([&](int i) { return r.find(fields()[i].name); }, image);
}

void Cursor::scatterTo(Variables& vars) const {
    if (eof_) {
        varImage_.reset();
        for (int i = 0; i < fieldCount(); ++i) vars.set(fields()[i].name, value(i));
        return;
    }
    RowImage im = imageHere();
    for (int i = 0; i < fieldCount(); ++i) vars.set(fields()[i].name, im.values[static_cast<size_t>(i)]);
    varImage_ = std::move(im);
}

void Cursor::gatherFrom(const Variables& vars) {
    RowImage* image = varImage_ && imageIsOfThisRow(*varImage_) ? &*varImage_ : nullptr;
    gatherValues([&](int i) { return vars.find(fields()[i].name); }, image);
}

}  // namespace data
