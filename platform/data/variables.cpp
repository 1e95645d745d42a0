/*
 * Keeps named values in a table of slots and one row's fields in a list, checking types on the way
 * in and out. A name is case-folded and mapped by index_ to a position in entries_, where the
 * value, its defined flag and its declaration sit together. Writes go through slot(), which
 * creates a missing entry, while reads go through findSlot() and at(), which create nothing.
 * Entries are not erased, so a slot number stays good through remove, clear and reset. With
 * declaredOnly_ on, a name must be declared before set accepts it. Record shares none of this
 * state and searches its own list.
 */
#include "platform/data/variables.h"

#include "platform/core/error.h"

namespace data {

namespace {

QString typeText(core::ValueType t) {
    return QString::fromLatin1(core::Value::typeName(t));
}

// A field letter outside this list gives Null, and a variable declared with that type takes a
// value of any type.
core::ValueType columnType(char t) {
    switch (t) {
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
            return core::ValueType::Number;
        case 'D':
            return core::ValueType::Date;
        case 'T':
            return core::ValueType::DateTime;
        case 'L':
            return core::ValueType::Logical;
        case 'C':
        case 'M':
            return core::ValueType::Text;
        default:
            return core::ValueType::Null;
    }
}

core::Value blankOf(core::ValueType t) {
    switch (t) {
        case core::ValueType::Text:
            return core::Value(QString());
        case core::ValueType::Number:
            return core::Value(0);
        case core::ValueType::Date:
            return core::Value::emptyDate();
        case core::ValueType::DateTime:
            return core::Value(QDateTime());
        case core::ValueType::Logical:
            return core::Value(false);
        case core::ValueType::Null:
            break;
    }
    return core::Value();
}

[[noreturn]] void undeclared(const QString& name) {
    throw core::Error(QStringLiteral("Переменная '%1' не объявлена").arg(name));
}

}  // namespace

void Variables::set(const QString& name, const core::Value& v) {
    if (declaredOnly_ && !isDeclared(name)) undeclared(name);
    assign(name, v);
}

void Variables::assign(const QString& name, const core::Value& v) {
    // Null passes the check below whatever the declared type is. A Number variable assigned Null
    // therefore holds Null, and it is number() that turns it into a default Decimal on reading.
    Entry& e = entries_[slot(name)];
    if (e.declared && e.decl.type != core::ValueType::Null && !v.isNull() && v.type() != e.decl.type)
        throw core::Error(QStringLiteral("Переменной '%1' типа %2 присваивается значение типа %3")
                              .arg(e.decl.name, typeText(e.decl.type), typeText(v.type())));
    e.value = v;
    e.defined = true;
}

int Variables::slot(const QString& name) {
    QString key = fold(name);
    auto it = index_.constFind(key);
    if (it != index_.constEnd()) {
        Entry& e = entries_[*it];
        // Until the variable is defined, the latest spelling wins. If an expression asks for the
        // slot of "pathdbf" first and "PathDbf" is assigned later, names() lists "PathDbf"; after
        // that the spelling stays.
        if (!e.defined) e.name = name;
        return *it;
    }
    int s = static_cast<int>(entries_.size());
    // Appending to a std::deque does not move its elements, so pointers handed out by at() and
    // find() survive the creation of further variables. A std::vector here would break them.
    entries_.push_back({name, core::Value(), false, false, {}});
    index_.insert(key, s);
    return s;
}

int Variables::findSlot(const QString& name) const {
    return index_.value(fold(name), -1);
}

const core::Value* Variables::at(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(entries_.size())) return nullptr;
    const Entry& e = entries_[slot];
    return e.defined ? &e.value : nullptr;
}

bool Variables::has(const QString& name) const {
    return find(name) != nullptr;
}

const core::Value* Variables::find(const QString& name) const {
    return at(findSlot(name));
}

const core::Value& Variables::get(const QString& name) const {
    const core::Value* v = find(name);
    if (!v) {
        if (declaredOnly_) undeclared(name);
        throw core::Error(QStringLiteral("Переменная '%1' не найдена").arg(name));
    }
    return *v;
}

void Variables::remove(const QString& name) {
    int s = findSlot(name);
    if (s < 0) return;
    Entry& e = entries_[s];
    // The entry stays in place, and a declared variable stays defined, so only an undeclared one
    // disappears from has() and names().
    e.defined = e.declared;
    e.value = e.declared ? e.decl.initial : core::Value();
}

void Variables::clear() {
    arrays_.clear();
    declOrder_.clear();
    declaredOnly_ = false;
    // Entries are emptied rather than erased, because index_ and callers still hold their slot
    // numbers. A name set again after this returns to its old slot, and so to its old place in
    // names().
    for (Entry& e : entries_) {
        e.defined = false;
        e.declared = false;
        e.decl = VarDecl();
        e.value = core::Value();
    }
}

void Variables::reset() {
    arrays_.clear();
    for (Entry& e : entries_) {
        // Unlike clear, this keeps the declarations, their order and the declaredOnly_ setting, so
        // the store can be used again without declaring anything anew.
        e.defined = e.declared;
        e.value = e.declared ? e.decl.initial : core::Value();
    }
}

QStringList Variables::names() const {
    QStringList r;
    for (const Entry& e : entries_)
        if (e.defined) r << e.name;
    return r;
}

void Variables::declare(const VarDecl& d) {
    if (d.name.isEmpty()) throw core::Error(QStringLiteral("Переменная без имени"));
    if (!d.initial.isNull() && d.type != core::ValueType::Null && d.initial.type() != d.type)
        throw core::Error(QStringLiteral("Переменная '%1' типа %2 объявлена со значением типа %3")
                              .arg(d.name, typeText(d.type), typeText(d.initial.type())));
    int s = slot(d.name);
    Entry& e = entries_[s];
    if (e.declared) {
        // Repeating a declaration changes nothing: the current value is kept and the new initial
        // value is ignored. Use reset or remove to get the initial value back.
        if (e.decl.type == d.type && e.decl.module.compare(d.module, Qt::CaseInsensitive) == 0) return;
        throw core::Error(QStringLiteral("Переменная '%1' модуля '%2' уже объявлена модулем '%3'")
                              .arg(d.name, d.module, e.decl.module));
    }
    // The entry may already hold a value assigned before the declaration. It is taken over here,
    // and its value gives way to the initial one whatever its type was.
    e.declared = true;
    e.decl = d;
    e.name = d.name;
    e.value = d.initial;
    e.defined = true;
    declOrder_.push_back(s);
}

void Variables::declare(const QString& name, core::ValueType type, const core::Value& initial,
                        const QString& module) {
    // A Null initial value is replaced by the type's blank, so a Logical starts as false rather
    // than Null. For type Null the blank is Null itself.
    declare(VarDecl{name, type, initial.isNull() ? blankOf(type) : initial, module});
}

void Variables::declareColumns(const std::vector<dbf::FieldSpec>& fields, const QString& module) {
    for (const dbf::FieldSpec& f : fields) {
        core::ValueType t = columnType(f.type);
        declare(f.name, t, blankOf(t), module);
    }
}

bool Variables::isDeclared(const QString& name) const {
    int s = findSlot(name);
    return s >= 0 && entries_[s].declared;
}

const VarDecl* Variables::declaration(const QString& name) const {
    int s = findSlot(name);
    return s >= 0 && entries_[s].declared ? &entries_[s].decl : nullptr;
}

std::vector<VarDecl> Variables::declarations() const {
    std::vector<VarDecl> r;
    r.reserve(declOrder_.size());
    for (int s : declOrder_) r.push_back(entries_[s].decl);
    return r;
}

const core::Value& Variables::typed(const QString& name, core::ValueType t) const {
    const core::Value& v = get(name);
    // The one conversion allowed is reading a DateTime as a Date; a Date read as a DateTime
    // throws. Null is let through, and each typed reader then supplies its own empty value.
    if (!v.isNull() && v.type() != t && !(t == core::ValueType::Date && v.isDateTime()))
        throw core::Error(QStringLiteral("Переменная '%1' типа %2 читается как %3")
                              .arg(name, typeText(v.type()), typeText(t)));
    return v;
}

QString Variables::text(const QString& name) const {
    const core::Value& v = typed(name, core::ValueType::Text);
    return v.isNull() ? QString() : v.text();
}

core::Decimal Variables::number(const QString& name) const {
    const core::Value& v = typed(name, core::ValueType::Number);
    return v.isNull() ? core::Decimal() : v.num();
}

int Variables::integer(const QString& name) const {
    return static_cast<int>(number(name).toInt64());
}

double Variables::real(const QString& name) const {
    return number(name).toDouble();
}

QDate Variables::date(const QString& name) const {
    const core::Value& v = typed(name, core::ValueType::Date);
    return v.isNull() ? QDate() : v.date();
}

QDateTime Variables::dateTime(const QString& name) const {
    const core::Value& v = typed(name, core::ValueType::DateTime);
    return v.isNull() ? QDateTime() : v.dateTime();
}

bool Variables::logical(const QString& name) const {
    const core::Value& v = typed(name, core::ValueType::Logical);
    return !v.isNull() && v.logical();
}

void Variables::setArray(const QString& name, std::vector<core::Value> elements, int columns) {
    // Arrays live apart from the variables: an array and a variable may share a name, and
    // declaredOnly_ is not consulted. Setting the same name again replaces the whole array.
    arrays_.insert(fold(name), Array{std::move(elements), columns < 1 ? 1 : columns});
}

bool Variables::hasArray(const QString& name) const {
    return arrays_.contains(fold(name));
}

const core::Value* Variables::arrayElement(const QString& name, int row, int col) const {
    auto it = arrays_.constFind(fold(name));
    if (it == arrays_.constEnd()) return nullptr;
    int c = col <= 0 ? 1 : col;
    if (row < 1 || c > it->columns) return nullptr;
    // Elements lie row by row. With 4 columns, row 2, column 3 is index 1 * 4 + 2 = 6. The last
    // row may be incomplete, so the index is still checked against the element count.
    size_t i = size_t(row - 1) * it->columns + size_t(c - 1);
    if (i >= it->elements.size()) return nullptr;
    return &it->elements[i];
}

int Variables::arrayRows(const QString& name) const {
    auto it = arrays_.constFind(fold(name));
    if (it == arrays_.constEnd()) return 0;
    // Rounds up so that an incomplete last row counts: 7 elements in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    return static_cast<int>((it->elements.size() + it->columns - 1) / it->columns);
}

int Record::indexOf(const QString& name) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].first.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void Record::set(const QString& name, const core::Value& v) {
    // An existing field keeps its position and first spelling. A new one is appended to a
    // std::vector, which may move the items, so pointers from find() must not be kept across this
    // call.
    int i = indexOf(name);
    if (i >= 0)
        items_[i].second = v;
    else
        items_.emplace_back(name, v);
}

bool Record::has(const QString& name) const {
    return indexOf(name) >= 0;
}

const core::Value* Record::find(const QString& name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : &items_[i].second;
}

const core::Value& Record::get(const QString& name) const {
    const core::Value* v = find(name);
    if (!v) throw core::Error(QStringLiteral("Поле '%1' отсутствует в записи").arg(name));
    return *v;
}

QStringList Record::names() const {
    QStringList r;
    for (const auto& it : items_) r << it.first;
    return r;
}

}  // namespace data
