/*
 * Lets the user choose filter conditions for the Lorvek register, shows the matching rows in a
 * grid and starts the work done on them: editing, adding, deleting and finding a worker. The
 * filter dialog writes its choices into the register variables; BrowLorvek turns them into a
 * condition on the session's shared "Lorvek" cursor and opens the list over it. The list's
 * handlers act on the row that cursor stands on, select Lorvek again where a called form may have
 * left another area, and refresh the grid. The condition's text stays in regvar::StrFilter, and
 * the three ways of adding a row refuse to run while it is not empty.
 */
#include "register/list/browlorvek.h"

#include <QApplication>
#include <QEventLoop>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/clock.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/qtdialogs.h"
#include "register/editor/recvshttdol.h"
#include "register/list/filter.h"
#include "register/list/fulldelete.h"
#include "register/list/gates.h"
#include "register/list/seams.h"
#include "register/personal/recvprsnlform.h"
#include "register/pickers/selectors.h"
#include "register/statusdates/statusforms.h"
#include "register/variables.h"
#include "shell/checkdigits.h"
#include "shell/dictionaries.h"
#include "shell/errorv.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/spislpu.h"
#include "shell/variables.h"

namespace reglist {

namespace listtext {
QString NoWorker() {
    return QStringLiteral("Не указан работник.");
}
QString PrsnlKind() {
    return QStringLiteral(
        "Реквизиты персонала указываются только по <основному окладу> и <внешнему совместительству>.");
}
QString AppendFiltered() {
    return QStringLiteral(
        "Использовать кнопку <Добавить> возможно при отсутствии фильтра в предыдущей форме.");
}
QString AppendPodobFiltered() {
    return QStringLiteral(
        "Использовать кнопку <Добавить подобную> возможно при отсутствии фильтра в предыдущей форме.");
}
QString AppendFrmrFiltered() {
    return QStringLiteral("Использовать кнопку возможно при отсутствии фильтра в предыдущей форме.");
}
QString NotFound() {
    return QStringLiteral("Работник не найден.");
}
QString BadPensN() {
    return QStringLiteral("СНИЛС не указан или указан неверно.");
}
QString ConfirmQuery() {
    return QStringLiteral("отправить запрос на данные работника ФРМР ?");
}
QString QueryDone() {
    return QStringLiteral("Процесс загрузки данных работника с ФРМР завершен.");
}
QString Selected(long long count) {
    return QStringLiteral("Всего выбрано записей: ") + QString::number(count);
}
}  // namespace listtext

namespace {

data::Session& S() {
    return shell::Sess();
}
data::Cursor& Lorvek() {
    return S().cursor(QStringLiteral("Lorvek"));
}
// False past the last row as well as for a surname of blanks, so callers can use it as the one
// test for "there is a worker here". The eof test comes first, so no field is read where there is
// no row.
bool HasSurname(const data::Cursor& lorvek) {
    return !lorvek.eof() && !lorvek.value(QStringLiteral("Fam")).text().trimmed().isEmpty();
}
// The post-assignment editor in a mode: the seam a test put in, else the register's editor.
void OpenRecvShttDol(const QString& mode) {
    if (listSeams().recvShttDol)
        listSeams().recvShttDol(mode);
    else
        ::RecvShttDol(mode);
}

}  // namespace

// --- Procedures ---------------------------------------------------------------------------------

void ResetLorvekFilter(const QDate& dateOtch) {
    // Both "all dates" flags go on, so the ranges do not restrict anything until a box is
    // unticked; they are still seeded so the date fields open on something sensible. A dateOtch of
    // 20 June gives 5 June to 5 July in both pairs.
    regvar::VseStartDateLrv = true;
    regvar::sDateLrvFilter1 = dateOtch.addDays(-15);
    regvar::sDateLrvFilter2 = dateOtch.addDays(15);
    regvar::VseEndDateLrv = true;
    regvar::eDateLrvFilter1 = dateOtch.addDays(-15);
    regvar::eDateLrvFilter2 = dateOtch.addDays(15);
    regvar::cDolFilter = 0;
    regvar::DolFilter = QString();
    // Code and name are cleared together here and in the other pairs: the dialog shows the name,
    // while the code is a separate variable, and one left behind would disagree with the other.
    regvar::cOtdFilter = 0;
    regvar::OtdFilter = QString();
    shell::var::cVidOklFilter = 0;
    regvar::cSpecFilter = core::Decimal();
    regvar::SpecFilter = QString();
    regvar::OkStatusFilter = false;
}

void OpenLorvek() {
    // Before the dialog is constructed, since its constructor binds the controls to these
    // variables. Conditions chosen in an earlier opening are dropped here.
    ResetLorvekFilter(shell::var::DateOtch);
    OpenLorvekForm dlg;
    dlg.exec();
}

void BrowLorvek() {
    data::Cursor& lorvek = Lorvek();
    // Taken before the relations, order and filter below are touched. Locals are destroyed in
    // reverse order, so the list form and its model go first, then the dictionary guards, and this
    // one last.
    data::CursorState keepLorvek(lorvek);
    S().select(QStringLiteral("Lorvek"));
    lorvek.clearRelations();
    // The guards are held by pointer in a vector declared outside the loop because they must
    // outlive the iteration that makes them: the dictionaries stay changed for as long as the list
    // is open.
    std::vector<std::unique_ptr<data::CursorState>> keepDictionaries;
    std::vector<std::pair<QString, data::Cursor*>> related;
    const std::pair<const char*, const char*> relations[] = {
        {"cOtd", "rOtd"}, {"cDol", "rDol"}, {"cSpec", "rSpec"}, {"cUcheb", "Ucheb"}, {"cPrichina", "rPrich"}};
    // The first name of a pair serves twice: it is the order set on the dictionary and the Lorvek
    // expression the relation is set on. The two have to stay on the same code for a row to find
    // its dictionary entry.
    for (const auto& [key, alias] : relations) {
        data::Cursor* dict = S().find(QString::fromLatin1(alias));
        // A dictionary that is not open gets neither guard nor relation; the list opens without
        // it.
        if (!dict) continue;
        keepDictionaries.push_back(std::make_unique<data::CursorState>(*dict));
        // A filter left on the dictionary by another form could hide the entry a register row
        // points to.
        dict->clearFilter();
        dict->setOrder(QString::fromLatin1(key));
        related.emplace_back(QString::fromLatin1(key), dict);
    }
    lorvek.setOrder(QStringLiteral("Fio"));
    const LorvekCondition condition = BuildLorvekCondition(FilterValues::fromVariables());
    // Kept after the list is built: AppendLorvek, AppendPodobLorvek and AppendFrmrLorvek read it
    // to tell whether the list is filtered.
    regvar::StrFilter = condition.text;
    if (condition.empty())
        lorvek.clearFilter();
    else
        lorvek.setFilter(LorvekPredicate(condition.terms));
    // Counted after the filter is set, so the number is that of the chosen rows. The goTop that
    // follows puts the cursor on the first of them whether or not a count was made.
    if (!condition.empty()) forms::dialogs().showWait(listtext::Selected(lorvek.count()));
    lorvek.goTop();
    // The list reads its rows before the relations are set, so that the first pass over the
    // register does not position five dictionaries at every row; the rows it shows position them.
    BrowLorvekForm list;
    for (const auto& [key, dict] : related) lorvek.setRelation(key, *dict);
    lorvek.goTop();
    // The form's constructor has already synchronised the grid once, but the relations and the
    // goTop came after that, so the grid is brought to the cursor again before it is shown.
    list.Grid->syncToCursor();
    list.exec();
    S().select(QStringLiteral("Lorvek"));
}

// Finds the first worker whose surname begins with the typed letters. The text is trimmed and
// brought to a capital followed by small letters, so "иВАН" is sought as "Иван" and can stop at
// "Иванов". A hit leaves the cursor on the found row; a miss puts it back and tells the user.
bool PrsnlPosSeek(data::Cursor& lorvek, const QString& typed) {
    const QString t = typed.trimmed();
    const QString sought = t.left(1).toUpper() + t.mid(1).toLower();
    const QString order = lorvek.order();
    // Position and order are noted before the order is changed. A cursor that stood at eof has no
    // row to return to, so after a miss goTo is skipped for it.
    const bool wasEof = lorvek.eof();
    const uint32_t stood = lorvek.recno();
    lorvek.setOrder(QStringLiteral("Fio"));
    const bool found = lorvek.seek(core::Value(sought), data::SeekMode::Prefix);
    if (!found && !wasEof) lorvek.goTo(stood);
    // Done on both paths and before the message, so the list has its own order back while the
    // message box is open.
    lorvek.setOrder(order);
    if (!found) OkMes(listtext::NotFound());
    return found;
}

// Publishes the worker of the current row in the register variables for the forms that work on one
// person. Overwrites whatever worker was there before, so it has to run while the cursor stands on
// the intended row.
void SetWorkerContext(const data::Cursor& lorvek) {
    regvar::cPrsnl = lorvek.value(QStringLiteral("cPrsnl")).toInt();
    const QString fam = lorvek.value(QStringLiteral("Fam")).text();
    // Stored as read from the field, whereas Fio below is built from trimmed parts. The separators
    // in Fio are added regardless: without a patronymic it ends in a blank, as in "Иванов Иван ".
    regvar::Fam = fam;
    regvar::bDate = lorvek.value(QStringLiteral("bDate")).date();
    regvar::PensN = lorvek.value(QStringLiteral("PensN")).text();
    regvar::OkPrsnFrmr = lorvek.value(QStringLiteral("OkPrsnFrmr")).logical();
    regvar::Fio = fam.trimmed() + QLatin1Char(' ') + lorvek.value(QStringLiteral("Im")).text().trimmed() +
                  QLatin1Char(' ') + lorvek.value(QStringLiteral("Otch")).text().trimmed();
}

// PersonalFileGates decides and this function carries the decision out: context first, then the
// messages in their order, then the menu. Context and menu are separate flags, so a refusal to
// open the menu does not by itself say whether the variables were changed.
void OpenPrsnlSpis() {
    data::Cursor& lorvek = Lorvek();
    const GateOutcome out = PersonalFileGates(
        CurrentGateFacts(),
        [](const QString& list, int cLpu, const QDate& d) { return LpuInList(list, cLpu, d); });
    if (out.setsContext) SetWorkerContext(lorvek);
    for (const GateMessage& m : out.messages) switch (m.kind) {
            case GateMessage::Kind::OkMes:
                OkMes(m.text);
                break;
            case GateMessage::Kind::OkMesAlarm:
                OkMesAlarm(m.text);
                break;
            case GateMessage::Kind::ErrorMes:
                ErrorMes(m.text);
                break;
        }
    if (out.opensMenu) {
        // The menu belongs to an optional hook. When none is installed the user gets the "not
        // available" text instead of the call.
        const auto& hook = shell::frmrHooks().prsnlSpis;
        if (hook)
            shell::PrsnlSpis();
        else
            OkMes(shell::notAvailableText(QStringLiteral("Списки по персоналу (ФРМР)")));
    }
    S().select(QStringLiteral("Lorvek"));
}

// Opens the editor in append mode and writes nothing itself; the function of the same name that
// the editor's save calls, with a session and a row, is a different one. Refused while the list is
// filtered.
void AppendLorvek() {
    if (!regvar::StrFilter.get().isEmpty()) {
        ErrorMes(listtext::AppendFiltered());
        return;
    }
    OpenRecvShttDol(QStringLiteral("APPEND"));
}

void AppendPodobLorvek() {
    if (!regvar::StrFilter.get().isEmpty()) {
        ErrorMes(listtext::AppendPodobFiltered());
        return;
    }
    // The new row starts from the current one, so there must be a worker to start from; a plain
    // append has no such check.
    if (!HasSurname(Lorvek())) {
        ErrorMes(listtext::NoWorker());
        return;
    }
    OpenRecvShttDol(QStringLiteral("APPENDPODOB"));
}

void AppendFrmrLorvek() {
    if (!regvar::StrFilter.get().isEmpty()) {
        ErrorMes(listtext::AppendFrmrFiltered());
        return;
    }
    // These variables may still hold the worker last put there, for instance by SetWorkerContext.
    // Emptied first, they can hold after the dialog just what was typed or filled in during this
    // run.
    regvar::PensN = QString();
    regvar::Fam = QString();
    regvar::Im = QString();
    regvar::Otch = QString();
    regvar::Inn = QString();
    regvar::bDate = QDate();
    {
        // In a block of its own so that the dialog is gone before the values are copied. Its
        // result is not examined: the editor opens after a plain close too, with whatever the
        // variables then hold, perhaps just the PensN typed.
        OsnDataZaprosFrmrForm query;
        query.exec();
    }
    // Copied before the editor opens, so the details gathered in the dialog are kept apart from
    // the working variables.
    regvar::PensNTmp = regvar::PensN.get();
    regvar::FamTmp = regvar::Fam.get();
    regvar::ImTmp = regvar::Im.get();
    regvar::OtchTmp = regvar::Otch.get();
    regvar::InnTmp = regvar::Inn.get();
    regvar::bDateTmp = regvar::bDate.get();
    OpenRecvShttDol(QStringLiteral("APPENDFRMR"));
}

// Checks run from cheapest to last resort: the hook must exist, PensN must be filled and pass
// OkPens, and the user must confirm. A failure at one step returns before the request is started.
void OkOsnDataZaprosFrmr() {
    if (!shell::frmrHooks().zaprosZagruzDataFrmr) {
        OkMes(shell::notAvailableText(QStringLiteral("Отправить запрос")));
        return;
    }
    const QString pens = regvar::PensN.get();
    QString digits;
    for (QChar ch : pens)
        if (ch.isDigit()) digits += ch;
    // Separators are dropped before counting: "123-456-789 01" becomes eleven digits and goes on
    // to OkPens, while "123-456-789" has nine and is refused. All zeros in the first nine places
    // count as not filled in.
    const bool filled = digits.size() == 11 && digits.left(9).toLongLong() != 0;
    if (!filled || !OkPens(pens)) {
        ErrorMes(listtext::BadPensN());
        return;
    }
    if (!Continue(listtext::ConfirmQuery())) return;
    shell::ZaprosZagruzDataFrmr(QStringLiteral("LorvekOsnData"));
    OkMes(listtext::QueryDone());
}

// The one place where the list's columns are defined; LorvekListModel takes order, caption and
// expression from it. The third value marks a tick-box column, whose expression must give an empty
// text for "off" and something else for "on". Expressions such as rDol.Dol read the related
// dictionary, so they depend on the relations BrowLorvek sets.
const std::vector<ListColumn>& LorvekListColumns() {
    static const std::vector<ListColumn> columns{
        {"Искл.", "IIF(NoLorvek, 'X', '')", true},
        {"Фамилия", "Fam"},
        {"Имя", "Im"},
        {"Отчество", "Otch"},
        {"Должность", "rDol.Dol"},
        {"Дата рожд-я", "bDate"},
        {"Вид оклада", "VidOklBrow()"},
        {"Отделение", "rOtd.Otd"},
        {"Условия медицинский помощи", "VidOtdBrow()"},
        {"Вид медицинской помощи", "VidMpBrow()"},
        {"Вид структуры", "VidStructBrow()"},
        {"Дата на должность", "DateDol"},
        {"Ставка", "Stav"},
        {"Числ. населения", "ChislNas"},
        {"Дата повыш. квалиф.", "DtPovKv"},
        {"Наличие сертификата", "IIF(OkSertif, 'X', '')", true},
        {"Дата сдачи экзамена", "DtVidProdl"},
        {"Серия сертификата", "SeriaSert"},
        {"Номер сертификата", "NomerSert"},
        {"Регистрационный номер сертификата", "RegNomSert"},
        {"Категория", "KategBrow()"},
        {"Дата категории", "DateKateg"},
        {"Специальность", "rSpec.Spec"},
        {"Ученая степень", "UchStep()"},
        {"Пенсионный номер", "PensN"},
        {"ИНН", "Inn"},
        {"Учебное заведение", "Ucheb.Ucheb"},
        {"Учебное заведение (ручной ввод)", "UchebDop"},
        {"Серия документа", "SeriaDipl"},
        {"Номер документа", "NomerDipl"},
        {"Дата документа", "DateDipl"},
        {"Рег. номер документа", "RegNomDipl"},
        {"Дата первичной спец-ии", "DateDopObr"},
        {"Интернатура (ординатура) отсутствует", "IIF(BezIntern, 'X', '')", true},
        {"Дата включения  в Лорвек", "sDateLrv"},
        {"Статус в Лорвеке", "StatusLrvBrow()"},
        {"Дата исключения из Лорвека", "eDateLrv"},
        {"Причина исключения из Лорвека", "rPrich.Prichina"},
        {"Строка уточнения", "StrUtochn"},
        {"Примечание", "Primech"},
        {"Дополнительный реквизит должности", "BrowUtochDol()"},
        {"Работает с врачом", "IIF(sVrachom, 'X', '')", true},
        {"Отказ от ИНН", "IIF(OtkazInn, 'X', '')", true},
        {"Ориент. дата учебы", "DtPlanUch"},
        {"Отношение к воинской обязанности", "VoinObyzBrow()"},
        {"Дата редактирования", "ChgDate"},
        {"Отделение (доп.)", "OtdDop"},
        {"Должность (доп.)", "DolDop"},
        {"Специальность по диплому (доп.)", "SpecDiplDp"},
    };
    return columns;
}

// --- Filter dialog ------------------------------------------------------------------------------

OpenLorvekForm::OpenLorvekForm() : myform(640, 360), binding_(this, shell::Vars(), shell::RunHandler) {
    // Controls are bound to register variables by name, so the names passed to bind must match the
    // variables that ResetLorvekFilter fills and the filter is built from. A misspelt name would
    // separate the control from its condition.
    setObjectName(QStringLiteral("OpenLorvek"));
    setWindowTitle(QStringLiteral("Просмотр и редактирование Лорвека"));
    auto label = [this](const QString& text, const QRect& r) {
        auto* l = new QLabel(text, this);
        l->setGeometry(r);
        return l;
    };
    label(QStringLiteral("Отображать при просмотре:"), QRect(12, 8, 300, 24));

    label(QStringLiteral("1. Дата включения в Лорвек с"), QRect(12, 40, 230, 24));
    sDateLrvFilter1 = binding_.bind(new forms::DateEdit(this), QStringLiteral("sDateLrvFilter1"));
    sDateLrvFilter1->setGeometry(245, 40, 95, 24);
    label(QStringLiteral("по"), QRect(348, 40, 25, 24));
    sDateLrvFilter2 = binding_.bind(new forms::DateEdit(this), QStringLiteral("sDateLrvFilter2"));
    sDateLrvFilter2->setGeometry(375, 40, 95, 24);
    VseStartDateLrv = binding_.bind(new forms::CheckBox(QStringLiteral("Все даты"), this),
                                    QStringLiteral("VseStartDateLrv"));
    VseStartDateLrv->setGeometry(490, 40, 130, 24);

    label(QStringLiteral("2. Дата исключения из Лорвека с"), QRect(12, 72, 230, 24));
    eDateLrvFilter1 = binding_.bind(new forms::DateEdit(this), QStringLiteral("eDateLrvFilter1"));
    eDateLrvFilter1->setGeometry(245, 72, 95, 24);
    label(QStringLiteral("по"), QRect(348, 72, 25, 24));
    eDateLrvFilter2 = binding_.bind(new forms::DateEdit(this), QStringLiteral("eDateLrvFilter2"));
    eDateLrvFilter2->setGeometry(375, 72, 95, 24);
    VseEndDateLrv =
        binding_.bind(new forms::CheckBox(QStringLiteral("Все даты"), this), QStringLiteral("VseEndDateLrv"));
    VseEndDateLrv->setGeometry(490, 72, 130, 24);

    // Makes one caption and read-only field. The field shows a name chosen in a picker while the
    // code is held in another variable; typing here would change the name without the code. The
    // edit is passed by reference to a pointer so that the form's member is set.
    auto picked = [&](const QString& caption, const QString& name, int top, QLineEdit*& edit) {
        label(caption, QRect(12, top, 140, 24));
        edit = binding_.bind(new QLineEdit(this), name);
        edit->setReadOnly(true);
        edit->setGeometry(155, top, 365, 24);
    };
    picked(QStringLiteral("3. Должность"), QStringLiteral("DolFilter"), 104, DolFilter);
    // A picker closed without a choice leaves its condition cleared.
    SelectDolFilter = binding_.addButton(QStringLiteral("SelectDolFilter"), QStringLiteral("Выбрать"),
                                         QRect(530, 104, 95, 24), [] { pickers::SelectDol(true); });
    picked(QStringLiteral("4. Отделение"), QStringLiteral("OtdFilter"), 136, OtdFilter);
    SelectOtdFilter = binding_.addButton(QStringLiteral("SelectOtdFilter"), QStringLiteral("Выбрать"),
                                         QRect(530, 136, 95, 24), [] { pickers::SelectOtd(true); });
    label(QStringLiteral("5. Вид оклада"), QRect(12, 168, 140, 24));
    cVidOklFilter = new forms::CodeCombo(this);
    cVidOklFilter->setLabels(aVidOkl.labels());
    cVidOklFilter->setColumnWidths(QStringLiteral("260,0"));
    cVidOklFilter->setGeometry(155, 168, 260, 24);
    binding_.bind(cVidOklFilter, QStringLiteral("cVidOklFilter"));
    picked(QStringLiteral("6. Специальность"), QStringLiteral("SpecFilter"), 200, SpecFilter);
    // Specialities of practice only, without the planned-training mode.
    SelectSpecFilter = binding_.addButton(QStringLiteral("SelectSpecFilter"), QStringLiteral("Выбрать"),
                                          QRect(530, 200, 95, 24), [] {
                                              pickers::SelectSpec(true, false, [](const data::Cursor& c) {
                                                  return !c.value(QStringLiteral("Obrazov")).logical();
                                              });
                                          });
    OkStatusFilter =
        binding_.bind(new forms::CheckBox(QStringLiteral("7. Указан статус работника в Лорвеке"), this),
                      QStringLiteral("OkStatusFilter"));
    OkStatusFilter->setGeometry(12, 232, 400, 24);

    // The call is qualified because inside this class the plain name BrowLorvek means the button
    // being assigned here. The conditions are read from the variables at the press, so the dialog
    // can stay open and build a list again with other choices.
    BrowLorvek = binding_.addButton(QStringLiteral("BrowLorvek"), QStringLiteral("Просмотр и редактирование"),
                                    QRect(12, 272, 260, 28), [] { reglist::BrowLorvek(); });
    BrowNeAktStatus =
        binding_.addButton(QStringLiteral("BrowNeAktStatus"),
                           QStringLiteral("Редактирование неактуальных контрольных дат статуса Лорвека"),
                           QRect(12, 312, 470, 28), [] { statusdates::OpenNeAktStatus(); });
    Exit->setGeometry(530, 312, 95, 28);

    // The signal reports changes and not the state the boxes start in, hence the direct applyBoxes
    // call after the two connections. Without it the date fields would stay enabled beside a
    // ticked "Все даты".
    connect(VseStartDateLrv, &QCheckBox::toggled, this, [this] { applyBoxes(); });
    connect(VseEndDateLrv, &QCheckBox::toggled, this, [this] { applyBoxes(); });
    applyBoxes();
}

// A ticked box disables its pair of dates but leaves their values, so unticking it brings the same
// range back.
void OpenLorvekForm::applyBoxes() {
    sDateLrvFilter1->setEnabled(!VseStartDateLrv->isChecked());
    sDateLrvFilter2->setEnabled(!VseStartDateLrv->isChecked());
    eDateLrvFilter1->setEnabled(!VseEndDateLrv->isChecked());
    eDateLrvFilter2->setEnabled(!VseEndDateLrv->isChecked());
}

// --- List ---------------------------------------------------------------------------------------

namespace {
// The cursor's filter while the model is made: the model reads the rows once, after its 49
// columns are in, instead of once more for every column added.
data::Cursor::FilterState& HeldFilter() {
    // Static because it is needed while the base class is being constructed, when the model has no
    // members of its own to keep it in. There is one slot, so a second model must not be started
    // before the first has taken its filter back.
    static data::Cursor::FilterState f;
    return f;
}
// Returns its argument so that it can run inside the initialiser list, ahead of the base
// constructor. It leaves the cursor with a filter that rejects every row; the caller has to put
// the held one back.
data::Cursor& WithoutRows(data::Cursor& c) {
    HeldFilter() = c.filterState();
    c.setFilter([](const data::Cursor&) { return false; });
    return c;
}
}  // namespace

LorvekListModel::LorvekListModel(data::Cursor& cursor, QObject* parent)
    : forms::CursorModel(WithoutRows(cursor), parent) {
    // The real filter returns as soon as the base is built, before refresh() reads the rows under
    // it. Emptying the slot afterwards lets go of the copy, along with whatever its predicate
    // holds.
    cursor.setFilterState(HeldFilter());
    HeldFilter() = {};
    for (const ListColumn& c : LorvekListColumns()) {
        addColumn(QString::fromUtf8(c.header), QString::fromUtf8(c.expression));
        // Grows in step with addColumn, so the position in check_ is the column number that data()
        // looks up.
        check_.push_back(c.check ? 1 : 0);
    }
    refresh();
}

// For a tick-box column the expression's text becomes a check state: 'X' gives Checked, an empty
// text Unchecked. The display text is then withheld, or the letter would be drawn next to the box.
// The state is taken from the base class's data(), since this override would return nothing for
// that role.
QVariant LorvekListModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && index.column() < int(check_.size()) && check_[size_t(index.column())]) {
        if (role == Qt::CheckStateRole)
            return forms::CursorModel::data(index, Qt::DisplayRole).toString().isEmpty() ? Qt::Unchecked
                                                                                         : Qt::Checked;
        if (role == Qt::DisplayRole) return QVariant();
    }
    return forms::CursorModel::data(index, role);
}

BrowLorvekForm::BrowLorvekForm() : myform(1000, 600), lorvek_(Lorvek()) {
    setObjectName(QStringLiteral("BrowLorvek"));
    setWindowTitle(QStringLiteral("Просмотр и редактирование. Список Лорвека"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    Grid = new forms::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setGeometry(8, 8, 800, 584);
    // Cells are not edited in place; changes to a row go through the editor forms.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    model = new LorvekListModel(lorvek_, this);
    Grid->setCursorModel(model);
    // The name becomes both the object name and the handler's name, as in "BrowLorvek.AppendLrv".
    // The click handler captures the pointer and not a copy of the text, so the name must outlive
    // the form; the string literals passed below do.
    auto button = [this](const char* name, const QString& caption, int top, void (BrowLorvekForm::*slot)()) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(818, top, 174, 30);
        connect(b, &QPushButton::clicked, this, [this, name, slot] {
            shell::RunHandler(QStringLiteral("BrowLorvek.") + QString::fromLatin1(name),
                              [this, slot] { (this->*slot)(); });
        });
        return b;
    };
    RecvShttDol =
        button("RecvShttDol", QStringLiteral("Реквизиты должности"), 8, &BrowLorvekForm::onRecvShttDol);
    RecvPrsnl = button("RecvPrsnl", QStringLiteral("Реквизиты персонала"), 46, &BrowLorvekForm::onRecvPrsnl);
    PrsnlSpis =
        button("PrsnlSpis", QStringLiteral("Списки по персоналу (ФРМР)"), 84, &BrowLorvekForm::onPrsnlSpis);
    AppendLrv = button("AppendLrv", QStringLiteral("Добавить"), 140, &BrowLorvekForm::onAppend);
    DeleteLrv = button("DeleteLrv", QStringLiteral("Удалить"), 178, &BrowLorvekForm::onDelete);
    Exit->setGeometry(818, 562, 174, 30);
    Grid->syncToCursor();
    Grid->setFocus();
}

void BrowLorvekForm::Init() {
    // Columns after their contents (a post, a department on one line) and captions, "Искл." as
    // wide as its box: measured once the relations to the dictionaries stand, on values read
    // afresh, and before the design size is recorded.
    Grid->refresh();
    Grid->fitColumns(280);
    myform::Init();
}

void BrowLorvekForm::refreshList() {
    Grid->refresh();
}

// The order of the tests matters. The search gets its keys first, so Escape pressed during a
// search closes the box and not the list. Escape closes the list from whichever widget has the
// focus, while Tab, Enter and letters have their special meaning in the grid alone.
bool BrowLorvekForm::KeyPress(QKeyEvent* e) {
    if (forwardToSearch(e)) return true;
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (focusWidget() != Grid) return myform::KeyPress(e);
    if (e->key() == Qt::Key_Tab) {
        AppendLrv->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        RecvShttDol->click();
        return true;
    }
    const QString t = e->text();
    // One letter without Ctrl or Alt; Shift is allowed, so "и" and "И" both start a search while a
    // shortcut such as Ctrl+F does not.
    if (t.size() == 1 && t[0].isLetter() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Set now and not in openSearch: the box opens from the timer, and keys that arrive before
        // that must already be collected by forwardToSearch.
        searching_ = true;
        // Opened after the key is handled, so the search box gets the keyboard of its own.
        QTimer::singleShot(0, this, [this, t] {
            shell::RunHandler(QStringLiteral("BrowLorvek.Grid.KeyPress"), [this, t] { openSearch(t); });
        });
        return true;
    }
    return false;
}

// While a search is on, keys reaching the list go to the search box if it is visible and into
// typedAhead_ if it is not yet. With "Ива" typed fast, "И" starts the search and "в" and "а" may
// wait in the queue. New event objects are made because the original does not outlive its handler.
bool BrowLorvekForm::forwardToSearch(QKeyEvent* e) {
    if (!searching_) return false;
    if (search_ && search_->isVisible()) {
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
        QCoreApplication::sendEvent(search_->FamPoisk, &copy);
    } else {
        typedAhead_.push_back(std::make_unique<QKeyEvent>(e->type(), e->key(), e->modifiers(), e->text(),
                                                          e->isAutoRepeat(), ushort(e->count())));
    }
    return true;
}

// Tests the window of the watched widget and not just the flag: the search box is a window of its
// own, so its mouse events pass while those of the list's widgets are swallowed.
bool BrowLorvekForm::eventFilter(QObject* watched, QEvent* event) {
    // While the search box is open the list takes no mouse input, as under a modal box.
    if (searching_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
                return true;
            default:
                break;
        }
    }
    return myform::eventFilter(watched, event);
}

void BrowLorvekForm::openSearch(const QString& letter) {
    {
        // Not modal: a modal box would leave the list blocked, and the keys typed into it before
        // the box has the keyboard would be lost; the list hands them on instead.
        PrsnlPosForm search(letter, this);
        // Points at a local object, so it is reset to null before the block ends; forwardToSearch
        // would otherwise send keys to a destroyed box.
        search_ = &search;
        QEventLoop loop;
        // Connected before the queued keys are replayed, since one of them may close the box.
        connect(&search, &QDialog::finished, &loop, &QEventLoop::quit);
        search.show();
        search.activateWindow();
        // The queue is taken over whole, then cleared because a moved-from vector has no
        // guaranteed content. Keys typed from here on go straight to the visible box.
        auto ahead = std::move(typedAhead_);
        typedAhead_.clear();
        // Replayed in the order typed. If a queued Enter or Escape closes the box, the keys after
        // it are dropped.
        for (auto& k : ahead)
            if (search.isVisible()) QCoreApplication::sendEvent(search.FamPoisk, k.get());
        // The loop is entered just for a box still open. Had it closed during the replay, its
        // finished signal would be past and nothing would end the loop.
        if (search.isVisible()) loop.exec();
        search_ = nullptr;
    }
    // The search is over once the box is destroyed; from here the list handles keys and mouse
    // itself again. Keys still queued are discarded so that they do not turn up in the next
    // search.
    searching_ = false;
    typedAhead_.clear();
    refreshList();
    Grid->setFocus();
    // The list takes the keyboard back at once, so that the Enter that follows opens the row found.
    forms::returnFocusTo(this);
}

void BrowLorvekForm::onRecvShttDol() {
    if (!HasSurname(lorvek_)) {
        ErrorMes(listtext::NoWorker());
        return;
    }
    OpenRecvShttDol(QStringLiteral("EDIT"));
    // The editor may have left another area selected. The refresh then shows what was saved; it
    // runs after a cancelled edit too, as the editor reports nothing back here.
    S().select(QStringLiteral("Lorvek"));
    Grid->setFocus();
    refreshList();
}

void BrowLorvekForm::onRecvPrsnl() {
    if (!HasSurname(lorvek_)) {
        ErrorMes(listtext::NoWorker());
        return;
    }
    const int kind = lorvek_.value(QStringLiteral("cVidOkl")).toInt();
    // Kinds 1 and 3 are the same two that the save treats as rows of the person. A row of kind 2,
    // for example, gets the message and no form is opened.
    if (kind != 1 && kind != 3) {
        ErrorMes(listtext::PrsnlKind());
        return;
    }
    if (listSeams().recvPrsnl)
        listSeams().recvPrsnl();
    else
        recvprsnl::RecvPrsnl(QStringLiteral("EDIT"));
    S().select(QStringLiteral("Lorvek"));
    refreshList();
}

void BrowLorvekForm::onPrsnlSpis() {
    OpenPrsnlSpis();
    refreshList();
}

// The inner block destroys the dialog before the grid is refreshed, so a row added from it is
// shown once the list is in front again.
void BrowLorvekForm::onAppend() {
    {
        AppendLrvForm add;
        add.exec();
    }
    S().select(QStringLiteral("Lorvek"));
    refreshList();
}

void BrowLorvekForm::onDelete() {
    FullDeleteLorvek(S(), core::today(), shell::var::DateOtch);
    refreshList();
}

// --- Search -------------------------------------------------------------------------------------

namespace {
// The search box keeps the letter typed in the list, with the cursor after it, when it gets the
// keyboard (a line edit would select its text and the next key would replace it).
class SearchEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    // The base handler runs first because it is what selects the text. Afterwards the cursor
    // stands behind the letter: with "И" in the box, typing "в" gives "Ив" and not "в".
    void focusInEvent(QFocusEvent* e) override {
        QLineEdit::focusInEvent(e);
        deselect();
        setCursorPosition(int(text().size()));
    }
};
}  // namespace

PrsnlPosForm::PrsnlPosForm(const QString& typed, QWidget* parent) : myformbezknop(330, 80, parent) {
    setObjectName(QStringLiteral("PrsnlPos"));
    // With a parent the box is made non-modal, which openSearch relies on to pass keys on from the
    // list. Without one it keeps the base form's modality.
    if (parent) {
        setModal(false);
        setWindowModality(Qt::NonModal);
    }
    setWindowTitle(QStringLiteral("Поиск работника по фамилии"));
    auto* l = new QLabel(QStringLiteral("Начальные буквы фамилии"), this);
    l->setGeometry(12, 10, 300, 24);
    FamPoisk = new SearchEdit(this);
    FamPoisk->setObjectName(QStringLiteral("FamPoisk"));
    FamPoisk->setGeometry(12, 40, 300, 24);
    FamPoisk->setMaxLength(30);
    FamPoisk->setText(typed);
    FamPoisk->setCursorPosition(int(typed.size()));
    FamPoisk->setFocus();
    // Emitted on Enter and also when the field loses the keyboard, so clicking elsewhere searches
    // as well. Both can happen for one search; done_ lets the first through and stops the rest.
    connect(FamPoisk, &QLineEdit::editingFinished, this, [this] {
        shell::RunHandler(QStringLiteral("PrsnlPos.FamPoisk.LostFocus"), [this] { search(); });
    });
}

bool PrsnlPosForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Set before the box closes: closing takes the focus from the field, and the resulting
        // editingFinished would otherwise run the search that was just cancelled and move the
        // list's cursor.
        done_ = true;
        reject();
        return true;
    }
    return myformbezknop::KeyPress(e);
}

void PrsnlPosForm::search() {
    if (done_) return;
    // Set before the seek because the "not found" message takes the focus and would bring control
    // back here. The box closes with accept whether or not a worker was found.
    done_ = true;
    PrsnlPosSeek(Lorvek(), FamPoisk->text());
    accept();
}

// --- Adding -------------------------------------------------------------------------------------

AppendLrvForm::AppendLrvForm() : myform(380, 170), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("AppendLrv"));
    setWindowTitle(QStringLiteral("Добавление записи в Лорвек"));
    Append = binding_.addButton(QStringLiteral("Append"), QStringLiteral("Добавить"), QRect(20, 12, 340, 28),
                                [] { AppendLorvek(); });
    AppendPodob = binding_.addButton(QStringLiteral("AppendPodob"), QStringLiteral("Добавить подобную"),
                                     QRect(20, 48, 340, 28), [] { AppendPodobLorvek(); });
    AppendFrmr = binding_.addButton(QStringLiteral("AppendFrmr"),
                                    QStringLiteral("Добавить с данными ФРМР (запрос к ФРМР)"),
                                    QRect(20, 84, 340, 28), [] { AppendFrmrLorvek(); });
    Exit->setGeometry(270, 130, 90, 28);
}

OsnDataZaprosFrmrForm::OsnDataZaprosFrmrForm()
    : myform(360, 130), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("OsnDataZaprosFrmr"));
    setWindowTitle(QStringLiteral("Запрос к ФРМР"));
    auto* l = new QLabel(QStringLiteral("СНИЛС"), this);
    l->setGeometry(20, 20, 60, 24);
    PensN = new forms::MaskedEdit(this);
    // Eleven digit places, the number OkOsnDataZaprosFrmr counts before it accepts the value.
    // Places left blank make the count fall short.
    PensN->setSystemMask(QStringLiteral("999-999-999 99"));
    PensN->setGeometry(90, 20, 140, 24);
    l->setBuddy(binding_.bind(PensN, QStringLiteral("PensN")));
    OkZapros = binding_.addButton(QStringLiteral("OkZapros"), QStringLiteral("Отправить запрос"),
                                  QRect(20, 88, 180, 28), [] { OkOsnDataZaprosFrmr(); });
    Exit->setGeometry(250, 88, 90, 28);
}

// QDialog's accept and reject both end in done, so PensN is written back to its variable on either
// way out. AppendFrmrLorvek reads it right after the dialog and would miss the typed number
// without this.
void OsnDataZaprosFrmrForm::done(int r) {
    binding_.store();
    myform::done(r);
}

}  // namespace reglist
