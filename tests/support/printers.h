/*
 * Overloads that GoogleTest finds by argument-dependent lookup when it prints a value, which is
 * why they stand in the global namespace beside Qt's types.
 */
#pragma once
// Readable Qt values in the failure messages of the tests.
#include <QByteArray>
#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
// Items are not quoted, so an empty list and a list of one empty string both print as [].
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[' << l.join(" | ").toStdString() << ']';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << "QSize(" << s.width() << "x" << s.height() << ")";
}
// A null date would format as an empty text, so it is given a visible form.
inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << (d.isNull() ? std::string("QDate()") : d.toString(QStringLiteral("dd.MM.yyyy")).toStdString());
}
