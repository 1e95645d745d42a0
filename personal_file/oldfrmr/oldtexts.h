#pragma once
// The older personal file (the federal register's format of 2010), pure: the fixed refusals, the
// display texts of its specialities and posts, the notices of its viewers and the rules of the
// second page of the posts-held viewer.
#include <QDate>
#include <QString>

struct LorvekRow;

namespace pf::old {

inline const QString kNoAdd =
    QStringLiteral("Добавление невозможно. Работа со старым форматом ФРМР прекращена.");
inline const QString kNoDelete =
    QStringLiteral("Удаление невозможно. Работа со старым форматом ФРМР прекращена.");
inline const QString kNoSave =
    QStringLiteral("Запись невозможна. Работа со старым форматом ФРМР прекращена.");

// A FedSpec speciality: name + " (" + its level text without the last character + ")".
QString FedSpecText(const QString& name, const QString& strLevel);
// A FedSpcDp speciality of a diploma: the group's name + "\" + the speciality's name.
QString FedSpcDpText(const QString& groupName, const QString& name);
// A FedDol post: name + " (" + group + ")"; the group is the level text without its first three
// characters when it starts with a digit, cut to 50 characters.
QString FedDolText(const QString& name, const QString& strLevel);

// The notice a viewer of the table shows for the register row before it opens; empty for none.
QString OldNotice(const QString& table, const LorvekRow& row);

// The second page of EditLichDelo: the values its rules clear and the controls they enable.
struct LichDeloPage2 {
    int cVidStart = 0;
    int cUchStart = 0;
    bool celevStart = false;
    QString regionSt, stranaSt;
    int cVidEnd = 0;
    QDate eDateTrud;
    QString eNomerPrik;
    QString regionEnd, stranaEnd;
    // Enabled controls.
    bool studyEnabled = false;  // "Послевузовское обучение" and "Целевой набор"
    bool endEnabled = false;  // the end date and the end order number
};
void ApplyLichDeloRules(LichDeloPage2& p);

}  // namespace pf::old
