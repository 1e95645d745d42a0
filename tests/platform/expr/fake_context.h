/*
 * Answers the evaluator's lookups from plain maps that a test fills in and may change between
 * evaluations. Names are upper-cased on lookup, so keys put into the maps directly must already be
 * upper-case; row() does that for field names. A name that is not there gives nullopt, and the
 * evaluator decides what follows. Two counters let a test tell lookups by name from reads by slot.
 */
#pragma once
// A small in-memory stand-in for the data session: the current row of a selected cursor, rows of
// other aliases, variables, arrays and the record state.
#include <QHash>
#include <QMap>

#include "platform/expr/expr.h"

namespace exprtest {

using Row = QMap<QString, core::Value>;  // keys upper-cased

inline Row row(std::initializer_list<std::pair<const char*, core::Value>> fields) {
    Row r;
    for (const auto& [k, v] : fields) r.insert(QString::fromUtf8(k).toUpper(), v);
    return r;
}

// text must be a valid decimal, since the parse result is dereferenced without a check.
inline core::Value dec(const char* text) {
    return core::Value(*core::Decimal::parse(std::string_view(text)));
}

class FakeContext : public expr::Context {
  public:
    Row current;                  // the selected cursor's current row
    QHash<QString, Row> aliases;  // alias (upper-cased) -> current row
    Row variables;                // upper-cased names
    QHash<QString, QList<core::Value>> arrays;
    int recnoValue = 1;
    bool eofValue = false;
    int fieldCalls = 0;

    std::optional<core::Value> field(const QString& name) override {
        // Counted before the search, so misses count too.
        ++fieldCalls;
        auto it = current.constFind(name.toUpper());
        if (it == current.constEnd()) return std::nullopt;
        return *it;
    }
    std::optional<core::Value> aliasField(const QString& alias, const QString& field) override {
        auto a = aliases.constFind(alias.toUpper());
        if (a == aliases.constEnd()) return std::nullopt;
        auto it = a->constFind(field.toUpper());
        if (it == a->constEnd()) return std::nullopt;
        return *it;
    }
    std::optional<core::Value> variable(const QString& name) override {
        auto it = variables.constFind(name.toUpper());
        if (it == variables.constEnd()) return std::nullopt;
        return *it;
    }
    // Rows count from 1 and c must be 0: with four elements, r = 4 gives at(3), and r = 9 gives
    // nullopt.
    std::optional<core::Value> arrayElement(const QString& name, int r, int c) override {
        auto it = arrays.constFind(name.toUpper());
        if (it == arrays.constEnd() || c != 0 || r < 1 || r > it->size()) return std::nullopt;
        return it->at(r - 1);
    }
    // An empty alias means the selected cursor; known aliases all share one row number.
    std::optional<int> recno(const QString& alias) override {
        if (!alias.isEmpty() && !aliases.contains(alias.toUpper())) return std::nullopt;
        return recnoValue;
    }
    std::optional<bool> eof(const QString& alias) override {
        if (!alias.isEmpty() && !aliases.contains(alias.toUpper())) return std::nullopt;
        return eofValue;
    }
    std::optional<bool> bof(const QString&) override { return false; }
    std::optional<bool> deleted(const QString&) override { return false; }

    // Slots: the position of the field among the current row's keys.
    int slotCalls = 0;
    // QMap keeps its keys sorted, so CDOL, COTD and CVIDOTD get slots 0, 1 and 2; a name that is
    // no field gives -1. Changing a value keeps the slots, while adding or removing a key can
    // shift them.
    int fieldSlot(const QString& name) override {
        qsizetype i = current.keys().indexOf(name.toUpper());
        return static_cast<int>(i);
    }
    core::Value fieldBySlot(int slot) override {
        ++slotCalls;
        return current.values().at(slot);
    }
};

}  // namespace exprtest
