/*
 * Turns stored values into the texts and codes of the federal register, cleans free texts and
 * tests characters. The code conversions are plain lookups that answer an unknown code with a
 * fallback value instead of an error. The cleaners are built from trimBlanks and removeChars, and
 * the order of their steps decides the result. The phone test is a length check on top of
 * TestRecvFrmr, and nothing is kept between calls.
 */
#include "shell/frmrcodes.h"

#include "shell/utils.h"

namespace {

// ALLTRIM: blanks only, as the system trims.
QString trimBlanks(const QString& s) {
    // The kept part runs from b up to but not including e. A text of blanks only ends with b equal
    // to e and gives empty text; tabs and other white space stay.
    qsizetype b = 0, e = s.size();
    while (b < e && s.at(b) == u' ') ++b;
    while (e > b && s.at(e - 1) == u' ') --e;
    return s.mid(b, e - b);
}

QString removeChars(QString s, const QString& chars) {
    s.removeIf([&chars](QChar c) { return chars.contains(c); });
    return s;
}

// Compares with 0 to 9 directly, because QChar::isDigit also accepts the digits of other scripts.
bool isDigit09(QChar c) {
    return c >= u'0' && c <= u'9';
}

}  // namespace

QString DateFrmr(const QDate& date) {
    if (!date.isValid()) return QStringLiteral("    -  -  ");
    // Zero padding keeps the width fixed: 5 March 2024 gives "2024-03-05".
    return QStringLiteral("%1-%2-%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString PensFrmr(const QString& snils) {
    return removeChars(snils, QStringLiteral("- "));
}

QString PolFrmr(const QString& pol) {
    if (pol == QStringLiteral("М")) return QStringLiteral("1");
    if (pol == QStringLiteral("Ж")) return QStringLiteral("2");
    return QString();
}

QString StranaFrmr(long long cStrana) {
    // Code 170 stays "170" and 171 becomes "172", so the result is never "171".
    return QString::number(cStrana > 170 ? cStrana + 1 : cStrana);
}

QString VidPaspFrmr(long long cVidPasp) {
    switch (cVidPasp) {
        case 1:
            return QStringLiteral("1");
        case 2:
            return QStringLiteral("10");
        case 3:
            return QStringLiteral("11");
        case 4:
            return QStringLiteral("16");
        case 5:
            return QStringLiteral("12");
        case 6:
            return QStringLiteral("13");
        case 7:
            return QStringLiteral("5");
        case 8:
            return QStringLiteral("19");
        default:
            return QString::number(cVidPasp - 50);
    }
}

QString MestoObrFrmr(long long cMestoObr) {
    switch (cMestoObr) {
        case 1:
            return QStringLiteral("0");
        case 2:
            return QStringLiteral("1");
        case 3:
            return QStringLiteral("2");
        default:
            return QString();
    }
}

QString KategFrmr(long long cKateg) {
    switch (cKateg) {
        case 1:
            return QStringLiteral("2");
        case 2:
            return QStringLiteral("1");
        case 3:
            return QStringLiteral("7");
        default:
            return QString();
    }
}

QString VidNagrFrmr(long long cVidNagr) {
    switch (cVidNagr) {
        case 1:
            return QStringLiteral("67");
        case 2:
            return QStringLiteral("85");
        case 3:
            return QStringLiteral("39");
        case 4:
            return QStringLiteral("154");
        case 19:
            return QStringLiteral("156");
        default:
            return QString();
    }
}

int VidOklFrmr(long long cVidOkl) {
    switch (cVidOkl) {
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
            return 4;
        case 4:
            return 2;
        default:
            return 0;
    }
}

QString KemVidanFrmr(const QString& kemVidan) {
    QString s = trimBlanks(kemVidan);
    // The comma goes first so that an ending "обл.," is recognised below: it becomes "обл." and
    // then "области".
    if (s.endsWith(u',')) s.chop(1);
    // Case-sensitive on purpose: only the all-lower and all-upper abbreviations are spelled out.
    if (s.endsWith(QStringLiteral("обл."))) {
        s.chop(4);
        s += QStringLiteral("области");
    }
    if (s.endsWith(QStringLiteral("ОБЛ."))) {
        s.chop(4);
        s += QStringLiteral("ОБЛАСТИ");
    }
    // Must follow the two replacements above, which need the final dot to match.
    if (s.endsWith(u'.')) s.chop(1);
    // Runs before "-м" is removed, so a "-" and "м" parted only by one of these characters are
    // joined and removed too. The last trim takes off blanks uncovered at the ends: "ОВД ("
    // becomes "ОВД " and then "ОВД".
    s = removeChars(s, QStringLiteral("\\/()*"));
    s.remove(QStringLiteral("-м"));
    return trimBlanks(s);
}

QString TemaFrmr(const QString& tema) {
    QString s = trimBlanks(tema);
    // Two single passes rather than a collapse: a long run of blanks may keep two of them.
    s.replace(QStringLiteral("   "), QStringLiteral(" "));
    // Five blanks arrive here as three (three became one, two were left), and this pass makes them
    // two.
    s.replace(QStringLiteral("  "), QStringLiteral(" "));
    // Nothing is collapsed or trimmed after this, so "А / Б" keeps both blanks around the removed
    // slash.
    return removeChars(s, QStringLiteral("/\"'"));
}

QString FrmrNomerNagrad(const QString& nomer) {
    // The cut comes last, so the 20 characters count only what is kept.
    return removeChars(trimBlanks(nomer), QStringLiteral("№ -.,;/\\")).left(20);
}

bool TestRecvFrmr(const QString& text, const QString& digit, const QString& cyrlic, const QString& latin,
                  const QString& extra) {
    const QString s = trimBlanks(text);
    if (s.isEmpty()) return true;
    const bool digits = digit == QStringLiteral("DIGIT");
    const bool cyrillic = cyrlic == QStringLiteral("CYRLIC");
    const bool latins = latin == QStringLiteral("LATIN");
    // Both sides are raised to upper case, so an extra letter matches in either case.
    const QString extras = extra.toUpper();
    const auto isExtra = [&extras](QChar c) { return !extras.isEmpty() && extras.contains(c.toUpper()); };
    for (const QChar c : s) {
        const bool ok =
            (digits && isDigit09(c)) || (cyrillic && IsCyrlic(c)) || (latins && IsLatin(c)) || isExtra(c);
        if (!ok) return false;
    }
    // The early return for empty text guarantees a first and a last character. With "-" as the
    // extra, "Анна-Мария" passes and "-Анна" fails.
    return !isExtra(s.front()) && !isExtra(s.back());
}

bool OkFrmrTelefon(const QString& phone) {
    // TestRecvFrmr lets an empty text pass, so it is the length that refuses an empty phone. No
    // extras are given, so "+" or "-" fails even in a text of ten characters.
    return trimBlanks(phone).size() == 10 &&
           TestRecvFrmr(phone, QStringLiteral("DIGIT"), QString(), QString(), QString());
}

QString PathFias() {
    for (const char* folder : {"D:\\Fias\\", "C:\\Fias\\", "E:\\Fias\\", "F:\\Fias\\"}) {
        const QString path = QString::fromLatin1(folder);
        if (DirExist(path)) return path;
    }
    return QString();
}
