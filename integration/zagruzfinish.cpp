/*
 * Runs the last stage of the HR import from the protocol table ProtokolZagrLrvXml. XmlLrvFinshForm
 * shows the counts of the comparison and starts the prints, the matching and the load. The load
 * passes the checks of OkZagruzData, then OkFinishZagrXmlToLrv makes a plan, applies it and stamps
 * the organisation's row. In the matching, SootvAppendLorvek lists the records to be added, the
 * editor picks an existing Lorvek row with the same PensN through ChooseSootv, and that row's
 * number is written into the protocol. These steps share the session's cursors, so they restore
 * the state they change.
 */
#include "integration/zagruzfinish.h"

#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "integration/formkit.h"
#include "integration/sinhstamp.h"
#include "integration/variables.h"
#include "integration/zagruzplan.h"
#include "platform/core/clock.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/dictionaries.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/startup.h"
#include "shell/variables.h"

namespace zagruzfinish {

namespace {

const QString kCr = QStringLiteral("\r");
const QString kProtokol = QStringLiteral("ProtokolZagrLrvXml");

data::Cursor& protokol() {
    return shell::Sess().cursor(kProtokol);
}

// The selected area, and a dictionary's order, as they were.
struct Selected {
    int area;
    Selected() : area(shell::Sess().selectedArea()) {}
    ~Selected() {
        // A destructor must not let an error out: thrown while another error is unwinding the
        // stack, it would end the program.
        try {
            shell::Sess().select(area);
        } catch (...) {
        }
    }
};

// The protocol related to the local post and department names for the time of one print or list.
struct Related {
    // The three states are taken before the body changes anything. Members are destroyed in
    // reverse order, so the protocol is put back first and the dictionaries it was linked to after
    // it.
    data::CursorState keepDol, keepOtd, keepP;
    Related(data::Cursor& p, bool otd = true)
        : keepDol(shell::Sess().cursor(QStringLiteral("rDol"))),
          keepOtd(shell::Sess().cursor(QStringLiteral("rOtd"))),
          keepP(p) {
        data::Cursor& rdol = shell::Sess().cursor(QStringLiteral("rDol"));
        data::Cursor& rotd = shell::Sess().cursor(QStringLiteral("rOtd"));
        // The links go by code, so both dictionaries are put in code order before they are set.
        rdol.setOrder(QStringLiteral("cDol"));
        rotd.setOrder(QStringLiteral("cOtd"));
        p.clearRelations();
        p.setRelation(QStringLiteral("cDol"), rdol);
        if (otd) p.setRelation(QStringLiteral("cOtd"), rotd);
    }
};

// The dictionary may be linked to the protocol at this moment, so its state is kept around the
// search. The filter is dropped so that a hidden row is found too; an unknown code gives an empty
// name.
QString nameOf(const char* dict, const char* key, const char* name, int code) {
    data::Cursor& d = shell::Sess().cursor(QString::fromLatin1(dict));
    data::CursorState keep(d);
    d.clearFilter();
    d.setOrder(QString::fromLatin1(key));
    if (!d.seek(core::Value(core::Decimal(code)))) return QString();
    return d.text(d.field(QString::fromLatin1(name))).trimmed();
}

// The filter is set before goTop, so the print starts on the first matching row. sel is declared
// before rel and so is destroyed after it: first the cursors are restored, then the area.
void printOver(const QString& rep, const QString& filter) {
    data::Cursor& p = protokol();
    Selected sel;
    Related rel(p);
    p.setFilter(filter);
    shell::Sess().select(kProtokol);
    p.goTop();
    PrintRep(rep, QString(), core::Value(), true);
}

QLabel* label(QWidget* parent, const QString& text, const QRect& g, bool bold = false) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setGeometry(g);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

QLineEdit* shown(QWidget* parent, const char* name, const QString& text, const QRect& g) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setGeometry(g);
    return e;
}

QString stavText(const core::Decimal& d) {
    return d.round(2).toString(2);
}

}  // namespace

// Gives the reason to refuse the load, or an empty text when it may go on. Unmapped records refuse
// it in either mode; the ratio is not tested in maker mode. With 30 changed, 20 equal and 10 to
// exclude or add, 50 < 50 is false and the load goes on; with 11 it is 50 < 55 and is refused.
// Counts that are all 0 pass.
QString RefusalText(int kolNotZagruz, int kolChange, int kolSovp, int kolAppDel, bool makerMode) {
    if (kolNotZagruz > 0)
        return QStringLiteral("Загрузка производиться не будет, так как для записей файла (") +
               QString::number(kolNotZagruz) +
               QStringLiteral(
                   ") не указано соответствие отделений или должностей (кнопки \"Отделения\", "
                   "\"Должности\" в списке работников для загрузки).");
    // Widened to long long so that neither the sum nor the fivefold count can overflow an int.
    if (!makerMode && static_cast<long long>(kolChange) + kolSovp < 5LL * kolAppDel)
        return QStringLiteral(
                   "Количество найденных записей должно быть, по крайней мере, в пять раз больше, "
                   "чем количество записей для исключения и добавления.") +
               kCr + QStringLiteral("Загрузка производится не будет.");
    return QString();
}

// False means that nothing was started, through a refusal or the user's no, and the form then
// leaves its button enabled. The refusal is tested first, so the user is not asked about a load
// that cannot run.
bool OkZagruzData() {
    const QString refusal = RefusalText(intvar::KolNotZagruz.get(), intvar::KolChange.get(),
                                        intvar::KolSovp.get(), intvar::KolAppDel.get(), shell::OkLrvLpuDir());
    if (!refusal.isEmpty()) {
        ErrorMes(refusal);
        return false;
    }
    if (!Continue(QStringLiteral("завершить загрузку данных ?"))) return false;
    OkFinishZagrXmlToLrv();
    return true;
}

// The whole plan is made from the protocol and Lorvek before it is applied. If applying stops half
// way, the user is told how many rows were already written.
bool OkFinishZagrXmlToLrv() {
    data::Session& ses = shell::Sess();
    zagruzplan::Settings set;
    set.sw = zagruzlrv::CurrentSwitches();
    set.dateOtch = shell::var::DateOtch.get();
    set.today = core::today();
    forms::dialogs().showWait(QStringLiteral("Идет загрузка данных в Лорвек ..."));
    zagruzplan::Plan plan;
    zagruzplan::Outcome out;
    {
        // Takes the wait notice down at the end of the block, also when planning or applying
        // throws, and before a message is shown.
        struct Clear {
            ~Clear() { forms::dialogs().clearWait(); }
        } clear;
        plan = zagruzplan::MakePlan(ses, protokol(), ses.cursor(QStringLiteral("LorvekXml")), set);
        out = zagruzplan::ApplyPlan(ses, plan);
    }
    if (!out.ok) {
        ErrorMes(QStringLiteral("Загрузка прервана: записано строк - ") + QString::number(out.written) +
                 QStringLiteral(".") + kCr + out.reason);
        return false;
    }
    // The stamp comes only after a successful load. By now the rows are written, so an error here
    // is reported together with their number.
    try {
        sinhstamp::StampSinhr(true, true);
    } catch (const core::Error& e) {
        ErrorMes(QStringLiteral("Загрузка прервана: записано строк - ") + QString::number(out.written) +
                 QStringLiteral(".") + kCr + e.message());
        return false;
    }
    QString text = QStringLiteral("Загрузка завершена.");
    // Rows can be passed over both while planning and while applying; 2 and 1 are reported as 3.
    if (const int n = plan.skipped + out.skipped; n > 0)
        text += kCr + QStringLiteral("Пропущено строк, удаленных или исключенных на другом рабочем месте: ") +
                QString::number(n) + QStringLiteral(".");
    OkMes(text);
    return true;
}

void PrintPribilVibil() {
    printOver(QStringLiteral("PribilVibilXml"), QStringLiteral("RegimView > 0"));
}

void PrintChange() {
    printOver(QStringLiteral("ChangeXml"), QStringLiteral(".NOT. EMPTY(StrChange)"));
}

void ProvestiSootv() {
    // Without records to add the list would open empty, so a message is given instead.
    if (intvar::KolApp.get() <= 0) {
        ErrorMes(QStringLiteral("Добавляемые записи отсутствуют."));
        return;
    }
    SootvAppendLorvek();
}

void SootvAppendLorvek() {
    data::Cursor& p = protokol();
    Selected sel;
    // Must live as long as the form, whose post column reads rDol through this link. The form is
    // declared later and so is gone before the protocol gets its old state back.
    Related rel(p, false);
    p.setFilter(QStringLiteral("Append"));
    shell::Sess().select(kProtokol);
    p.goTop();
    SootvAppendLorvekForm form(p);
    form.exec();
}

// Copies the current protocol row into a state for the dialogs; recno is where
// SaveSootvAppendLorvek later returns. The last call fills the half about the existing row, which
// stays blank when cShttLrvSootv is 0.
SootvState ReadSootv(data::Cursor& p) {
    SootvState st;
    st.recno = p.recno();
    st.Fam = p.text(p.field(QStringLiteral("Fam")));
    st.Im = p.text(p.field(QStringLiteral("Im")));
    st.Otch = p.text(p.field(QStringLiteral("Otch")));
    st.PensN = p.text(p.field(QStringLiteral("PensN")));
    st.bDate = p.date(p.field(QStringLiteral("bDate")));
    st.Stav = p.number(p.field(QStringLiteral("Stav")));
    st.cVidOkl = p.value(QStringLiteral("cVidOkl")).toInt();
    st.Dol = nameOf("rDol", "cDol", "Dol", p.value(QStringLiteral("cDol")).toInt());
    st.Otd = nameOf("rOtd", "cOtd", "Otd", p.value(QStringLiteral("cOtd")).toInt());
    FillSootv(st, p.value(QStringLiteral("cShttLrvSootv")).toInt());
    return st;
}

// Sets the half of the state that describes the matched Lorvek row. It is cleared first, and the
// number is set only once the row is found, so a number above 0 means the row was there. For 57
// with no such row the state ends with 0, and SaveSootvAppendLorvek refuses it.
void FillSootv(SootvState& st, int cShttLrv) {
    st.cShttLrvSootv = 0;
    st.cDolSootv = st.cOtdSootv = st.cVidOklSootv = 0;
    st.DolSootv.clear();
    st.OtdSootv.clear();
    st.StavSootv = core::Decimal(0);
    if (cShttLrv <= 0) return;
    data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
    data::CursorState keep(l);
    // The search has to reach rows that a filter would hide, so links, filter and order are
    // dropped until keep restores them.
    l.clearRelations();
    l.clearFilter();
    l.setOrder(QString());
    const int f = l.field(QStringLiteral("cShttLrv"));
    if (!l.locate([f, cShttLrv](const data::Cursor& c) { return c.value(f).toInt() == cShttLrv; })) return;
    st.cShttLrvSootv = cShttLrv;
    st.cDolSootv = l.value(QStringLiteral("cDol")).toInt();
    st.cOtdSootv = l.value(QStringLiteral("cOtd")).toInt();
    st.cVidOklSootv = l.value(QStringLiteral("cVidOkl")).toInt();
    st.StavSootv = l.number(l.field(QStringLiteral("Stav")));
    st.DolSootv = nameOf("rDol", "cDol", "Dol", st.cDolSootv);
    st.OtdSootv = nameOf("rOtd", "cOtd", "Otd", st.cOtdSootv);
}

// Changes only the protocol's row; Lorvek itself is not written here. A missing choice or the
// user's no returns false with the row unchanged.
bool SaveSootvAppendLorvek(const SootvState& st) {
    if (st.cShttLrvSootv <= 0) {
        ErrorMes(QStringLiteral("Существующая запись Лорвека не выбрана."));
        return false;
    }
    if (!Continue(QStringLiteral("записать соответствие ?"))) return false;
    data::Cursor& p = protokol();
    // The cursor may have moved since the state was read, so the write first returns to the record
    // it came from.
    p.goTo(st.recno);
    p.setValue(QStringLiteral("cShttLrvSootv"), core::Value(core::Decimal(st.cShttLrvSootv)));
    // The post's name, cut to 150 characters, is stored beside the number because the list of
    // added records shows it as a column.
    p.setValue(QStringLiteral("DolSootv"), core::Value(st.DolSootv.left(150)));
    p.commit();
    OkMes(QStringLiteral("Соответствие записано."));
    return true;
}

// Lets the user pick among the Lorvek rows whose PensN equals that of the added record. The states
// of the three cursors and the area are kept before any change, so the caller finds them as they
// were and can search Lorvek by the returned number.
int ChooseSootv(const SootvState& st) {
    data::Session& ses = shell::Sess();
    data::Cursor& l = ses.cursor(QStringLiteral("Lorvek"));
    data::CursorState keepDol(ses.cursor(QStringLiteral("rDol")));
    data::CursorState keepOtd(ses.cursor(QStringLiteral("rOtd")));
    data::CursorState keep(l);
    Selected sel;
    l.clearRelations();
    l.setOrder(QStringLiteral("Fio"));
    const QString snils = st.PensN.trimmed();
    const int f = l.field(QStringLiteral("PensN"));
    // Both sides are trimmed, because padding blanks would make equal numbers differ. The values
    // are captured by copy, so the filter does not depend on this function's locals.
    l.setFilter([f, snils](const data::Cursor& c) { return c.text(f).trimmed() == snils; });
    data::Cursor& rdol = ses.cursor(QStringLiteral("rDol"));
    data::Cursor& rotd = ses.cursor(QStringLiteral("rOtd"));
    rdol.setOrder(QStringLiteral("cDol"));
    rotd.setOrder(QStringLiteral("cOtd"));
    l.setRelation(QStringLiteral("cDol"), rdol);
    l.setRelation(QStringLiteral("cOtd"), rotd);
    ses.select(QStringLiteral("Lorvek"));
    l.goTop();
    BrowLorvekSootvForm form(l, st);
    form.exec();
    return form.chosen;
}

// ---- Dialogs ----

XmlLrvFinshForm::XmlLrvFinshForm() : myform(760, 560) {
    setObjectName(QStringLiteral("XmlLrvFinsh"));
    setWindowTitle(QStringLiteral("Завершающий этап загрузки данных"));
    label(this, QStringLiteral("Количество записей лорвека:"), QRect(12, 10, 600, 22), true);
    // Places one number and, beside it, its explanation, 4 pixels higher and tall enough for the
    // text to wrap. The counts are read once, when the form is built.
    auto count = [this](const char* name, int value, const QString& text, int y) {
        shown(this, name, QString::number(value), QRect(12, y, 70, 24))->setAlignment(Qt::AlignRight);
        label(this, text, QRect(92, y - 4, 500, 32));
    };
    count("KolDel", intvar::KolDel.get(), QStringLiteral("Записи будут исключены из Лорвека"), 40);
    count("KolApp", intvar::KolApp.get(), QStringLiteral("Записи будут добавлены в Лорвек"), 72);
    count("KolChange", intvar::KolChange.get(),
          QStringLiteral("Найденные записи будут корректироваться при загрузке данных (обнаружены отличия)"),
          104);
    count("KolSovp", intvar::KolSovp.get(),
          QStringLiteral("Найденные записи, изменения проводится не будут (совпадения)"), 136);
    // The zagruzfinish:: prefix is needed: inside the class the plain name means the button
    // member, not the function.
    PrintPribilVibil = formkit::button(this, "PrintPribilVibil", QStringLiteral("Просмотреть"),
                                       QRect(612, 54, 130, 28), [] { zagruzfinish::PrintPribilVibil(); });
    PrintChange = formkit::button(this, "PrintChange", QStringLiteral("Просмотреть"),
                                  QRect(612, 102, 130, 28), [] { zagruzfinish::PrintChange(); });

    label(this, QStringLiteral("Количество неопределенных элементов в таблицах соответствия:"),
          QRect(12, 176, 730, 22), true);
    count("KolNeSootvOtd", intvar::KolNeSootvOtd.get(), QStringLiteral("Отделения"), 206);
    count("KolNeSootvDol", intvar::KolNeSootvDol.get(), QStringLiteral("Должности"), 238);
    count("KolNeSootvSpec", intvar::KolNeSootvSpec.get(), QStringLiteral("Специальности"), 270);
    count("KolNeSootvUcheb", intvar::KolNeSootvUcheb.get(), QStringLiteral("Учебные заведения"), 302);
    count("KolNotZagruz", intvar::KolNotZagruz.get(),
          QStringLiteral("Записи без соответствия отделения или должности"), 334);

    label(this,
          QStringLiteral("Проведение соответствия добавляемых записей с существующими записями в Лорвеке"),
          QRect(12, 374, 730, 22), true);
    label(this,
          QStringLiteral("(используется для переноса данных из реквизитов должности существующей записи "
                         "Лорвека об учебе, сертификатах, повышении квалификации, квалификационной "
                         "категории, когда у работника несколько специальностей и должностей)"),
          QRect(12, 398, 560, 70));
    SootvAppend = formkit::button(this, "SootvAppendLorvek", QStringLiteral("Провести соответствие"),
                                  QRect(582, 410, 160, 30), [] { ProvestiSootv(); });
    // Once a load has been started the button is disabled, so the same protocol is not loaded
    // twice from this form.
    OkFinish = formkit::button(this, "OkFinishZagrXmlToLrv", QStringLiteral("Загрузить данные"),
                               QRect(12, 506, 170, 32), [this] {
                                   if (OkZagruzData()) OkFinish->setEnabled(false);
                               });
    Exit->setGeometry(652, 508, 90, 28);
}

SootvAppendLorvekForm::SootvAppendLorvekForm(data::Cursor& p) : myformbezknop(760, 460), c_(p) {
    setObjectName(QStringLiteral("SootvAppendLorvek"));
    setWindowTitle(QStringLiteral("Соответствие добавляемых записей с существующими записями лорвека"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    model_ = new forms::CursorModel(p, this);
    model_->addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    model_->addColumn(QStringLiteral("Имя"), QStringLiteral("Im"));
    model_->addColumn(QStringLiteral("Отчество"), QStringLiteral("Otch"));
    model_->addColumn(QStringLiteral("Должность (добавление)"), QStringLiteral("rDol.Dol"));
    model_->addColumn(QStringLiteral("Должность (существующая)"), QStringLiteral("DolSootv"));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, 740, 390);
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    const int widths[] = {110, 90, 110, 200, 200};
    for (int i = 0; i < 5; ++i) Grid1->setColumnWidth(i, widths[i]);
    EditSootv = formkit::button(this, "EditSootvAppendLorvek", QStringLiteral("Соответствие"),
                                QRect(10, 416, 140, 30), [this] {
                                    if (c_.eof()) return;
                                    // Reading, choosing and saving may move the protocol's cursor;
                                    // the row number takes it back before the grid is redrawn with
                                    // the new match. The editor holds st by reference, so st is
                                    // declared before it.
                                    const uint32_t at = c_.recno();
                                    SootvState st = ReadSootv(c_);
                                    EditSootvAppendLorvekForm form(st);
                                    form.exec();
                                    c_.goTo(at);
                                    Grid1->refresh();
                                    Grid1->setFocus();
                                });
    Grid1->syncToCursor();
    setFocusProxy(Grid1);
}

// The grid uses the model and so goes first; deleting both here takes them off the form's child
// list, so Qt does not delete them again.
SootvAppendLorvekForm::~SootvAppendLorvekForm() {
    delete Grid1;
    delete model_;
}

// Enter and Tab are taken over only while the grid has the focus: Enter presses the button, Tab
// moves to it. True means the key has been used up.
bool SootvAppendLorvekForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (focusWidget() == Grid1 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        EditSootv->click();
        return true;
    }
    if (focusWidget() == Grid1 && e->key() == Qt::Key_Tab) {
        EditSootv->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// Works on the caller's state by reference, so a choice is seen there as well. The lower boxes are
// created empty and filled by showSootv, which can run only after they exist.
EditSootvAppendLorvekForm::EditSootvAppendLorvekForm(SootvState& st) : myform(640, 470), st_(st) {
    setObjectName(QStringLiteral("EditSootvAppendLorvek"));
    setWindowTitle(QStringLiteral("Редактирование соответствия"));
    label(this, QStringLiteral("Реквизиты добавляемой записи"), QRect(12, 8, 600, 22), true);
    auto row = [this](const char* name, const QString& caption, const QString& value, int y, int w = 480) {
        label(this, caption, QRect(12, y + 3, 120, 22));
        return shown(this, name, value, QRect(140, y, w, 24));
    };
    row("Fam", QStringLiteral("Фамилия"), st.Fam, 36, 300);
    row("Im", QStringLiteral("Имя"), st.Im, 64, 300);
    row("Otch", QStringLiteral("Отчество"), st.Otch, 92, 300);
    row("bDate", QStringLiteral("Дата рождения"),
        st.bDate.isValid() ? st.bDate.toString(QStringLiteral("dd.MM.yyyy")) : QString(), 120, 100);
    row("Dol", QStringLiteral("Должность"), st.Dol, 148);
    row("Otd", QStringLiteral("Отделение"), st.Otd, 176);
    row("Stav", QStringLiteral("Ставка"), stavText(st.Stav), 204, 60);
    row("VidOkl", QStringLiteral("Вид оклада"), aVidOkl.label(st.cVidOkl), 232, 200);
    label(this, QStringLiteral("Реквизиты существующей записи Лорвека"), QRect(12, 266, 600, 22), true);
    dolS_ = row("DolSootv", QStringLiteral("Должность"), QString(), 294);
    otdS_ = row("OtdSootv", QStringLiteral("Отделение"), QString(), 322);
    stavS_ = row("StavSootv", QStringLiteral("Ставка"), QString(), 350, 60);
    vidOklS_ = row("VidOklSootv", QStringLiteral("Вид оклада"), QString(), 378, 200);
    showSootv();
    Vibor = formkit::button(this, "Vibor", QStringLiteral("Выбрать соответствующую запись"),
                            QRect(12, 420, 250, 30), [this] {
                                // The old match is cleared before the choice. If the chooser
                                // brings back no number above 0, the second call leaves the fields
                                // empty, and a save is refused until a row is picked.
                                FillSootv(st_, 0);
                                const int chosen = ChooseSootv(st_);
                                FillSootv(st_, chosen);
                                showSootv();
                            });
    Save = formkit::button(this, "SaveSootvAppendLorvek", QStringLiteral("Записать"),
                           QRect(272, 420, 120, 30), [this] { SaveSootvAppendLorvek(st_); });
    Exit->setGeometry(538, 421, 90, 28);
}

// Has to follow a change made by FillSootv, or the boxes would go on showing the former match.
void EditSootvAppendLorvekForm::showSootv() {
    dolS_->setText(st_.DolSootv);
    otdS_->setText(st_.OtdSootv);
    stavS_->setText(stavText(st_.StavSootv));
    vidOklS_->setText(aVidOkl.label(st_.cVidOklSootv));
}

// Shows the rows that ChooseSootv has filtered; rDol.Dol and rOtd.Otd rely on the links it has
// set. The person's data on top come from the state, not from the listed rows.
BrowLorvekSootvForm::BrowLorvekSootvForm(data::Cursor& l, const SootvState& st)
    : myformbezknop(760, 420), c_(l) {
    setObjectName(QStringLiteral("BrowLorvekSootv"));
    setWindowTitle(QStringLiteral("Данные рабочего Лорвека"));
    auto row = [this](const char* name, const QString& caption, const QString& value, int x, int w) {
        label(this, caption, QRect(x, 10, w, 20));
        shown(this, name, value, QRect(x, 30, w, 24));
    };
    row("Fam", QStringLiteral("Фамилия"), st.Fam, 10, 200);
    row("Im", QStringLiteral("Имя"), st.Im, 216, 160);
    row("Otch", QStringLiteral("Отчество"), st.Otch, 382, 200);
    row("bDate", QStringLiteral("Дата рождения"),
        st.bDate.isValid() ? st.bDate.toString(QStringLiteral("dd.MM.yyyy")) : QString(), 588, 110);
    model_ = new formkit::CheckFirstModel(l, this);
    model_->addColumn(QStringLiteral("Искл."), QStringLiteral("IIF(NoLorvek, \"1\", \"\")"));
    model_->addColumn(QStringLiteral("Должность"), QStringLiteral("rDol.Dol"));
    model_->addColumn(QStringLiteral("Отделение"), QStringLiteral("rOtd.Otd"));
    model_->addColumn(QStringLiteral("Вид оклада"), QStringLiteral("VidOklBrow()"));
    model_->addColumn(QStringLiteral("Ставка"), QStringLiteral("Stav"));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 64, 740, 300);
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    // The grid stands on the live Lorvek table, so editing in the cells is switched off.
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {45, 260, 240, 110, 60};
    for (int i = 0; i < 5; ++i) Grid1->setColumnWidth(i, widths[i]);
    Vibrat = formkit::button(this, "Vibrat", QStringLiteral("Выбрать"), QRect(10, 378, 120, 30), [this] {
        // With no matching row the click does nothing and the dialog stays open. chosen is set
        // before accept(), because ChooseSootv reads it once exec() returns.
        if (c_.eof()) return;
        chosen = c_.value(QStringLiteral("cShttLrv")).toInt();
        accept();
    });
    Grid1->syncToCursor();
    setFocusProxy(Grid1);
}

BrowLorvekSootvForm::~BrowLorvekSootvForm() {
    delete Grid1;
    delete model_;
}

// Enter chooses the row by clicking the button, so the test for an empty list applies to the
// keyboard too.
bool BrowLorvekSootvForm::KeyPress(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (focusWidget() == Grid1 && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Vibrat->click();
        return true;
    }
    if (focusWidget() == Grid1 && e->key() == Qt::Key_Tab) {
        Vibrat->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

}  // namespace zagruzfinish
