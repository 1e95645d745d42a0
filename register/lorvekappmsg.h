#pragma once
// The refusals of "Из базы", the look-up in the regional base of workers LorvekApp, shared by the
// post-assignment and the personal-details editors.
#include <QChar>
#include <QString>

namespace lorvekapp {

// LorvekApp.dbf or LorvekApp.cdx not in the program folder; names the centre's closed-network
// address.
inline QString FilesMissingText(const QString& emailZent) {
    return QStringLiteral("Не обнаружена база работников.") + QChar(u'\r') +
           QStringLiteral("Запросите в ЗЕНТ файлы LorvekApp.dbf и LorvekApp.cdx, ") +
           QStringLiteral("отправив запрос по закрытой сети на адрес ") + emailZent.trimmed() +
           QStringLiteral(", ") + QStringLiteral("разместите файлы в одном каталоге с файлом Lorvek.dbf.");
}
// The identity is no longer empty.
inline QString PartlyTypedText() {
    return QStringLiteral("Подружаемые реквизиты частично заполнены.");
}
inline QString NotFoundText() {
    return QStringLiteral("Работник не найден.");
}
// The base lacks a column the editor copies or compares (its path as shown to the user).
inline QString NoFieldText(const QString& shownPath, const QString& field) {
    return QStringLiteral("В файле ") + shownPath + QStringLiteral(" нет поля ") + field +
           QStringLiteral(".");
}
// The base cannot be read (cut short, damaged): the table's own words after the path.
inline QString UnreadableText(const QString& shownPath, const QString& detail) {
    return QStringLiteral("Файл ") + shownPath + QStringLiteral(" не может быть прочитан: ") + detail;
}

}  // namespace lorvekapp
