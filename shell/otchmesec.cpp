/*
 * Lets the user change the reporting month, always stored as the first day of a month. The dialog
 * passes month and year to the free function SaveOtchMesec, which builds the date, has
 * OtchMesecRefusal judge it, asks for confirmation and writes it to the table before the run's
 * variable.
 */
#include "shell/otchmesec.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "platform/data/session.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/startup.h"
#include "shell/utils.h"
#include "shell/variables.h"
#include "shell/workareas.h"

namespace shell {
namespace {
const QChar kCr(13);

bool previewOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("wPreview") && w->isVisible()) return true;
    return false;
}
}  // namespace

ChgOtchMesecForm::ChgOtchMesecForm() : myform(430, 130) {
    setObjectName(QStringLiteral("ChgOtchMesec"));
    setWindowTitle(QStringLiteral("Изменение отчетного месяца"));
    auto* l1 = new QLabel(QStringLiteral("Для отчета по состоянию на  1"), this);
    l1->setGeometry(12, 20, 190, 24);
    OtchMesec = new forms::CodeCombo(this);
    OtchMesec->setObjectName(QStringLiteral("OtchMesec"));
    QStringList months;
    // The labels go in from January to December, because the combo's code is used as the month
    // number from 1 to 12.
    for (int m = 1; m <= 12; ++m) months << RusMesecRod(m);
    OtchMesec->setLabels(months);
    OtchMesec->setMaxVisibleItems(12);
    OtchMesec->setGeometry(205, 20, 100, 24);
    OtchGod = new forms::NumberEdit(this, 4, 0);
    OtchGod->setObjectName(QStringLiteral("OtchGod"));
    OtchGod->setGeometry(312, 20, 56, 24);
    auto* l2 = new QLabel(QStringLiteral("года"), this);
    l2->setGeometry(374, 20, 44, 24);
    SaveOtchMesec = new QPushButton(QStringLiteral("Записать"), this);
    SaveOtchMesec->setObjectName(QStringLiteral("SaveOtchMesec"));
    SaveOtchMesec->setGeometry(95, 80, 110, 28);
    Exit->setGeometry(225, 80, 110, 28);
    // Without a valid reporting date the fields are not preset.
    const QDate otch = var::DateOtch.get();
    if (otch.isValid()) {
        OtchMesec->setCode(otch.month());
        OtchGod->setValue(core::Decimal(otch.year()));
    }
    connect(SaveOtchMesec, &QPushButton::clicked, this, [this] {
        RunHandler(QStringLiteral("ChgOtchMesec.SaveOtchMesec"), [this] {
            // The qualifier is needed: inside the class the plain name means the button, not the
            // function.
            shell::SaveOtchMesec(OtchMesec->code(), static_cast<int>(OtchGod->value().toInt64()));
        });
    });
}

void ChgOtchMesec() {
    // Does nothing while a report preview is visible or a modal window is active, so the dialog
    // cannot open a second time over itself.
    if (previewOpen() || QApplication::activeModalWidget()) return;
    ChgOtchMesecForm dlg;
    dlg.exec();
}

// An empty result means the date is accepted. When both checks fail, the second message replaces
// the first.
QString OtchMesecRefusal(const QDate& candidate) {
    QString msg;
    // A month or year that makes no date is refused in the maker-site mode too: an empty date
    // must never become the reporting month.
    const QDate today = var::CurDate.get();
    // Today may lie from 30 days before the candidate to 15 days after it: 1 May is accepted from
    // 1 April to 16 May.
    if (!candidate.isValid() ||
        (!OkLrvLpuDir() && (candidate.addDays(15) < today || today < candidate.addDays(-30))))
        msg = QStringLiteral("Неправильно указан отчетный месяц или системная дата.");
    const QDate prog = var::DateProg.get();
    // Skipped when the program date is not valid. OkLrvLpuDir does not lift this limit: exactly 90
    // days still pass, 91 are refused.
    if (candidate.isValid() && prog.isValid() && prog.daysTo(candidate) > 90)
        msg =
            QStringLiteral("Для нового отчетного месяца программа сильно устарела, её необходимо обновить.") +
            kCr + QStringLiteral("Порядок обновление изложен в инструкции к программе (раздел 9).") + kCr +
            QStringLiteral("Инструкция к программе вызывается через пункт меню \"Сервис\".");
    return msg;
}

void SaveOtchMesec(int month, int year) {
    // A month or year out of range gives a null date, which OtchMesecRefusal turns into a refusal.
    const QDate candidate = (month >= 1 && month <= 12 && year >= 1) ? QDate(year, month, 1) : QDate();
    const QString msg = OtchMesecRefusal(candidate);
    if (!msg.isEmpty()) {
        ErrorMes(msg);
        return;
    }
    // This also stops a user without editing rights.
    if (!Continue(QStringLiteral("изменить отчетный месяц ?"))) return;
    data::Cursor* comp = Sess().cursorIn(kAreaComplect);
    if (!comp) throw core::Error(QStringLiteral("Не открыт файл Complect.dbf."));
    comp->refresh();
    if (!comp->locate(QStringLiteral("Current")))
        throw core::Error(QStringLiteral("В Complect.dbf нет текущей строки."));
    comp->setValue(QStringLiteral("DateOtch"), core::Value(candidate));
    comp->commit();
    // Set only after the commit, so an exception on the way leaves the run with its old month.
    var::DateOtch.set(candidate);
    OkMes(QStringLiteral("Отчетный месяц изменен."));
}

}  // namespace shell
