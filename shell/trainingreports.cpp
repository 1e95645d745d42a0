/*
 * Prints two register reports after the user has set their choices in a dialog. A menu procedure
 * presets shared variables and then runs a form whose controls are bound to those variables by
 * name. The form's print button calls a print procedure, which relates and filters Lorvek, stores
 * the row count in another variable and passes a layout name to PrintRep. The filter texts read
 * the same variables through the m. prefix, so the choices travel by variable and not as
 * arguments.
 */
#include "shell/trainingreports.h"

#include <QLabel>

#include "platform/data/session.h"
#include "shell/dictionaries.h"
#include "shell/dolfilters.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/printrep.h"
#include "shell/relatedlorvek.h"
#include "shell/variables.h"

namespace shell {
namespace {

// "Печать" and the base class's "Выйти", side by side.
QRect printPlace(int top) {
    return QRect(70, top, 110, 28);
}
void placeExit(QPushButton* exit, int top) {
    exit->setGeometry(200, top, 110, 28);
}

}  // namespace

QString VrachBezDopObrFilter() {
    // A kind of 0 makes the bracket true for every row; with 2 chosen, only rows whose cVidOkl is
    // 2 pass it. StrVrach must already be registered as an expression function, which
    // RegisterShellFunctions does.
    return QStringLiteral(
        "EMPTY(DateDopObr) .and. (m.cVidOklFilter=0 .or. cVidOkl=m.cVidOklFilter) .and. "
        "StrVrach(cDol,cUtochDol)");
}

QString UchebFilter() {
    // Both ends of the period are included. Status is a column of rDol, so the filter needs Lorvek
    // related to that dictionary.
    return QStringLiteral(
        "!EMPTY(DtPovKv) .and. DtPovKv>=m.DateUchebTemp1 .and. DtPovKv<=m.DateUchebTemp2 .and. "
        "(m.StatusDol=0 .or. rDol.Status=m.StatusDol)");
}

void OkPrintVrachBezDopObr() {
    RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rOtd")}, VrachBezDopObrFilter());
    // Counted under the filter and stored before PrintRep, because the layout shows it. The lorvek
    // object must outlive the printing, since its end gives the register back.
    var::KolBezDopObr.set(lorvek.cursor().count());
    PrintRep(QStringLiteral("SpisVrachBezDopObr"), QString(), core::Value(), true);
}

void OkPrintUcheb() {
    RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rOtd"), QStringLiteral("rSpec")},
                         UchebFilter());
    var::KolRec.set(lorvek.cursor().count());
    PrintRep(QStringLiteral("UchebRabot"), QString(), core::Value(), true);
}

PrintVrachBezDopObrForm::PrintVrachBezDopObrForm() : myform(380, 130), binding_(this, Vars(), RunHandler) {
    setObjectName(QStringLiteral("PrintVrachBezDopObr"));
    setWindowTitle(QStringLiteral("Врачи без ординатуры или интернатуры"));
    auto* l = new QLabel(QStringLiteral("Вид оклада"), this);
    l->setGeometry(12, 20, 110, 24);
    cVidOklFilter = new forms::CodeCombo(this);
    cVidOklFilter->setLabels(aVidOkl.labels());
    cVidOklFilter->setGeometry(125, 20, 240, 24);
    l->setBuddy(binding_.bind(cVidOklFilter, QStringLiteral("cVidOklFilter")));
    // The shell:: prefix is needed: inside the constructor the plain name means the button member,
    // which hides the print procedure.
    OkPrintVrachBezDopObr =
        binding_.addButton(QStringLiteral("OkPrintVrachBezDopObr"), QStringLiteral("Печать"), printPlace(80),
                           [] { shell::OkPrintVrachBezDopObr(); });
    placeExit(Exit, 80);
}

PrintUchebForm::PrintUchebForm() : myform(380, 160), binding_(this, Vars(), RunHandler) {
    setObjectName(QStringLiteral("PrintUcheb"));
    setWindowTitle(QStringLiteral("Список работников, прошедших повышение квалификации"));
    auto* l1 = new QLabel(QStringLiteral("С"), this);
    l1->setGeometry(12, 20, 20, 24);
    DateUchebTemp1 = binding_.bind(new forms::DateEdit(this), QStringLiteral("DateUchebTemp1"));
    DateUchebTemp1->setGeometry(35, 20, 100, 24);
    auto* l2 = new QLabel(QStringLiteral("по"), this);
    l2->setGeometry(145, 20, 25, 24);
    DateUchebTemp2 = binding_.bind(new forms::DateEdit(this), QStringLiteral("DateUchebTemp2"));
    DateUchebTemp2->setGeometry(172, 20, 100, 24);
    auto* l3 = new QLabel(QStringLiteral("Статус должности"), this);
    l3->setGeometry(12, 60, 130, 24);
    StatusDol = new forms::CodeCombo(this);
    StatusDol->setLabels(aStatusDol.labels());
    StatusDol->setGeometry(145, 60, 220, 24);
    l3->setBuddy(binding_.bind(StatusDol, QStringLiteral("StatusDol")));
    OkPrintUcheb = binding_.addButton(QStringLiteral("OkPrintUcheb"), QStringLiteral("Печать"),
                                      printPlace(110), [] { shell::OkPrintUcheb(); });
    placeExit(Exit, 110);
}

void PrintVrachBezDopObr() {
    var::cVidOklFilter.set(0);
    PrintVrachBezDopObrForm dlg;
    dlg.exec();
}

void PrintUcheb() {
    // The proposed period is the whole calendar year of DateOtch, not of today.
    const int year = var::DateOtch.get().year();
    var::StatusDol.set(0);
    var::DateUchebTemp1.set(QDate(year, 1, 1));
    var::DateUchebTemp2.set(QDate(year, 12, 31));
    PrintUchebForm dlg;
    dlg.exec();
}

}  // namespace shell
