/*
 * Runs the editor of one Lorvek row, from building its pages to saving. The values live in three
 * places: the controls, record_ and ed_.copy. fromControls carries them inwards through record_ to
 * the copy, and refresh carries them back out after ApplyEnabling has worked on the copy; a
 * typical action is such a round trip with a change to the copy in between. applying_ silences the
 * change and leave handlers during refresh. RecvShttDol prepares the table, the globals and the
 * dependencies and shows the form, while TablePickers turns the dictionary dialogs into records
 * for the copy.
 */
#include "register/editor/recvshttdol.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <memory>

#include "platform/core/clock.h"
#include "platform/core/dates.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/controls.h"
#include "register/commonlorvek.h"
#include "register/editor/lorvekapp.h"
#include "register/pickers/selectors.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace {

constexpr int kFormWidth = 900;
constexpr int kFormHeight = 640;
// The three columns depend on each other: labels run from 10 to 10 + 430 = 440, and inputs start
// at 450, which leaves a gap of 10.
constexpr int kLabelX = 10;
constexpr int kLabelW = 430;
constexpr int kInputX = 450;

// An unknown array name gives an empty list, so the drop-down is built without entries instead of
// failing on a null pointer.
QStringList labelsOf(const char* array) {
    const LabelArray* a = FindLabelArray(QString::fromLatin1(array));
    return a ? a->labels() : QStringList();
}

// Made without a parent; input() puts it on its page, and from then on the page owns it. The same
// holds for masked().
forms::CodeCombo* combo(const QStringList& labels) {
    auto* c = new forms::CodeCombo;
    c->setLabels(labels);
    return c;
}

forms::MaskedEdit* masked(const char* mask) {
    auto* m = new forms::MaskedEdit;
    m->setSystemMask(QString::fromLatin1(mask));
    return m;
}

QLabel* hint(QWidget* parent, const QString& text, const QRect& g) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setGeometry(g);
    return l;
}

// Names the leave handlers treat themselves.
bool isName(const QString& n) {
    return n == QLatin1String("Fam") || n == QLatin1String("Im") || n == QLatin1String("Otch");
}

}  // namespace

// --- RecvShttDolForm ---------------------------------------------------------------------------

RecvShttDolForm::RecvShttDolForm(shttdol::Editor& editor, RecvShttDolDeps deps, QWidget* parent)
    : myform(kFormWidth, kFormHeight, parent),
      ed_(editor),
      deps_(std::move(deps)),
      record_(editor.copy.toRecord()),
      binding_(this, record_) {
    // The form keeps a reference to the editor, so the editor must outlive it. build() only
    // creates and binds the controls; their values and enabled states are brought in by the
    // refresh in Init().
    setObjectName(QStringLiteral("RecvShttDol"));
    setWindowTitle(QStringLiteral("Реквизиты должности"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    build();
}

QWidget* RecvShttDolForm::page(int i) {
    return Pages->page(i);
}

// Bound controls come first, then any child with that object name, so that the names from
// ApplyEnabling may also mean buttons. The result is null when neither is found, and callers test
// for it.
QWidget* RecvShttDolForm::control(const QString& name) const {
    if (QWidget* w = binding_.control(name)) return w;
    return findChild<QWidget*>(name);
}

// Puts one labelled input on page p at height y and ties it to the record field `name`. The
// control comes back with its own type, so the caller can go on with calls such as setReadOnly. A
// label of two lines needs labelHeight 40 and a larger step to the next row.
template <class W>
W* RecvShttDolForm::input(int p, int y, const QString& caption, const QString& name, W* w, int width,
                          int labelHeight) {
    QWidget* pg = page(p);
    auto* l = new QLabel(caption, pg);
    l->setWordWrap(true);
    l->setGeometry(kLabelX, y, kLabelW, labelHeight);
    w->setParent(pg);
    binding_.bind(w, name);
    w->setGeometry(kInputX, y, width, 24);
    watch(w, name);
    return w;
}

QPushButton* RecvShttDolForm::button(QWidget* pg, const QString& name, const QString& caption, const QRect& g,
                                     std::function<void()> handler) {
    QPushButton* b = binding_.addButton(name, caption, g, std::move(handler));
    // setParent moves the button to the page's corner and hides it, so the geometry has to be set
    // again and show() called; without them the button would not appear in its place.
    b->setParent(pg);
    b->setGeometry(g);
    b->show();
    return b;
}

// The three signals come from the user's own actions and not from values set by code, so loading
// the controls does not count as a change. Drop-downs and check boxes are treated as left at the
// moment of choice, because the enabling of other inputs can depend on them; line edits only
// report the change here and are left through eventFilter.
void RecvShttDolForm::watch(QWidget* w, const QString& name) {
    // Leaving a control is seen by the dialog's filter of every key and focus event.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        connect(e, &QLineEdit::textEdited, this, [this] { changed(); });
    } else if (auto* c = qobject_cast<forms::CodeCombo*>(w)) {
        connect(c, QOverload<int>::of(&QComboBox::activated), this, [this, name] {
            changed();
            leave(name);
        });
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        connect(b, &QCheckBox::clicked, this, [this, name] {
            changed();
            leave(name);
        });
    }
}

// Each page is laid out by a running y. The step is made inside the argument, before the call, so
// a button or hint placed right after an input with plain y stands on the same row: СНИЛС and its
// button are at 12, Фамилия at 44, Имя at 76. Moving or removing a row with its step shifts all
// rows below it on that page.
void RecvShttDolForm::build() {
    Pages = new forms::PageFrame(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->setGeometry(10, 10, kFormWidth - 20, kFormHeight - 70);
    Pages->addPage(QStringLiteral("Page1"), QStringLiteral("Основные данные"));
    Pages->addPage(QStringLiteral("Page2"), QStringLiteral("Образование"));
    Pages->addPage(QStringLiteral("Page3"), QStringLiteral("Учеба/Сертификат/Категории"));
    Pages->addPage(QStringLiteral("Page4"), QStringLiteral("Включение/исключение"));
    Pages->addPage(QStringLiteral("Page5"), QStringLiteral("Примечание"));

    const int w = 380, bw = 90;
    // The drop-downs as wide as their longest label ("Специализированная медицинская помощь").
    const int kComboW = 310;

    // Page 1.
    int y = 12;
    input(0, y, QStringLiteral("СНИЛС"), QStringLiteral("PensN"), masked("999-999-999 99"), 130);
    IzBazy = button(page(0), QStringLiteral("IzBazy"), QStringLiteral("Из базы"), {kInputX + 260, y, 120, 26},
                    [this] { runIzBazy(); });
    input(0, y += 32, QStringLiteral("Фамилия"), QStringLiteral("Fam"), new QLineEdit, w);
    input(0, y += 32, QStringLiteral("Имя"), QStringLiteral("Im"), new QLineEdit, w);
    input(0, y += 32, QStringLiteral("Отчество"), QStringLiteral("Otch"), new QLineEdit, w);
    input(0, y += 32, QStringLiteral("Дата рождения"), QStringLiteral("bDate"), new forms::DateEdit, 100);
    input(0, y += 32, QStringLiteral("Дата назначения на должность"), QStringLiteral("DateDol"),
          new forms::DateEdit, 100);
    input(0, y += 32, QStringLiteral("ИНН"), QStringLiteral("Inn"), masked("999999999999"), 130);
    input(0, y += 32, QStringLiteral("Номер приказа"), QStringLiteral("NomerPrik"), masked("XXXXXXX"), 90);
    input(0, y += 32, QStringLiteral("Ставка"), QStringLiteral("Stav"), new forms::NumberEdit(nullptr, 5, 2),
          60);
    // An input with a button beside it takes 380 - 90 - 6 = 284, from 450 to 734; the button runs
    // from 740 to 830, the right edge of the full-width inputs.
    auto* otd =
        input(0, y += 32, QStringLiteral("Отделение"), QStringLiteral("Otd"), new QLineEdit, w - bw - 6);
    // Read-only because the text belongs to a code held in the copy: the picker sets both, while
    // typing would change the text alone. The other inputs with a "Выбрать" button follow the same
    // rule.
    otd->setReadOnly(true);
    button(page(0), QStringLiteral("SelectOtd"), QStringLiteral("Выбрать"), {kInputX + w - bw, y, bw, 26},
           [this] {
               changed();
               // The picker works on the copy, and refresh then rebuilds record_ from it. What
               // record_ holds must therefore reach the copy first, or refresh would overwrite it
               // with older values.
               ed_.copy.takeRecord(record_);
               shttdol::PickOtd(ed_.copy, deps_.pickers);
               refresh(shttdol::Step::Other);
           });
    auto* dol =
        input(0, y += 32, QStringLiteral("Должность"), QStringLiteral("Dol"), new QLineEdit, w - bw - 6);
    dol->setReadOnly(true);
    button(page(0), QStringLiteral("SelectDol"), QStringLiteral("Выбрать"), {kInputX + w - bw, y, bw, 26},
           [this] {
               changed();
               ed_.copy.takeRecord(record_);
               shttdol::PickDol(ed_.copy, deps_.pickers, *deps_.names);
               // Step::Post, unlike the Step::Other of the other pickers, makes refresh decide
               // again whether "Из базы" is shown.
               refresh(shttdol::Step::Post);
           });
    input(0, y += 32, QStringLiteral("Вид оклада"), QStringLiteral("cVidOkl"), combo(labelsOf("aVidOkl")),
          kComboW);
    input(0, y += 32, QStringLiteral("Условия медицинский помощи"), QStringLiteral("cVidOtd"),
          combo(labelsOf("aVidOtd")), kComboW);
    input(0, y += 32, QStringLiteral("Вид структуры"), QStringLiteral("cVidStruct"),
          combo(labelsOf("aVidStruct")), kComboW);
    input(0, y += 32, QStringLiteral("Вид медицинской помощи"), QStringLiteral("cVidMp"),
          combo(labelsOf("aVidMp")), kComboW);
    input(0, y += 32, QStringLiteral("Численность населения на участке"), QStringLiteral("ChislNas"),
          new forms::NumberEdit(nullptr, 4, 0), 60);

    // Page 2.
    y = 12;
    auto* ucheb =
        input(1, y, QStringLiteral("Учебное заведение"), QStringLiteral("Ucheb"), new QLineEdit, w - bw - 6);
    ucheb->setReadOnly(true);
    button(page(1), QStringLiteral("SelectUcheb"), QStringLiteral("Выбрать"), {kInputX + w - bw, y, bw, 26},
           [this] {
               changed();
               ed_.copy.takeRecord(record_);
               shttdol::PickUcheb(ed_.copy, deps_.pickers);
               refresh(shttdol::Step::Other);
           });
    input(1, y += 32, QStringLiteral("Учебное заведение (ручной ввод)"), QStringLiteral("UchebDop"),
          new QLineEdit, w);
    // The hint starts 28 below the input, which is 24 high, and is itself 36 high; the next step
    // of 44 therefore clears it by 8.
    hint(page(1),
         QStringLiteral(
             "Для ручного ввода учебного заведения необходимо из справочника выбрать: \"Немедицинское "
             "высшее учебное заведение\", \"Немедицинское среднее учебное заведение\", \"Прочие учебные "
             "заведения\"."),
         {kLabelX, y += 28, kFormWidth - 60, 36});
    input(1, y += 44, QStringLiteral("Дата получения документа"), QStringLiteral("DateDipl"),
          new forms::DateEdit, 100);
    input(1, y += 32, QStringLiteral("Госзнаковская серия документа"), QStringLiteral("SeriaDipl"),
          new QLineEdit, 160);
    input(1, y += 32, QStringLiteral("Госзнаковский номер документа"), QStringLiteral("NomerDipl"),
          new QLineEdit, 160);
    input(1, y += 32, QStringLiteral("Регистрационный номер документа"), QStringLiteral("RegNomDipl"),
          new forms::NumberEdit(nullptr, 6, 0), 80);
    auto* specDipl = input(1, y += 32, QStringLiteral("Специальность по диплому"), QStringLiteral("SpecDipl"),
                           new QLineEdit, w - bw - 6);
    specDipl->setReadOnly(true);
    button(page(1), QStringLiteral("SelectSpecDipl"), QStringLiteral("Выбрать"),
           {kInputX + w - bw, y, bw, 26}, [this] {
               changed();
               ed_.copy.takeRecord(record_);
               shttdol::PickSpecDipl(ed_.copy, deps_.pickers);
               refresh(shttdol::Step::Other);
           });
    input(1, y += 32, QStringLiteral("Дата окончания прохождения интернатуры (ординатуры)"),
          QStringLiteral("DateDopObr"), new forms::DateEdit, 100);
    auto* spc = input(1, y += 32, QStringLiteral("Полученная специальность"), QStringLiteral("SpcDopObr"),
                      new QLineEdit, w - bw - 6);
    spc->setReadOnly(true);
    button(page(1), QStringLiteral("SelectSpcDopObr"), QStringLiteral("Выбрать"),
           {kInputX + w - bw, y, bw, 26}, [this] {
               changed();
               ed_.copy.takeRecord(record_);
               shttdol::PickSpcDopObr(ed_.copy, deps_.pickers);
               refresh(shttdol::Step::Other);
           });

    // Page 3.
    y = 12;
    input(2, y,
          QStringLiteral(
              "Дата выдачи документа о повышении квалификации (переподготовки, стажировки, аккредитации)"),
          QStringLiteral("DtPovKv"), new forms::DateEdit, 100, 40);
    // The steps around this row are 48 instead of 32 because the labels are 40 high: the rows of
    // this page start at 12, 60, 108 and 140.
    auto* spec =
        input(2, y += 48,
              QStringLiteral("Специальность повышения квалификации (аккредитации, сертификата, категории)"),
              QStringLiteral("Spec"), new QLineEdit, w - bw - 6, 40);
    spec->setReadOnly(true);
    button(page(2), QStringLiteral("SelectSpec"), QStringLiteral("Выбрать"), {kInputX + w - bw, y, bw, 26},
           [this] {
               changed();
               ed_.copy.takeRecord(record_);
               shttdol::PickSpec(ed_.copy, deps_.pickers);
               refresh(shttdol::Step::Other);
           });
    input(2, y += 48, QStringLiteral("Наличие сертификата специалиста"), QStringLiteral("OkSertif"),
          new forms::CheckBox, 30);
    input(2, y += 32, QStringLiteral("Серия сертификата"), QStringLiteral("SeriaSert"), new QLineEdit, 160);
    input(2, y += 32, QStringLiteral("Номер сертификата"), QStringLiteral("NomerSert"), new QLineEdit, 160);
    input(2, y += 32, QStringLiteral("Дата сдачи сертификационного экзамена"), QStringLiteral("DtVidProdl"),
          new forms::DateEdit, 100);
    input(2, y += 32, QStringLiteral("Регистрационный номер сертификата"), QStringLiteral("RegNomSert"),
          masked("XXXXXXXXXXXXXXX"), 160);
    hint(page(2), QStringLiteral("(при отсутствии указывается прочерк)"), {kInputX + 170, y, 260, 24});
    input(2, y += 32, QStringLiteral("Квалиф. категория"), QStringLiteral("cKateg"),
          combo(labelsOf("aKateg")), 250);
    input(2, y += 32, QStringLiteral("Дата получения (подтверждения) категории"), QStringLiteral("DateKateg"),
          new forms::DateEdit, 100);
    input(2, y += 32, QStringLiteral("Ученая степень"), QStringLiteral("cUchStep"),
          combo(labelsOf("aUchStep")), 250);

    // Page 4.
    y = 12;
    input(3, y, QStringLiteral("Дата включения в Лорвек"), QStringLiteral("sDateLrv"), new forms::DateEdit,
          100);
    input(3, y += 32, QStringLiteral("Исключить из Лорвека"), QStringLiteral("NoLorvek"), new forms::CheckBox,
          30);
    input(3, y += 32, QStringLiteral("Дата исключения из Лорвека"), QStringLiteral("eDateLrv"),
          new forms::DateEdit, 100);
    {
        // The reasons come from the table rPrich, not from a label array, so the list is built of
        // pairs of code and text. If rPrich is not open, the drop-down stays empty and the form
        // still opens.
        auto* reasons = new forms::CodeCombo;
        QList<QPair<int, QString>> items;
        if (data::Cursor* r = shell::Sess().find(QStringLiteral("rPrich"))) {
            // Holds the state of rPrich during the walk, which drops the filter to list the
            // reasons in full and moves the row to the end. It is scoped to this block so that the
            // cursor is given back before the form goes on.
            data::CursorState keep(*r);
            r->clearFilter();
            r->setOrder(QStringLiteral("CodPos"));
            for (r->goTop(); !r->eof(); r->skip())
                items.append({r->value(QStringLiteral("cPrichina")).toInt(),
                              r->value(QStringLiteral("Prichina")).text().trimmed()});
        }
        reasons->setItems(items);
        reasons->setMaxVisibleItems(15);
        input(3, y += 32, QStringLiteral("Причина исключения из Лорвека"), QStringLiteral("cPrichina"),
              reasons, w);
    }
    button(page(3), QStringLiteral("DopRecvIskl"), QStringLiteral("Дополнительный реквизит"),
           {kInputX, y += 32, 200, 26}, [this] { openDopRecvIskl(); });
    input(3, y += 32, QStringLiteral("При обновлении не удалять запись, исключенную из Лорвека"),
          QStringLiteral("NoDelUpg"), new forms::CheckBox, 30);
    input(3, y += 32, QStringLiteral("Статус работника в Лорвеке"), QStringLiteral("cStatusLrv"),
          combo(labelsOf("aStatusLrv")), w);
    input(3, y += 32, QStringLiteral("Контрольная дата статуса в Лорвеке (статус в Лорвеке действует до)"),
          QStringLiteral("DateStatus"), new forms::DateEdit, 100, 40);
    // Created empty, to the right of the date input, which ends at 450 + 100 = 550; each refresh
    // writes the text that ApplyEnabling returns for it.
    StatusLine = hint(page(3), QString(), {kInputX + 110, y, 320, 40});
    StatusLine->setObjectName(QStringLiteral("StatusLine"));

    // Page 5.
    y = 12;
    input(4, y, QStringLiteral("Примечание"), QStringLiteral("Primech"), new QLineEdit, w);
    input(4, y += 32, QStringLiteral("Планируемая учеба"), QStringLiteral("DtPlanUch"), new forms::DateEdit,
          100);
    auto* specUch = input(4, y += 32, QStringLiteral("Специальность учебы"), QStringLiteral("SpecUch"),
                          new QLineEdit, w - bw - 6);
    specUch->setReadOnly(true);
    button(page(4), QStringLiteral("SelectSpecUch"), QStringLiteral("Выбрать"), {kInputX + w - bw, y, bw, 26},
           [this] {
               changed();
               ed_.copy.takeRecord(record_);
               shttdol::PickSpecUch(ed_.copy, deps_.pickers);
               refresh(shttdol::Step::Other);
           });
    input(4, y += 32, QStringLiteral("Продолжительность учебы"), QStringLiteral("DniUcheb"),
          new forms::NumberEdit(nullptr, 3, 0), 50);
    hint(page(4), QStringLiteral("дней (ориентировочно)"), {kInputX + 60, y, 200, 24});
    input(4, y += 32, QStringLiteral("Действие категории продлено до"), QStringLiteral("DtProdlKtg"),
          new forms::DateEdit, 100);
    input(4, y += 32, QStringLiteral("Ожидаемая дата получения сертификата (аккредитации)"),
          QStringLiteral("DtOgSert"), new forms::DateEdit, 100);
    input(4, y += 32, QStringLiteral("Интернатуры (ординатуры) не было"), QStringLiteral("BezIntern"),
          new forms::CheckBox, 30);
    input(4, y += 32, QStringLiteral("Проведена аккредитация"), QStringLiteral("Akkred"), new forms::CheckBox,
          30);
    input(4, y += 32, QStringLiteral("Имеется письменный отказ от получения ИНН"), QStringLiteral("OtkazInn"),
          new forms::CheckBox, 30);
    input(4, y += 32, QStringLiteral("Работнику отказано в выдаче сертификата"), QStringLiteral("NeVozmSert"),
          new forms::CheckBox, 30);
    input(4, y += 32, QStringLiteral("Специалисту отказано в продлении сертификата"),
          QStringLiteral("BezProdl"), new forms::CheckBox, 30);
    auto* utochn = input(4, y += 32, QStringLiteral("Требуется уточнить (подтвердить)"),
                         QStringLiteral("StrUtochn"), new QLineEdit, w);
    utochn->setReadOnly(true);
    // Starts disabled and opens only when the map from ApplyEnabling names NeUtochn with true.
    input(4, y += 32, QStringLiteral("Не уточнять (не подтверждать)"), QStringLiteral("NeUtochn"),
          new forms::CheckBox, 30)
        ->setEnabled(false);
    button(page(4), QStringLiteral("DopRecvPrimech"), QStringLiteral("Дополнит. реквизиты"),
           {kInputX, y += 36, 200, 26}, [this] { openDopRecvPrimech(); });

    Save = binding_.addButton(QStringLiteral("SaveRecvShttDol"), QStringLiteral("Записать"),
                              {kFormWidth - 220, kFormHeight - 36, 110, 27}, [this] {
                                  // The save works on the editor's copy, so record_ is taken into
                                  // it first.
                                  ed_.copy.takeRecord(record_);
                                  shttdol::SaveRecvShttDol(ed_, shell::Sess(), deps_.rules, deps_.today,
                                                           *deps_.names);
                                  // Saving gets the whole editor and can change its mode and its
                                  // changed flag, so both globals are set again from ed_
                                  // afterwards. The form stays open, and refresh shows the row as
                                  // the save left it.
                                  regvar::TipKnopki = shttdol::ModeText(ed_.mode);
                                  regvar::ModiKarta = ed_.ModiKarta;
                                  refresh(shttdol::Step::Other);
                              });
    AttachResizeObjects(Pages);
}

void RecvShttDolForm::Init() {
    MyInit();
    // Step::Open lets refresh decide on "Из базы" for the first time; it also loads the controls,
    // so it must come before the user sees the pages.
    refresh(shttdol::Step::Open);
    Pages->setCurrentIndex(0);
}

bool RecvShttDolForm::KeyPress(QKeyEvent* e) {
    // Escape is handled here and not passed on, so an edited row is not dropped without the
    // question. With ModiKarta false the form closes at once; with it true, a "no" keeps the form
    // open.
    if (e->key() == Qt::Key_Escape) {
        if (!ed_.ModiKarta || Continue(QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"))) reject();
        return true;
    }
    return myform::KeyPress(e);
}

bool RecvShttDolForm::eventFilter(QObject* watched, QEvent* event) {
    // refresh can disable the control that has the focus, which makes Qt move the focus and send
    // FocusOut. Without the applying_ test that would start leave() in the middle of a refresh.
    if (event->type() == QEvent::FocusOut && !applying_) {
        auto* w = qobject_cast<QWidget*>(watched);
        // The filter also sees widgets of other windows, so the name alone is not enough: the
        // control bound under it must be this very widget. Drop-downs and check boxes are left out
        // because watch() already calls leave() for them, and they would be handled twice.
        if (w && binding_.control(w->objectName()) == w && !qobject_cast<forms::CodeCombo*>(w) &&
            !qobject_cast<QCheckBox*>(w))
            leave(w->objectName());
    }
    return myform::eventFilter(watched, event);
}

// Two flags are kept in step: the editor's own, which Escape asks about, and the global one, which
// code outside the form can read.
void RecvShttDolForm::changed() {
    if (applying_) return;
    ed_.ModiKarta = true;
    regvar::ModiKarta = true;
}

// Controls first, then the copy: store() writes into record_, and takeRecord reads from it. In the
// other order the copy would get the values of the previous round.
void RecvShttDolForm::fromControls() {
    binding_.store();
    ed_.copy.takeRecord(record_);
}

// Runs after an input is left: brings the controls into the copy, applies the rule of that one
// field, and refreshes. Fields without a rule still get the refresh, because enabled states and
// the status line may depend on them.
void RecvShttDolForm::leave(const QString& name) {
    if (applying_) return;
    fromControls();
    shttdol::Copy& c = ed_.copy;
    LorvekRow& r = c.row;
    shttdol::Step step = shttdol::Step::Other;
    if (isName(name)) {
        // All three names are formatted whichever of them was left; the result reaches the
        // controls through the refresh at the end.
        r.Fam = FormatName(r.Fam);
        r.Im = FormatName(r.Im);
        r.Otch = FormatName(r.Otch);
        // An empty Pol is worked out from the ending of the patronymic: "Петрович" ends in "ич"
        // and gives "М", "Петровна" ends in "на" and gives "Ж". Any other ending leaves it empty,
        // and a value already there is kept.
        if (name == QLatin1String("Otch") && r.Pol.trimmed().isEmpty()) {
            if (r.Otch.endsWith(QStringLiteral("ич")))
                r.Pol = QStringLiteral("М");
            else if (r.Otch.endsWith(QStringLiteral("на")))
                r.Pol = QStringLiteral("Ж");
        }
    } else if (name == QLatin1String("DateDopObr") && !r.DateDopObr.isValid()) {
        // The speciality goes with its date: without a valid date both its code and its text are
        // cleared, so that neither is left alone.
        r.cSpcDopObr = 0;
        c.SpcDopObr.clear();
    } else if (name == QLatin1String("DtPlanUch") && !r.DtPlanUch.isValid()) {
        // Clearing the planned date likewise drops the rest of the plan: speciality code, its text
        // and the number of days.
        r.cSpecUch = 0;
        r.DniUcheb = 0;
        c.SpecUch.clear();
    } else if (name == QLatin1String("BezIntern") || name == QLatin1String("Akkred")) {
        if (shttdol::BezInternStep(c)) OkMesAlarm(shttdol::InternshipRemovedText());
    } else if (name == QLatin1String("NoLorvek") || name == QLatin1String("cPrichina")) {
        // The text is looked up again from the code, so that it follows the choice just made.
        // Step::Exclusion tells ApplyEnabling that the exclusion fields are what changed.
        c.Prichina = deps_.names->prichina(r.cPrichina);
        step = shttdol::Step::Exclusion;
    }
    refresh(step);
}

// Copy to record_ to controls, the reverse of fromControls. It overwrites the controls, so a
// caller must have taken their input into the copy before.
void RecvShttDolForm::refresh(shttdol::Step step) {
    applying_ = true;
    // Comes before toRecord, so that whatever it changes in the copy is shown by the load below.
    const shttdol::Enabling e = shttdol::ApplyEnabling(ed_.copy, ed_.openedAs, deps_.ctx, step);
    record_ = ed_.copy.toRecord();
    binding_.load();
    // Names for which the form has no control are passed over, and controls the map does not name
    // keep their state.
    for (auto it = e.enabled.begin(); it != e.enabled.end(); ++it)
        if (QWidget* w = control(it.key())) w->setEnabled(it.value());
    // "Из базы" is looked at when the editor opens and when a post is chosen, not after every
    // input left: a surname typed first still meets the button, which then refuses.
    if (step == shttdol::Step::Open || step == shttdol::Step::Post) IzBazy->setVisible(e.IzBazy);
    StatusLine->setText(e.StatusLine);
    applying_ = false;
}

void RecvShttDolForm::openDopRecvIskl() {
    // Takes in an input that has not been left yet; the refresh at the end would otherwise put its
    // old value back.
    fromControls();
    // This dialog gets no callback for changes, unlike DopRecvPrimech, so the row is marked as
    // changed here.
    changed();
    // An empty date is set to today before record_ is rebuilt, so that the dialog opens with it; a
    // valid one is kept.
    if (!ed_.copy.row.DateSmerti.isValid()) ed_.copy.row.DateSmerti = deps_.today;
    record_ = ed_.copy.toRecord();
    DopRecvIskl dlg(record_, this);
    dlg.Show();
    // The dialog is bound to record_ itself: store() writes its controls there, and takeRecord
    // passes them to the copy. Both must run before refresh, which rebuilds record_ from the copy.
    dlg.binding.store();
    ed_.copy.takeRecord(record_);
    refresh(shttdol::Step::Other);
}

void RecvShttDolForm::openDopRecvPrimech() {
    fromControls();
    record_ = ed_.copy.toRecord();
    DopRecvPrimech dlg(
        record_, [this] { changed(); }, this);
    dlg.Show();
    dlg.binding.store();
    ed_.copy.takeRecord(record_);
    refresh(shttdol::Step::Other);
}

void RecvShttDolForm::runIzBazy() {
    // izBazy looks at the copy to see whether a name, birth date, ИНН or СНИЛС was typed, so the
    // controls must be in it by then.
    fromControls();
    // An unset function counts as a refusal. Either way the refresh shows the copy as it stands.
    if (!deps_.izBazy || !deps_.izBazy(ed_.copy)) {
        refresh(shttdol::Step::Other);
        return;
    }
    refresh(shttdol::Step::Other);
    // Filled from the base: the inputs of what it brought open, "Из базы" closes.
    const LorvekRow& r = ed_.copy.row;
    // Must follow the refresh, which sets the enabled states from ApplyEnabling and would undo
    // these. Later refreshes decide on them anew.
    if (r.cSpcDopObr > 0)
        for (const char* n : {"DateDopObr", "SpcDopObr", "SelectSpcDopObr"})
            if (QWidget* w = control(QString::fromLatin1(n))) w->setEnabled(true);
    // Stays hidden through later refreshes with Step::Other or Step::Exclusion; only Open or Post
    // looks at it again.
    IzBazy->setVisible(false);
}

// --- Side dialogs ----------------------------------------------------------------------------------

DopRecvIskl::DopRecvIskl(data::Record& record, QWidget* parent)
    : myform(380, 120, parent), binding(this, record) {
    // Binds one date to the caller's record and stores nothing itself; openDopRecvIskl calls
    // binding.store() once the dialog is closed.
    setObjectName(QStringLiteral("DopRecvIskl"));
    setWindowTitle(QStringLiteral("Дополнительный реквизит исключения из Лорвека"));
    auto* l = new QLabel(QStringLiteral("Дата смерти"), this);
    l->setGeometry(20, 24, 140, 24);
    binding.bind(new forms::DateEdit(this), QStringLiteral("DateSmerti"))->setGeometry(170, 24, 100, 24);
}

DopRecvPrimech::DopRecvPrimech(data::Record& record, std::function<void()> changed, QWidget* parent)
    : myform(760, 470, parent), binding(this, record) {
    // Works on the caller's record like DopRecvIskl, but reports edits through `changed`, so that
    // opening it only to look does not mark the row.
    setObjectName(QStringLiteral("DopRecvPrimech"));
    setWindowTitle(QStringLiteral("Дополнительные реквизиты (примечание)"));
    auto label = [this](const QString& t, const QRect& g) {
        auto* l = new QLabel(t, this);
        l->setWordWrap(true);
        l->setGeometry(g);
        return l;
    };
    auto* utoch = new forms::CodeCombo(this);
    utoch->setLabels(labelsOf("aUtochDol"));
    utoch->setMaxVisibleItems(15);
    label(QStringLiteral("Дополнительный реквизит должности"), {10, 12, 250, 24});
    binding.bind(utoch, QStringLiteral("cUtochDol"))->setGeometry(270, 12, 470, 24);
    label(QStringLiteral(
              "Реквизит необходимо указывать в следующих случаях: 1) если потребует программа, выдав "
              "соответствующее сообщение; 2) для фельдшеров и медсестер, чьи \"особенности работы\" "
              "перечислены в списке данного реквизита."),
          {10, 42, 730, 54});
    auto* vrach =
        new forms::CheckBox(QStringLiteral("Работает вместе с врачом (поликлинический приём)"), this);
    binding.bind(vrach, QStringLiteral("sVrachom"))->setGeometry(10, 104, 600, 24);
    label(QStringLiteral("Указывается для среднего медперсонала, например, когда медсестра ведёт прием в "
                         "поликлинике вместе с врачом-участковым терапевтом."),
          {10, 130, 730, 40});
    label(QStringLiteral("Должность (доп.)\n(трудовая книжка)"), {10, 180, 250, 40});
    auto* dolDop = binding.bind(new QLineEdit(this), QStringLiteral("DolDop"));
    dolDop->setGeometry(270, 180, 470, 24);
    label(QStringLiteral("Отделение (доп.)\n(трудовая книжка)"), {10, 228, 250, 40});
    auto* otdDop = binding.bind(new QLineEdit(this), QStringLiteral("OtdDop"));
    otdDop->setGeometry(270, 228, 470, 24);
    label(QStringLiteral("Специальность по диплому (доп.)"), {10, 276, 250, 24});
    auto* specDp = binding.bind(new QLineEdit(this), QStringLiteral("SpecDiplDp"));
    specDp->setGeometry(270, 276, 470, 24);
    auto* noShtt = new forms::CheckBox(
        QStringLiteral("Объем работы не учитывать (превышение занятых ставок над штатным расписанием)"),
        this);
    binding.bind(noShtt, QStringLiteral("NoShtt"))->setGeometry(10, 318, 730, 24);

    auto has = [&record](const char* n) {
        return !record.get(QString::fromLatin1(n)).text().trimmed().isEmpty();
    };
    auto code = [&record](const char* n) { return record.get(QString::fromLatin1(n)).num().toInt64(); };
    // An extra text opens for certain codes, or when it already holds something, so that old text
    // can still be edited or cleared. With cOtd 392 OtdDop is open even when empty; with another
    // code it opens only if it has text. This is decided once, on opening, which is enough because
    // the codes cannot be changed in this dialog.
    otdDop->setEnabled(code("cOtd") == 392 || has("OtdDop"));
    const long long dol = code("cDol");
    dolDop->setEnabled(dol == 4279 || dol == 4053 || dol == 4299 || has("DolDop"));
    specDp->setEnabled(code("cSpecDipl") == 10000007 || has("SpecDiplDp"));

    // Every entry but the staff-schedule box sets ModiKarta.
    connect(utoch, QOverload<int>::of(&QComboBox::activated), this, [changed] { changed(); });
    // `changed` is captured by copy: the constructor's parameter is gone by the time a signal
    // arrives.
    connect(vrach, &QCheckBox::clicked, this, [changed] { changed(); });
    for (QLineEdit* e : {dolDop, otdDop, specDp})
        connect(e, &QLineEdit::textEdited, this, [changed] { changed(); });
}

// --- The pickers -----------------------------------------------------------------------------------

namespace {

// The dictionary row of a code the picker left in its variable; nullopt for 0 (nothing chosen).
std::optional<data::Record> chosenRow(const char* alias, const char* codeVar) {
    // codeVar serves twice, as the name of the shell variable with the code and as the name of the
    // dictionary's order to seek in, so the two names must agree for each dictionary used here.
    const long long code = shell::VarNum(QString::fromLatin1(codeVar)).toInt64();
    if (code == 0) return std::nullopt;
    data::Cursor* c = shell::Sess().find(QString::fromLatin1(alias));
    if (!c) return std::nullopt;
    data::CursorState keep(*c);
    // A filter left on the dictionary could hide the chosen row from seek. The guard above holds
    // the state the cursor had.
    c->clearFilter();
    c->setOrder(QString::fromLatin1(codeVar));
    if (!c->seek(core::Value(code))) return std::nullopt;
    // The record is built before `keep` goes out of scope, so it still comes from the row just
    // found.
    return c->scatter();
}

}  // namespace

shttdol::Pickers TablePickers() {
    // The post picker goes on to the staff-schedule picker itself; what that one chose is kept
    // here for pickShtat. -1: nothing chosen there.
    auto position = std::make_shared<std::optional<std::pair<int, int>>>();
    // Both functions outlive this call and share `position` through the shared pointer: pick
    // writes it for "rDol", and pickShtat reads it.
    shttdol::Pickers p;
    p.pick = [position](const shttdol::PickRequest& r) -> std::optional<data::Record> {
        const data::Cursor::Predicate extra = r.subset;
        if (r.dictionary == QLatin1String("rOtd")) {
            pickers::SelectOtd(false, extra);
            return chosenRow("rOtd", "cOtd");
        }
        if (r.dictionary == QLatin1String("Ucheb")) {
            pickers::SelectUcheb(false, extra);
            return chosenRow("Ucheb", "cUcheb");
        }
        if (r.dictionary == QLatin1String("rDol")) {
            // Reset before the dialog, so that a department from an earlier choice is not taken
            // for a new one. Afterwards a negative cOtd means no position, while 12 with cVidOtd 3
            // is kept as the pair (12, 3); 0 also counts as chosen.
            regvar::cOtd = -1;
            pickers::SelectDol(false, extra);
            const int cOtd = regvar::cOtd;
            *position = cOtd < 0 ? std::nullopt : std::optional(std::make_pair(cOtd, regvar::cVidOtd.get()));
            return chosenRow("rDol", "cDol");
        }
        // Reached for any dictionary name other than the three above, so a new dictionary needs
        // its own branch before this line.
        pickers::SelectSpec(false, r.uchRegim, extra);
        if (!r.uchRegim) return chosenRow("rSpec", "cSpec");
        // The training mode leaves the choice in cSpecUch.
        regvar::cSpec = regvar::cSpecUch.get();
        return chosenRow("rSpec", "cSpec");
    };
    // Ignores its argument and returns what the last "rDol" pick left, so it has a meaning only
    // after that pick.
    p.pickShtat = [position](int) { return *position; };
    return p;
}

// --- The entry ---------------------------------------------------------------------------------------

void RecvShttDol(const QString& modeText) {
    // A text that matches no mode ends the call here, before any table or global is touched.
    const std::optional<shttdol::Mode> mode = shttdol::ModeFromText(modeText);
    if (!mode) return;
    const QDate today = core::today();
    const QDate otch = shell::var::DateOtch;
    // The distance counts both ways: a report date 91 days behind or ahead of today brings the
    // message, 90 does not. It only informs, and the editor opens all the same.
    if (std::abs(today.daysTo(otch)) > 90)
        OkMes(QStringLiteral("Текущий месяц или системная дата указаны неверно !!!"));
    // A January report date is given 15 days, any other month 10: at 12 days past, January is
    // still silent and the others get the reminder. A date in the future gives a negative count
    // and no message.
    if (otch.daysTo(today) >= (otch.month() == 1 ? 15 : 10))
        OkMes(QStringLiteral("Если отчет по состоянию на ") + core::dtoc(otch) +
              QStringLiteral(" отправлен в ЗЕНТ, ") + QChar(u'\r') +
              QStringLiteral("то отчетный месяц необходимо изменить."));

    data::Session& s = shell::Sess();
    s.select(QStringLiteral("Lorvek"));
    data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
    data::Cursor* rPrich = s.find(QStringLiteral("rPrich"));
    // The list's relations, order and row come back when the editor closes.
    data::CursorState keepLorvek(lorvek);
    // Must come after keepLorvek is made, or the relations to be put back would already be gone.
    lorvek.clearRelations();
    // CodPos is the order in which build() also lists the reasons. No guard holds rPrich here, so
    // its order is set by name again at the end.
    if (rPrich) rPrich->setOrder(QStringLiteral("CodPos"));

    shttdol::TableNames names;
    shttdol::Editor ed =
        shttdol::StartEditor(*mode, lorvek, shttdol::TmpValues::fromVariables(), today, names);
    // The globals are set before the form exists, so that it starts as unchanged and with the text
    // of its mode.
    regvar::ModiKarta = false;
    regvar::OkTestPensInn = true;
    regvar::TipKnopki = shttdol::ModeText(*mode);

    RecvShttDolDeps deps;
    deps.names = &names;
    deps.rules = shttdol::TableRules();
    deps.pickers = TablePickers();
    deps.ctx = {otch, shell::var::CurDate, shell::var::cLpu.get()};
    deps.today = today;
    // Captures names by reference, as deps.names points to it too; both are good because names
    // lives until this function ends, after the form.
    deps.izBazy = [&names](shttdol::Copy& c) { return IzBazyDialog(c, names); };
    {
        // The inner block destroys the form, which refers to ed and names, before the order of
        // rPrich is changed below.
        RecvShttDolForm form(ed, deps, MainWindow());
        form.Show();
    }
    if (rPrich) rPrich->setOrder(QStringLiteral("cPrichina"));
}
