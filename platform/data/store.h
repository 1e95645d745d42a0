#pragma once
// What a cursor reads and writes: one record at a time of a table file or of an in-memory
// table. Internal to platform/data.
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/value.h"
#include "platform/dbf/field.h"
#include "platform/dbf/table.h"

namespace data::detail {

struct Changes {
    bool reset = false;
    std::vector<uint32_t> records;
};

class Store {
  public:
    virtual ~Store() = default;
    virtual bool temporary() const = 0;
    virtual bool exclusive() const = 0;
    virtual QString path() const = 0;
    virtual QString name() const = 0;  // for error messages
    virtual dbf::Table* table() { return nullptr; }
    virtual core::CodePage codePage() const = 0;
    const std::vector<dbf::FieldSpec>& fields() const { return fields_; }
    int fieldIndex(const QString& name) const;

    virtual uint32_t count() const = 0;
    virtual bool goTo(uint32_t recno) = 0;  // false when outside 1..count
    virtual uint32_t recno() const = 0;
    virtual bool deleted() const = 0;
    virtual core::Value value(int f) const = 0;
    virtual core::Decimal number(int f) const = 0;
    virtual QDate date(int f) const = 0;
    virtual bool logical(int f) const = 0;
    virtual void text(int f, QString& out) const = 0;
    // The field's bytes as a key uses them: C texts in the code page, blank-padded to the width.
    virtual std::string_view raw(int f) const = 0;

    virtual void setValue(int f, const core::Value& v) = 0;
    virtual void commit() = 0;
    virtual bool dirty() const = 0;
    virtual uint32_t appendBlank() = 0;
    // Appends one whole record (values in field order, missing ones blank); the pointer stays.
    virtual uint32_t append(const std::vector<core::Value>& values) = 0;
    virtual void deleteRecord() = 0;
    virtual void recall() = 0;
    // Records changed by others since the last poll (never for in-memory tables).
    virtual Changes poll() = 0;
    virtual void close() = 0;

  protected:
    std::vector<dbf::FieldSpec> fields_;
};

std::unique_ptr<Store> openDbf(const QString& path, const dbf::OpenOptions& o);
std::unique_ptr<Store> makeMemory(const QString& name, const std::vector<dbf::FieldSpec>& fields);

// The blank value of a field type (what fields read at eof and in a blank record).
core::Value blankValue(const dbf::FieldSpec& f);

}  // namespace data::detail
