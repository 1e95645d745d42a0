#pragma once
// The personal file's section menu: the worker's name, one button per section, the awards and
// the older personal file. A section button computes its gate flag from the worker's rows at the
// moment of the click, shows its refusal when the section may not be filled, and opens the
// section's list all the same (a false flag leaves it viewable only).
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <functional>
#include <vector>

#include "common/myform.h"
#include "personal_file/framework/section.h"

namespace pf {

// One professional-education row as the gates see it: its level and its speciality's group
// (FrmrSpecObr.Parent of its cSpecObr; 0 when the speciality is not in the dictionary).
struct ProfObrGateRow {
    int cUrovenObr = 0;
    int group = 0;
};

struct Gates {
    bool OkAkkred = false;
    bool OkPosleVuz = false;
    bool OkDopProfObr = false;
    bool OkSertif = false;
    bool OkObshObraz = false;
    bool OkKategNeMed = false;
    bool OkKateg = false;
};

// The flags from the worker's rows (pure): professional education, the courses cProfKurs of the
// general-education rows and whether a certificate row exists.
Gates GatesOf(const std::vector<ProfObrGateRow>& profObr, const std::vector<int>& profKurs, bool hasSertif);
// The same read from the tables for the worker (the dictionary's position is put back).
Gates ReadGates(int cPrsnl);

// The refusals of the gated buttons.
inline const QString kRefusalPosleVuz = QStringLiteral(
    "Раздел будет не доступен для заполнения, так как в разделе \"Профессиональное образование\" не указан "
    "уровень "
    "образования как \"Высшее - бакалавариат\", \"Высшее - магистратура\", \"Высшее - специалитет\" для "
    "медицинского образования.");
inline const QString kRefusalDopProfObr = QStringLiteral(
    "Раздел будет не доступен для заполнения, так как в разделе \"Профессиональное образование\" нет "
    "записей, а "
    "также в разделе \"Среднее (общее) образование\" не указана профессия \"Медицинская сестра красного "
    "креста и "
    "красного полумесяца\".");
inline const QString kRefusalSertif = QStringLiteral(
    "Раздел будет не доступен для заполнения, так как в разделе \"Профессиональное образование\" не указан "
    "уровень "
    "образования как \"Среднее профессиональное\", \"Высшее - бакалавариат\", \"Высшее - "
    "магистратура\",\"Высшее - специалитет\" для медицинского образования.");
inline const QString kRefusalKateg = QStringLiteral(
    "Раздел будет не доступен для заполнения, так как в разделе \"Сертификаты\" нет записей, а также в "
    "разделе "
    "\"Профессиональное образование\" не указана немедицинская специальность либо \"Профессиональное "
    "образование\" не заполнено, также не указана соответствующая профессия в разделе \"Среднее (общее) "
    "образование\".");
inline const QString kRefusalAkkred = QStringLiteral(
    "Раздел будет не доступен для заполнения, так как в разделе \"Профессиональное образование\" не указан "
    "уровень "
    "образования как \"Среднее профессиональное\", \"Высшее - бакалавариат\", \"Высшее - "
    "магистратура\",\"Высшее - специалитет\".");

// One section of the menu: its button, the table the list shows and how, whether it waits.
struct MenuSection {
    QString button;   // the button's objectName
    QString caption;  // its caption
    SectionDef def;   // table, links and order
    bool wait = false;
};
const std::vector<MenuSection>& MenuSections();

// The list a section opens (the section's own module registers it); a section without one tells
// the user that it is not yet available.
void SetSectionListOpener(const QString& table, std::function<void()> open);

class PrsnlSpisForm : public myform {
    Q_OBJECT
  public:
    PrsnlSpisForm();
    QLineEdit* Fio = nullptr;
    // The section buttons by objectName, and the older personal file.
    std::vector<QPushButton*> sections;
    QPushButton* OldFrmr = nullptr;
    QPushButton* button(const QString& name) const;

    // What a section button does.
    void RunSection(const MenuSection& s);
};

// The menu, modal, over the worker context the register list set.
void PrsnlSpis();

}  // namespace pf
