#pragma once
// A table's row as a plain struct whose members are named after its columns, and the one map
// that moves it to and from a cursor and a Record. Code that reads a row reads a member, so a
// misspelt column is a compile error; the map's column names are checked once against the table
// (CheckRowColumns, in each table's test), so a misspelling there fails a test instead of
// reading blank.
//
//   struct AkkredRow { int cPrsnl = 0; QDate DateAkkred; QString SeriaDok; ... };
//   const data::RowColumns<AkkredRow>& AkkredColumns() {
//       static const data::RowColumns<AkkredRow> c{{"cPrsnl", &AkkredRow::cPrsnl},
//                                                 {"DateAkkred", &AkkredRow::DateAkkred}, ...};
//       return c;
//   }
//   AkkredRow row = AkkredColumns().read(cursor);          // the cursor's current row
//   data::Record rec = AkkredColumns().toRecord(row);      // every column, for a gather or append
//
// Reading a cursor resolves the field indexes once (fields()), so a loop over many rows pays for
// the names once. A column the file lacks reads blank. Reading a Record leaves members whose
// column the record does not hold at their default; a value of the wrong type throws core::Error
// naming the column, as Record::get does.
#include <QDate>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/value.h"
#include "platform/data/cursor.h"
#include "platform/data/variables.h"
#include "platform/dbf/field.h"

namespace data {

template <class Row>
struct RowColumn {
    using Member = std::variant<int Row::*, long long Row::*, bool Row::*, QString Row::*, QDate Row::*,
                                core::Decimal Row::*>;
    const char* name;
    Member member;
};

namespace detail {

inline void readValue(int& out, const core::Value& v) {
    out = static_cast<int>(v.num().toInt64());
}
inline void readValue(long long& out, const core::Value& v) {
    out = v.num().toInt64();
}
inline void readValue(bool& out, const core::Value& v) {
    out = v.logical();
}
inline void readValue(QString& out, const core::Value& v) {
    out = v.text();
}
inline void readValue(QDate& out, const core::Value& v) {
    out = v.date();
}
inline void readValue(core::Decimal& out, const core::Value& v) {
    out = v.num();
}

template <class T>
core::Value toValue(const T& v) {
    return core::Value(v);
}

// Whether a field of this type can hold the member's values.
inline bool fits(int*, char t) {
    return t == 'N' || t == 'F' || t == 'I';
}
inline bool fits(long long*, char t) {
    return t == 'N' || t == 'F' || t == 'I';
}
inline bool fits(core::Decimal*, char t) {
    return t == 'N' || t == 'F' || t == 'I' || t == 'Y';
}
inline bool fits(bool*, char t) {
    return t == 'L';
}
inline bool fits(QString*, char t) {
    return t == 'C' || t == 'M';
}
inline bool fits(QDate*, char t) {
    return t == 'D';
}

}  // namespace detail

template <class Row>
class RowColumns {
  public:
    // Field indexes of the columns in one open cursor, -1 for a column the file lacks.
    struct Fields {
        std::vector<int> index;
    };

    RowColumns(std::initializer_list<RowColumn<Row>> columns) : columns_(columns) {}

    const std::vector<RowColumn<Row>>& columns() const { return columns_; }

    Fields fields(const Cursor& c) const {
        Fields f;
        f.index.reserve(columns_.size());
        for (const RowColumn<Row>& col : columns_) f.index.push_back(c.fieldIndex(QLatin1String(col.name)));
        return f;
    }

    // The cursor's current row (blank values at end of file).
    Row read(const Cursor& c) const { return read(c, fields(c)); }
    Row read(const Cursor& c, const Fields& f) const {
        Row r;
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (f.index[i] < 0) continue;
            const core::Value v = c.value(f.index[i]);
            std::visit([&](auto m) { detail::readValue(r.*m, v); }, columns_[i].member);
        }
        return r;
    }

    Row fromRecord(const Record& rec) const {
        Row r;
        for (const RowColumn<Row>& col : columns_) {
            const core::Value* v = rec.find(QLatin1String(col.name));
            if (!v) continue;
            std::visit([&](auto m) { r.*m = ColumnValue<std::remove_reference_t<decltype(r.*m)>>(QLatin1String(col.name), *v); },
                       col.member);
        }
        return r;
    }

    // One stored value as a member of type T takes it; a value of the wrong type throws
    // core::Error naming the column.
    template <class T>
    static T ColumnValue(const QString& name, const core::Value& v) {
        T out{};
        try {
            detail::readValue(out, v);
        } catch (const core::Error& e) {
            throw core::Error(QStringLiteral("%1: %2").arg(name, e.message()));
        }
        return out;
    }

    // Every column, in the map's order.
    Record toRecord(const Row& r) const {
        Record out;
        for (const RowColumn<Row>& col : columns_)
            std::visit([&](auto m) { out.set(QLatin1String(col.name), detail::toValue(r.*m)); }, col.member);
        return out;
    }
    // Writes the row's columns into a record that may hold more (an editor's working copy with
    // its display texts), leaving the others as they are.
    void intoRecord(const Row& r, Record& out) const {
        for (const RowColumn<Row>& col : columns_)
            std::visit([&](auto m) { out.set(QLatin1String(col.name), detail::toValue(r.*m)); }, col.member);
    }

  private:
    std::vector<RowColumn<Row>> columns_;
};

// The map's columns the table's field list lacks or holds with a type the member cannot take
// (C for QString, N/F/I for numbers, D for QDate, L for bool), one line each; empty when the map
// fits. For the table's test.
template <class Row>
QStringList CheckRowColumns(const RowColumns<Row>& map, const std::vector<dbf::FieldSpec>& fields) {
    QStringList faults;
    for (const RowColumn<Row>& col : map.columns()) {
        const QString name = QLatin1String(col.name);
        const dbf::FieldSpec* spec = nullptr;
        for (const dbf::FieldSpec& f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0) spec = &f;
        if (!spec) {
            faults << QStringLiteral("%1: no such column").arg(name);
            continue;
        }
        const bool ok = std::visit(
            [&](auto m) {
                using T = std::remove_reference_t<decltype(std::declval<Row&>().*m)>;
                return detail::fits(static_cast<T*>(nullptr), spec->type);
            },
            col.member);
        if (!ok) faults << QStringLiteral("%1: the column is of type %2").arg(name, QChar::fromLatin1(spec->type));
    }
    return faults;
}

}  // namespace data
