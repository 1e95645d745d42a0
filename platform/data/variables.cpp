#include "platform/data/variables.h"

#include "platform/core/error.h"

namespace data {

void Variables::set(const QString& name, const core::Value& v) {
    Entry& e = entries_[slot(name)];
    e.value = v;
    e.defined = true;
}

int Variables::slot(const QString& name) {
    QString key = fold(name);
    auto it = index_.constFind(key);
    if (it != index_.constEnd()) {
        Entry& e = entries_[*it];
        if (!e.defined) e.name = name;
        return *it;
    }
    int s = static_cast<int>(entries_.size());
    entries_.push_back({name, core::Value(), false});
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
    if (!v) throw core::Error(QStringLiteral("Переменная '%1' не найдена").arg(name));
    return *v;
}

void Variables::remove(const QString& name) {
    int s = findSlot(name);
    if (s < 0) return;
    entries_[s].defined = false;
    entries_[s].value = core::Value();
}

void Variables::clear() {
    arrays_.clear();
    for (Entry& e : entries_) {
        e.defined = false;
        e.value = core::Value();
    }
}

QStringList Variables::names() const {
    QStringList r;
    for (const Entry& e : entries_)
        if (e.defined) r << e.name;
    return r;
}

void Variables::setArray(const QString& name, std::vector<core::Value> elements, int columns) {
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
    size_t i = size_t(row - 1) * it->columns + size_t(c - 1);
    if (i >= it->elements.size()) return nullptr;
    return &it->elements[i];
}

int Variables::arrayRows(const QString& name) const {
    auto it = arrays_.constFind(fold(name));
    if (it == arrays_.constEnd()) return 0;
    return static_cast<int>((it->elements.size() + it->columns - 1) / it->columns);
}

int Record::indexOf(const QString& name) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].first.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

void Record::set(const QString& name, const core::Value& v) {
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
