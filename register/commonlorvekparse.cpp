// The parsers of the federal register's text fields and the capitalisation of name parts.
#include "platform/core/dates.h"
#include "platform/core/error.h"
#include "register/commonlorvek.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace {

// Blanks only, as the loaders' fields are padded with them.
QString allTrim(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// First character upper case, the rest lower case; a text with a hyphen is left as it is.
QString capitalised(const QString& text) {
    if (text.contains(u'-')) return text;
    const QString t = allTrim(text);
    if (t.isEmpty()) return t;
    return t.left(1).toUpper() + t.mid(1).toLower();
}

void reportDate(LrvLoad& load, const QString& shownText, const QString& fieldName) {
    if (load.DataStructureError) return;
    load.DataStructureError = true;
    ErrorMes(QStringLiteral("Поле: ") + fieldName + QStringLiteral(" имеет некорректное значение: ") +
             shownText);
}

}  // namespace

bool StrToLogic(const QString& text) {
    const QString t = allTrim(text);
    if (t == u".T." || t == u"..T." || t == u"T.") return true;
    if (t.isEmpty() || t == u".F." || t == u"..F." || t == u"F.") return false;
    ErrorMes(QStringLiteral("Обнаружено нарушение структуры логического поля."));
    return false;
}

QString StrToStrDbf(const QString& text) {
    QString t = allTrim(text);
    t.replace(u'\'', u'"');
    return t;
}

LrvLoad::LrvLoad() : dateOtch_(shell::var::DateOtch.get()) {}

LrvLoad::LrvLoad(const QDate& dateOtch) : dateOtch_(dateOtch) {}

bool LrvLoad::plausible(const QDate& d) const {
    if (!d.isValid() || !dateOtch_.isValid()) return false;
    return d >= dateOtch_.addDays(-36500) && d <= dateOtch_.addDays(1825);
}

QDate LrvCtoD(LrvLoad& load, const QString& text, const QString& fieldName) {
    const QDate d = core::ctod(text);
    if (!load.plausible(d)) reportDate(load, allTrim(text), fieldName);
    return d;
}

QDate LrvCtoDEmpty(LrvLoad& load, const QString& text, const QString& fieldName) {
    const QDate d = core::ctod(text);
    if (d.isValid() && !load.plausible(d)) reportDate(load, text, fieldName);
    return d;
}

core::Decimal KolChasovFrmr(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ') ++i;
    QString number;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) number += text.at(i++);
    qsizetype digits = 0;
    while (i < n && isDigit(text.at(i))) number += text.at(i++), ++digits;
    if (i < n && text.at(i) == u'.') {
        ++i;
        QString fraction;
        while (i < n && isDigit(text.at(i))) fraction += text.at(i++);
        digits += fraction.size();
        // Beyond the finest scale the digits cannot change a number of hours.
        if (!fraction.isEmpty()) number += u'.' + fraction.left(core::Decimal::kMaxScale);
    }
    if (digits == 0) return core::Decimal(0);
    // A number too long for a Decimal is far beyond any number of hours.
    std::optional<core::Decimal> v;
    try {
        v = core::Decimal::parse(number);
    } catch (const core::Error&) {
        v.reset();
    }
    if (!v || *v > core::Decimal(999)) return core::Decimal(0);
    return *v;
}

QString FormatName(const QString& text) {
    QString r = capitalised(text);
    for (const QString& prefix : {QStringLiteral("Аль "), QStringLiteral("Ал ")}) {
        if (r.startsWith(prefix)) {
            r = prefix + capitalised(r.mid(prefix.size()));
            break;
        }
    }
    return r;
}
