/*
 * Runs the checks by name, builds the nine-line summary from them and opens the two dialogs that
 * start both. A button or the summary calls RunCheck, which finds the check in a table and hands
 * it the mode and the loaded data; the check fills a ListCursor and ends in Finish, which prints
 * the list or stores the counts. The summary shares one FrmrData among its checks and collects
 * their counts through StrProcedure. The tables are joined by check name alone, so a name must be
 * spelled alike in all of them. Results also go to shared variables, which makes the order of the
 * assignments matter.
 */
#include "reports_export/frmrcheck/frmrcheck.h"

#include <QLabel>

#include "platform/core/error.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "reports_export/frmrcheck/checks.h"
#include "reports_export/frmrcheck/variables.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/printrep.h"
#include "shell/spislpu.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

namespace frmrcheck {

// ITOG leaves the switch and is returned below, so a value outside the three modes would read as
// "ITOG" too.
QString RegimText(Regim r) {
    switch (r) {
        case Regim::SPIS:
            return QStringLiteral("SPIS");
        case Regim::SVOD:
            return QStringLiteral("SVOD");
        case Regim::ITOG:
            break;
    }
    return QStringLiteral("ITOG");
}

// Built once, at the first call, and shared afterwards. A new check has to be entered here before
// a summary line or a button can name it, or RunCheck throws.
const std::vector<CheckDef>& Checks() {
    static const std::vector<CheckDef> kChecks = {
        {"NeCorrectAdres", &NeCorrectAdres},
        {"BezPosleVuz", &BezPosleVuz},
        {"ProsrochSertif", &ProsrochSertif},
        {"BezPovish", &BezPovish},
        {"ZakonchKateg", &ZakonchKateg},
        {"NeSootvKateg", &NeSootvKateg},
        {"NeSootvSertif", &NeSootvSertif},
        {"OtchetDublDate", &OtchetDublDate},
        {"OtchetDublRec", &OtchetDublRec},
        {"OtchetVuzSuzFrmr", &OtchetVuzSuzFrmr},
        {"NeSootvLorvekLichDelo", &NeSootvLorvekLichDelo},
    };
    return kChecks;
}

// Letter case is ignored, so "bezpovish" finds BezPovish. The caller must test for nullptr before
// calling the result.
CheckProc FindCheck(const QString& name) {
    for (const CheckDef& c : Checks())
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.run;
    return nullptr;
}

const std::array<SvodLine, 9>& SvodLines() {
    static const std::array<SvodLine, 9> kLines = {{
        {1, "NeCorrectAdres", "Работники с некорректными или незанесенными адресами", Group::KolFrmrAdresDate,
         Adds::KolComm},
        {2, "BezPosleVuz", "Врачи и администрация без послевузовского образования", Group::KolFrmrUcheba,
         Adds::KolComm},
        {3, "ProsrochSertif", "Работники с просроченными сертификатами", Group::KolFrmrUcheba, Adds::KolComm},
        {4, "BezPovish", "Работники, не повышавшие квалификации более 5 лет", Group::KolFrmrUcheba,
         Adds::KolComm},
        {5, "ZakonchKateg", "Работники, у которых закончилась квалиф. категория", Group::KolFrmrUcheba,
         Adds::KolComm},
        {6, "OtchetDublDate", "Записи с дублирующими датами", Group::KolFrmrAdresDate, Adds::KolComm},
        {7, "OtchetDublRec", "Работники с дублирующими записями", Group::KolFrmrAdresDate, Adds::KolComm},
        {8, "OtchetVuzSuzFrmr", "Нестыковки документов и справочника образовательных учреждений*",
         Group::KolDateDokVuzSuz, Adds::KolCommVse},
        {9, "NeSootvLorvekLichDelo", "Несоответствия Лорвека (\"Реквизиты должности\") и личного дела**",
         Group::KolFrmrLichDelo, Adds::KolComm},
    }};
    return kLines;
}

// The order here is the order on the form. NeSootvKateg and NeSootvSertif can be started from here
// but have no line in the summary.
const std::array<SpravButton, 11>& SpravButtons() {
    static const std::array<SpravButton, 11> kButtons = {{
        {"Работники с некорректными или незанесенными адресами", "NeCorrectAdres"},
        {"Работники с просроченными сертификатами", "ProsrochSertif"},
        {"Работники, не повышавшие квалификации более 5 лет", "BezPovish"},
        {"Работники, у которых закончилась квалиф. категория", "ZakonchKateg"},
        {"Врачи и администрация без послевузовского образования", "BezPosleVuz"},
        {"Несоответствия Лорвека и личного дела", "NeSootvLorvekLichDelo"},
        {"Записи с дублирующими датами", "OtchetDublDate"},
        {"Нестыковки документов и справочника образовательных учреждений", "OtchetVuzSuzFrmr"},
        {"Работники с дублирующими записями", "OtchetDublRec"},
        {"Несоответствия квалиф. категорий Лорвека и ФРМР", "NeSootvKateg"},
        {"Несоответствия сертификатов Лорвека и ФРМР", "NeSootvSertif"},
    }};
    return kButtons;
}

// Returns a reference so that StrProcedure can add to the count in place.
int& SvodResult::group(Group g) {
    switch (g) {
        case Group::KolFrmrAdresDate:
            return KolFrmrAdresDate;
        case Group::KolFrmrUcheba:
            return KolFrmrUcheba;
        case Group::KolDateDokVuzSuz:
            return KolDateDokVuzSuz;
        case Group::KolFrmrLichDelo:
            break;
    }
    return KolFrmrLichDelo;
}

// ---- What the checks share ----

ListCursor::ListCursor(const QString& name) : c_(UseTempPrg(shell::Sess(), name)), alias_(c_.alias()) {}

// Closes by the alias kept at construction, so a list lives exactly as long as its ListCursor,
// also when a check ends by an exception.
ListCursor::~ListCursor() {
    shell::Sess().close(alias_);
}

// Fields are set by name, so the pairs may come in any order; a field not named stays as
// appendBlank left it. The commit completes the row before the next one is begun.
void ListCursor::append(std::initializer_list<std::pair<const char*, core::Value>> values) {
    c_.appendBlank();
    for (const auto& [name, value] : values) c_.setValue(QLatin1String(name), value);
    c_.commit();
}

// Silent in SVOD and ITOG. In SVOD the summary puts up one window itself, for all nine checks; in
// SPIS Finish takes this one down.
void ShowWait(Regim regim) {
    if (regim == Regim::SPIS) forms::dialogs().showWait(QStringLiteral("Идет формирование отчета ..."));
}

// An empty part still leaves its space, so a name without a patronymic ends in a blank.
QString FioOf(const LorvekRow& r) {
    return r.Fam.trimmed() + u' ' + r.Im.trimmed() + u' ' + r.Otch.trimmed();
}

bool OsnVneshVkl(const LorvekRow& r) {
    return !r.NoLorvek && (r.cVidOkl == 1 || r.cVidOkl == 3);
}

// The result is a long long because callers multiply it by 4: the value for an empty date becomes
// 8589934588, which would overflow an int.
long long Days(const QDate& from, const QDate& to) {
    // The empty date stands for the earliest date there is.
    if (from.isNull()) return std::numeric_limits<int>::max();
    return from.daysTo(to);
}

// Five years are 1826.25 days, and multiplying by 4 keeps the comparison in whole numbers: 1826
// days give 7304, not over; 1827 give 7308, over.
bool Over5Years(long long days) {
    return 4 * days > 7305;
}

void AppendSpisFrmr(ListCursor& c, const LorvekRow& r, const SpisFrmrExtra& x) {
    c.append({{"Fio", core::Value(FioOf(r))},
              {"cDol", core::Value(r.cDol)},
              {"cOtd", core::Value(r.cOtd)},
              {"DateDipl", core::Value(x.DateDipl)},
              {"DateUch", core::Value(x.DateUch)},
              {"DateKateg", core::Value(x.DateKateg)},
              {"Comment", core::Value(x.Comment)}});
}

// The common end of a check. In SVOD and ITOG it stores the counts and returns without touching
// the dictionaries; in SPIS it prints and leaves KolCommVse and KolComm as they were.
Counts Finish(Regim regim, ListCursor& c, const QString& layout, Counts counts, bool relateDictionaries) {
    if (regim != Regim::SPIS) {
        var::KolCommVse = counts.KolCommVse;
        var::KolComm = counts.KolComm;
        return counts;
    }
    data::Session& s = shell::Sess();
    data::Cursor& rdol = s.cursor(QStringLiteral("rDol"));
    data::Cursor& rotd = s.cursor(QStringLiteral("rOtd"));
    // Taken before filters, relations and orders are changed below, and held until the function
    // returns, so after the printing.
    data::CursorState keepDol(rdol), keepOtd(rotd);
    if (relateDictionaries) {
        // A picker's filter left on a dictionary must not hide a worker's post or department.
        for (data::Cursor* d : {&rdol, &rotd}) {
            d->clearRelations();
            d->clearFilter();
        }
        // Each dictionary is put in the order of the field it is related by, cDol for posts and
        // cOtd for departments, before the relation is set.
        rdol.setOrder(QStringLiteral("cDol"));
        rotd.setOrder(QStringLiteral("cOtd"));
        c->setRelation(QStringLiteral("cDol"), rdol);
        c->setRelation(QStringLiteral("cOtd"), rotd);
    }
    // PrintRep is given a layout and no cursor, so the list is first made the current one and
    // moved back to its first row.
    s.select(c->alias());
    c->goTop();
    PrintRep(layout, QString(), core::Value(), true);
    forms::dialogs().clearWait();
    return counts;
}

// ---- The framework ----

Counts RunCheck(const QString& name, Regim regim, FrmrData& data) {
    // An unknown name throws before RegimSprav is changed. RegimSprav is set before the run
    // because a check in SPIS prints from inside it.
    const CheckProc run = FindCheck(name);
    if (!run) throw core::Error(QStringLiteral("Нет такой проверки: ") + name);
    var::RegimSprav = RegimText(regim);
    return run(regim, data);
}

// Loads the data for this one check, so each click on a form button starts from fresh FrmrData.
Counts RunCheck(const QString& name, Regim regim) {
    FrmrData data(shell::Sess(), shell::var::DateOtch);
    return RunCheck(name, regim, data);
}

void StrProcedure(SvodResult& run, int n, const QString& name, const QString& title, Regim regim,
                  FrmrData& data, bool exempt) {
    // Cleared first, so that a check that throws does not leave the counts of the line before it.
    var::KolComm = 0;
    var::KolCommVse = 0;
    Counts c = RunCheck(name, regim, data);
    if (exempt) c.KolComm = 0;
    // Written again after the run, since Finish has already stored the counts as they were before
    // the exemption.
    var::KolComm = c.KolComm;
    var::KolCommVse = c.KolCommVse;
    run.NazvStr[n - 1] = title;
    run.lines[n - 1] = c;
    const SvodLine& line = SvodLines()[n - 1];
    run.group(line.group) += line.adds == Adds::KolComm ? c.KolComm : c.KolCommVse;
}

SvodResult SvodOtchetFrmr(Regim regim) {
    // The list mode is refused before any variable is changed or window shown.
    if (regim == Regim::SPIS)
        throw core::Error(QStringLiteral("Сводный отчет строится в режиме SVOD или ITOG"));
    if (regim == Regim::SVOD) forms::dialogs().showWait(QStringLiteral("Идет формирование отчета ..."));
    data::Variables& v = shell::Vars();
    var::RegimSprav = RegimText(regim);
    var::KolProc = 9;
    // All nine lines are blanked before the first check and filled only after the last, so a run
    // that breaks off leaves no lines from an earlier summary.
    for (int n = 1; n <= 9; ++n) {
        v.set(NazvStrName(n), core::Value(QString()));
        v.set(KolCommVseName(n), core::Value(0));
        v.set(KolCommName(n), core::Value(0));
    }
    SvodResult run;
    const bool exempt = LpuInList(spislpu::BezKomFrmr, shell::var::cLpu.get());
    {
        // One set of data serves all nine checks. The block ends its life before the summary list
        // is opened.
        FrmrData data(shell::Sess(), shell::var::DateOtch);
        for (const SvodLine& line : SvodLines())
            StrProcedure(run, line.n, QLatin1String(line.check), QString::fromUtf8(line.title), regim, data,
                         exempt);
    }
    var::RegimSprav = RegimText(regim);

    ListCursor svod(QStringLiteral("SvodFrmr"));
    for (int i = 0; i < 9; ++i) {
        svod.append({{"NazvStr", core::Value(run.NazvStr[i])},
                     {"KolCommVse", core::Value(run.lines[i].KolCommVse)},
                     {"KolComm", core::Value(run.lines[i].KolComm)}});
        run.VsegoKolCommVse += run.lines[i].KolCommVse;
        run.VsegoKolComm += run.lines[i].KolComm;
        v.set(NazvStrName(i + 1), core::Value(run.NazvStr[i]));
        v.set(KolCommVseName(i + 1), core::Value(run.lines[i].KolCommVse));
        v.set(KolCommName(i + 1), core::Value(run.lines[i].KolComm));
    }
    var::VsegoKolCommVse = run.VsegoKolCommVse;
    var::VsegoKolComm = run.VsegoKolComm;
    var::KolFrmrUcheba = run.KolFrmrUcheba;
    var::KolFrmrAdresDate = run.KolFrmrAdresDate;
    var::KolDateDokVuzSuz = run.KolDateDokVuzSuz;
    var::KolFrmrLichDelo = run.KolFrmrLichDelo;
    // ITOG skips this block, so its caller works from the returned result and the variables set
    // above.
    if (regim == Regim::SVOD) {
        shell::Sess().select(svod->alias());
        svod->goTop();
        PrintRep(QStringLiteral("SvodFrmr"), QString(), core::Value(), true);
        forms::dialogs().clearWait();
    }
    return run;
}

// ---- The dialogs ----

OtchetFrmrForm::OtchetFrmrForm() : myform(420, 150) {
    setObjectName(QStringLiteral("OtchetFrmr"));
    setWindowTitle(QStringLiteral("Выбор режима справочных форм (ФРМР)"));
    SvodOtchet = new QPushButton(QStringLiteral("Сводный справочный отчет"), this);
    SvodOtchet->setObjectName(QStringLiteral("SvodOtchet"));
    SvodOtchet->setGeometry(60, 20, 300, 30);
    SpravForm = new QPushButton(QStringLiteral("Справочные формы"), this);
    SpravForm->setObjectName(QStringLiteral("SpravForm"));
    SpravForm->setGeometry(60, 60, 300, 30);
    Exit->setGeometry(160, 108, 100, 28);
    // The returned summary is dropped here, as SVOD has already printed it. The form is the
    // connection's context, so the handler cannot run after the form is gone.
    connect(SvodOtchet, &QPushButton::clicked, this,
            [] { shell::RunHandler(QStringLiteral("SvodOtchetFrmr"), [] { SvodOtchetFrmr(Regim::SVOD); }); });
    connect(SpravForm, &QPushButton::clicked, this, [] {
        shell::RunHandler(QStringLiteral("SpravFormFrmr"), [] {
            // Set before the form opens; each check started from it sets the mode again in
            // RunCheck.
            var::RegimSprav = RegimText(Regim::SPIS);
            SpravFormFrmrForm dlg;
            dlg.exec();
        });
    });
}

SpravFormFrmrForm::SpravFormFrmrForm() : myform(560, 540) {
    setObjectName(QStringLiteral("SpravFormFrmr"));
    setWindowTitle(QStringLiteral("Справочно по занесению информации в списки по персоналу (ФРМР)"));
    auto* note = new QLabel(
        QStringLiteral(
            "Распечатки справочно-отчетных форм предоставлять в ЗЕНТ не надо. Их необходимо "
            "сформировать, чтобы свести количество комментариев (некорректностей) к минимуму или к "
            "нулю. На бумажном носителе предоставляется в ЗЕНТ только Акт приема-передачи."),
        this);
    note->setObjectName(QStringLiteral("Note"));
    note->setWordWrap(true);
    note->setGeometry(20, 10, 520, 64);
    // Eleven buttons at steps of 36 bring top from 84 to 480. Exit then stands at 488 and ends at
    // 516, inside the form's height of 540; another button would move it to 552, in full below
    // 540.
    int top = 84;
    for (const SpravButton& b : SpravButtons()) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        // The handlers capture this string by value, because they run long after the loop variable
        // is gone. The same name serves as object name, handler name and check.
        const QString check = QLatin1String(b.check);
        button->setObjectName(check);
        button->setGeometry(20, top, 520, 30);
        top += 36;
        connect(button, &QPushButton::clicked, this,
                [check] { shell::RunHandler(check, [check] { RunCheck(check, Regim::SPIS); }); });
        buttons.push_back(button);
    }
    Exit->setGeometry(230, top + 8, 100, 28);
}

// The totals and groups start from 0 each time the menu item is chosen. The variables of the nine
// lines are not cleared here but at the start of SvodOtchetFrmr.
void OtchetFrmr() {
    for (const data::Var<int>* c : {&var::VsegoKolCommVse, &var::VsegoKolComm, &var::KolFrmrUcheba,
                                    &var::KolDateDokVuzSuz, &var::KolFrmrAdresDate, &var::KolFrmrLichDelo})
        c->set(0);
    OtchetFrmrForm dlg;
    dlg.exec();
}

}  // namespace frmrcheck
