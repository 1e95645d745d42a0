#include "shell/trainingreports.h"

#include <QLabel>
#include <memory>
#include <vector>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/dictionaries.h"
#include "shell/dolfilters.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/printrep.h"

namespace shell {
namespace {

// Relates Lorvek to its dictionaries, orders it by name and filters it for the time of one
// print. The register and the dictionaries are given back as the caller had them (order, filter,
// relations, record), whatever happens while printing.
class RelatedLorvek {
  public:
    RelatedLorvek(const QStringList& dictionaries, const QString& filter)
        : lorvek_(Sess().cursor(QStringLiteral("Lorvek"))), keepLorvek_(lorvek_) {
        Sess().select(QStringLiteral("Lorvek"));
        lorvek_.clearRelations();
        for (const QString& d : dictionaries) {
            data::Cursor& dict = Sess().cursor(d);
            // The parent's guard was made first, so its relations settle the dictionary last.
            keepDictionaries_.push_back(std::make_unique<data::CursorState>(dict));
            const QString key =
                d.compare(QStringLiteral("rDol"), Qt::CaseInsensitive) == 0   ? QStringLiteral("cDol")
                : d.compare(QStringLiteral("rOtd"), Qt::CaseInsensitive) == 0 ? QStringLiteral("cOtd")
                                                                              : QStringLiteral("cSpec");
            // A picker's filter left on the dictionary must not hide a worker's post.
            dict.clearFilter();
            dict.setOrder(key);
            lorvek_.setRelation(key, dict);
        }
        lorvek_.setOrder(QStringLiteral("Fio"));
        lorvek_.setFilter(filter);
        lorvek_.goTop();
    }
    RelatedLorvek(const RelatedLorvek&) = delete;
    RelatedLorvek& operator=(const RelatedLorvek&) = delete;
    data::Cursor& cursor() { return lorvek_; }

  private:
    data::Cursor& lorvek_;
    data::CursorState keepLorvek_;
    std::vector<std::unique_ptr<data::CursorState>> keepDictionaries_;
};

void placeButtons(QPushButton* print, QPushButton* exit, int top) {
    print->setGeometry(70, top, 110, 28);
    exit->setGeometry(200, top, 110, 28);
}

}  // namespace

QString VrachBezDopObrFilter() {
    return QStringLiteral(
        "EMPTY(DateDopObr) .and. (m.cVidOklFilter=0 .or. cVidOkl=m.cVidOklFilter) .and. "
        "StrVrach(cDol,cUtochDol)");
}

QString UchebFilter() {
    return QStringLiteral(
        "!EMPTY(DtPovKv) .and. DtPovKv>=m.DateUchebTemp1 .and. DtPovKv<=m.DateUchebTemp2 .and. "
        "(m.StatusDol=0 .or. rDol.Status=m.StatusDol)");
}

void OkPrintVrachBezDopObr() {
    if (!Vars().has(QStringLiteral("cVidOklFilter"))) SetVar(QStringLiteral("cVidOklFilter"), core::Value(0));
    RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rOtd")}, VrachBezDopObrFilter());
    SetVar(QStringLiteral("KolBezDopObr"), core::Value(lorvek.cursor().count()));
    PrintRep(QStringLiteral("SpisVrachBezDopObr"), QString(), core::Value(), true);
}

void OkPrintUcheb() {
    if (!Vars().has(QStringLiteral("StatusDol"))) SetVar(QStringLiteral("StatusDol"), core::Value(0));
    RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rOtd"), QStringLiteral("rSpec")},
                         UchebFilter());
    SetVar(QStringLiteral("KolRec"), core::Value(lorvek.cursor().count()));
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
    cVidOklFilter->setCode(VarInt(QStringLiteral("cVidOklFilter")));
    l->setBuddy(cVidOklFilter);
    OkPrintVrachBezDopObr = new QPushButton(QStringLiteral("Печать"), this);
    OkPrintVrachBezDopObr->setObjectName(QStringLiteral("OkPrintVrachBezDopObr"));
    placeButtons(OkPrintVrachBezDopObr, Exit, 80);
    connect(OkPrintVrachBezDopObr, &QPushButton::clicked, this, [this] {
        RunHandler(QStringLiteral("PrintVrachBezDopObr.OkPrintVrachBezDopObr"), [this] {
            SetVar(QStringLiteral("cVidOklFilter"), core::Value(cVidOklFilter->code()));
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
    DateUchebTemp1->setValue(VarDate(QStringLiteral("DateUchebTemp1")));
    auto* l2 = new QLabel(QStringLiteral("по"), this);
    l2->setGeometry(145, 20, 25, 24);
    DateUchebTemp2 = new forms::DateEdit(this);
    DateUchebTemp2->setObjectName(QStringLiteral("DateUchebTemp2"));
    DateUchebTemp2->setGeometry(172, 20, 100, 24);
    DateUchebTemp2->setValue(VarDate(QStringLiteral("DateUchebTemp2")));
    auto* l3 = new QLabel(QStringLiteral("Статус должности"), this);
    l3->setGeometry(12, 60, 130, 24);
    StatusDol = new forms::CodeCombo(this);
    StatusDol->setObjectName(QStringLiteral("StatusDol"));
    StatusDol->setLabels(aStatusDol.labels());
    StatusDol->setGeometry(145, 60, 220, 24);
    StatusDol->setCode(VarInt(QStringLiteral("StatusDol")));
    l3->setBuddy(StatusDol);
    OkPrintUcheb = new QPushButton(QStringLiteral("Печать"), this);
    OkPrintUcheb->setObjectName(QStringLiteral("OkPrintUcheb"));
    placeButtons(OkPrintUcheb, Exit, 110);
    connect(OkPrintUcheb, &QPushButton::clicked, this, [this] {
        RunHandler(QStringLiteral("PrintUcheb.OkPrintUcheb"), [this] {
            SetVar(QStringLiteral("DateUchebTemp1"), core::Value(DateUchebTemp1->value()));
            SetVar(QStringLiteral("DateUchebTemp2"), core::Value(DateUchebTemp2->value()));
            SetVar(QStringLiteral("StatusDol"), core::Value(StatusDol->code()));
            shell::OkPrintUcheb();
        });
    });
}

void PrintVrachBezDopObr() {
    SetVar(QStringLiteral("cVidOklFilter"), core::Value(0));
    PrintVrachBezDopObrForm dlg;
    dlg.exec();
}

void PrintUcheb() {
    const int year = VarDate(QStringLiteral("DateOtch")).year();
    SetVar(QStringLiteral("StatusDol"), core::Value(0));
    SetVar(QStringLiteral("DateUchebTemp1"), core::Value(QDate(year, 1, 1)));
    SetVar(QStringLiteral("DateUchebTemp2"), core::Value(QDate(year, 12, 31)));
    PrintUchebForm dlg;
    dlg.exec();
}

}  // namespace shell
