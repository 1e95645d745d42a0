/*
 * Turns error kinds into fixed names and builds the message text that the Error constructor hands
 * to its base class. Both functions are static and use no object state, so compose can run before
 * the members of Error exist.
 */
#include "platform/dbf/error.h"

#include <QFileInfo>

namespace dbf {

const char* Error::kindName(ErrorKind k) {
    switch (k) {
        case ErrorKind::NotFound:
            return "NotFound";
        case ErrorKind::InUse:
            return "InUse";
        case ErrorKind::RecordLocked:
            return "RecordLocked";
        case ErrorKind::Corrupt:
            return "Corrupt";
        case ErrorKind::ReadOnly:
            return "ReadOnly";
        case ErrorKind::NoSuchField:
            return "NoSuchField";
        case ErrorKind::NoSuchTag:
            return "NoSuchTag";
        case ErrorKind::ValueTooLarge:
            return "ValueTooLarge";
        case ErrorKind::TypeMismatch:
            return "TypeMismatch";
        case ErrorKind::NoRecord:
            return "NoRecord";
        case ErrorKind::NeedExclusive:
            return "NeedExclusive";
        case ErrorKind::BadDefinition:
            return "BadDefinition";
        case ErrorKind::Io:
            return "Io";
        case ErrorKind::Closed:
            return "Closed";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

// The path /data/a.dbf with detail "bad header" gives "bad header (a.dbf)"; an empty path gives
// the detail alone.
QString Error::compose(ErrorKind, const QString& fileName, const QString& detail) {
    QString name = QFileInfo(fileName).fileName();
    if (name.isEmpty()) return detail;
    // Both arguments are filled in one pass, so a "%2" inside detail stays as it is.
    return QStringLiteral("%1 (%2)").arg(detail, name);
}

}  // namespace dbf
