/*
 * Derives the version text and the release date from constants of lorvek_version.h.
 */
#include "platform/core/version.h"

#include "lorvek_version.h"
#include "platform/core/dates.h"

namespace core {

QString versionTail() {
    return QString::fromLatin1(LORVEK_VERSION_TAIL);
}
QString versionText() {
    return QStringLiteral("Версия ") + versionTail();
}
QDate buildDate() {
    const QString ymd = QString::fromLatin1(LORVEK_RELEASE_DATE);  // yy.mm.dd
    // Reverses the order for ctod: "24.03.15" becomes "15.03.24".
    return ctod(ymd.mid(6, 2) + QLatin1Char('.') + ymd.mid(3, 2) + QLatin1Char('.') + ymd.left(2));
}

}  // namespace core
