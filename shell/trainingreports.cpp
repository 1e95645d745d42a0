#include "shell/trainingreports.h"

#include <QLabel>

#include "platform/data/session.h"
#include "shell/dictionaries.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/printrep.h"
#include "shell/startup.h"
#include "shell/variables.h"

namespace shell {
namespace {

// Relates Lorvek to its dictionaries and filters it for the time of one print; the filter and
// the relations go whatever happens while printing.
class RelatedLorvek {
  public:
    RelatedLorvek(const QStringList& dictionaries, const QString& filter)
        : lorvek_(Sess().cursor(QStringLiteral("Lorvek"))) {
        Sess().select(QStringLiteral("Lorvek"));
        for (const QString& d : dictionaries) {
            data::Cursor& dict = Sess().cursor(d);
            const QString key =
                d.compare(QStringLiteral("rDol"), Qt::CaseInsensitive) == 0   ? QStringLiteral("cDol")
                : d.compare(QStringLiteral("rOtd"), Qt::CaseInsensitive) == 0 ? QStringLiteral("cOtd")
                                                                              : QStringLiteral("cSpec");
            dict.setOrder(key);
            lorvek_.setRelation(key, dict);
        }
        lorvek_.setFilter(filter);
        lorvek_.goTop();
    }
    ~RelatedLorvek() {
        lorvek_.clearFilter();
        lorvek_.clearRelations();
    }
    RelatedLorvek(const RelatedLorvek&) = delete;
    RelatedLorvek& operator=(const RelatedLorvek&) = delete;
    data::Cursor& cursor() { return lorvek_; }

  private:
    data::Cursor& lorvek_;
};

void placeButtons(QPushButton* print, QPushButton* exit, int top) {
    print->setGeometry(70, top, 110, 28);
    exit->setGeometry(200, top, 110, 28);
}

}  // namespace

QString VrachBezDopObrFilter() {
    // The doctor test reads the worker's variables; here it reads the row's own fields.
    QString doctor = var::StrVrach.get();
    if (doctor.trimmed().isEmpty()) doctor = StrVrachText();
    doctor.replace(QStringLiteral("m.cUtochDol"), QStringLiteral("cUtochDol"), Qt::CaseInsensitive);
    doctor.replace(QStringLiteral("m.cDol"), QStringLiteral("cDol"), Qt::CaseInsensitive);
    return QStringLiteral(
               "EMPTY(DateDopObr) .and. (m.cVidOklFilter=0 .or. cVidOkl=m.cVidOklFilter) .and. (") +
           doctor + QLatin1Char(')');
}

QString UchebFilter() {
    return QStringLiteral(
        "!EMPTY(DtPovKv) .and. DtPovKv>=m.DateUchebTemp1 .and. DtPovKv<=m.DateUchebTemp2 .and. "
        "(m.StatusDol=0 .or. rDol.Status=m.StatusDol)");
}

void OkPrintVrachBezDopObr() {
    RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rOtd")}, VrachBezDopObrFilter());
    var::KolBezDopObr.set(lorvek.cursor().count());
    PrintRep(QStringLiteral("SpisVrachBezDopObr"), QString(), core::Value(), true);
}

void OkPrintUcheb() {
    RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rOtd"), QStringLiteral("rSpec")},
                         UchebFilter());
    var::KolRec.set(lorvek.cursor().count());
    PrintRep(QStringLiteral("UchebRabot"), QString(), core::Value(), true);
}

PrintVrachBezDopObrForm::PrintVrachBezDopObrForm() : myform(380, 130) {
    setObjectName(QStringLiteral("PrintVrachBezDopObr"));
    setWindowTitle(QStringLiteral("Врачи без ординатуры или интернатуры"));
    auto* l = new QLabel(QStringLiteral("Вид оклада"), this);
    l->setGeometry(12, 20, 110, 24);
    cVidOklFilter = new forms::CodeCombo(this);
    cVidOklFilter->setObjectName(QStringLiteral("cVidOklFilter"));
    cVidOklFilter->setLabels(aVidOkl.labels());
    cVidOklFilter->setGeometry(125, 20, 240, 24);
    cVidOklFilter->setCode(var::cVidOklFilter.get());
    l->setBuddy(cVidOklFilter);
    OkPrintVrachBezDopObr = new QPushButton(QStringLiteral("Печать"), this);
    OkPrintVrachBezDopObr->setObjectName(QStringLiteral("OkPrintVrachBezDopObr"));
    placeButtons(OkPrintVrachBezDopObr, Exit, 80);
    connect(OkPrintVrachBezDopObr, &QPushButton::clicked, this, [this] {
        RunHandler(QStringLiteral("PrintVrachBezDopObr.OkPrintVrachBezDopObr"), [this] {
            var::cVidOklFilter.set(cVidOklFilter->code());
            shell::OkPrintVrachBezDopObr();
        });
    });
}

PrintUchebForm::PrintUchebForm() : myform(380, 160) {
    setObjectName(QStringLiteral("PrintUcheb"));
    setWindowTitle(QStringLiteral("Список работников, прошедших повышение квалификации"));
    auto* l1 = new QLabel(QStringLiteral("С"), this);
    l1->setGeometry(12, 20, 20, 24);
    DateUchebTemp1 = new forms::DateEdit(this);
    DateUchebTemp1->setObjectName(QStringLiteral("DateUchebTemp1"));
    DateUchebTemp1->setGeometry(35, 20, 100, 24);
    DateUchebTemp1->setValue(var::DateUchebTemp1.get());
    auto* l2 = new QLabel(QStringLiteral("по"), this);
    l2->setGeometry(145, 20, 25, 24);
    DateUchebTemp2 = new forms::DateEdit(this);
    DateUchebTemp2->setObjectName(QStringLiteral("DateUchebTemp2"));
    DateUchebTemp2->setGeometry(172, 20, 100, 24);
    DateUchebTemp2->setValue(var::DateUchebTemp2.get());
    auto* l3 = new QLabel(QStringLiteral("Статус должности"), this);
    l3->setGeometry(12, 60, 130, 24);
    StatusDol = new forms::CodeCombo(this);
    StatusDol->setObjectName(QStringLiteral("StatusDol"));
    StatusDol->setLabels(aStatusDol.labels());
    StatusDol->setGeometry(145, 60, 220, 24);
    StatusDol->setCode(var::StatusDol.get());
    l3->setBuddy(StatusDol);
    OkPrintUcheb = new QPushButton(QStringLiteral("Печать"), this);
    OkPrintUcheb->setObjectName(QStringLiteral("OkPrintUcheb"));
    placeButtons(OkPrintUcheb, Exit, 110);
    connect(OkPrintUcheb, &QPushButton::clicked, this, [this] {
        RunHandler(QStringLiteral("PrintUcheb.OkPrintUcheb"), [this] {
            var::DateUchebTemp1.set(DateUchebTemp1->value());
            var::DateUchebTemp2.set(DateUchebTemp2->value());
            var::StatusDol.set(StatusDol->code());
            shell::OkPrintUcheb();
        });
    });
}

void PrintVrachBezDopObr() {
    var::cVidOklFilter.set(0);
    PrintVrachBezDopObrForm dlg;
    dlg.exec();
}

void PrintUcheb() {
    const int year = var::DateOtch.get().year();
    var::StatusDol.set(0);
    var::DateUchebTemp1.set(QDate(year, 1, 1));
    var::DateUchebTemp2.set(QDate(year, 12, 31));
    PrintUchebForm dlg;
    dlg.exec();
}

}  // namespace shell
