/*
 * Shows a worker's accreditations in a list and opens one in an editor whose save button only
 * explains why nothing is stored. The list replaces the stock add and delete handlers with its
 * own, adds the display names to the record an editor gets, and can request a load and then reread
 * the table. In the editor the bound inputs and copy_ share one working record; a change of date,
 * temporary flag or place leads to Enable(), which empties what the row may not hold and opens or
 * closes the inputs.
 */
#include "personal_file/akkred/frmrakkred.h"

#include <QEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/stpcontacts.h"
#include "personal_file/pickers/selectfrmrvuzsuz.h"
#include "personal_file/variables.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "shell/dictionaries.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"

namespace pf {

namespace {

const QString CR = QStringLiteral("\r");

}  // namespace

QString AkkredDeleteRefusal() {
    return QStringLiteral("Удаление для МО отключено.") + CR +
           QStringLiteral(
               "Информация об аккредитации медицинских работников будет вноситься или удаляться Минздравом "
               "России.");
}

// Used by both Refuse() and check(), so the button and the rule check give the same text.
QString AkkredSaveRefusal() {
    return QStringLiteral("Запись для МО отключена.") + CR +
           QStringLiteral(
               "Информация об аккредитации медицинских работников будет вноситься Минздравом России.") +
           CR +
           QStringLiteral(
               "На портале ФРМР в блоке <Образование> имеется возможность заполнить вкладку <Свидетельство "
               "об аккредитации специалиста> сведениями из регистра обучающихся (при их наличии).") +
           CR +
           QStringLiteral(
               "Если информация об аккредитации на портале ФРМР отсутствует, то обратитесь в СТП ЕГИСЗ.");
}

const SectionDef& AkkredSection() {
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrAkkred");
        d.listTag = QStringLiteral("DateAkkred");
        d.relations = {{QStringLiteral("cVuzSuz"), QStringLiteral("FrmrVuzSuz")},
                       {QStringLiteral("cSpecObr"), QStringLiteral("FrmrSpecObr")},
                       {QStringLiteral("cSpecDop"), QStringLiteral("FrmrSpecDop")}};
        // The speciality comes from one of two dictionaries: with cSpecObr = 0 and cSpecDop = 12
        // the grid shows FrmrSpecDop.SpecDop. addDisplayTexts() makes the same choice for the
        // editor, so the two conditions have to change together.
        d.columns = {{QStringLiteral("Дата аккредитации"), QStringLiteral("DateAkkred")},
                     {QStringLiteral("Вид аккредитации"), QStringLiteral("BrowVidAkkredFrmr()")},
                     {QStringLiteral("Специальность"),
                      QStringLiteral("IIF(cSpecObr > 0, FrmrSpecObr.SpecObr, FrmrSpecDop.SpecDop)")}};
        d.gate = &pfvar::OkAkkred;
        // The worker context and the flag are ignored, so the kind starts as 1 whatever they hold.
        d.prefill = [](data::Record& r, const WorkerContext&, bool) {
            AkkredCopy(r).update([](AkkredRow& row, AkkredTexts&) { row.cVidAkkred = 1; });
        };
        // No request kinds: nothing of this section is ever queued.
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrAkkredList::FrmrAkkredList(data::Cursor& table)
    : SectionList(AkkredSection(), table, QStringLiteral("Свидетельство об аккредитации специалиста"), 760,
                  470) {
    setObjectName(QStringLiteral("FrmrAkkred"));
    grid()->setColumnWidth(0, 120);
    grid()->setColumnWidth(1, 260);
    grid()->setColumnWidth(2, 330);
    grid()->setGeometry(10, 42, 740, 300);
    auto* stp =
        new QLabel(QStringLiteral("Если в справочнике нет учебного заведения, тогда надо обратиться в СТП "
                                  "ЕГИСЗ") +
                       StpContacts(),
                   this);
    stp->setObjectName(QStringLiteral("Stp"));
    stp->setWordWrap(true);
    stp->setGeometry(10, 348, 740, 36);
    // Adding and deleting have rules of their own here.
    Dobavit->disconnect(this);
    Udalit->disconnect(this);
    // Connected only after the disconnects above: made earlier, these links would be removed with
    // the inherited ones, and without the disconnects one click could run both handlers.
    connect(Dobavit, &QPushButton::clicked, this, &FrmrAkkredList::AddAkkred);
    connect(Udalit, &QPushButton::clicked, this, &FrmrAkkredList::DeleteAkkred);
    Zagruz = new QPushButton(QStringLiteral("Загрузить данные с ФРМР"), this);
    Zagruz->setObjectName(QStringLiteral("Zagruz"));
    Zagruz->setGeometry(440, 390, 200, 28);
    connect(Zagruz, &QPushButton::clicked, this, &FrmrAkkredList::Zagruzit);
}

// Writes both names in either case, empty when fromLinks is false, because the editor binds inputs
// to "Spec" and "VuzSuz". cSpecObr is read from r while the names are looked up through table(),
// so both are expected to describe the same row.
void FrmrAkkredList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    AkkredTexts shown;
    if (fromLinks) {
        shown.VuzSuz = related(table(), "FrmrVuzSuz", "VuzSuz");
        shown.Spec = AkkredColumns().fromRecord(r).cSpecObr > 0 ? related(table(), "FrmrSpecObr", "SpecObr")
                                                                : related(table(), "FrmrSpecDop", "SpecDop");
    }
    AkkredTextColumns().intoRecord(shown, r);
}

void FrmrAkkredList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    ShowEditor<EditFrmrAkkred>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

// Add() is reached only while the table is empty; from the first row on, the user gets the message
// instead.
void FrmrAkkredList::AddAkkred() {
    if (table().count() > 0) {
        ErrorMes(kAkkredOneRow);
        return;
    }
    Add();
}

// Removes nothing: when rowIsWorkers() holds it shows the refusal, otherwise it ends without that
// text.
void FrmrAkkredList::DeleteAkkred() {
    if (!rowIsWorkers()) return;
    ErrorMes(AkkredDeleteRefusal());
}

void FrmrAkkredList::Zagruzit() {
    if (!Continue(QStringLiteral("отправить запрос на данные об аккредитации ФРМР ?"))) return;
    // The hook may be unset, so it is tested before the request; without it the user is told that
    // the function is not available.
    if (!shell::frmrHooks().zaprosZagruzDataFrmr)
        OkMes(shell::notAvailableText(QStringLiteral("Загрузить данные с ФРМР")));
    else
        shell::ZaprosZagruzDataFrmr(QStringLiteral("FrmrAkkred"));
    // Whatever the load did, the list shows the table afresh.
    shell::Sess().select(QStringLiteral("FrmrAkkred"));
    // Rows may have changed under the cursor, so the old position is not relied on: it goes to the
    // first row before the grid is redrawn.
    table().goTop();
    grid()->refresh();
    OkMes(QStringLiteral("Процесс загрузки данных об аккредитации с ФРМР завершен."));
}

// The list lives on the stack and is destroyed on return, so Show() must not come back before the
// window is closed.
void OpenFrmrAkkred() {
    FrmrAkkredList list(shell::Sess().cursor(QStringLiteral("FrmrAkkred")));
    list.Show();
}

// --- The viewer ------------------------------------------------------------------------------

EditFrmrAkkred::EditFrmrAkkred(data::Cursor& table, data::Record row, const QString& tipKnopki,
                               uint32_t recno)
    : SectionEditor(AkkredSection(), table, std::move(row), tipKnopki, recno, 700, 370) {
    setObjectName(QStringLiteral("EditFrmrAkkred"));
    setWindowTitle(QStringLiteral("Редактирование свидетельства об аккредитации специалиста"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 200); };
    const int x = 215;
    label("Дата проведения", 12);
    DateAkkred = b.bind(new forms::DateEdit(this), QStringLiteral("DateAkkred"));
    DateAkkred->setGeometry(x, 12, 100, 24);

    label("Вид аккредитации", 46);
    cVidAkkred = new forms::CodeCombo(this);
    cVidAkkred->setLabels(aVidAkkredFrmr.labels());
    b.bind(cVidAkkred, QStringLiteral("cVidAkkred"))->setGeometry(x, 46, 360, 24);
    // Lets eventFilter() see the focus reaching this combo, which is when the name hints are
    // renewed.
    cVidAkkred->installEventFilter(this);

    label("Профессиональный стандарт", 80);
    cProfStand = new forms::CodeCombo(this);
    cProfStand->setLabels(aVidProfStandAkkred.labels());
    cProfStand->setMaxVisibleItems(10);
    b.bind(cProfStand, QStringLiteral("cProfStand"))->setGeometry(x, 80, 470, 24);

    label("Специальность", 114);
    Spec = b.bind(new QLineEdit(this), QStringLiteral("Spec"));
    // Stays closed for good: Enable() does not touch it and this window has no picker for the
    // speciality.
    Spec->setEnabled(false);
    Spec->setGeometry(x, 114, 470, 24);

    label("Место проведения", 148);
    VuzSuz = b.bind(new QLineEdit(this), QStringLiteral("VuzSuz"));
    // Not typed by hand; the name changes through the "Выбрать" button or is emptied together with
    // its code.
    VuzSuz->setEnabled(false);
    VuzSuz->setGeometry(x, 148, 375, 24);
    VibratVuzSuz = new QPushButton(QStringLiteral("Выбрать"), this);
    VibratVuzSuz->setObjectName(QStringLiteral("VibratVuzSuz"));
    VibratVuzSuz->setGeometry(595, 148, 90, 24);
    connect(VibratVuzSuz, &QPushButton::clicked, this, &EditFrmrAkkred::PickVuzSuz);

    label("Серия свидетельства", 182);
    SeriaDok = b.bind(new QLineEdit(this), QStringLiteral("SeriaDok"));
    // Accepts zero to four digits, so the field can be emptied but a fifth digit cannot be typed.
    // The value stays text, so "0042" keeps its zeros. The number below works the same way with up
    // to eight digits.
    SeriaDok->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), SeriaDok));
    SeriaDok->setGeometry(x, 182, 60, 24);

    label("Номер свидетельства", 216);
    NomerDok = b.bind(new QLineEdit(this), QStringLiteral("NomerDok"));
    NomerDok->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), NomerDok));
    NomerDok->setGeometry(x, 216, 100, 24);

    label("Регистрационный номер", 250);
    RegNomer = b.bind(new QLineEdit(this), QStringLiteral("RegNomer"));
    RegNomer->setMaxLength(20);
    RegNomer->setGeometry(x, 250, 200, 24);

    OkVremSvid = b.bind(new forms::CheckBox(QStringLiteral("Временное свидетельство"), this),
                        QStringLiteral("OkVremSvid"));
    OkVremSvid->setGeometry(x, 284, 250, 24);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(480, 330, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, &EditFrmrAkkred::Refuse);

    // All four events need the same recalculation, since the open inputs depend on the date and
    // the temporary flag, and the place's hint on the last pick.
    on(QStringLiteral("open"), [this] { Enable(); });
    on(QStringLiteral("DateAkkred"), [this] { Enable(); });
    on(QStringLiteral("OkVremSvid"), [this] { Enable(); });
    on(QStringLiteral("picked"), [this] { Enable(); });
    // A new date makes the speciality and the place of the old one meaningless.
    connect(DateAkkred, &QLineEdit::textEdited, this, [this](const QString&) {
        // textEdited comes from the user's typing, not from setText(), so filling the form does
        // not wipe the codes. store() goes first so that the update starts from the values on
        // screen.
        binding().store();
        copy_.update([](AkkredRow& r, AkkredTexts& t) {
            // Codes and names go together, so no name is left beside a zero code. This happens at
            // the first changed character, before the date is complete.
            r.cSpecObr = r.cSpecDop = r.cVuzSuz = 0;
            t = AkkredTexts{};
        });
        // The bound inputs are emptied too; otherwise a later store() could put the old names back
        // into the record.
        Spec->clear();
        VuzSuz->clear();
    });
    // Fired when the date is left or confirmed, not at each keystroke, so a half-typed date does
    // not drive Enable().
    connect(DateAkkred, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("DateAkkred")); });
    connect(OkVremSvid, &QCheckBox::clicked, this, [this](bool) { fire(QStringLiteral("OkVremSvid")); });
}

void EditFrmrAkkred::Init() {
    // The base goes first; in the reverse order its handling of the gate could close the button
    // again.
    SectionEditor::Init();
    // The viewer's "Записать" only ever says why it cannot store; the gate does not hide that.
    Zapisat->setEnabled(true);
}

// Reads copy_, not the inputs, so a change counts once it is in the working record. With serial
// "1234" and a place chosen, ticking the temporary flag empties the serial and number, sets
// cVuzSuz to 0 and closes their controls. Unticking opens the inputs again but does not bring the
// values back.
void EditFrmrAkkred::Enable() {
    const AkkredEnabled e = AkkredEnabling(copy_.row(), copy_.texts());
    copy_.put(e.row, e.texts);
    SeriaDok->setEnabled(e.SeriaDok);
    NomerDok->setEnabled(e.NomerDok);
    VibratVuzSuz->setEnabled(e.VibratVuzSuz);
    VuzSuz->setToolTip(e.VuzSuzTip);
}

bool EditFrmrAkkred::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cVidAkkred && event->type() == QEvent::FocusIn) {
        const AkkredTexts shown = copy_.texts();
        // Only the end of a long name is kept: of 200 characters the hint shows the 74th to the
        // last.
        Spec->setToolTip(shown.Spec.right(127));
        VuzSuz->setToolTip(shown.VuzSuz.right(127));
    }
    // The event is passed on, so the combo still takes the focus as usual.
    return SectionEditor::eventFilter(watched, event);
}

// The picker gets the date from the working copy at the moment of the call. Enable() keeps the
// button closed while that date is not valid.
void EditFrmrAkkred::PickVuzSuz() {
    pickPair("cVuzSuz", "VuzSuz", [this] { return SelectFrmrVuzSuz(copy_.row().DateAkkred); });
}

void EditFrmrAkkred::Refuse() {
    ErrorMes(AkkredSaveRefusal());
}

core::Verdict EditFrmrAkkred::check(const core::RuleHooks&) {
    // Never reached: "Записать" refuses before any check.
    core::Verdict v;
    // The verdict blocks, so a save path that did call this check would be refused with the same
    // text as the button.
    v.record(QStringLiteral("akkred"), core::RuleKind::Blocks, AkkredSaveRefusal());
    return v;
}

}  // namespace pf
