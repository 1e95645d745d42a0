/*
 * Plain functions over strings and values: they build display texts, pick the notice for a
 * register row and bring the second page's values into line with its two kind codes. Nothing here
 * opens a table or a form. The caller passes in what is to be read and shows the result itself.
 */
#include "personal_file/oldfrmr/oldtexts.h"

#include "register/lorvekrow.h"

namespace pf::old {

QString FedSpecText(const QString& name, const QString& strLevel) {
    QString level = strLevel.trimmed();
    // Trimming comes first, so that the character dropped is the last visible one and not padding:
    // "1.2. " gives "1.2". An empty level stays empty and the text ends in " ()".
    level.chop(1);
    return name.trimmed() + QStringLiteral(" (") + level + QStringLiteral(")");
}

QString FedSpcDpText(const QString& groupName, const QString& name) {
    return groupName.trimmed() + QStringLiteral("\\") + name.trimmed();
}

QString FedDolText(const QString& name, const QString& strLevel) {
    QString group = strLevel.trimmed();
    // With a leading digit three characters go, so "12 Abc" gives "Abc"; a group of three
    // characters or fewer becomes empty. The second trim below removes a space left at the start
    // or at the 50-character cut.
    if (!group.isEmpty() && group.at(0).isDigit()) group = group.mid(3);
    group = group.left(50).trimmed();
    return name.trimmed() + QStringLiteral(" (") + group + QStringLiteral(")");
}

QString OldNotice(const QString& table, const LorvekRow& row) {
    auto is = [&table](const char* t) { return table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0; };
    if (is("PosleVuz") && row.DateDopObr.isNull())
        return QStringLiteral("В реквизитах должности интернатура (ординатура) не указана.");
    if (is("Sertif") && !row.OkSertif) return QStringLiteral("В реквизитах должности сертификат не указан.");
    if (is("Povish") && row.DtPovKv.isNull())
        return QStringLiteral("В реквизитах должности дата повышения квалификации не указана.");
    if (is("Kateg") && row.DateKateg.isNull())
        return QStringLiteral("В реквизитах должности категория не указана.");
    if (is("PerePodg") && row.DtPovKv.isNull())
        return QStringLiteral(
            "В реквизитах должности дата повышения квалификации (переподготовки) не указана.");
    return QString();
}

// Works in place and never changes cVidStart or cVidEnd, so applying it again gives the same
// result. What it clears is lost: switching the kind away and back does not bring the old value
// back.
void ApplyLichDeloRules(LichDeloPage2& p) {
    p.studyEnabled = p.cVidStart == 5;
    if (!p.studyEnabled) {
        p.cUchStart = 0;
        p.celevStart = false;
    }
    // At most one of the two start texts survives: 7 keeps regionSt, 8 keeps stranaSt, any other
    // kind clears both. The end pair below works the same way with 10 and 11.
    if (p.cVidStart != 7) p.regionSt.clear();
    if (p.cVidStart != 8) p.stranaSt.clear();
    p.endEnabled = p.cVidEnd > 0;
    if (!p.endEnabled) {
        p.eDateTrud = QDate();
        p.eNomerPrik.clear();
    }
    if (p.cVidEnd != 10) p.regionEnd.clear();
    if (p.cVidEnd != 11) p.stranaEnd.clear();
}

}  // namespace pf::old
