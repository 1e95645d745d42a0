/*
 * Reads a Value as a given type, tests it for emptiness and formats it for display. The typed
 * reads share one pattern: null gives an empty result, the matching type gives the stored content,
 * and a mismatch goes to wrongType, which throws. Dates and datetimes are the one pair that can be
 * read as each other.
 */
#include "platform/core/value.h"

#include "platform/core/dates.h"
#include "platform/core/error.h"

namespace core {

namespace {
// Does not return, so the std::get after a check runs only when the variant holds that type.
[[noreturn]] void wrongType(ValueType have, ValueType want) {
    throw Error(
        QStringLiteral("Несоответствие типов: %1 вместо %2")
            .arg(QString::fromLatin1(Value::typeName(have)), QString::fromLatin1(Value::typeName(want))));
}
}  // namespace

const char* Value::typeName(ValueType t) {
    switch (t) {
        case ValueType::Null:
            return "null";
        case ValueType::Text:
            return "C";
        case ValueType::Number:
            return "N";
        case ValueType::Date:
            return "D";
        case ValueType::DateTime:
            return "T";
        case ValueType::Logical:
            return "L";
    }
    return "?";
}

QString Value::text() const {
    // Null comes first, since the type check below would throw for it.
    if (isNull()) return QString();
    if (!isText()) wrongType(type(), ValueType::Text);
    return std::get<QString>(v_);
}

Decimal Value::num() const {
    if (isNull()) return Decimal();
    if (!isNumber()) wrongType(type(), ValueType::Number);
    return std::get<Decimal>(v_);
}

QDate Value::date() const {
    if (isNull()) return QDate();
    // The time of day is dropped: 15.03.2024 18:30 reads as 15.03.2024.
    if (isDateTime()) return std::get<QDateTime>(v_).date();
    if (!isDate()) wrongType(type(), ValueType::Date);
    return std::get<QDate>(v_);
}

QDateTime Value::dateTime() const {
    if (isNull()) return QDateTime();
    if (isDate()) {
        QDate d = std::get<QDate>(v_);
        // A date becomes midnight of that day, local time; an empty date becomes an empty
        // datetime.
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (!isDateTime()) wrongType(type(), ValueType::DateTime);
    return std::get<QDateTime>(v_);
}

bool Value::logical() const {
    if (isNull()) return false;
    if (!isLogical()) wrongType(type(), ValueType::Logical);
    return std::get<bool>(v_);
}

bool Value::isEmpty() const {
    // type() is the variant's index cast to ValueType, so the enumerators and the variant's
    // alternatives must stay in the same order.
    switch (type()) {
        case ValueType::Null:
            return true;
        case ValueType::Text:
            // Text made only of blanks counts as empty.
            return std::get<QString>(v_).trimmed().isEmpty();
        case ValueType::Number:
            return std::get<Decimal>(v_).isZero();
        case ValueType::Date:
            return !std::get<QDate>(v_).isValid();
        case ValueType::DateTime:
            return !std::get<QDateTime>(v_).isValid();
        case ValueType::Logical:
            // False counts as empty, like null; use isNull to tell them apart.
            return !std::get<bool>(v_);
    }
    return true;
}

QString Value::toDisplay() const {
    switch (type()) {
        case ValueType::Null:
            // Null is visible here, whereas text() reads it as an empty string.
            return QStringLiteral(".NULL.");
        case ValueType::Text:
            return std::get<QString>(v_);
        case ValueType::Number:
            return std::get<Decimal>(v_).toString();
        case ValueType::Date:
            return dtoc(std::get<QDate>(v_));
        case ValueType::DateTime: {
            const QDateTime& t = std::get<QDateTime>(v_);
            // An empty datetime shows as nothing, without a stray separator.
            return t.isValid()
                       ? dtoc(t.date()) + QLatin1Char(' ') + t.time().toString(QStringLiteral("HH:mm:ss"))
                       : QString();
        }
        case ValueType::Logical:
            return std::get<bool>(v_) ? QStringLiteral(".T.") : QStringLiteral(".F.");
    }
    return QString();
}

}  // namespace core
