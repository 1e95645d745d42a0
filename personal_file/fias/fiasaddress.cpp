/*
 * Builds the address texts from FIAS objects and turns a stored region code into the name of its
 * table file. PathText climbs from an object to its ancestors through the caller's lookup, and
 * StrDomKvartira appends house and flat to that text. A region code goes through CheckCodRegion or
 * RegionCodeOf first; only a Valid result carries the two digits that FiasTablePath expects.
 */
#include "personal_file/fias/fiasaddress.h"

#include <QSet>
#include <QStringList>

namespace pf::fias {

QString ObjectText(const FiasObject& o) {
    return o.name.trimmed() + QLatin1Char(' ') + o.shortName.trimmed();
}

// Collects the texts from the object upward, then joins them in reverse. A street "Мира ул" in
// "Сокол г" gives "Сокол г, Мира ул, "; the final separator stays so that the house can follow
// directly.
QString PathText(const FiasObject& object, const LookupById& lookup) {
    QStringList upward{ObjectText(object)};
    QSet<long long> seen{object.id};
    long long father = object.father;
    while (father != 0 && upward.size() < kMaxPathLevels) {
        const std::optional<FiasObject> parent = lookup(father);
        // The starting object's Id is in the set from the outset, so a row that names itself as
        // Father ends the walk at once.
        if (!parent || seen.contains(parent->id)) break;
        seen.insert(parent->id);
        upward << ObjectText(*parent);
        father = parent->father;
    }
    QString path;
    for (qsizetype i = upward.size() - 1; i >= 0; --i) path += upward[i] + QStringLiteral(", ");
    return path;
}

// The path is expected to end in ", ": "Сокол г, " with house 5 and flat 12 gives "Сокол г, дом 5,
// кв. 12".
QString StrDomKvartira(const QString& path, const QString& dom, const QString& kvartira) {
    const QString d = dom.trimmed();
    const QString k = kvartira.trimmed();
    if (d.isEmpty() && k.isEmpty()) return path;
    QString s = path + QStringLiteral("дом ") + d;
    if (!k.isEmpty()) s += QStringLiteral(", кв. ") + k;
    return s;
}

QString CutAdresPrsnl(const QString& text) {
    return text.left(kAdresPrsnlWidth);
}

namespace {
// Checked by character because toInt would also take a sign: "+7" and "-1" are two characters long
// and must not pass as codes.
bool asciiDigits(const QString& s) {
    if (s.isEmpty() || s.size() > 2) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}
}  // namespace

RegionCode CheckCodRegion(const QString& stored) {
    // Blanks are the field's padding, never part of a code.
    const QString s = stored.trimmed();
    if (s.isEmpty()) return {RegionCode::Kind::PreFias, QString()};
    if (!asciiDigits(s)) return {RegionCode::Kind::Invalid, QString()};
    const int n = s.toInt();
    if (n == 0) return {RegionCode::Kind::PreFias, QString()};
    // Padded to two digits to match the file names: "7" and "07" both give "07".
    return {RegionCode::Kind::Valid, QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'))};
}

// Zero is PreFias here too, as in CheckCodRegion, not Invalid.
RegionCode RegionCodeOf(long long cRegion) {
    if (cRegion == 0) return {RegionCode::Kind::PreFias, QString()};
    if (cRegion < 0 || cRegion > 99) return {RegionCode::Kind::Invalid, QString()};
    return {RegionCode::Kind::Valid, QStringLiteral("%1").arg(cRegion, 2, 10, QLatin1Char('0'))};
}

QString FiasTablePath(const QString& twoDigits) {
    return QStringLiteral("C:\\FiasFrmr\\Adres") + twoDigits + QStringLiteral(".dbf");
}

QString NoFiasTableMessage(const QString& code) {
    return QStringLiteral("В каталоге C:\\FiasFrmr не обнаружена таблица ФИАС для региона - ") + code +
           QStringLiteral(".") + QStringLiteral("\r") +
           QStringLiteral("Справочник ФИАС необходимо утановить (сайт ЗЕНТ, ") + QStringLiteral("\r") +
           QStringLiteral("Программы ЗЕНТ, Лорвек).");
}

}  // namespace pf::fias
