/*
 * Prints eight lists about workers, from expired certificates and the training plan to lists by
 * post attributes. Six start procedures preset variables and open a dialog whose bound controls
 * edit them; its button runs the print procedure that reads them. The other two lists are printed
 * straight from the menu. Most reports filter the register itself through shell::RelatedLorvek
 * with a predicate over LorvekRow, but the training plan copies its rows into a temporary cursor.
 * Counts are stored in report variables before PrintRep is called.
 */
#include "reports_export/optreports.h"

#include <QTime>
#include <set>
#include <tuple>

#include "platform/core/clock.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/batch/batchcheck.h"
#include "register/variables.h"
#include "reports_export/reportkit.h"
#include "reports_export/reportvars.h"
#include "shell/dictionaries.h"
#include "shell/dolfilters.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/relatedlorvek.h"
#include "shell/variables.h"

namespace reports {

using namespace repvar;

namespace {

// A null date gives an empty string.
QString dmy(const QDate& d) {
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

// Status 0 means no restriction and is answered without looking the post up, so posts missing from
// the dictionary pass too.
bool inGroup(const PostDict& posts, int cDol, int status) {
    return status == 0 || posts.status(cDol) == status;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

// The labels go in before the bind, so the entries exist by the time the variable is attached. The
// caption may be null; otherwise it becomes the combo's buddy label.
forms::CodeCombo* combo(forms::Binding& b, QWidget* parent, const QStringList& labels, const QString& name,
                        const QRect& r, QLabel* caption) {
    auto* c = new forms::CodeCombo(parent);
    c->setLabels(labels);
    c->setGeometry(r);
    b.bind(c, name);
    if (caption) caption->setBuddy(c);
    return c;
}

// Lays the buttons out inside r with a margin of 8, then binds the group once all of them exist.
// Vertical buttons start at 4, 30 and 56. Horizontal ones share the width: 536 with three captions
// gives buttons 173 wide at 8, 181 and 354.
forms::OptionGroup* options(forms::Binding& b, QWidget* parent, const QString& name,
                            const QStringList& captions, const QRect& r, bool vertical) {
    auto* g = new forms::OptionGroup(parent);
    g->setGeometry(r);
    const int n = static_cast<int>(captions.size());
    for (int i = 0; i < n; ++i) {
        if (vertical)
            g->addButton(captions[i], QRect(8, 4 + i * 26, r.width() - 16, 24));
        else
            g->addButton(captions[i], QRect(8 + i * (r.width() - 16) / n, 4, (r.width() - 16) / n, 24));
    }
    b.bind(g, name);
    return g;
}

// Ends both messages about an empty list, each of which breaks the line just before it.
const QString kEmptyAttrTail =
    QStringLiteral("<Реквизиты должности>, раздел <Примечание>, кнопка <Дополнит. реквизиты>.");

}  // namespace

// ---- Expired certificates, training and categories ----

ProsrochPeriod ProsrochRange(int diapazon, const QDate& dateOtch, const QDate& nachSledGod, const QDate& s,
                             const QDate& e) {
    // Each case returns the heading text, the start X0 and the end X1. A null X0 means there is no
    // lower limit, and ProsrochInPeriod depends on that for the default case, which covers
    // everything that has run out by the reporting date.
    switch (diapazon) {
        case 2:
            return {QStringLiteral("заканчивается в период, начиная с отчетного месяца (") + dmy(dateOtch) +
                        QStringLiteral(") ") + QStringLiteral("до начала следующего года (") +
                        dmy(nachSledGod) + QStringLiteral(")"),
                    dateOtch, nachSledGod};
        case 3:
            return {QStringLiteral("заканчивается в период, начиная с ") + dmy(s) + QStringLiteral(" до ") +
                        dmy(e),
                    s, e};
        default:
            return {QStringLiteral("закончился к данному отчетному месяцу"), QDate(), dateOtch};
    }
}

// Takes the first filled date in a fixed order of preference and does not compare them: a filled
// DtPovKv wins even over a later DateDopObr. The result is null when all three are empty, which
// the caller has to allow for.
QDate UchebDate(const QDate& DtPovKv, const QDate& DateDopObr, const QDate& DateDipl) {
    if (!DtPovKv.isNull()) return DtPovKv;
    if (!DateDopObr.isNull()) return DateDopObr;
    return DateDipl;
}

bool ProsrochInPeriod(const QDate& date, const ProsrochPeriod& p, bool emptyOutOfDate) {
    // An empty training date is out of date at every date: listed as long out of date, never as
    // newly running out in a later period.
    if (date.isNull()) return emptyOutOfDate && p.X0.isNull();
    // The term has to run out between the two ends: the date must count as too old at X1 but not
    // yet at X0. With X0 = 01.04.2024 and X1 = 01.01.2025, a date already too old on 01.04.2024 is
    // left out, and one that becomes so by 01.01.2025 is listed.
    if (!OlderThanFive(date, p.X1)) return false;
    return p.X0.isNull() || !OlderThanFive(date, p.X0);
}

void OkPrintProsroch() {
    // The settings are copied into locals that the predicate captures by value, so one run uses
    // the same mode, status and period for each row.
    const int regim = RegimProsroch.get();
    const int status = shell::var::StatusDol.get();
    const ProsrochPeriod period = ProsrochRange(Diapazon.get(), shell::var::DateOtch.get(),
                                                DtNachSledGod.get(), sDateFilter.get(), eDateFilter.get());
    StrComm = period.StrComm;
    // The predicate holds a reference to posts, so posts must outlive the filter. Being declared
    // before lorvek, it is destroyed after it.
    const PostDict posts;
    shell::RelatedLorvek lorvek(
        {QStringLiteral("rDol"), QStringLiteral("rOtd"), QStringLiteral("rSpec")},
        LorvekWhere([&posts, regim, status, period](const LorvekRow& r) {
            if (r.NoLorvek || !inGroup(posts, r.cDol, status)) return false;
            switch (regim) {
                case 1:
                    // An empty certificate date keeps the worker off this list: having no
                    // certificate is not the same as having an expired one. Categories below are
                    // treated the same way.
                    return !r.DtVidProdl.isNull() && ProsrochInPeriod(r.DtVidProdl, period, false);
                case 2:
                    // Training is listed only for posts that DolProverki accepts. The true flag
                    // lets in workers with no training date at all, but only for the period
                    // without a lower limit.
                    return DolProverki(r.cDol) &&
                           ProsrochInPeriod(UchebDate(r.DtPovKv, r.DateDopObr, r.DateDipl), period, true);
                default:
                    return !r.DateKateg.isNull() && ProsrochInPeriod(r.DateKateg, period, false);
            }
        }));
    data::Cursor& c = lorvek.cursor();
    // This and the next two counts run over the filtered register, so they describe just the
    // workers being printed.
    const int rows = static_cast<int>(c.count());
    KolStatusLrv = static_cast<int>(
        c.count([](const data::Cursor& r) { return r.value(QStringLiteral("cStatusLrv")).toInt() > 0; }));
    const int plan = static_cast<int>(c.count(
        [](const data::Cursor& r) { return !r.date(r.field(QStringLiteral("DtPlanUch"))).isNull(); }));
    QString layout;
    // The mode picks the layout together with the variable that takes the row count. The planned
    // training count goes only to the certificate and training reports.
    if (regim == 1) {
        KolNeDeystvSert = rows;
        KolPlanUcheb = plan;
        layout = QStringLiteral("NeDeystvSert");
    } else if (regim == 2) {
        KolNeDeystvUcheb = rows;
        KolPlanUcheb = plan;
        layout = QStringLiteral("NeDeystvUcheb");
    } else {
        KolNeDeystvKateg = rows;
        layout = QStringLiteral("NeDeystvKateg");
    }
    PrintRep(layout, QString(), core::Value(), true);
}

PrintProsrochForm::PrintProsrochForm() : myform(560, 280), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrintProsroch"));
    setWindowTitle(QStringLiteral("Сертификаты, учебы, категории с истекшим сроком действия"));
    RegimProsroch =
        options(binding_, this, QStringLiteral("RegimProsroch"),
                {QStringLiteral("Сертификаты"), QStringLiteral("Учебы"), QStringLiteral("Категории")},
                QRect(12, 10, 536, 34), false);
    label(this, QStringLiteral("Срок действия которых:"), QRect(12, 52, 300, 22));
    Diapazon = options(
        binding_, this, QStringLiteral("Diapazon"),
        {QStringLiteral("Закончился к данному отчетному месяцу"),
         QStringLiteral("Заканчивается в период, начиная с отчетного месяца до начала следующего года"),
         QStringLiteral("Заканчивается в другой период, начиная с")},
        QRect(12, 76, 536, 86), true);
    // The date fields lie over the third option: the group starts at 76 and its third button at 4
    // + 2 * 26 = 56, which makes 132. They are created after the group, so Qt stacks them above
    // it; in the reverse order the group would cover them.
    sDateFilter = binding_.bind(new forms::DateEdit(this), QStringLiteral("sDateFilter"));
    sDateFilter->setGeometry(300, 132, 100, 24);
    label(this, QStringLiteral("по"), QRect(408, 132, 24, 24));
    eDateFilter = binding_.bind(new forms::DateEdit(this), QStringLiteral("eDateFilter"));
    eDateFilter->setGeometry(434, 132, 100, 24);
    QLabel* st = label(this, QStringLiteral("Статус должности"), QRect(12, 186, 140, 24));
    // The choice goes to the shared variable shell::var::StatusDol, which the two certificate
    // dialogs further down use as well.
    StatusDol =
        combo(binding_, this, aStatusDol.labels(), QStringLiteral("StatusDol"), QRect(156, 186, 260, 24), st);
    OkPrintProsroch = binding_.addButton(QStringLiteral("OkPrintProsroch"), QStringLiteral("Печать"),
                                         QRect(150, 232, 110, 28), [] { reports::OkPrintProsroch(); });
    Exit->setGeometry(290, 232, 110, 28);
    connect(RegimProsroch, &forms::OptionGroup::valueChanged, this, [this] { enableDates(); });
    connect(Diapazon, &forms::OptionGroup::valueChanged, this, [this] { enableDates(); });
    // The signals come only with later changes, so the first state is set here.
    enableDates();
}

// The dates are open for editing only with choice 3, the one case in which ProsrochRange uses
// them.
void PrintProsrochForm::enableDates() {
    const bool other = Diapazon->value() == 3;
    sDateFilter->setEnabled(other);
    eDateFilter->setEnabled(other);
}

void PrintProsroch() {
    // For a reporting date in 2024 the next year starts on 01.01.2025, and the free period is
    // preset to 01.01.2025 until 01.01.2026. DtNachSledGod has no control in the dialog, so the
    // second range depends on its being set here.
    const int year = shell::var::DateOtch.get().year();
    RegimProsroch = 1;
    Diapazon = 1;
    shell::var::StatusDol = 0;
    DtNachSledGod = QDate(year + 1, 1, 1);
    sDateFilter = DtNachSledGod.get();
    eDateFilter = QDate(year + 2, 1, 1);
    PrintProsrochForm dlg;
    dlg.exec();
}

// ---- Without a certificate, refused a certificate ----

void OkPrintRabotnBezSert() {
    const int status = shell::var::StatusDol.get();
    const PostDict posts;
    shell::RelatedLorvek lorvek(
        {QStringLiteral("rDol"), QStringLiteral("rOtd"), QStringLiteral("rSpec"), QStringLiteral("Ucheb")},
        LorvekWhere([&posts, status](const LorvekRow& r) {
            // Only workers whose post passes DolProverki are listed, so a missing certificate is
            // not reported for other posts.
            return !r.OkSertif && !r.NoLorvek && inGroup(posts, r.cDol, status) && DolProverki(r.cDol);
        }));
    data::Cursor& c = lorvek.cursor();
    LorvekFields f(c);
    // One pass gathers all four counts. A row with a positive cStatusLrv and a planned date, but
    // neither DtPovKv nor DtVidProdl, adds one to each of them.
    int rows = 0, st = 0, plan = 0, bez = 0;
    for (c.goTop(); !c.eof(); c.skip()) {
        const LorvekRow r = ReadLorvekRow(c, f);
        ++rows;
        if (r.cStatusLrv > 0) ++st;
        if (!r.DtPlanUch.isNull()) ++plan;
        if (r.DtPovKv.isNull() && r.DtVidProdl.isNull()) ++bez;
    }
    // The loop leaves the cursor at its end, so it is rewound before printing.
    c.goTop();
    KolNeDeystvSert = rows;
    KolStatusLrv = st;
    KolPlanUcheb = plan;
    KolBezUcheb = bez;
    PrintRep(QStringLiteral("SpisRabotnBezSert"), QString(), core::Value(), true);
}

void OkPrintRabotnOtkazSert() {
    const int status = shell::var::StatusDol.get();
    const int regim = RegimOtkaz.get();
    const PostDict posts;
    shell::RelatedLorvek lorvek(
        {QStringLiteral("rDol"), QStringLiteral("rOtd"), QStringLiteral("rSpec"), QStringLiteral("Ucheb")},
        LorvekWhere([&posts, status, regim](const LorvekRow& r) {
            // Mode 1 lists refusals to issue a certificate and any other value refusals to extend
            // one, in the order of the dialog's two options. DolProverki plays no part here, so a
            // refusal is listed whatever the post.
            return !r.NoLorvek && inGroup(posts, r.cDol, status) && (regim == 1 ? r.NeVozmSert : r.BezProdl);
        }));
    Vsego = static_cast<int>(lorvek.cursor().count());
    PrintRep(QStringLiteral("SpisRabotnOtkazSert"), QString(), core::Value(), true);
}

PrintRabotnBezSertForm::PrintRabotnBezSertForm()
    : myform(420, 120), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrintRabotnBezSert"));
    setWindowTitle(QStringLiteral("Печать работников, у которых нет сертификата специалиста"));
    QLabel* st = label(this, QStringLiteral("Статус должности"), QRect(12, 20, 140, 24));
    StatusDol =
        combo(binding_, this, aStatusDol.labels(), QStringLiteral("StatusDol"), QRect(156, 20, 250, 24), st);
    OkPrintRabotnBezSert =
        binding_.addButton(QStringLiteral("OkPrintRabotnBezSert"), QStringLiteral("Печать"), PrintPlace(70),
                           [] { reports::OkPrintRabotnBezSert(); });
    // The number matches the one given to PrintPlace above; change both together to move the row
    // of buttons.
    PlaceExit(Exit, 70);
}

PrintRabotnOtkazSertForm::PrintRabotnOtkazSertForm()
    : myform(460, 190), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrintRabotnOtkazSert"));
    setWindowTitle(
        QStringLiteral("Список работников, имеющих отказ в выдаче (продлении) сертификата специалиста"));
    QLabel* st = label(this, QStringLiteral("Статус должности"), QRect(12, 20, 140, 24));
    StatusDol =
        combo(binding_, this, aStatusDol.labels(), QStringLiteral("StatusDol"), QRect(156, 20, 250, 24), st);
    RegimOtkaz = options(binding_, this, QStringLiteral("RegimOtkaz"),
                         {QStringLiteral("Отказ в выдаче сертификата"), QStringLiteral("Отказ в продлении")},
                         QRect(12, 56, 436, 60), true);
    OkPrintRabotnOtkazSert =
        binding_.addButton(QStringLiteral("OkPrintRabotnOtkazSert"), QStringLiteral("Печать"),
                           PrintPlace(140), [] { reports::OkPrintRabotnOtkazSert(); });
    PlaceExit(Exit, 140);
}

void PrintRabotnBezSert() {
    // StatusDol is shared with other dialogs, so it is reset to 0, all posts, lest an earlier
    // choice narrow this list unnoticed.
    shell::var::StatusDol = 0;
    PrintRabotnBezSertForm dlg;
    dlg.exec();
}

void PrintRabotnOtkazSert() {
    shell::var::StatusDol = 0;
    // The presets come before the dialog is built, as in the other start procedures, so its
    // controls are bound to variables that already hold the defaults.
    RegimOtkaz = 1;
    PrintRabotnOtkazSertForm dlg;
    dlg.exec();
}

// ---- Training plan ----

void OkPrintPlanUcheb() {
    // Copies the register rows with a planned training date into PlanUch without repeats, counts
    // workers and planned trainings, then orders the copy as chosen and prints it.
    forms::dialogs().showWait(QStringLiteral("Идет формирование отчета ..."));
    TempCursor plan(QStringLiteral("PlanUch"));
    {
        data::Cursor& lorvek = shell::Sess().cursor(QStringLiteral("Lorvek"));
        // The inner block limits how long the register's changed filter and order are held; the
        // rest of the procedure works on the copy alone.
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.setFilter(
            LorvekWhere([](const LorvekRow& r) { return !r.NoLorvek && !r.DtPlanUch.isNull(); }));
        // Rows are appended in name order, which brings the rows of one worker together. The count
        // of workers below compares neighbouring rows only and depends on this.
        lorvek.setOrder(QStringLiteral("Fio"));
        // One row per worker (trimmed names and birth date) and planned speciality.
        std::set<std::tuple<QString, QString, QString, QDate, long long>> seen;
        LorvekFields f(lorvek);
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            const LorvekRow r = ReadLorvekRow(lorvek, f);
            // The insertion fails for a key already seen. A worker with two posts and the same
            // planned speciality gives one row, with the post and department of the first; two
            // different specialities give two rows.
            if (!seen.emplace(r.Fam.trimmed(), r.Im.trimmed(), r.Otch.trimmed(), r.bDate, r.cSpecUch).second)
                continue;
            data::Record row;
            // The names are stored as they stand in the register, untrimmed, so the count below
            // has to trim them again to match the key used here.
            row.set(QStringLiteral("Fam"), core::Value(r.Fam));
            row.set(QStringLiteral("Im"), core::Value(r.Im));
            row.set(QStringLiteral("Otch"), core::Value(r.Otch));
            row.set(QStringLiteral("bDate"), core::Value(r.bDate));
            row.set(QStringLiteral("cDol"), core::Value(r.cDol));
            row.set(QStringLiteral("cOtd"), core::Value(r.cOtd));
            row.set(QStringLiteral("DtPovKv"), core::Value(r.DtPovKv));
            row.set(QStringLiteral("DateDipl"), core::Value(r.DateDipl));
            row.set(QStringLiteral("DateDopObr"), core::Value(r.DateDopObr));
            row.set(QStringLiteral("DtPlanUch"), core::Value(r.DtPlanUch));
            row.set(QStringLiteral("cSpecUch"), core::Value(r.cSpecUch));
            plan->appendRecord(row);
        }
    }
    // Workers in the plan: a row whose person differs from the row before.
    int workers = 0;
    QString prev;
    QDate prevDate;
    bool first = true;
    for (plan->goTop(); !plan->eof(); plan->skip()) {
        // The separators keep the parts of the name apart; without them "AB" + "C" and "A" + "BC"
        // would look like one person.
        const QString fio = plan->text(plan->field(QStringLiteral("Fam"))).trimmed() + u'|' +
                            plan->text(plan->field(QStringLiteral("Im"))).trimmed() + u'|' +
                            plan->text(plan->field(QStringLiteral("Otch"))).trimmed();
        const QDate b = plan->date(plan->field(QStringLiteral("bDate")));
        // The birth date tells namesakes apart. Two rows of one worker followed by one row of
        // another give 2 workers, while KolPlanUch below becomes 3.
        if (first || fio != prev || b != prevDate) ++workers;
        first = false;
        prev = fio;
        prevDate = b;
    }
    KolRabotnikPlanUch = workers;
    // Each pair ties a field of the copy to a dictionary. The speciality goes through cSpecUch,
    // the planned one, and the object has to live until PrintRep returns for the layout to reach
    // the names.
    shell::RelatedDictionaries related(*plan, std::vector<std::pair<QString, QString>>{
                                                  {QStringLiteral("cDol"), QStringLiteral("rDol")},
                                                  {QStringLiteral("cOtd"), QStringLiteral("rOtd")},
                                                  {QStringLiteral("cSpecUch"), QStringLiteral("rSpec")}});
    KolPlanUch = static_cast<int>(plan->count());
    const int porydok = RegimPorydok.get();
    // The order is switched only after the workers are counted: by date or speciality, rows of one
    // worker could stand apart and be counted again. Values other than 2 and 3 give the name
    // order.
    plan->setOrder(porydok == 2   ? QStringLiteral("DtPlanUch")
                   : porydok == 3 ? QStringLiteral("cSpecUch")
                                  : QStringLiteral("Fio"));
    plan->goTop();
    plan.select();
    forms::dialogs().showWait(QStringLiteral("Отчета сформирован."));
    PrintRep(QStringLiteral("PlanUcheb"), QString(), core::Value(), true);
}

PrintPlanUchebForm::PrintPlanUchebForm()
    : myform(440, 190), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrintPlanUcheb"));
    setWindowTitle(QStringLiteral("Печать план-графика отправки работников на курсы повышения квалификации"));
    label(this, QStringLiteral("Упорядочить по:"), QRect(12, 12, 200, 22));
    // The order of the captions is fixed by OkPrintPlanUcheb, which reads 2 as the planned date
    // and 3 as the speciality.
    RegimPorydok = options(binding_, this, QStringLiteral("RegimPorydok"),
                           {QStringLiteral("ФИО"), QStringLiteral("Дате планируемой учебы"),
                            QStringLiteral("Специальности планируемой учебы")},
                           QRect(12, 36, 416, 86), true);
    OkPrintPlanUcheb = binding_.addButton(QStringLiteral("OkPrintPlanUcheb"), QStringLiteral("Печать"),
                                          PrintPlace(140), [] { reports::OkPrintPlanUcheb(); });
    PlaceExit(Exit, 140);
}

void PrintPlanUcheb() {
    // Name order is the default at every start, whatever was chosen before.
    RegimPorydok = 1;
    PrintPlanUchebForm dlg;
    dlg.exec();
}

// ---- List of certificates ----

void OkPrintSertif() {
    // Both filters treat 0 as no restriction, and a row must satisfy the two together. NoLorvek is
    // not tested, so excluded workers are printed and counted too.
    const int status = StatusFilter.get();
    const int vidOkl = shell::var::cVidOklFilter.get();
    const PostDict posts;
    shell::RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rSpec"), QStringLiteral("Ucheb"),
                                 QStringLiteral("rPrich"), QStringLiteral("rOtd")},
                                LorvekWhere([&posts, status, vidOkl](const LorvekRow& r) {
                                    return inGroup(posts, r.cDol, status) &&
                                           (vidOkl == 0 || r.cVidOkl == vidOkl);
                                }));
    data::Cursor& c = lorvek.cursor();
    // Kol counts all the rows listed and KolBezSert those of them without OkSertif: 40 rows, 33 of
    // them with a certificate, give 40 and 7.
    Kol = static_cast<int>(c.count());
    KolBezSert = static_cast<int>(
        c.count([](const data::Cursor& r) { return !r.logical(r.field(QStringLiteral("OkSertif"))); }));
    PrintRep(QStringLiteral("PrintSertif"), QString(), core::Value(), true);
}

PrintSertifForm::PrintSertifForm() : myform(420, 150), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrintSertif"));
    setWindowTitle(QStringLiteral("Печать сертификатов"));
    QLabel* st = label(this, QStringLiteral("Статус должности"), QRect(12, 20, 140, 24));
    // This dialog keeps its status in StatusFilter rather than in StatusDol, so the two choices
    // are independent.
    StatusFilter = combo(binding_, this, aStatusDol.labels(), QStringLiteral("StatusFilter"),
                         QRect(156, 20, 250, 24), st);
    QLabel* vo = label(this, QStringLiteral("Вид оклада"), QRect(12, 56, 140, 24));
    cVidOklFilter =
        combo(binding_, this, aVidOkl.labels(), QStringLiteral("cVidOklFilter"), QRect(156, 56, 250, 24), vo);
    OkPrintSertif = binding_.addButton(QStringLiteral("OkPrintSertif"), QStringLiteral("Печать"),
                                       PrintPlace(104), [] { reports::OkPrintSertif(); });
    PlaceExit(Exit, 104);
}

void PrintSertif() {
    // Zero in both variables makes the dialog open with the whole register selected.
    StatusFilter = 0;
    shell::var::cVidOklFilter = 0;
    PrintSertifForm dlg;
    dlg.exec();
}

// ---- List of workers ----

void OkPrintLorvekLpu() {
    // Runs once, ahead of the ItogLorvek calls made for each row; keep it before the loop.
    ItogLorvekVar();
    const int grup = cGrupDolFilter.get();
    const PostDict posts;
    shell::RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rSpec"), QStringLiteral("Ucheb"),
                                 QStringLiteral("rPrich"), QStringLiteral("rOtd")},
                                LorvekWhere([&posts, grup](const LorvekRow& r) {
                                    // Group 0 takes every row, even one whose post is not in the
                                    // dictionary. With a group chosen, find may return null for
                                    // such a post, and the row is left out.
                                    if (grup == 0) return true;
                                    const PostInfo* p = posts.find(r.cDol);
                                    return p && p->cGrupDol == grup;
                                }));
    data::Cursor& c = lorvek.cursor();
    // ItogLorvek gets no argument and depends on the current row, so it is called once at each
    // step of the walk. The rewind afterwards lets printing start from the first row.
    for (c.goTop(); !c.eof(); c.skip()) ItogLorvek();
    c.goTop();
    PrintRep(QStringLiteral("LorvekLpu"), QString(), core::Value(), false);
}

PrintLorvekLpuForm::PrintLorvekLpuForm()
    : myform(420, 150), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrintLorvekLpu"));
    setWindowTitle(QStringLiteral("Печать списка работников (Лорвек)"));
    QLabel* g = label(this, QStringLiteral("Группа должностей для печати"), QRect(12, 16, 396, 22));
    cGrupDolFilter =
        combo(binding_, this, kGrupDolLabels, QStringLiteral("cGrupDolFilter"), QRect(12, 42, 396, 24), g);
    OkPrintLorvekLpu = binding_.addButton(QStringLiteral("OkPrintLorvekLpu"), QStringLiteral("Печать"),
                                          PrintPlace(100), [this] {
                                              // The bind covers only the group's code. Its caption
                                              // is a separate variable and has to be copied from
                                              // the combo before the print procedure runs.
                                              GrupDolFilter = cGrupDolFilter->label();
                                              reports::OkPrintLorvekLpu();
                                          });
    PlaceExit(Exit, 100);
}

void PrintLorvek() {
    cGrupDolFilter = 0;
    GrupDolFilter = QString();
    // The clock is read once, so the date and the time belong to the same moment even around
    // midnight. They are those of opening the dialog, not of pressing the print button.
    const QDateTime now = core::now();
    DateOutLrv = now.date();
    TimeOutLrv = now.time().toString(QStringLiteral("hh:mm:ss"));
    PrintLorvekLpuForm dlg;
    dlg.exec();
}

// ---- Lists by additional post attributes ----

void SpisDopRecvDol() {
    shell::RelatedLorvek lorvek(
        {QStringLiteral("rDol"), QStringLiteral("rOtd")},
        LorvekWhere([](const LorvekRow& r) { return !r.NoLorvek && r.cUtochDol > 0; }));
    // The count is stored for the report and also decides whether there is one: with 0 the user is
    // told where the attribute is entered, and nothing is printed.
    KolDopRecvDol = static_cast<int>(lorvek.cursor().count());
    if (KolDopRecvDol.get() == 0) {
        OkMes(QStringLiteral("Список пуст. Дополнительный реквизит должности указывается в форме ") + u'\r' +
              kEmptyAttrTail);
        return;
    }
    PrintRep(QStringLiteral("SpisDopRecvDol"), QString(), core::Value(), true);
}

void SpisSredVmesteVrach() {
    // Works like the list above, but the row is chosen by the sVrachom flag instead of a positive
    // cUtochDol.
    shell::RelatedLorvek lorvek({QStringLiteral("rDol"), QStringLiteral("rOtd")},
                                LorvekWhere([](const LorvekRow& r) { return !r.NoLorvek && r.sVrachom; }));
    KolSredVmesteVrach = static_cast<int>(lorvek.cursor().count());
    if (KolSredVmesteVrach.get() == 0) {
        OkMes(QStringLiteral("Список пуст. Признак работы вместе с врачом указывается в форме ") + u'\r' +
              kEmptyAttrTail);
        return;
    }
    PrintRep(QStringLiteral("SpisSredVmesteVrach"), QString(), core::Value(), true);
}

// Ties menu names to start procedures. The last two entries lead directly to a report, so they
// have no dialog and no presets.
std::vector<shell::MenuHandlerDef> OptReportMenuHandlers() {
    const auto h = [](void (*f)()) { return [f](const QString&) { f(); }; };
    return {
        {QStringLiteral("PrintProsroch"), h(&PrintProsroch)},
        {QStringLiteral("PrintRabotnBezSert"), h(&PrintRabotnBezSert)},
        {QStringLiteral("PrintRabotnOtkazSert"), h(&PrintRabotnOtkazSert)},
        {QStringLiteral("PrintPlanUcheb"), h(&PrintPlanUcheb)},
        {QStringLiteral("PrintSertif"), h(&PrintSertif)},
        {QStringLiteral("PrintLorvek"), h(&PrintLorvek)},
        {QStringLiteral("SpisDopRecvDol"), h(&SpisDopRecvDol)},
        {QStringLiteral("SpisSredVmesteVrach"), h(&SpisSredVmesteVrach)},
    };
}

}  // namespace reports
