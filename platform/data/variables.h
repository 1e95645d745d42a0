#pragma once
// The run's public variables (one case-insensitive store of named Values) and Record, the
// scatter/gather copy of one row that editors work on instead of the live row.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/core/value.h"
#include "platform/dbf/field.h"

namespace data {

// A variable's declaration: its name, type, the value it starts with and the module that owns
// it. A declared type Null accepts a value of any type (an output name that may be left empty).
struct VarDecl {
    QString name;
    core::ValueType type = core::ValueType::Null;
    core::Value initial;
    QString module;
};

// Names are matched case-insensitively ("PathDbf", "PATHDBF" and "pathdbf" are one variable).
// A name keeps a stable slot for the whole life of the store, so a compiled expression may look
// it up once and read it through the slot on every evaluation.
//
// A store that holds only declared variables (declaredOnly, as the run's store is) refuses to
// write or read a name no module declared, and refuses a value of another type than the
// declared one (an empty value is always accepted and reads as the type's empty value), so a
// misspelt name fails at once instead of reading as empty; find() still answers nullptr, and
// expressions report the name as unknown. A store that is not declaredOnly takes any name, as a
// session made on its own (the engine's tests) uses it.
class Variables {
  public:
    void set(const QString& name, const core::Value& v);
    // As set, but a name nobody declared is taken even by a declaredOnly store and kept until
    // reset: the variables a user's query or a report layout makes by assigning to them.
    void assign(const QString& name, const core::Value& v);
    bool has(const QString& name) const;
    // nullptr when the variable does not exist (never throws: expressions report the name).
    const core::Value* find(const QString& name) const;
    // Throws core::Error naming the variable when it does not exist.
    const core::Value& get(const QString& name) const;
    // A declared variable goes back to its initial value.
    void remove(const QString& name);
    // Forgets every value, array and declaration.
    void clear();
    QStringList names() const;  // in order of creation, as first spelled

    // Declares a variable and gives it its initial value. Declaring a name again is allowed
    // only with the same type and module (a fixture may declare at every set-up); otherwise it
    // throws core::Error naming both modules.
    void declare(const VarDecl& d);
    void declare(const QString& name, core::ValueType type, const core::Value& initial,
                 const QString& module);
    // Declares one variable per field (a settings row scattered into variables), typed by the
    // field and starting blank.
    void declareColumns(const std::vector<dbf::FieldSpec>& fields, const QString& module);
    bool isDeclared(const QString& name) const;
    const VarDecl* declaration(const QString& name) const;  // nullptr when undeclared
    std::vector<VarDecl> declarations() const;              // in order of declaration
    void setDeclaredOnly(bool on) { declaredOnly_ = on; }
    bool declaredOnly() const { return declaredOnly_; }
    // Every declared variable back to its initial value; undeclared values and arrays forgotten.
    void reset();

    // Typed reads: the type's empty value for an empty value; core::Error when the variable
    // does not exist or holds another type.
    QString text(const QString& name) const;
    core::Decimal number(const QString& name) const;
    int integer(const QString& name) const;
    double real(const QString& name) const;
    QDate date(const QString& name) const;
    QDateTime dateTime(const QString& name) const;
    bool logical(const QString& name) const;

    // Slot of a name (created undefined when missing); -1 from findSlot when never seen.
    int slot(const QString& name);
    int findSlot(const QString& name) const;
    // nullptr while the slot's variable is undefined.
    const core::Value* at(int slot) const;

    // Public arrays (the code dictionaries' labels): rows × columns, elements 1-based.
    void setArray(const QString& name, std::vector<core::Value> elements, int columns = 1);
    bool hasArray(const QString& name) const;
    // nullptr when there is no such array or the element lies outside it (col 0 = column 1).
    const core::Value* arrayElement(const QString& name, int row, int col = 0) const;
    int arrayRows(const QString& name) const;  // 0 when missing

  private:
    struct Entry {
        QString name;
        core::Value value;
        bool defined = false;
        bool declared = false;
        VarDecl decl;
    };
    static QString fold(const QString& name) { return name.toCaseFolded(); }
    const core::Value& typed(const QString& name, core::ValueType t) const;
    struct Array {
        std::vector<core::Value> elements;
        int columns = 1;
    };
    std::deque<Entry> entries_;
    QHash<QString, int> index_;
    QHash<QString, Array> arrays_;
    std::vector<int> declOrder_;
    bool declaredOnly_ = false;
};

namespace detail {
template <class T>
struct VarTraits;
template <>
struct VarTraits<QString> {
    static constexpr core::ValueType type = core::ValueType::Text;
    static QString read(const Variables& s, const QString& n) { return s.text(n); }
};
template <>
struct VarTraits<core::Decimal> {
    static constexpr core::ValueType type = core::ValueType::Number;
    static core::Decimal read(const Variables& s, const QString& n) { return s.number(n); }
};
template <>
struct VarTraits<int> {
    static constexpr core::ValueType type = core::ValueType::Number;
    static int read(const Variables& s, const QString& n) { return s.integer(n); }
};
template <>
struct VarTraits<double> {
    static constexpr core::ValueType type = core::ValueType::Number;
    static double read(const Variables& s, const QString& n) { return s.real(n); }
};
template <>
struct VarTraits<QDate> {
    static constexpr core::ValueType type = core::ValueType::Date;
    static QDate read(const Variables& s, const QString& n) { return s.date(n); }
};
template <>
struct VarTraits<QDateTime> {
    static constexpr core::ValueType type = core::ValueType::DateTime;
    static QDateTime read(const Variables& s, const QString& n) { return s.dateTime(n); }
};
template <>
struct VarTraits<bool> {
    static constexpr core::ValueType type = core::ValueType::Logical;
    static bool read(const Variables& s, const QString& n) { return s.logical(n); }
};
// An untyped variable (declared Null: it takes a value of any type), read as it stands.
template <>
struct VarTraits<core::Value> {
    static constexpr core::ValueType type = core::ValueType::Null;
    static core::Value read(const Variables& s, const QString& n) { return s.get(n); }
};
}  // namespace detail

// A declared variable as code names it: its name, its C++ type and the store it lives in (a
// function, since the store of the run is made after the variable's handle). Each module
// declares its handles in its own header and its declarations in one function.
template <class T>
class Var {
  public:
    using Store = Variables& (*)();
    static constexpr core::ValueType type = detail::VarTraits<T>::type;
    constexpr Var(const char* name, Store store) : name_(name), store_(store) {}
    QString name() const { return QString::fromLatin1(name_); }
    T get() const { return detail::VarTraits<T>::read(store_(), name()); }
    void set(const T& v) const { store_().set(name(), toValue(v)); }
    // Reads and writes like the variable it names (`kH = 1.5`, `x * kH`).
    operator T() const { return get(); }
    const Var& operator=(const T& v) const {
        set(v);
        return *this;
    }
    // The declaration of this variable in `into` (the store given, not the handle's, so a
    // declaration function can fill any store).
    void declare(Variables& into, const T& initial, const QString& module) const {
        into.declare(name(), type, toValue(initial), module);
    }

  private:
    static core::Value toValue(const T& v) {
        if constexpr (std::is_same_v<T, double>)
            return core::Value::number(v);
        else
            return core::Value(v);
    }
    const char* name_;
    Store store_;
};

// A row as it was read: which table and record it came from and its field values then, in the
// table's field order. Gather compares with it to write only what the editor changed.
struct RowImage {
    const void* source = nullptr;  // the cursor's table (a key only the cursor reads)
    QString path;
    uint32_t recno = 0;
    std::vector<core::Value> values;
};

// One row as name → Value in field order; names are matched case-insensitively.
// A record made by Cursor::scatter keeps the image of the row it was scattered from (copies keep
// it too); a record built by hand has none, and gather then writes every field it holds.
class Record {
  public:
    const std::optional<RowImage>& image() const { return image_; }
    void setImage(RowImage image) { image_ = std::move(image); }
    void clearImage() { image_.reset(); }
    // The gather that writes this record brings its image up to what the row then holds.
    RowImage* imageToUpdate() const { return image_ ? &*image_ : nullptr; }

    void set(const QString& name, const core::Value& v);
    bool has(const QString& name) const;
    // Throws core::Error naming the field when the record does not hold it.
    const core::Value& get(const QString& name) const;
    const core::Value* find(const QString& name) const;
    QStringList names() const;
    int size() const { return static_cast<int>(items_.size()); }
    const QString& nameAt(int i) const { return items_[i].first; }
    const core::Value& valueAt(int i) const { return items_[i].second; }
    core::Value& valueAt(int i) { return items_[i].second; }

  private:
    int indexOf(const QString& name) const;
    std::vector<std::pair<QString, core::Value>> items_;
    mutable std::optional<RowImage> image_;
};

}  // namespace data
