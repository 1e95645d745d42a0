#pragma once
// Reader of the request-document golden files (tests/federal_exchange/golden/requests/*.txt):
// cases written by hand, each giving a request kind, the values being saved, the stored row the
// kind keys on, and the service name and document the builder must give for them.
//
// File format (UTF-8). Blank lines and lines beginning with "#" are skipped outside a case.
//
//   case <name of the case>
//   kind <request kind>
//   value <Name> <T> <text>      one line per value being saved (none or many)
//   stored <Name> <T> <text>     one line per field of the stored row (none or many)
//   service <service name>       may be empty: "service"
//   document <document>          the whole document as one line; may be empty: "document"
//   end
//
// <T> is the type of the value: C text, N number ("0.5", "12"), D date (yyyy-mm-dd, or nothing
// for an empty date), L logical (T or F). A text is everything after the one blank that follows
// the type letter, as it stands; when blanks at its ends matter it is written between two "|"
// ("|  Иванов |"), which are not part of it. Everything after "document " is the document
// exactly, up to the end of the line.
#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/value.h"
#include "platform/data/variables.h"
#include "tests/support/golden.h"

namespace goldentest {

struct GoldenCase {
    QString file;
    int line = 0;  // line of "case"
    QString name;
    QString kind;
    data::Record values;
    data::Record stored;
    QString service;
    QString document;
    // "file:line name", for failure messages.
    QString where() const {
        return file + QLatin1Char(':') + QString::number(line) + QLatin1Char(' ') + name;
    }
};

// The folder of the golden request files in the source tree.
inline QString goldenRequestsDir() {
    return golden::goldenPath(QStringLiteral("tests/federal_exchange/golden/requests/"));
}

namespace detail {

[[noreturn]] inline void fail(const QString& file, int line, const QString& what) {
    throw std::runtime_error(
        (file + QLatin1Char(':') + QString::number(line) + QLatin1String(": ") + what).toStdString());
}

// "<Name> <T> <text>" into the record.
inline void readValue(const QString& rest, data::Record& into, const QString& file, int line) {
    const int a = rest.indexOf(QLatin1Char(' '));
    if (a <= 0) fail(file, line, QStringLiteral("value without a type: ") + rest);
    const QString name = rest.left(a);
    const QString after = rest.mid(a + 1);
    if (after.isEmpty()) fail(file, line, QStringLiteral("value without a type: ") + rest);
    const QChar type = after.at(0);
    QString text;
    if (after.size() > 1) {
        if (after.at(1) != QLatin1Char(' ')) fail(file, line, QStringLiteral("bad type: ") + after);
        text = after.mid(2);
    }
    switch (type.toLatin1()) {
        case 'C':
            if (text.size() >= 2 && text.startsWith(QLatin1Char('|')) && text.endsWith(QLatin1Char('|')))
                text = text.mid(1, text.size() - 2);
            into.set(name, core::Value(text));
            break;
        case 'N': {
            const auto d = core::Decimal::parse(text.trimmed());
            if (!d) fail(file, line, QStringLiteral("bad number: ") + text);
            into.set(name, core::Value(*d));
            break;
        }
        case 'D': {
            if (text.trimmed().isEmpty()) {
                into.set(name, core::Value::emptyDate());
                break;
            }
            const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
            if (!d.isValid()) fail(file, line, QStringLiteral("bad date: ") + text);
            into.set(name, core::Value(d));
            break;
        }
        case 'L':
            if (text.trimmed() == QLatin1String("T"))
                into.set(name, core::Value(true));
            else if (text.trimmed() == QLatin1String("F"))
                into.set(name, core::Value(false));
            else
                fail(file, line, QStringLiteral("bad logical: ") + text);
            break;
        default:
            fail(file, line, QStringLiteral("unknown type ") + QString(type));
    }
}

// The text after "<keyword>" and one blank (empty when the line is the keyword alone).
inline bool keyword(const QString& line, const char* word, QString& rest) {
    const QString w = QLatin1String(word);
    if (line == w) {
        rest.clear();
        return true;
    }
    if (line.startsWith(w + QLatin1Char(' '))) {
        rest = line.mid(w.size() + 1);
        return true;
    }
    return false;
}

}  // namespace detail

// Every case of the file, in file order. std::runtime_error naming the line on a malformed file
// or one that cannot be read.
inline std::vector<GoldenCase> readGolden(const QString& path) {
    QByteArray bytes;
    try {
        bytes = golden::readFile(path);
    } catch (const std::runtime_error&) {
        detail::fail(path, 0, QStringLiteral("cannot be read"));
    }
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    std::vector<GoldenCase> cases;
    GoldenCase cur;
    bool inCase = false, haveService = false, haveDocument = false;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const int no = i + 1;
        QString rest;
        if (!inCase) {
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            if (!detail::keyword(line, "case", rest)) detail::fail(path, no, QStringLiteral("expected case"));
            cur = GoldenCase{};
            cur.file = path.section(QLatin1Char('/'), -1);
            cur.line = no;
            cur.name = rest;
            inCase = true;
            haveService = haveDocument = false;
            continue;
        }
        if (detail::keyword(line, "kind", rest)) {
            cur.kind = rest;
        } else if (detail::keyword(line, "value", rest)) {
            detail::readValue(rest, cur.values, path, no);
        } else if (detail::keyword(line, "stored", rest)) {
            detail::readValue(rest, cur.stored, path, no);
        } else if (detail::keyword(line, "service", rest)) {
            cur.service = rest;
            haveService = true;
        } else if (detail::keyword(line, "document", rest)) {
            cur.document = rest;
            haveDocument = true;
        } else if (line == QLatin1String("end")) {
            if (cur.kind.isEmpty() || !haveService || !haveDocument)
                detail::fail(path, no, QStringLiteral("case without kind, service or document"));
            cases.push_back(cur);
            inCase = false;
        } else if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        } else {
            detail::fail(path, no, QStringLiteral("unknown line: ") + line);
        }
    }
    if (inCase) detail::fail(path, cur.line, QStringLiteral("case without end"));
    return cases;
}

}  // namespace goldentest
