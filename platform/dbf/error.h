#pragma once
// Typed errors of the table engine. Every error names the file it is about.
#include <QString>

#include "platform/core/error.h"

namespace dbf {

enum class ErrorKind {
    NotFound,       // the table (or its memo file) does not exist
    InUse,          // opened exclusively elsewhere, or exclusive open refused while others have it open
    RecordLocked,   // a record (or the header, or the file) stayed locked by another process past the timeout
    Corrupt,        // the bytes of the file contradict its header, or a memo pointer leads nowhere
    ReadOnly,       // a change on a table opened read-only (or in a read-only file, or a DBT memo)
    NoSuchField,    // a field name the table does not have
    NoSuchTag,      // an index tag name the table does not have (raised by the data layer)
    ValueTooLarge,  // a number that does not fit its field (never written as asterisks)
    TypeMismatch,   // a value of the wrong type for the field
    NoRecord,       // a record number outside the table, or no current record
    NeedExclusive,  // pack, zap and the like on a table opened shared
    BadDefinition,  // create() with an invalid field list
    Io,             // the operating system refused a read, write, rename, truncation or sync
    Closed          // a call on a table after close()
};

class Error : public core::Error {
  public:
    Error(ErrorKind kind, const QString& fileName, const QString& detail)
        : core::Error(compose(kind, fileName, detail)), kind_(kind), fileName_(fileName), detail_(detail) {}

    ErrorKind kind() const { return kind_; }
    // Full path of the file the error is about.
    const QString& fileName() const { return fileName_; }
    // What went wrong, without the file name.
    const QString& detail() const { return detail_; }

    static const char* kindName(ErrorKind k);

  private:
    static QString compose(ErrorKind kind, const QString& fileName, const QString& detail);
    ErrorKind kind_;
    QString fileName_;
    QString detail_;
};

}  // namespace dbf
