#pragma once
// The run's public variables (one case-insensitive store of named Values) and Record, the
// scatter/gather copy of one row that editors work on instead of the live row.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/core/value.h"

namespace data {

// Names are matched case-insensitively ("PathDbf", "PATHDBF" and "pathdbf" are one variable).
// A name keeps a stable slot for the whole life of the store, so a compiled expression may look
// it up once and read it through the slot on every evaluation.
class Variables {
  public:
    void set(const QString& name, const core::Value& v);
    bool has(const QString& name) const;
    // nullptr when the variable does not exist.
    const core::Value* find(const QString& name) const;
    // Throws core::Error naming the variable when it does not exist.
    const core::Value& get(const QString& name) const;
    void remove(const QString& name);
    void clear();
    QStringList names() const;  // in order of creation, as first spelled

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
    };
    static QString fold(const QString& name) { return name.toCaseFolded(); }
    struct Array {
        std::vector<core::Value> elements;
        int columns = 1;
    };
    std::deque<Entry> entries_;
    QHash<QString, int> index_;
    QHash<QString, Array> arrays_;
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
