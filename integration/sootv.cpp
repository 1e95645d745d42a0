/*
 * Shows, edits, deletes and exports the rows that map names from an HR program to local dictionary
 * codes. The four kinds share nearly all the code, and info() supplies the table, fields and texts
 * of each. OpenSootv shows a SootvForm over the table's own cursor; the edit dialog works on a
 * copy of the row made by PrepareEdit and hands it to SaveSootv. After writing the row, SaveSootv
 * looks up the import registered under the same mode and passes it the new codes, so an import
 * must hold an ImportTargetScope while it is open.
 */
#include "integration/sootv.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "integration/variables.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "platform/office/sheet.h"
#include "register/pickers/selectors.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/tempcursors.h"
#include "shell/variables.h"

namespace sootv {

namespace {

const QString kCr = QStringLiteral("\r");

// What differs between the four tables, their lists and their edit dialogs.
struct KindInfo {
    const char* table;      // the mapping table
    const char* nameField;  // its HR name, also its order tag
    const char* codeField;  // its local code
    const char* dict;       // the local dictionary, in its code order
    const char* dictCode;
    const char* dictName;
    const char* caption;  // of the list
    const char* column1;
    const char* column2;
    const char* editCaption;
    const char* editLabel;
    const char* success;
    const char* listName;  // the workbook's stem
};

// The Kind's number is the index, so the rows must stand in the order of the enum: Otd 0, Dol 1,
// Ucheb 2, Spec 3. A new kind needs its row here before info() is called with it.
const KindInfo& info(Kind k) {
    static const KindInfo kInfo[] = {
        {"sOtd", "Otd", "cOtd", "rOtd", "cOtd", "Otd", "Соответствие отделений",
         "Отделение медицинской организации (МО)", "Отделение лорвека",
         "Редактирование соответствия отделения", "Отделение медицинской организации (МО)",
         "Проведена запись соответствия для отделения.", "Отделения"},
        {"sDol", "Dol", "cDol", "rDol", "cDol", "Dol", "Соответствие должностей",
         "Должность медицинской организации (МО)", "Должность лорвека",
         "Редактирование соответствия должности", "Должность медицинской организации (МО)",
         "Проведена запись соответствия для должности.", "Должности"},
        {"sUcheb", "Ucheb", "cUcheb", "Ucheb", "cUcheb", "Ucheb", "Соответствие учебных заведений",
         "Учебной заведение медицинской организации (МО)", "Учебной заведение лорвека",
         "Редактирование соответствия учебных заведений", "Учебное заведение медицинской организации (МО)",
         "Соответсвие записано.", "УчебныеЗаведения"},
        {"sSpec", "Spec", "cSpec", "rSpec", "cSpec", "Spec", "Соответствие специальностей",
         "Специальность медицинской организации (МО)", "Специальность лорвека",
         "Редактирование соответствия специальностей", "Специальность медицинской организации (МО)",
         "Соответсвие записано.", "Специальности"},
    };
    return kInfo[int(k)];
}

QString s(const char* text) {
    return QString::fromUtf8(text);
}

data::Cursor& table(Kind k) {
    return shell::Sess().cursor(s(info(k).table));
}

// The registered imports by mode. The pointers are borrowed: ImportTargetScope puts them in and
// takes them out, and no target is deleted through the map.
QHash<QString, ImportTarget*>& targets() {
    static QHash<QString, ImportTarget*> t;
    return t;
}

// The dictionary's row of the code: its name (and, for posts and specialities, the group).
struct DictRow {
    bool found = false;
    QString name;
    int status = 0;
};

// Finds the code in the local dictionary. Code 0, a dictionary that find() does not return and a
// code without a row all give found = false and an empty name, so a caller can show the name
// without a test.
DictRow dictRow(Kind k, long long code) {
    DictRow r;
    if (code == 0) return r;
    data::Cursor* c = shell::Sess().find(s(info(k).dict));
    if (!c) return r;
    // Taken before filter and order change, because the session's cursor is shared. The filter has
    // to go, or a hidden row would pass for a missing code.
    data::CursorState keep(*c);
    c->clearFilter();
    c->setOrder(s(info(k).dictCode));
    if (!c->seek(core::Value(code))) return r;
    r.found = true;
    r.name = c->text(c->field(s(info(k).dictName))).trimmed();
    if (k == Kind::Dol || k == Kind::Spec) r.status = c->value(QStringLiteral("Status")).toInt();
    return r;
}

}  // namespace

// --- The open import -----------------------------------------------------------------------------

ImportTargetScope::ImportTargetScope(const QString& mode, ImportTarget& target)
    : mode_(mode), previous_(targets().value(mode, nullptr)) {
    // previous_ was read in the initializer list, before this insert replaces it. The target is
    // held by address and must outlive the scope.
    targets().insert(mode, &target);
}

// Puts back what the mode had before. When one scope for "Lorvek" opens inside another, the end of
// the inner one makes the outer target current again, and the outer one then removes the entry.
// Scopes of one mode must therefore end in reverse order.
ImportTargetScope::~ImportTargetScope() {
    if (previous_)
        targets().insert(mode_, previous_);
    else
        targets().remove(mode_);
}

ImportTarget* FindImportTarget(const QString& mode) {
    return targets().value(mode, nullptr);
}

// --- Names ---------------------------------------------------------------------------------------

QString SpecSootvBrow(long long cSpec) {
    const DictRow r = dictRow(Kind::Spec, cSpec);
    // Without the test of found, a missing code would show a group joined to an empty name.
    return r.found ? pickers::NameWithGroup(r.name, pickers::StatusSpecText(r.status)) : QString();
}

QString MappedName(Kind kind, long long code) {
    if (kind == Kind::Spec) return SpecSootvBrow(code);
    return dictRow(kind, code).name;
}

void RegisterSootvFunctions(expr::Functions& functions) {
    functions.add(QStringLiteral("SootvNameBrow"), 2, 2,
                  [](const std::vector<core::Value>& a, expr::Context&) {
                      // The kind arrives as a plain number, for example SootvNameBrow(3, cSpec).
                      // It is checked before the cast, since 4 or -1 would index outside the array
                      // in info(); such a number gives an empty text.
                      const int k = a[0].toInt();
                      if (k < 0 || k > 3) return core::Value(QString());
                      return core::Value(MappedName(Kind(k), a[1].num().toInt64()));
                  });
}

// --- Saves ---------------------------------------------------------------------------------------

const core::RuleSet<EditState>& SaveRules(Kind kind) {
    using R = core::Rule<EditState>;
    // A name of blanks only counts as missing, and code 0 means not mapped.
    auto noName = [](const EditState& e) { return e.chosenName.trimmed().isEmpty(); };
    auto noCode = [](const EditState& e) { return e.codes.code == 0; };
    // The sets are static, built together on the first call, so the returned reference stays
    // valid. A department has three more codes to fill; rules 3 to 5 catch the 0 that takeCombos
    // gives for a box with nothing selected.
    static const core::RuleSet<EditState> otd = {
        R("1", noName, "Отделение не указано."),
        R("2", noCode, "Соответствующее отделение не указано."),
        R(
            "3", [](const EditState& e) { return e.codes.cVidOtd == 0; },
            "Условия медицинский помощи не указаны."),
        R(
            "4", [](const EditState& e) { return e.codes.cVidMp == 0; }, "Вид медицинской помощи не указан."),
        R(
            "5", [](const EditState& e) { return e.codes.cVidStruct == 0; }, "Вид структуры не указан."),
    };
    static const core::RuleSet<EditState> dol = {
        R("1", noName, "Должность не указана."),
        R("2", noCode, "Соответствующая должность не указана."),
    };
    static const core::RuleSet<EditState> ucheb = {
        R("1", noName, "Учебное заведение не указано."),
        R("2", noCode, "Соответствующее учебное заведение не указано."),
    };
    static const core::RuleSet<EditState> spec = {
        R("1", noName, "Специальность по диплому не указана."),
        R("2", noCode, "Соответствующая специальность по диплому не указана."),
    };
    switch (kind) {
        case Kind::Otd:
            return otd;
        case Kind::Dol:
            return dol;
        case Kind::Ucheb:
            return ucheb;
        case Kind::Spec:
            break;
    }
    return spec;
}

// Copies the current row into a state that needs the cursor no more; recno remembers which row to
// write. At eof only kind and mode are set and recno stays 0, so test eof first, as
// SootvForm::Edit does.
EditState PrepareEdit(Kind kind, const QString& mode) {
    EditState e;
    e.kind = kind;
    e.mode = mode;
    const data::Cursor& c = table(kind);
    if (c.eof()) return e;
    e.recno = c.recno();
    e.name = c.text(c.field(s(info(kind).nameField)));
    e.codes.code = c.value(s(info(kind).codeField)).num().toInt64();
    if (kind == Kind::Otd) {
        e.codes.cVidOtd = c.value(QStringLiteral("cVidOtd")).toInt();
        e.codes.cVidMp = c.value(QStringLiteral("cVidMp")).toInt();
        e.codes.cVidStruct = c.value(QStringLiteral("cVidStruct")).toInt();
    }
    // Needs the code read above. A row not yet mapped has code 0 and gets an empty name, which the
    // save rules refuse until something is picked.
    e.chosenName = MappedName(kind, e.codes.code);
    return e;
}

// The picker hands its choice back through shared filter variables, so they are read as soon as it
// returns. Code and name are taken together; the department's three other codes stay as they were.
void PickChoice(EditState& e) {
    switch (e.kind) {
        case Kind::Otd:
            pickers::SelectOtd(true);
            e.codes.code = regvar::cOtdFilter.get();
            e.chosenName = regvar::OtdFilter.get();
            break;
        case Kind::Dol:
            pickers::SelectDol(true);
            e.codes.code = regvar::cDolFilter.get();
            e.chosenName = regvar::DolFilter.get();
            break;
        case Kind::Ucheb:
            pickers::SelectUcheb(true);
            e.codes.code = shell::Vars().number(QStringLiteral("cUchebFilter")).toInt64();
            e.chosenName = shell::Vars().text(QStringLiteral("UchebFilter"));
            break;
        case Kind::Spec:
            pickers::SelectSpec(true);
            e.codes.code = regvar::cSpecFilter.get().toInt64();
            e.chosenName = regvar::SpecFilter.get();
            break;
    }
}

// The rules and the user's answer can each end the save before anything is written. The import's
// records follow only after the commit, so an error thrown by the write leaves the open import
// unchanged.
bool SaveSootv(EditState& e) {
    const core::Verdict v = SaveRules(e.kind).run(e);
    if (v.blocked()) {
        ErrorMes(v.error);
        return false;
    }
    // A notice only: it does not stop the save, and it comes before the question so that the user
    // can still answer no.
    if (e.kind == Kind::Ucheb && e.codes.code == kProchieUcheb)
        OkMes(
            QStringLiteral("Элемент \"Прочие учебные заведения\" необходимо использовать только для "
                           "немедицинских учебных заведений.") +
            kCr +
            QStringLiteral("Если медицинского учебного заведения нет в справочнике, то сообщите на адрес ") +
            shell::var::EmailKons.get().trimmed() + QStringLiteral("."));
    if (!Continue(QStringLiteral("записать ?"))) return false;
    data::Cursor& c = table(e.kind);
    {
        // Goes by the recno taken when the dialog was prepared, so the write does not depend on
        // where the cursor has moved since.
        data::RecordLock lock(c, e.recno);
        c.setValue(s(info(e.kind).codeField), core::Value(e.codes.code));
        if (e.kind == Kind::Otd) {
            c.setValue(QStringLiteral("cVidOtd"), core::Value(e.codes.cVidOtd));
            c.setValue(QStringLiteral("cVidMp"), core::Value(e.codes.cVidMp));
            c.setValue(QStringLiteral("cVidStruct"), core::Value(e.codes.cVidStruct));
        }
        lock.commit();
    }
    // The mode must match: a mapping edited under "Shtat" does not reach a target registered under
    // "Lorvek". Without a target only the table row changes.
    if (ImportTarget* t = FindImportTarget(e.mode)) t->applyMapping(e.kind, e.name, e.codes);
    OkMes(s(info(e.kind).success));
    return true;
}

// --- Export --------------------------------------------------------------------------------------

QString ExportSootv(Kind kind) {
    data::Session& ses = shell::Sess();
    const int selected = ses.selectedArea();
    data::Cursor& out = UseTempPrg(ses, QStringLiteral("Sootv"));
    data::Cursor& c = table(kind);
    {
        // Lives only for the copying loop, so the table is back on its row before the workbook is
        // written.
        data::CursorState keep(c);
        c.setOrder(s(info(kind).nameField));
        const int fName = c.field(s(info(kind).nameField));
        const int fCode = c.field(s(info(kind).codeField));
        for (c.goTop(); !c.eof(); c.skip()) {
            data::Record r;
            // Unmapped rows are exported too, with code 0 and an empty local name.
            const long long code = c.number(fCode).toInt64();
            r.set(QStringLiteral("NameLpu"), core::Value(c.text(fName)));
            r.set(QStringLiteral("NameLrv"), core::Value(MappedName(kind, code)));
            r.set(QStringLiteral("cNameLrv"), core::Value(code));
            if (kind == Kind::Otd)
                for (const char* f : {"cVidOtd", "cVidMp", "cVidStruct"}) r.set(s(f), c.value(s(f)));
            out.appendRecord(r);
        }
    }
    QString path;
    // The temporary cursor must be closed and the old area selected on a failure as well, for
    // instance when the workbook cannot be saved; the error then goes on to the caller.
    try {
        path = VigruzSootv(s(info(kind).listName));
    } catch (...) {
        ses.close(QStringLiteral("Sootv"));
        ses.select(selected);
        throw;
    }
    ses.close(QStringLiteral("Sootv"));
    ses.select(selected);
    return path;
}

QString VigruzSootv(const QString& listName) {
    data::Cursor& c = shell::Sess().cursor(QStringLiteral("Sootv"));
    // The list name decides the columns: it must equal the department's listName in info(), or the
    // three extra columns would be missing from the workbook.
    const bool otd = listName == QStringLiteral("Отделения");
    const QStringList fields =
        otd ? QStringList{"NameLpu", "NameLrv", "cNameLrv", "cVidOtd", "cVidMp", "cVidStruct"}
            : QStringList{"NameLpu", "NameLrv", "cNameLrv"};
    office::Sheet sheet;
    for (int i = 0; i < fields.size(); ++i) sheet.set(1, i + 1, core::Value(fields[i]));
    // The names readable as the sheet opens.
    sheet.setColumnWidth(1, 30);
    sheet.setColumnWidth(2, 30);
    // Sheet rows count from 1 and row 1 is the header, so three records land in rows 2 to 4.
    int row = 1;
    for (c.goTop(); !c.eof(); c.skip()) {
        ++row;
        for (int i = 0; i < fields.size(); ++i) sheet.set(row, i + 1, c.value(fields[i]));
    }
    const QString path = QDir::toNativeSeparators(
        QDir(shell::var::CurDir.get()).absoluteFilePath(listName + QStringLiteral(".xlsx")));
    QFile::remove(path);
    sheet.saveXlsx(path);
    OkMes(QStringLiteral("Выгружен файл") + kCr + path);
    return path;
}

// --- Lists ---------------------------------------------------------------------------------------

void SootvOtd(const QString& mode) {
    OpenSootv(Kind::Otd, mode);
}
void SootvDol(const QString& mode) {
    OpenSootv(Kind::Dol, mode);
}
void SootvUcheb() {
    OpenSootv(Kind::Ucheb, QStringLiteral("Lorvek"));
}
void SootvSpec() {
    OpenSootv(Kind::Spec, QStringLiteral("Lorvek"));
}

// The list works on the table's shared cursor, so its state and the selected area are saved first.
// The form is declared after keep and so is destroyed before it: no grid is attached while the
// cursor returns to its old state.
void OpenSootv(Kind kind, const QString& mode) {
    data::Session& ses = shell::Sess();
    const int selected = ses.selectedArea();
    data::Cursor& c = table(kind);
    {
        data::CursorState keep(c);
        intvar::RegimSootv.set(mode);
        ses.select(s(info(kind).table));
        c.setOrder(s(info(kind).nameField));
        c.goTop();
        SootvForm form(kind, mode);
        form.exec();
    }
    ses.select(selected);
}

SootvForm::SootvForm(Kind kind, const QString& mode) : myform(900, 540), kind_(kind), mode_(mode) {
    const KindInfo& k = info(kind);
    setObjectName(QStringLiteral("Sootv") + s(k.nameField));
    setWindowTitle(s(k.caption));
    model_ = new forms::CursorModel(table(kind), this);
    model_->addColumn(s(k.column1), s(k.nameField));
    // The mapped name is no column of the table but is worked out from the row's code. For posts
    // the expression becomes SootvNameBrow(1, cDol), so RegisterSootvFunctions must have run
    // before a list opens.
    model_->addColumn(s(k.column2),
                      QStringLiteral("SootvNameBrow(%1, %2)").arg(int(kind)).arg(s(k.codeField)));
    Grid1 = new forms::Grid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setCursorModel(model_);
    Grid1->setGeometry(10, 10, 880, 470);
    Grid1->setTabKeyNavigation(false);
    Grid1->setWordWrap(false);
    Grid1->verticalHeader()->setDefaultSectionSize(Grid1->fontMetrics().height() + 8);
    Grid1->setColumnWidth(0, 440);
    Grid1->horizontalHeader()->setStretchLastSection(true);

    // Runs a button's work through RunHandler under a name such as SootvOtd.Redakt. Keeping name
    // as a bare pointer is possible because string literals are passed.
    auto run = [this](const char* name, std::function<void()> f) {
        return [this, name, f] { shell::RunHandler(objectName() + QLatin1Char('.') + s(name), f); };
    };
    Redakt = new QPushButton(QStringLiteral("Редактировать"), this);
    Redakt->setObjectName(QStringLiteral("Redakt"));
    Redakt->setGeometry(10, 496, 130, 28);
    connect(Redakt, &QPushButton::clicked, this, run("Redakt", [this] { Edit(); }));
    Udal = new QPushButton(QStringLiteral("Удалить"), this);
    Udal->setObjectName(QStringLiteral("Udal"));
    Udal->setGeometry(150, 496, 130, 28);
    connect(Udal, &QPushButton::clicked, this, run("Udal", [this] {
                if (Delete()) Grid1->refresh();
                Grid1->setFocus();
            }));
    Vigruz = new QPushButton(QStringLiteral("Выгрузить в Excel"), this);
    Vigruz->setObjectName(QStringLiteral("Vigruz"));
    Vigruz->setGeometry(290, 496, 160, 28);
    connect(Vigruz, &QPushButton::clicked, this, run("Vigruz", [this] {
                ExportSootv(kind_);
                Grid1->refresh();
                Grid1->setFocus();
            }));
    Exit->setGeometry(790, 497, 100, 27);
    Grid1->syncToCursor();
    setFocusProxy(Grid1);
}

// The grid goes first because it uses the model. Both are children of the form; deleting them here
// takes them off its list, so Qt does not delete them again.
SootvForm::~SootvForm() {
    delete Grid1;
    delete model_;
}

void SootvForm::Edit() {
    data::Cursor& c = table(kind_);
    if (!c.eof()) {
        // The editor and its picker may move the cursor; the row number brings it back to the
        // edited row, whether or not a save was made.
        const uint32_t at = c.recno();
        {
            EditSootvForm editor(kind_, mode_);
            editor.exec();
        }
        c.goTo(at);
    }
    Grid1->refresh();
    Grid1->setFocus();
}

bool SootvForm::Delete() {
    data::Cursor& c = table(kind_);
    if (c.eof() || c.text(c.field(s(info(kind_).nameField))).trimmed().isEmpty()) return false;
    if (!Continue(QStringLiteral("удалить соответствие ?"))) return false;
    {
        data::RecordLock lock(c);
        c.deleteRecord();
        lock.commit();
    }
    // Moves off the deleted row. If that was the last one in name order, the skip ends at eof and
    // goBottom steps back to a row; an empty table stays at eof, which Edit and Delete both test.
    c.skip();
    if (c.eof()) c.goBottom();
    OkMes(QStringLiteral("Соответствие удалено."));
    return true;
}

bool SootvForm::KeyPress(QKeyEvent* e) {
    const int key = e->key();
    if (key == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Tab goes to "Редактировать", Enter edits.
    return GridListKeys(e, focusWidget(), Grid1, Redakt, [this] { Redakt->click(); });
}

// --- Edit dialog ---------------------------------------------------------------------------------

namespace {

QLineEdit* readOnlyBox(QWidget* parent, const char* name, const QRect& g) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(s(name));
    e->setReadOnly(true);
    // Tab passes over the box, but a click still gives it the focus, so its text can be selected
    // and copied.
    e->setFocusPolicy(Qt::ClickFocus);
    e->setGeometry(g);
    return e;
}

QLabel* label(const QString& text, QWidget* parent, const QRect& g) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(g);
    return l;
}

// Codes count from 1 and list positions from 0: code 3 selects position 2. Code 0, or one beyond
// the labels, selects nothing (-1).
QComboBox* combo(QWidget* parent, const char* name, const LabelArray& labels, int code, const QRect& g) {
    auto* c = new QComboBox(parent);
    c->setObjectName(s(name));
    c->addItems(labels.labels());
    c->setCurrentIndex(code >= 1 && code <= labels.size() ? code - 1 : -1);
    c->setGeometry(g);
    return c;
}

}  // namespace

// Only a department has the three combo boxes, so its dialog is taller. The buttons stand at y +
// 12: at 142 in a form 190 high, or, once y has grown by 170 to 300, at 312 in a form 360 high.
EditSootvForm::EditSootvForm(Kind kind, const QString& mode)
    : myform(700, kind == Kind::Otd ? 360 : 190), state(PrepareEdit(kind, mode)) {
    const KindInfo& k = info(kind);
    setObjectName(QStringLiteral("EditSootv") + s(k.nameField));
    setWindowTitle(s(k.editCaption));
    label(s(k.editLabel), this, QRect(12, 12, 600, 20));
    NameLpu = readOnlyBox(this, "NameLpu", QRect(12, 34, 676, 24));
    label(QStringLiteral("Соответствие в Лорвеке"), this, QRect(12, 70, 600, 20));
    NameLrv = readOnlyBox(this, "NameLrv", QRect(12, 92, 560, 24));
    Vibor = new QPushButton(QStringLiteral("Выбрать"), this);
    Vibor->setObjectName(QStringLiteral("Vibor"));
    Vibor->setGeometry(584, 91, 104, 26);
    connect(Vibor, &QPushButton::clicked, this, [this] {
        shell::RunHandler(objectName() + QStringLiteral(".Vibor"), [this] {
            PickChoice(state);
            refreshChoice();
        });
    });
    int y = 130;
    if (kind == Kind::Otd) {
        label(QStringLiteral("Условия медицинский помощи"), this, QRect(12, y, 600, 20));
        cVidOtd = combo(this, "cVidOtd", aVidOtd, state.codes.cVidOtd, QRect(12, y + 22, 676, 24));
        label(QStringLiteral("Вид медицинской помощи"), this, QRect(12, y + 54, 600, 20));
        cVidMp = combo(this, "cVidMp", aVidMp, state.codes.cVidMp, QRect(12, y + 76, 676, 24));
        label(QStringLiteral("Вид структуры"), this, QRect(12, y + 108, 600, 20));
        cVidStruct =
            combo(this, "cVidStruct", aVidStruct, state.codes.cVidStruct, QRect(12, y + 130, 676, 24));
        // Connected only when all three boxes exist and show their codes: takeCombos reads them
        // together, and an earlier signal would meet a null pointer.
        for (QComboBox* c : {cVidOtd, cVidMp, cVidStruct})
            connect(c, &QComboBox::currentIndexChanged, this, [this] { takeCombos(); });
        y += 170;
    }
    Zapis = new QPushButton(QStringLiteral("Записать"), this);
    Zapis->setObjectName(QStringLiteral("Zapis"));
    Zapis->setGeometry(478, y + 12, 100, 28);
    connect(Zapis, &QPushButton::clicked, this, [this] {
        shell::RunHandler(objectName() + QStringLiteral(".Zapis"), [this] {
            takeCombos();
            SaveSootv(state);
        });
    });
    Exit->setGeometry(588, y + 12, 100, 28);
    NameLpu->setText(state.name.trimmed());
    refreshChoice();
}

void EditSootvForm::refreshChoice() {
    NameLrv->setText(state.chosenName.trimmed());
}

// The reverse of combo(): position 2 becomes code 3, and no selection (-1) becomes 0. The other
// kinds have no boxes and leave at the null test.
void EditSootvForm::takeCombos() {
    if (!cVidOtd) return;
    state.codes.cVidOtd = cVidOtd->currentIndex() + 1;
    state.codes.cVidMp = cVidMp->currentIndex() + 1;
    state.codes.cVidStruct = cVidStruct->currentIndex() + 1;
}

}  // namespace sootv
