#pragma once
// In-memory index tags. Internal to platform/data.
//
// Keys are byte strings compared byte by byte (eight at a time), all of one width per tag:
//  - text: the code-page bytes, blank-padded (a longer key widens the whole tag, which keeps
//    the order since every key is compared as if padded with blanks);
//  - number: exact, 16 bytes: the value times 10^9 as a 128-bit integer, big-endian, sign flipped;
//  - date / datetime: 8 bytes, days (or milliseconds) since the Julian epoch, the empty date
//    lowest;
//  - logical: "F" / "T".
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/value.h"
#include "platform/data/cursor.h"
#include "platform/data/tabledef.h"

namespace data::detail {

class Store;

enum class KeyKind { Text, Number, Date, DateTime, Logical };

void appendNumberKey(const core::Decimal& d, std::string& out);
void appendDateKey(const QDate& d, std::string& out);
void appendDateTimeKey(const QDateTime& d, std::string& out);
// Encodes a value as a key of the given kind; dbf::Error TypeMismatch when it is of another type.
std::string encodeKey(const core::Value& v, KeyKind kind, core::CodePage cp, const QString& tagName);
core::Value decodeKey(std::string_view key, KeyKind kind, core::CodePage cp);

// Computes the key of the store's current record.
class KeyBuilder {
  public:
    virtual ~KeyBuilder() = default;
    KeyKind kind() const { return kind_; }
    virtual void build(std::string& out) = 0;

  protected:
    KeyKind kind_ = KeyKind::Text;
};

// Recognises the key forms that can be computed straight from the record: C fields joined by
// "+", a sum of numeric fields with integer factors (100000*cDol+10*cOtd+cVidOtd), one D, T or
// L field. nullptr for every other expression (evaluated through the expression language).
std::unique_ptr<KeyBuilder> fastKey(const QString& expression, const Store& store);
// A key from an evaluated expression; its kind is that of `probe` (the value on a blank row).
std::unique_ptr<KeyBuilder> exprKey(std::function<core::Value()> eval, const core::Value& probe,
                                    core::CodePage cp, const QString& tagName);

class Tag {
  public:
    Tag(const TagDef& def, std::unique_ptr<KeyBuilder> key, std::function<bool()> forCond, core::CodePage cp);

    const TagDef& def() const { return def_; }
    KeyKind kind() const { return key_->kind(); }
    uint64_t version() const { return version_; }
    int width() const { return width_; }

    // Builds the key of the store's current record (recno) into the tag storage; for the
    // one-pass build at open call add() for every record, then finish().
    void add(uint32_t recno);
    void finish();
    // The number of records the build will add (the key store is sized once).
    void reserve(uint32_t records);
    // Whether the tag holds every record's key (built at its first use, then kept current).
    bool built() const { return built_; }
    // Re-keys one record after it changed (or was appended).
    void rekey(uint32_t recno);
    void clear();

    size_t size() const { return order_.size(); }
    uint32_t at(size_t pos) const { return order_[pos]; }
    std::string_view keyOf(uint32_t recno) const {
        return std::string_view(keys_.data() + size_t(recno - 1) * width_, width_);
    }
    bool hasKey(uint32_t recno) const { return recno >= 1 && recno <= in_.size(); }
    bool contains(uint32_t recno) const { return recno >= 1 && recno <= in_.size() && in_[recno - 1]; }
    // Unique tags show only the first entry of each key.
    bool shown(size_t pos) const {
        return !def_.unique || pos == 0 || keyOf(order_[pos]) != keyOf(order_[pos - 1]);
    }
    // Position of a record in the order; npos when the tag does not hold it.
    size_t find(uint32_t recno) const;
    // First position whose key does not come before recno's key (for records the tag does not hold).
    size_t lowerBoundOfKey(std::string_view key) const;

    static constexpr size_t npos = size_t(-1);

    // Seek: first position whose key matches (or, for soft, does not come before) `sought`.
    size_t seekLowerBound(std::string_view sought, bool prefix) const;
    bool matches(size_t pos, std::string_view sought, bool prefix) const;
    std::string encode(const core::Value& v) const;
    core::Value keyValue(uint32_t recno) const;

  private:
    int compareKeys(std::string_view a, std::string_view b) const;  // by order (descending aware)
    bool less(uint32_t a, uint32_t b) const;
    void ensure(uint32_t recno);
    void store(uint32_t recno, const std::string& k);

    TagDef def_;
    std::unique_ptr<KeyBuilder> key_;
    std::function<bool()> for_;
    core::CodePage cp_;
    int width_ = 0;
    std::string keys_;      // width_ bytes per record
    std::vector<char> in_;  // record passes FOR
    std::vector<uint32_t> order_;
    std::string buf_;
    uint64_t version_ = 1;
    uint32_t expected_ = 0;
    bool built_ = false;
};

}  // namespace data::detail
