/*
 * Runs the posts-held section from the list of a worker's records to a saved row. The list builds
 * a working record, blank or prefilled from a post, and hands it to the edit form, which keeps it
 * as a typed copy shared by the bound inputs, the pickers and the enabling rules. Each picker
 * stores the inputs, changes the copy, loads it back and fires an event that reruns the rules.
 * Saving stores the inputs, checks the copy, asks for confirmation and then appends or updates;
 * after a first append the form carries on as an edit of the new record.
 */
#include "personal_file/lichdelo/frmrlichdelo.h"

#include <QLabel>
#include <tuple>

#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/lookups.h"
#include "personal_file/framework/savesection.h"
#include "personal_file/framework/stpcontacts.h"
#include "personal_file/lichdelo/enabling.h"
#include "personal_file/lichdelo/pickers.h"
#include "personal_file/lichdelo/store.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/pickers/selectfrmrdol.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "platform/dbf/table.h"
#include "platform/forms/dialogs.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/spislpu.h"
#include "shell/variables.h"

namespace pf {

namespace {

const QString kAppend = QStringLiteral("APPEND");
const QString kEdit = QStringLiteral("EDIT");

QString prichUvolName(int code) {
    // Code 0 means no reason is set, and the dictionary may not be open in this session; both give
    // an empty name before any seek is tried.
    if (!shell::Sess().find(QStringLiteral("FrmrPrichUvol")) || code == 0) return QString();
    return SeekByCode<QString>(
               QStringLiteral("FrmrPrichUvol"), QStringLiteral("cPrichUvol"), core::Value(code),
               [](const data::Cursor& d) { return d.text(d.field(QStringLiteral("PrichUvol"))).trimmed(); })
        .value_or(QString());
}

// The federal post of a local post (rDol.cDolFrmr), 0 when none.
int dolFrmrOf(int cDol) {
    if (!shell::Sess().find(QStringLiteral("rDol")) || cDol == 0) return 0;
    return static_cast<int>(
        MapCode(QStringLiteral("rDol"), QStringLiteral("cDol"), cDol, QStringLiteral("cDolFrmr")));
}

// The list of the periods of non-performance of a post record; the module puts it here (the
// periods build on the post records, not these on them).
std::function<void(uint32_t)>& neIspolOpener() {
    // A function-local static is built on first use, so the setter and the button share one opener
    // whatever runs first. It stays empty until SetNeIspolOpener fills it, and callers must test
    // it.
    static std::function<void(uint32_t)> open;
    return open;
}

int cLpu() {
    // The variable is looked up by name, so an undeclared one gives 0.
    const core::Value* v = shell::Vars().find(shell::var::cLpu.name());
    return v ? v->toInt() : 0;
}

}  // namespace

const SectionDef& LichDeloSection() {
    // Built once, on the first call; the list, the edit form and the check all read this same
    // definition.
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrLichDelo");
        d.listTag = QStringLiteral("sDate");
        d.relations = {{QStringLiteral("cDolFrmr"), QStringLiteral("FrmrDol")},
                       {QStringLiteral("cPrichUvol"), QStringLiteral("FrmrPrichUvol")}};
        // The order here is the grid's column order: the list's constructor sets widths by index 0
        // to 4, so a column inserted or moved needs its width changed there too.
        d.columns = {{QStringLiteral("Должность"), QStringLiteral("FrmrDol.DolFrmr")},
                     {QStringLiteral("Тип занятия должности"), QStringLiteral("VidOklBrow()")},
                     {QStringLiteral("Ставка"), QStringLiteral("Stavka")},
                     {QStringLiteral("Дата начала"), QStringLiteral("sDate")},
                     {QStringLiteral("Дата окончания"), QStringLiteral("eDate")}};
        d.asksAddMode = true;
        d.kindCreate = QStringLiteral("PersonCardCreate");
        d.kindUpdate = QStringLiteral("PersonCardUpdate");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrLichDeloList::FrmrLichDeloList(data::Cursor& table)
    : SectionList(LichDeloSection(), table, QStringLiteral("Личное дело"), 900, 470) {
    setObjectName(QStringLiteral("FrmrLichDelo"));
    grid()->setGeometry(10, 42, 880, 290);
    grid()->setColumnWidth(0, 380);
    grid()->setColumnWidth(1, 190);
    grid()->setColumnWidth(2, 70);
    grid()->setColumnWidth(3, 100);
    grid()->setColumnWidth(4, 100);
    auto* stp =
        new QLabel(QStringLiteral("Если у работника нет соответствующего образования, аккредитации или "
                                  "действующего сертификата, то программа не позволит занести "
                                  "(редактировать) личное дело, надо обратиться в СТП ЕГИСЗ") +
                       StpContacts(),
                   this);
    stp->setObjectName(QStringLiteral("Stp"));
    stp->setWordWrap(true);
    stp->setGeometry(10, 338, 880, 48);
    // The add modes and the delete of this section are its own.
    Dobavit->disconnect(this);
    // Connections to this list are dropped before the new one is made; otherwise one click could
    // run two handlers.
    connect(Dobavit, &QPushButton::clicked, this, &FrmrLichDeloList::AddLichDelo);
    Udalit->disconnect(this);
    connect(Udalit, &QPushButton::clicked, this, &FrmrLichDeloList::DelLichDelo);
    NeIspol = new QPushButton(QStringLiteral("Временное неисполнение функциональных обязанностей"), this);
    NeIspol->setObjectName(QStringLiteral("NeIspol"));
    NeIspol->setGeometry(430, 390, 400, 28);
    connect(NeIspol, &QPushButton::clicked, this, &FrmrLichDeloList::OpenNeIspol);
}

void FrmrLichDeloList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    // Without links the empty texts are still written, so the record gains every text column and
    // the typed copy finds both of its column sets.
    lichdelo::LichDeloTexts shown;
    if (fromLinks) {
        const lichdelo::LichDeloRow l = lichdelo::LichDeloFromRecord(r);
        shown.DolFrmr = DolFrmrText(l.cDolFrmr);
        shown.PrichUvol = prichUvolName(l.cPrichUvol);
        // FrmrOtdRow returns the name first and the parent's OID second, and the tie must keep
        // that order.
        std::tie(shown.OtdFrmr, shown.FatherOid) = FrmrOtdRow(l.OtdOid);
        const QString sub = l.SubOtdOid.trimmed();
        shown.OkSubOtd = !sub.isEmpty();
        // Only the name is taken for the subdivision: FatherOid describes the department, and the
        // subdivision's own parent must not overwrite it.
        if (!sub.isEmpty()) shown.SubOtd = FrmrOtdRow(sub).first;
    }
    lichdelo::LichDeloTextColumns().intoRecord(shown, r);
}

data::Record FrmrLichDeloList::newRow(int mode) {
    // The blank record has only the table's fields; the text columns are added next, before the
    // typed copy over both is opened.
    data::Record r = data::Cursor::blankRecord(table().fields());
    addDisplayTexts(r, false);
    lichdelo::LichDeloCopy(r).update([&](lichdelo::LichDeloRow& rec, lichdelo::LichDeloTexts& texts) {
        rec.cPrsnl = worker().cPrsnl;
        // In the other modes the record carries nothing but its owner, and the user fills in the
        // rest.
        if (mode != 1 && mode != 2) return;
        QDate start;
        int kind = 0, cDol = 0;
        core::Decimal rate;
        if (mode == 1) {
            const LorvekRow l = worker().lorvekRow();
            start = l.DateDol;
            kind = l.cVidOkl;
            rate = l.Stav;
            cDol = l.cDol;
        } else {
            const data::Record p = ChoosePost();
            // An empty record means no post was chosen. The return leaves only the lambda, so
            // newRow still gives back a record with the owner set.
            if (p.size() == 0) return;
            start = p.get(QStringLiteral("DateDol")).date();
            kind = p.get(QStringLiteral("cVidOkl")).toInt();
            rate = p.get(QStringLiteral("Stav")).num();
            cDol = p.get(QStringLiteral("cDol")).toInt();
        }
        rec.sDate = start;
        rec.cVidOkl = kind;
        // Kind 4 is stored without a rate: a post with kind 4 and rate 0.5 gives 0, while kind 1
        // with the same rate keeps 0.5.
        rec.Stavka = kind == 4 ? core::Decimal(0) : rate;
        if (cDol != 0) {
            // A local post with no federal counterpart gives 0; the name then stays empty, so code
            // and name agree and the user has to pick the post.
            rec.cDolFrmr = dolFrmrOf(cDol);
            if (rec.cDolFrmr != 0) texts.DolFrmr = DolFrmrText(rec.cDolFrmr);
        }
    });
    return r;
}

void FrmrLichDeloList::AddLichDelo() {
    const int mode = FrmrAppRegimAsk();
    // Mode 4 loads records from the register and never opens the editor; it must return before
    // newRow, which knows no such mode.
    if (mode == 4) {
        if (!Continue(QStringLiteral("отправить запрос на данные личного дела ФРМР ?"))) return;
        // The request is a hook that may not be installed, so it is tested before the call and the
        // user is told when it is absent.
        if (!shell::frmrHooks().zaprosZagruzDataFrmr) {
            OkMes(shell::notAvailableText(QStringLiteral("Взять данные с ФРМР")));
            return;
        }
        shell::ZaprosZagruzDataFrmr(QStringLiteral("FrmrLichDelo"));
        // The list goes back to the first row and is redrawn, so that it shows the table as it
        // stands after the load.
        table().goTop();
        grid()->refresh();
        OkMes(QStringLiteral("Процесс загрузки данных личного дела с ФРМР завершен."));
        return;
    }
    // Record number 0 stands for a row not stored yet, the same meaning LichDeloRow::recno has.
    openEditor(kAppend, newRow(mode), 0);
    afterEditor();
}

void FrmrLichDeloList::DelLichDelo() {
    // Stops before anything is deleted when the current row does not belong to the worker shown.
    if (!rowIsWorkers()) return;
    // The namespace is needed: the bare name would find this method, not the function that deletes
    // the record.
    lichdelo::DelLichDelo(shell::Sess(), table().recno());
    grid()->refresh();
}

void FrmrLichDeloList::OpenNeIspol() {
    if (!rowIsWorkers()) return;
    // The periods' list and rules read the record's number, owner, start and end from here.
    table().scatterTo(shell::Vars());
    // Calling an empty std::function throws, so the opener is tested first. The variables must be
    // filled by then, because the periods read them while they run.
    if (neIspolOpener()) neIspolOpener()(table().recno());
    grid()->refresh();
}

void SetNeIspolOpener(std::function<void(uint32_t lichDeloRecno)> open) {
    // Replaces the opener set before; an empty function leaves the button with nothing to open.
    neIspolOpener() = std::move(open);
}

void FrmrLichDeloList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    ShowEditor<EditFrmrLichDelo>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

void DeclareLichDeloVariables(data::Variables& v) {
    const data::TableDef* def = data::Catalogue::instance().find(QStringLiteral("FrmrLichDelo"));
    // With no such table in the catalogue nothing is declared, not even the pickers' variables.
    if (!def) return;
    // The pickers' variables come first. OtdOid, SubOtdOid and cPrichUvol are also fields of this
    // table, and the loop below then finds them declared and leaves them as they are.
    DeclarePickerVariables(v);
    std::vector<dbf::FieldSpec> fields;
    for (const dbf::FieldSpec& f : def->fields)
        if (!v.isDeclared(f.name)) fields.push_back(f);
    v.declareColumns(fields, QStringLiteral("personal_file"));
}

void OpenFrmrLichDelo() {
    // The list lives on the stack and is destroyed as soon as Show returns.
    FrmrLichDeloList list(shell::Sess().cursor(QStringLiteral("FrmrLichDelo")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrLichDelo::EditFrmrLichDelo(data::Cursor& table, data::Record row, const QString& tipKnopki,
                                   uint32_t recno)
    : SectionEditor(LichDeloSection(), table, std::move(row), tipKnopki, recno, 720, 420),
      mode_(tipKnopki),
      recno_(recno) {
    setObjectName(QStringLiteral("EditFrmrLichDelo"));
    setWindowTitle(QStringLiteral("Редактирование личного дела"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 200); };
    auto button = [this](const char* name, const QRect& g, void (EditFrmrLichDelo::*fn)()) {
        return PickButton(this, name, g, fn);
    };
    // These inputs are bound like the others, so a load shows their text, but they cannot be typed
    // in: a name changes only together with its code, through a picker or the rules.
    auto readOnly = [&b, this](const char* name, const QRect& g) {
        auto* e = b.bind(new QLineEdit(this), QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setGeometry(g);
        return e;
    };
    const int x = 215;
    label("Должность", 12);
    DolFrmr = readOnly("DolFrmr", {x, 12, 390, 24});
    VibratDol = button("VibratDol", {615, 12, 90, 24}, &EditFrmrLichDelo::PickDol);

    label("Тип занятия должности", 46);
    cVidOkl = new forms::CodeCombo(this);
    cVidOkl->setLabels(aVidOkl.labels());
    b.bind(cVidOkl, QStringLiteral("cVidOkl"))->setGeometry(x, 46, 260, 24);

    label("Ставка", 80);
    Stavka = b.bind(new forms::NumberEdit(this, 5, 2), QStringLiteral("Stavka"));
    Stavka->setGeometry(x, 80, 70, 24);

    label("Дата начала", 114);
    sDate = b.bind(new forms::DateEdit(this), QStringLiteral("sDate"));
    sDate->setGeometry(x, 114, 100, 24);

    label("Дата окончания", 148);
    eDate = b.bind(new forms::DateEdit(this), QStringLiteral("eDate"));
    eDate->setGeometry(x, 148, 100, 24);

    label("Основание окончания", 182);
    cOsnovUvol = new forms::CodeCombo(this);
    cOsnovUvol->setLabels(aVidEndLichDeloFrmr.labels());
    b.bind(cOsnovUvol, QStringLiteral("cOsnovUvol"))->setGeometry(x, 182, 180, 24);

    label("Причина увольнения", 216);
    PrichUvol = readOnly("PrichUvol", {x, 216, 390, 24});
    VibratPrich = button("VibratPrich", {615, 216, 90, 24}, &EditFrmrLichDelo::PickPrich);

    label("Целевая подготовка", 250);
    OkCelev = b.bind(new forms::CheckBox(QString(), this), QStringLiteral("OkCelev"));
    OkCelev->setGeometry(x, 250, 30, 24);

    label("Структурное подразделение", 284);
    OtdFrmr = readOnly("OtdFrmr", {x, 284, 390, 24});
    VibratOtd = button("VibratOtd", {615, 284, 90, 24}, &EditFrmrLichDelo::PickOtd);

    label("Отделение стационара", 318);
    SubOtd = readOnly("SubOtd", {x, 318, 390, 24});
    VibratSubOtd = button("VibratSubOtd", {615, 318, 90, 24}, &EditFrmrLichDelo::PickSubOtd);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(510, 384, 100, 27);
    // The result is dropped here: after a refusal or a failure the form simply stays open with its
    // values.
    connect(Zapisat, &QPushButton::clicked, this, [this] { SaveLichDelo(); });

    // The rules run on opening and after every change they depend on: the end date, the basis and
    // whatever a picker set.
    on(QStringLiteral("open"), [this] { Enable(); });
    on(QStringLiteral("eDate"), [this] { Enable(); });
    on(QStringLiteral("cOsnovUvol"), [this] { Enable(); });
    on(QStringLiteral("picked"), [this] { Enable(); });
    // Fires when editing ends, not on each keystroke. A half-typed date is not valid, and the
    // rules would then empty the basis and the reason while the user is still typing.
    connect(eDate, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("eDate")); });
    // The activated signal comes only from a user's choice, so loading the copy into the combo
    // does not start the rules again.
    connect(cOsnovUvol, qOverload<int>(&QComboBox::activated), this,
            [this](int) { fire(QStringLiteral("cOsnovUvol")); });
}

void EditFrmrLichDelo::tips() {
    // The long names of the federal register show whole in the hint.
    for (QLineEdit* e : {DolFrmr, OtdFrmr, SubOtd}) e->setToolTip(e->text().right(127));
}

void EditFrmrLichDelo::Enable() {
    // The rules get the whole copy and return it with closed values emptied, and put writes that
    // back. With basis 2 and reason 5, clearing the end date sets both codes to 0, empties the
    // reason's name and closes both inputs.
    const lichdelo::Enabled e = lichdelo::LichDeloEnabling(copy_.row(), copy_.texts());
    copy_.put(e.row, e.texts);
    cOsnovUvol->setEnabled(e.cOsnovUvol);
    VibratPrich->setEnabled(e.VibratPrich);
    VibratSubOtd->setEnabled(e.VibratSubOtd);
    // The texts are shown after the rules; the hints follow them.
    QMetaObject::invokeMethod(
        this, [this] { tips(); }, Qt::QueuedConnection);
}

void EditFrmrLichDelo::PickDol() {
    // Takes what was typed in the other inputs into the record first; without it the load at the
    // end would overwrite them with older values.
    binding().store();
    set(QStringLiteral("cDolFrmr"), 0);
    set(QStringLiteral("DolFrmr"), QString());
    const data::Record r = SelectFrmrDol();
    // The post was emptied before the picker opened, so leaving the picker without a choice clears
    // it.
    if (r.size() > 0) {
        set(QStringLiteral("cDolFrmr"), r.get(QStringLiteral("cDolFrmr")));
        set(QStringLiteral("DolFrmr"), r.get(QStringLiteral("DolFrmr")));
    }
    binding().load();
    fire(QStringLiteral("picked"));
}

void EditFrmrLichDelo::PickPrich() {
    // Stored first for the same reason as in PickDol. The button is open only while the basis is
    // 2, so the reason set here belongs to a dismissal.
    binding().store();
    set(QStringLiteral("cPrichUvol"), 0);
    set(QStringLiteral("PrichUvol"), QString());
    const data::Record r = SelectFrmrPrichUvol();
    set(QStringLiteral("cPrichUvol"), r.get(QStringLiteral("cPrichUvol")).toInt());
    set(QStringLiteral("PrichUvol"), r.get(QStringLiteral("PrichUvol")).text());
    binding().load();
    fire(QStringLiteral("picked"));
}

void EditFrmrLichDelo::PickOtd() {
    binding().store();
    // The subdivision goes with the department: one kept from the former department would be a
    // child of another parent.
    for (const char* f : {"OtdOid", "OtdFrmr", "SubOtdOid", "SubOtd", "FatherOid"})
        set(QString::fromLatin1(f), QString());
    const data::Record r = SelectFrmrOtd();
    for (const char* f : {"OtdOid", "OtdFrmr", "FatherOid"})
        set(QString::fromLatin1(f), r.get(QString::fromLatin1(f)).text());
    set(QStringLiteral("OkSubOtd"), SubOtdCount(v(QStringLiteral("OtdOid")).text()) > 0);
    // The flag for subdivisions was counted just above from the new OID: three child rows give
    // true, none or an empty OID gives false. The event below lets the rules open or close the
    // subdivision button by it.
    binding().load();
    fire(QStringLiteral("picked"));
}

void EditFrmrLichDelo::PickSubOtd() {
    binding().store();
    set(QStringLiteral("SubOtdOid"), QString());
    set(QStringLiteral("SubOtd"), QString());
    // The picker offers only the children of the department now in the copy, so the department has
    // to be picked first.
    const data::Record r = SelectFrmrSubOtd(v(QStringLiteral("OtdOid")).text());
    set(QStringLiteral("SubOtdOid"), r.get(QStringLiteral("SubOtdOid")).text());
    set(QStringLiteral("SubOtd"), r.get(QStringLiteral("SubOtd")).text());
    binding().load();
    fire(QStringLiteral("picked"));
}

lichdelo::LichDeloRow EditFrmrLichDelo::values() const {
    lichdelo::LichDeloRow r = copy_.row();
    // The number comes from the form, not the copy, whose recno is not a column. It is 0 until the
    // first save, then the number of the appended record.
    r.recno = mode_ == kEdit ? recno_ : 0;
    return r;
}

core::Verdict EditFrmrLichDelo::check(const core::RuleHooks&) {
    data::Session& s = shell::Sess();
    lichdelo::Check in;
    // Reads the copy, not the inputs, so the caller has to store the binding beforehand.
    in.rec = values();
    in.mode = mode_ == kEdit ? lichdelo::Mode::Edit : lichdelo::Mode::Append;
    // Only an edit has a stored row to compare with; for an append in.stored keeps its default.
    if (in.mode == lichdelo::Mode::Edit) {
        data::Cursor& c = s.cursor(LichDeloSection().table);
        // The guard is taken before the cursor moves, because the list shows this same table and
        // its place must not change under it.
        data::CursorState keep(c);
        c.goTo(recno_);
        in.stored = lichdelo::ReadLichDeloRow(c);
    }
    // The flag is passed separately because it belongs to the texts and is no column of the row.
    in.OkSubOtd = copy_.texts().OkSubOtd;
    in.DateOtch = shell::var::DateOtch.get();
    in.today = core::today();
    in.bDate = regvar::bDate.get();
    in.freeRate = LpuInList(spislpu::SvobStav, cLpu());
    const lichdelo::TableLookups look(s);
    const bool shtt = look.shttHasRows();
    // The wait message shows only when there are staffing rows to go through, and the same flag
    // takes it down after the check.
    if (shtt) forms::dialogs().showWait(QStringLiteral("Идет анализ штатного расписания ..."));
    const core::Verdict verdict = lichdelo::CheckLichDelo(in, look);
    if (shtt) forms::dialogs().clearWait();
    return verdict;
}

bool EditFrmrLichDelo::SaveLichDelo() {
    // The check and the write both work from the copy, so the last typed values must reach it
    // first.
    binding().store();
    if (!QueueReady()) return false;
    const core::Verdict verdict = check({});
    if (verdict.blocked()) {
        regvar::StrError = verdict.error;
        ErrorMes(verdict.error);
        // The verdict names the field at fault; a field with no control on this form gives null,
        // and then the focus stays where it is.
        if (QWidget* w = binding().control(verdict.focus)) w->setFocus();
        return false;
    }
    // Asked only once the rules have passed, so the user never confirms a record that would then
    // be refused.
    if (!Continue(QStringLiteral("записать ?"))) return false;
    data::Session& s = shell::Sess();
    try {
        if (mode_ == kAppend) {
            const lichdelo::LichDeloRow added = lichdelo::AppendLichDelo(s, values());
            // The key given by the append goes into the copy; without it the next save would send
            // the row with its old key.
            copy_.update([&added](lichdelo::LichDeloRow& r, lichdelo::LichDeloTexts&) {
                r.cLichDelo = added.cLichDelo;
            });
            recno_ = added.recno;
            // From here the form edits the record just added, so pressing the button again updates
            // it and does not append a second one.
            mode_ = kEdit;
            regvar::TipKnopki = mode_;
        } else {
            lichdelo::UpdateLichDelo(s, values());
        }
    } catch (const shell::FrmrNotQueued&) {
        // An exception in the append skips the switch to edit mode, so mode_ and recno_ keep their
        // values and the next attempt is an append again.
        ErrorMes(kTextNotQueued);
        return false;
    } catch (const dbf::Error& e) {
        // The record held elsewhere, or the table failing: nothing written, the form keeps its values.
        ErrorMes(e.kind() == dbf::ErrorKind::RecordLocked ? kTextLocked : e.message());
        return false;
    }
    // Shows the copy as saved; the form is not closed here.
    binding().load();
    forms::dialogs().showWait(QStringLiteral("Запись произведена"));
    return true;
}

}  // namespace pf
