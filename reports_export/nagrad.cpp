/*
 * Prints two award reports and a payroll summary for one month. For each, a start procedure called
 * from the menu writes defaults into the report variables and opens a modal dialog. Controls bound
 * by name edit those variables, and the print procedure reads them back. Both award reports draw
 * on one walk over the Lorvek and Nagrad cursors, while the payroll summary joins Zarpl to the
 * register through a map of names. Each print procedure fills a temporary cursor, stores any
 * totals, then rewinds and selects that cursor before PrintRep.
 */
#include "reports_export/nagrad.h"

#include <QHash>
#include <QLabel>
#include <functional>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/batch/batchcheck.h"
#include "reports_export/reportkit.h"
#include "reports_export/reportvars.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/relatedlorvek.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace reports {

using core::Decimal;
using namespace repvar;

namespace {

// Returns a reference into the session, so a change of order, filter or position acts on the
// cursor itself. The callers that make such changes take a CursorState first.
data::Cursor& cursor(const char* alias) {
    return shell::Sess().cursor(QLatin1String(alias));
}

// Every taken award of every taken worker, in the register's name order: a worker is a row not
// excluded (or any row with OkNoLorvek), his awards those of the row's cPrsnl; an award is taken
// when any date is, or its date lies in the period (both ends included), and when it was received
// here or the other organisations' are taken too.
void ForEachTakenAward(const std::function<void(const LorvekRow&, const data::Cursor&)>& f) {
    // The options are read once, before the walk, so every row is judged by the same settings.
    const bool allDates = OkVseDate.get(), drOrg = OkNagrDrOrg.get(), excluded = OkNoLorvek.get();
    const QDate s = sDateNagrad.get(), e = eDateNagrad.get();
    data::Cursor& lorvek = cursor("Lorvek");
    data::Cursor& nagrad = cursor("Nagrad");
    // Both states have to be kept before the relations, filters and orders below are changed.
    data::CursorState keepLorvek(lorvek);
    data::CursorState keepNagrad(nagrad);
    lorvek.clearRelations();
    lorvek.clearFilter();
    lorvek.setOrder(QStringLiteral("Fio"));
    nagrad.clearRelations();
    nagrad.clearFilter();
    // The cPrsnl order serves both the seek for a worker and the inner loop, which stops at the
    // first row of another cPrsnl. In another order a worker's awards would not stand together and
    // some would be missed.
    nagrad.setOrder(QStringLiteral("cPrsnl"));
    const int fPrsnl = nagrad.field(QStringLiteral("cPrsnl")),
              fDate = nagrad.field(QStringLiteral("DateNagrad"));
    const int fDrOrg = nagrad.field(QStringLiteral("NagrDrOrg"));
    LorvekFields lf(lorvek);
    for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
        const LorvekRow r = ReadLorvekRow(lorvek, lf);
        if (r.NoLorvek && !excluded) continue;
        // The seek leaves Nagrad on the worker's first award; a worker without awards is passed
        // over. A cPrsnl held by two register rows is sought twice, so its awards reach the
        // callback once for each row.
        if (!nagrad.seek(core::Value(r.cPrsnl))) continue;
        for (; !nagrad.eof() && nagrad.value(fPrsnl).toInt() == r.cPrsnl; nagrad.skip()) {
            const QDate d = nagrad.date(fDate);
            // With a valid start date, an award whose date is null fails this test, because a null
            // QDate sorts before valid ones. Such an award is taken only when all dates are.
            if (!allDates && !(s <= d && d <= e)) continue;
            if (nagrad.logical(fDrOrg) && !drOrg) continue;
            f(r, nagrad);
        }
    }
}

// Returns true when printing must stop, after telling the user. Equal dates pass and mean a period
// of one day.
bool refusedDates() {
    if (eDateNagrad.get() < sDateNagrad.get()) {
        ErrorMes(QStringLiteral("Начальная дата больше конечной."));
        return true;
    }
    return false;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

forms::CheckBox* check(forms::Binding& b, QWidget* parent, const QString& caption, const QString& name,
                       const QRect& r) {
    auto* c = b.bind(new forms::CheckBox(caption, parent), name);
    c->setGeometry(r);
    return c;
}

// Sets the dialog's starting values from the reporting date: a DateOtch of 01.04.2024 gives the
// period 01.01.2024 to 01.04.2024. All dates are on at first, so the period counts only after the
// user clears that box.
void presetNagrad() {
    const QDate otch = shell::var::DateOtch.get();
    OkVseDate = true;
    sDateNagrad = QDate(otch.year(), 1, 1);
    eDateNagrad = otch;
    OkNagrDrOrg = false;
    OkNoLorvek = false;
    cPorydNagrSpis = 1;
}

}  // namespace

// ---- Awards ----

void OkSpisNagrad() {
    TempCursor spis(QStringLiteral("SpisNagr"));
    ForEachTakenAward([&](const LorvekRow& r, const data::Cursor& n) {
        data::Record row;
        row.set(QStringLiteral("Fio"), core::Value(lorvekbatch::FullName(r)));
        row.set(QStringLiteral("cDol"), core::Value(r.cDol));
        // These fields bear the same names in Nagrad and in the temporary cursor, so they are
        // copied by name. A field added here must exist in both.
        for (const char* f : {"cVidNagr", "DateNagrad", "NomDokNagr", "VidNagrDr", "NagrDrOrg"})
            row.set(QLatin1String(f), n.value(QLatin1String(f)));
        spis->appendRecord(row);
    });
    shell::RelatedDictionaries related(*spis, QStringList{QStringLiteral("VidNagr"), QStringLiteral("rDol")});
    // The numbers follow the order of the dialog's buttons: 2 is the kind, 3 is the date, and 1 or
    // any other value falls back to the name.
    const int order = cPorydNagrSpis.get();
    spis->setOrder(order == 2   ? QStringLiteral("cVidNagr")
                   : order == 3 ? QStringLiteral("DateNagrad")
                                : QStringLiteral("Fio"));
    spis->goTop();
    // PrintRep is given no cursor, so the filled list must be rewound and selected before the
    // call.
    spis.select();
    PrintRep(QStringLiteral("SpisNagrad"), QString(), core::Value(), true);
}

// Keeps one row per award kind and raises its count for each award taken. Awards of kinds 3, 5 and
// 3 leave a row for kind 3 with the count 2, a row for kind 5 with 1, and the total 3.
void OkSvodNagrad() {
    TempCursor svod(QStringLiteral("SvodNagr"));
    svod->setOrder(QStringLiteral("cVidNagr"));
    const int fKol = svod->field(QStringLiteral("KolNagrad"));
    ForEachTakenAward([&](const LorvekRow&, const data::Cursor& n) {
        const core::Value kind = n.value(QStringLiteral("cVidNagr"));
        // The seek needs the cVidNagr order set above. For a new kind the blank row just appended
        // must be the current one, since the increment below is written to the current row and
        // starts from its empty count.
        if (!svod->seek(kind)) {
            data::Record row;
            row.set(QStringLiteral("cVidNagr"), kind);
            svod->appendRecord(row);
        }
        svod->setValue(fKol, core::Value(svod->number(fKol) + 1));
    });
    svod->commit();
    shell::RelatedDictionaries related(*svod, QStringList{QStringLiteral("VidNagr")});
    // This cursor is not moved by hand: the relation set up by related keeps it on the dictionary
    // row of the current summary row.
    const data::Cursor& vid = cursor("VidNagr");
    const int fCod = svod->field(QStringLiteral("CodPos"));
    int total = 0;
    // The walk stays in the cVidNagr order while CodPos is being written. Switching to the CodPos
    // order first would change the key of the active order under the loop and could move rows
    // during it.
    for (svod->goTop(); !svod->eof(); svod->skip()) {
        // A kind that the dictionary lacks leaves vid at its end and gets the position 0, so its
        // count still enters the total and the report.
        svod->setValue(fCod, vid.eof() ? core::Value(0) : vid.value(QStringLiteral("CodPos")));
        total += svod->value(fKol).toInt();
    }
    svod->commit();
    VsegoNagrad = total;
    svod->setOrder(QStringLiteral("CodPos"));
    svod->goTop();
    svod.select();
    PrintRep(QStringLiteral("SvodNagrad"), QString(), core::Value(), true);
}

// One class serves both dialogs; spis chooses the height, title, ordering group and print
// procedure. Inside the class, names such as sDateNagrad mean the controls, which hide the report
// variables of the same names used by the free functions.
NagradForm::NagradForm(bool spis)
    : myform(560, spis ? 300 : 210), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(spis ? QStringLiteral("SpisNagrad") : QStringLiteral("SvodNagrad"));
    setWindowTitle(spis ? QStringLiteral("Список награжденных (поощренных) за работу в сфере здравоохранения")
                        : QStringLiteral("Свод по наградам (поощрениям) за работу в сфере здравоохранения"));
    label(this, QStringLiteral("С"), QRect(12, 14, 20, 24));
    sDateNagrad = binding_.bind(new forms::DateEdit(this), QStringLiteral("sDateNagrad"));
    sDateNagrad->setGeometry(34, 14, 100, 24);
    label(this, QStringLiteral("по"), QRect(144, 14, 26, 24));
    eDateNagrad = binding_.bind(new forms::DateEdit(this), QStringLiteral("eDateNagrad"));
    eDateNagrad->setGeometry(172, 14, 100, 24);
    OkVseDate = check(binding_, this, QStringLiteral("Все даты"), QStringLiteral("OkVseDate"),
                      QRect(300, 14, 200, 24));
    OkNagrDrOrg = check(
        binding_, this,
        QStringLiteral("Включать также награды (поощрения), полученные при работе в других организациях"),
        QStringLiteral("OkNagrDrOrg"), QRect(12, 50, 536, 24));
    OkNoLorvek = check(binding_, this, QStringLiteral("Учитывать исключенных из Лорвека"),
                       QStringLiteral("OkNoLorvek"), QRect(12, 80, 536, 24));
    int top = 130;
    if (spis) {
        label(this, QStringLiteral("Упорядочить по:"), QRect(12, 112, 300, 22));
        // Made for the list only. In the summary dialog the pointer stays null, so code that uses
        // it has to test it first.
        cPorydNagrSpis = new forms::OptionGroup(this);
        cPorydNagrSpis->setGeometry(12, 134, 536, 86);
        cPorydNagrSpis->addButton(QStringLiteral("ФИО"), QRect(8, 4, 500, 24));
        cPorydNagrSpis->addButton(QStringLiteral("Виду награды (поощрения)"), QRect(8, 30, 500, 24));
        cPorydNagrSpis->addButton(QStringLiteral("Дате награды (поощрения)"), QRect(8, 56, 500, 24));
        binding_.bind(cPorydNagrSpis, QStringLiteral("cPorydNagrSpis"));
        top = 240;
    }
    const QString handler = spis ? QStringLiteral("OkSpisNagrad") : QStringLiteral("OkSvodNagrad");
    // Refused dates end the handler before anything is built, and the dialog stays open for
    // correction.
    Print = binding_.addButton(handler, QStringLiteral("Печать"), QRect(150, top, 110, 28), [spis] {
        if (refusedDates()) return;
        if (spis)
            reports::OkSpisNagrad();
        else
            reports::OkSvodNagrad();
    });
    Exit->setGeometry(290, top, 110, 28);
    // The toggled signal comes only with a change, so the first state of the date fields needs the
    // direct call below.
    connect(OkVseDate, &QCheckBox::toggled, this, [this] { enableDates(); });
    enableDates();
}

void NagradForm::enableDates() {
    const bool some = !OkVseDate->isChecked();
    sDateNagrad->setEnabled(some);
    eDateNagrad->setEnabled(some);
}

// The presets are written at each start, so choices from an earlier dialog do not carry over.
void SpisNagrad() {
    presetNagrad();
    NagradForm dlg(true);
    dlg.exec();
}

void SvodNagrad() {
    presetNagrad();
    NagradForm dlg(false);
    dlg.exec();
}

// ---- Payroll ----

QStringList MesecZarplLabels() {
    // The order must stay that of the calendar, because the variable behind this list takes its
    // value from QDate::month, 1 to 12.
    return {QStringLiteral("январь"),  QStringLiteral("февраль"), QStringLiteral("март"),
            QStringLiteral("апрель"),  QStringLiteral("май"),     QStringLiteral("июнь"),
            QStringLiteral("июль"),    QStringLiteral("август"),  QStringLiteral("сентябрь"),
            QStringLiteral("октябрь"), QStringLiteral("ноябрь"),  QStringLiteral("декабрь")};
}

// Works in three passes: names by cPrsnl from the register, pay rows of the chosen month joined to
// those names, then totals over the rows that will be printed.
void OkSvodAhd() {
    forms::dialogs().showWait(QStringLiteral("Идет выгрузка файла ..."));
    TempCursor spis(QStringLiteral("SpisPrsnlAhd"));
    // The first register row of each person in name order, found once for the whole summary.
    QHash<int, QString> fio;
    {
        data::Cursor& lorvek = cursor("Lorvek");
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        lorvek.setOrder(QStringLiteral("Fio"));
        LorvekFields lf(lorvek);
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            const LorvekRow r = ReadLorvekRow(lorvek, lf);
            // Only the first row of a person is kept, so somebody with two register rows does not
            // have the same pay listed twice.
            if (!fio.contains(r.cPrsnl)) fio.insert(r.cPrsnl, lorvekbatch::FullName(r));
        }
    }
    {
        data::Cursor& zarpl = cursor("Zarpl");
        data::CursorState keep(zarpl);
        // Taken into locals and captured by value, because the filter is evaluated later, during
        // the count and the walk.
        const int god = GodZarplFilter.get(), mesec = MesecZarplFilter.get();
        const int fGod = zarpl.field(QStringLiteral("GodZarpl")),
                  fMes = zarpl.field(QStringLiteral("MesecZarpl"));
        zarpl.clearRelations();
        zarpl.setOrder(QStringLiteral("cPrsnl"));
        zarpl.setFilter([god, mesec, fGod, fMes](const data::Cursor& c) {
            return c.value(fGod).toInt() == god && c.value(fMes).toInt() == mesec;
        });
        // The progress figures are set before the first PerCent call. A month without pay counts 0
        // rows but stores 1, so AllRec can serve as a divisor.
        NoRec = 0;
        PercentPre = Decimal();
        AllRec = static_cast<int>(std::max<long long>(zarpl.count(), 1));
        const int fPrsnl = zarpl.field(QStringLiteral("cPrsnl"));
        for (zarpl.goTop(); !zarpl.eof(); zarpl.skip()) {
            // Called ahead of the test below, so pay rows that are left out still advance the
            // progress.
            PerCent();
            const auto who = fio.constFind(zarpl.value(fPrsnl).toInt());
            if (who == fio.constEnd()) continue;  // pay of nobody in the register
            data::Record row;
            row.set(QStringLiteral("Fio"), core::Value(*who));
            for (const char* f : {"SummVsego", "SummDop", "SummNalog"})
                row.set(QLatin1String(f), zarpl.value(QLatin1String(f)));
            spis->appendRecord(row);
        }
    }
    spis->setOrder(QStringLiteral("Fio"));
    const int fVsego = spis->field(QStringLiteral("SummVsego")),
              fDop = spis->field(QStringLiteral("SummDop"));
    const int fNalog = spis->field(QStringLiteral("SummNalog"));
    // A row stays if at least one sum is not zero: 0, 0 and 150 is kept, 0, 0 and 0 is hidden. The
    // sums are tested singly, so 100 and -100 do not cancel out.
    if (NeNullSumm.get())
        spis->setFilter([fVsego, fDop, fNalog](const data::Cursor& c) {
            return !c.number(fVsego).isZero() || !c.number(fDop).isZero() || !c.number(fNalog).isZero();
        });
    // Counted after the filter is set, so the row count and the three totals agree with the rows
    // printed.
    int rows = 0;
    Decimal vsego, dop, nalog;
    for (spis->goTop(); !spis->eof(); spis->skip()) {
        ++rows;
        vsego += spis->number(fVsego);
        dop += spis->number(fDop);
        nalog += spis->number(fNalog);
    }
    shell::var::KolRec = rows;
    ItSummVsego = vsego;
    ItSummDop = dop;
    ItSummNalog = nalog;
    spis->goTop();
    spis.select();
    PrintRep(QStringLiteral("SvodAhd"), QString(), core::Value(), true);
}

SvodAhdForm::SvodAhdForm() : myform(460, 170), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("SvodAhd"));
    setWindowTitle(QStringLiteral("Свод по АХД (зарплата медперсонала)"));
    QLabel* l = label(this, QStringLiteral("Месяц, за который начислена зарплата"), QRect(12, 14, 436, 22));
    MesecZarplFilter = new forms::CodeCombo(this);
    MesecZarplFilter->setLabels(MesecZarplLabels());
    MesecZarplFilter->setGeometry(12, 40, 160, 24);
    binding_.bind(MesecZarplFilter, QStringLiteral("MesecZarplFilter"));
    l->setBuddy(MesecZarplFilter);
    GodZarplFilter = binding_.bind(new forms::NumberEdit(this, 4, 0), QStringLiteral("GodZarplFilter"));
    GodZarplFilter->setGeometry(182, 40, 60, 24);
    label(this, QStringLiteral("года"), QRect(248, 40, 60, 24));
    NeNullSumm = check(binding_, this, QStringLiteral("Только не нулевые суммы"),
                       QStringLiteral("NeNullSumm"), QRect(12, 76, 436, 24));
    // The reports:: prefix is needed: within this class plain OkSvodAhd is the button, not the
    // print procedure.
    OkSvodAhd = binding_.addButton(QStringLiteral("OkSvodAhd"), QStringLiteral("Печать"),
                                   QRect(110, 122, 110, 28), [] { reports::OkSvodAhd(); });
    Exit->setGeometry(240, 122, 110, 28);
}

void SvodAhd() {
    // The payroll month: the month before the reporting month.
    const QDate pay = shell::var::DateOtch.get().addMonths(-1);
    // Month and year both come from the shifted date, so a reporting date of 01.01.2024 gives
    // December 2023.
    MesecZarplFilter = pay.month();
    GodZarplFilter = pay.year();
    NeNullSumm = false;
    SvodAhdForm dlg;
    dlg.exec();
}

// The helper h adapts a procedure without parameters to the handler's signature by dropping the
// QString it is passed.
std::vector<shell::MenuHandlerDef> NagradMenuHandlers() {
    const auto h = [](void (*f)()) { return [f](const QString&) { f(); }; };
    return {
        {QStringLiteral("SpisNagrad"), h(&SpisNagrad)},
        {QStringLiteral("SvodNagrad"), h(&SvodNagrad)},
        {QStringLiteral("SvodAhd"), h(&SvodAhd)},
    };
}

}  // namespace reports
