#pragma once
// A value of the system's data: null, text, number (exact Decimal), date (a null QDate is the
// empty date), datetime, logical. What fields, variables and expressions hold.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <variant>

#include "platform/core/decimal.h"

namespace core {

enum class ValueType { Null, Text, Number, Date, DateTime, Logical };

class Value {
  public:
    Value() = default;
    Value(const QString& s) : v_(s) {}
    Value(const char* s) : v_(QString::fromUtf8(s)) {}
    Value(const Decimal& d) : v_(d) {}
    Value(int n) : v_(Decimal(n)) {}
    Value(long long n) : v_(Decimal(n)) {}
    Value(const QDate& d) : v_(d) {}
    Value(const QDateTime& d) : v_(d) {}
    Value(bool b) : v_(b) {}
    static Value number(double d, int scale = Decimal::kMaxScale) {
        return Value(Decimal::fromDouble(d, scale));
    }
    static Value emptyDate() { return Value(QDate()); }

    ValueType type() const { return static_cast<ValueType>(v_.index()); }
    bool isNull() const { return type() == ValueType::Null; }
    bool isText() const { return type() == ValueType::Text; }
    bool isNumber() const { return type() == ValueType::Number; }
    bool isDate() const { return type() == ValueType::Date; }
    bool isDateTime() const { return type() == ValueType::DateTime; }
    bool isLogical() const { return type() == ValueType::Logical; }

    // Typed reads; a read of the wrong type throws core::Error (null reads as the type's empty value).
    QString text() const;
    Decimal num() const;
    QDate date() const;
    QDateTime dateTime() const;
    bool logical() const;
    int toInt() const { return static_cast<int>(num().toInt64()); }

    // EMPTY(): null, blank text, zero, empty date, .F.
    bool isEmpty() const;
    // Readable form for messages and tests: dates as dd.mm.yyyy, logicals as .T./.F.
    QString toDisplay() const;
    static const char* typeName(ValueType t);

    // Same type and same content (texts compared exactly).
    bool operator==(const Value& o) const { return v_ == o.v_; }

  private:
    std::variant<std::monostate, QString, Decimal, QDate, QDateTime, bool> v_;
};

}  // namespace core
