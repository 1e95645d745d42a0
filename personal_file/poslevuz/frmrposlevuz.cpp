/*
 * Describes the postgraduate section and supplies its list and edit form. The definition tells the
 * shared list and editor classes which table, links and columns to use. In the form, copy_ is a
 * typed view of the record that the controls are bound to, so a method that changes it, such as
 * PickVuzSuz, first stores the controls and afterwards loads them again. User changes become named
 * steps through fire, and their handlers end in Enable, which passes the copy and the control
 * states through PosleVuzEnabling. On saving, normalise and check apply the section's rules to the
 * same copy.
 */
#include "personal_file/poslevuz/frmrposlevuz.h"

#include <QEvent>
#include <QLabel>

#include "personal_file/forms/celevobuch.h"
#include "personal_file/forms/dokprizninostrobr.h"
#include "personal_file/forms/dubldok.h"
#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/lookups.h"
#include "personal_file/framework/stpcontacts.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/pickers/selectfrmrregion.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "personal_file/pickers/selectfrmrvuzsuz.h"
#include "personal_file/poslevuz/editfrmruchstep.h"
#include "personal_file/variables.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace pf {

namespace {

// The name of a code in a dictionary that the section table is not linked to.
QString nameOf(const char* alias, const char* tag, const char* field, long long code) {
    // Zero or a negative code means nothing was chosen, so no search is made.
    if (code <= 0) return QString();
    return SeekByCode<QString>(
               QLatin1String(alias), QLatin1String(tag), core::Value(code),
               [field](const data::Cursor& c) { return c.text(c.field(QLatin1String(field))).trimmed(); })
        .value_or(QString());
}

}  // namespace

const SectionDef& PosleVuzSection() {
    // One definition serves the list and the editors, which refer to it; it is built on first use
    // and not changed afterwards.
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrPosleVuz");
        d.listTag = QStringLiteral("DateDok");
        // These links let the list read a name from the related row. The science dictionaries
        // aren't among them, which is why addDisplayTexts looks those names up by code.
        d.relations = {{QStringLiteral("cStranaObr"), QStringLiteral("Strana")},
                       {QStringLiteral("cVuzSuz"), QStringLiteral("FrmrVuzSuz")},
                       {QStringLiteral("cSpecDop"), QStringLiteral("FrmrSpecDop")},
                       {QStringLiteral("cRegCelev"), QStringLiteral("FrmrRegion")}};
        // The order of the columns matters: the list constructor sets their widths by position.
        d.columns = {{QStringLiteral("Тип образования"), QStringLiteral("BrowVidPosleVuzFrmr()")},
                     {QStringLiteral("Год поступления"), QStringLiteral("sGodPosle")},
                     {QStringLiteral("Учебное заведение"), QStringLiteral("BrowVuzSuz()")},
                     {QStringLiteral("Серия диплома"), QStringLiteral("SeriaDok")},
                     {QStringLiteral("Номер диплома"), QStringLiteral("NomerDok")}};
        // Kept as a pointer, so Enable reads the variable's value at that moment and not the one
        // it had when the definition was built.
        d.gate = &pfvar::OkPosleVuz;
        d.asksAddMode = true;
        d.prefill = [](data::Record& r, const WorkerContext& w, bool) {
            // The question comes first, because the answer decides whether a post is needed and
            // whose it is.
            const int mode = FrmrAppRegimAsk();
            // Mode 1 takes the main post's internship, mode 2 that of a post the user chooses.
            const LorvekRow l = mode == 1   ? w.lorvekRow()
                                : mode == 2 ? LorvekRow::fromRecord(ChoosePost())
                                            : LorvekRow();
            // In any other mode the post is a blank LorvekRow, so only its default date and
            // speciality reach the prefill.
            PrefillPosleVuz(r, mode, l.DateDopObr, l.cSpcDopObr, PrefillTableLookups());
        };
        d.kindCreate = QStringLiteral("PersonEducationPostgraduateCreate");
        d.kindUpdate = QStringLiteral("PersonEducationPostgraduateUpdate");
        d.kindDelete = QStringLiteral("PersonEducationPostgraduateDelete");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrPosleVuzList::FrmrPosleVuzList(data::Cursor& table)
    : SectionList(PosleVuzSection(), table, QStringLiteral("Послевузовское образование"), 860, 470) {
    setObjectName(QStringLiteral("FrmrPosleVuz"));
    // One width for each of the five columns of PosleVuzSection, in the same order; a column added
    // there needs a width here and a higher loop bound.
    const int widths[] = {140, 110, 360, 100, 110};
    for (int i = 0; i < 5; ++i) grid()->setColumnWidth(i, widths[i]);
    // The grid ends at 42 + 300 = 342, just above the note that starts at 348.
    grid()->setGeometry(10, 42, 840, 300);
    auto* stp =
        new QLabel(QStringLiteral("Если в справочнике нет учебного заведения, тогда надо обратиться в СТП "
                                  "ЕГИСЗ") +
                       StpContacts(),
                   this);
    stp->setObjectName(QStringLiteral("Stp"));
    stp->setWordWrap(true);
    stp->setGeometry(10, 348, 840, 36);
}

void FrmrPosleVuzList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    // Without fromLinks the texts stay empty and are still written, so the record has its display
    // columns in either case.
    PosleVuzTexts texts;
    if (fromLinks) {
        const data::Cursor& t = table();
        // The codes come from the record, while the linked names come from the table's current
        // row, so the two must belong to the same row.
        const PosleVuzRow row = PosleVuzColumns().fromRecord(r);
        LinkedPlaceTexts(texts, row, t);
        const QString spec = related(t, "FrmrSpecDop", "SpecDop");
        // Without this test a row with no speciality would show the bare " ()" that SpecDopDisplay
        // makes of two empty texts.
        if (row.cSpecDop > 0 && !spec.isEmpty())
            texts.SpecDop = SpecDopDisplay(spec, related(t, "FrmrSpecDop", "Grup"));
        // Each of these names costs a search in its dictionary, made only when the code is above
        // zero.
        texts.NaukaOtr = nameOf("FrmrNaukaOtr", "cNaukaOtr", "NaukaOtr", row.cNaukaOtr);
        texts.NaukaSpc1 = nameOf("FrmrNaukaSpec", "cNaukaSpec", "NaukaSpec", row.cNaukaSpc1);
        texts.NaukaSpc2 = nameOf("FrmrNaukaSpec", "cNaukaSpec", "NaukaSpec", row.cNaukaSpc2);
    }
    PosleVuzTextColumns().intoRecord(texts, r);
}

void FrmrPosleVuzList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    // The row is moved into the editor and must not be used here afterwards; editorOpener goes
    // along so that the caller can supply another way of opening.
    ShowEditor<EditFrmrPosleVuz>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

void OpenFrmrPosleVuz() {
    // The list lives on the stack, and with it its controls, until Show has returned.
    FrmrPosleVuzList list(shell::Sess().cursor(QStringLiteral("FrmrPosleVuz")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrPosleVuz::EditFrmrPosleVuz(data::Cursor& table, data::Record row, const QString& tipKnopki,
                                   uint32_t recno)
    : SectionEditor(PosleVuzSection(), table, std::move(row), tipKnopki, recno, 760, 520) {
    setObjectName(QStringLiteral("EditFrmrPosleVuz"));
    setWindowTitle(QStringLiteral("Редактирование послевузовского образования"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y, int x = 10, int w = 200) {
        return FieldLabel(this, text, x, y, w);
    };
    // The caption goes through fromUtf8 because it is Cyrillic; the control names are plain Latin
    // and need only fromLatin1.
    auto button = [this](const char* name, const char* caption, const QRect& g) {
        return NamedButton(this, name, QString::fromUtf8(caption), g);
    };
    auto readOnly = [&b, this](const char* name, const QRect& g) {
        auto* e = b.bind(new QLineEdit(this), QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setGeometry(g);
        return e;
    };
    const int x = 215;
    label("Место получения образования", 12);
    cMestoObr = new forms::CodeCombo(this);
    cMestoObr->setLabels(aVidMestoObrFrmr.labels());
    b.bind(cMestoObr, QStringLiteral("cMestoObr"))->setGeometry(x, 12, 260, 24);

    label("Образовательное учреждение", 46);
    // Unlike the country, the speciality and the region, this name can also be typed; Enable
    // switches it to read-only when the rules ask for it.
    VuzSuz = b.bind(new QLineEdit(this), QStringLiteral("VuzSuz"));
    VuzSuz->setMaxLength(254);
    VuzSuz->setGeometry(x, 46, 430, 24);
    VibratVuzSuz = button("VibratVuzSuz", "Выбрать", {655, 46, 90, 24});

    label("Страна", 80);
    StranaObr = readOnly("StranaObr", {x, 80, 430, 24});
    VibratStrana = button("VibratStrana", "Выбрать", {655, 80, 90, 24});

    label("Республика", 114);
    cRespubObr = new forms::CodeCombo(this);
    cRespubObr->setLabels(aVidRespublic.labels());
    cRespubObr->setMaxVisibleItems(14);
    b.bind(cRespubObr, QStringLiteral("cRespubObr"))->setGeometry(x, 114, 260, 24);

    label("Тип образования", 148);
    cVidPosle = new forms::CodeCombo(this);
    cVidPosle->setLabels(aVidPosleVuzFrmr.labels());
    b.bind(cVidPosle, QStringLiteral("cVidPosle"))->setGeometry(x, 148, 200, 24);
    // The filter lets the form notice the focus entering this combo, which eventFilter uses to
    // refresh the institution's tooltip.
    cVidPosle->installEventFilter(this);

    label("Специальность", 182);
    SpecDop = readOnly("SpecDop", {x, 182, 430, 24});
    VibratSpecDop = button("VibratSpecDop", "Выбрать", {655, 182, 90, 24});

    label("Год поступления", 216);
    sGodPosle = b.bind(new forms::NumberEdit(this, 4, 0), QStringLiteral("sGodPosle"));
    sGodPosle->setGeometry(x, 216, 60, 24);
    label("(четыре знака)", 216, x + 70, 120);
    OkUchNast = b.bind(new forms::CheckBox(QStringLiteral("Учится по настоящее время"), this),
                       QStringLiteral("OkUchNast"));
    OkUchNast->setGeometry(x + 200, 216, 230, 24);

    label("Серия диплома", 250);
    SeriaDok = b.bind(new QLineEdit(this), QStringLiteral("SeriaDok"));
    SeriaDok->setMaxLength(6);
    SeriaDok->setGeometry(x, 250, 90, 24);

    label("Номер диплома", 284);
    NomerDok = b.bind(new QLineEdit(this), QStringLiteral("NomerDok"));
    NomerDok->setMaxLength(7);
    NomerDok->setGeometry(x, 284, 100, 24);

    label("Дата выдачи", 318);
    DateDok = b.bind(new forms::DateEdit(this), QStringLiteral("DateDok"));
    DateDok->setGeometry(x, 318, 100, 24);

    OkCelev = b.bind(new forms::CheckBox(QStringLiteral("Целевое обучение (заказчик)"), this),
                     QStringLiteral("OkCelev"));
    OkCelev->setGeometry(10, 352, 200, 24);
    RegCelev = readOnly("RegCelev", {x, 352, 430, 24});
    VibratRegion = button("VibratRegion", "Выбрать", {655, 352, 90, 24});

    UchStep = button("UchStep", "Указать ученую степень", {10, 396, 200, 28});
    Dokument = button("Dokument", "Документ", {220, 396, 110, 28});
    Dubl = button("Dubl", "Дубликат", {340, 396, 110, 28});
    Celev = button("Celev", "Целевой обучение", {460, 396, 150, 28});

    // Zapisat isn't declared in this class but inherited, and it has to be created here before
    // controls() or Enable() touches it.
    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(550, 484, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] { Save(); });

    connect(VibratVuzSuz, &QPushButton::clicked, this, &EditFrmrPosleVuz::PickVuzSuz);
    connect(VibratStrana, &QPushButton::clicked, this, &EditFrmrPosleVuz::PickStrana);
    connect(VibratSpecDop, &QPushButton::clicked, this, &EditFrmrPosleVuz::PickSpecDop);
    connect(VibratRegion, &QPushButton::clicked, this, &EditFrmrPosleVuz::PickRegion);
    connect(UchStep, &QPushButton::clicked, this, &EditFrmrPosleVuz::OpenUchStep);
    // The argument is a null pointer that is never read: its type alone tells which dialog to
    // create, so one lambda serves three buttons.
    auto sub = [this](auto* dialogTag) {
        using D = std::remove_pointer_t<decltype(dialogTag)>;
        // The dialog works on the same row, so typed values must be in it before it opens and its
        // changes must be loaded back after it closes.
        binding().store();
        D d(this->row());
        d.Show();
        binding().load();
    };
    connect(Dokument, &QPushButton::clicked, this, [sub] { sub(static_cast<DokPriznInostrObr*>(nullptr)); });
    connect(Dubl, &QPushButton::clicked, this, [sub] { sub(static_cast<DublDok*>(nullptr)); });
    connect(Celev, &QPushButton::clicked, this, [sub] { sub(static_cast<CelevObuch*>(nullptr)); });

    // The starting point for telling a real change of the date from a mere visit to the field.
    lastDate_ = copy_.row().DateDok;
    on(QStringLiteral("open"), [this] { Enable(); });
    // Changing the place or the date drops the institution, whatever the place.
    on(QStringLiteral("cMestoObr"), [this] {
        clearVuz();
        Enable();
    });
    on(QStringLiteral("DateDok"), [this] {
        clearVuz();
        Enable();
    });
    // These steps change no institution themselves, so they only apply the enabling rules;
    // "picked" is fired at the end of PickVuzSuz.
    for (const char* t : {"cVidPosle", "OkUchNast", "OkCelev", "picked"})
        on(QString::fromLatin1(t), [this] { Enable(); });
    // The activated signal comes only from the user's choice, so setting the combo from the record
    // doesn't fire the step and drop the institution.
    connect(cMestoObr, qOverload<int>(&QComboBox::activated), this,
            [this](int) { fire(QStringLiteral("cMestoObr")); });
    connect(cVidPosle, qOverload<int>(&QComboBox::activated), this,
            [this](int) { fire(QStringLiteral("cVidPosle")); });
    // The signal also comes when the field is merely left, so without the comparison tabbing
    // through an unchanged date would empty the institution.
    connect(DateDok, &QLineEdit::editingFinished, this, [this] {
        if (DateDok->value() == lastDate_) return;
        // Remembered before the step is fired, so that a repeated signal during it finds the date
        // unchanged.
        lastDate_ = DateDok->value();
        fire(QStringLiteral("DateDok"));
    });
    // The clicked signal isn't sent when the box is set from code, so loading the record doesn't
    // start the rules again.
    connect(OkUchNast, &QCheckBox::clicked, this, [this](bool) { fire(QStringLiteral("OkUchNast")); });
    connect(OkCelev, &QCheckBox::clicked, this, [this](bool) { fire(QStringLiteral("OkCelev")); });
}

// The code and the name go together; a name left behind would look like a chosen institution
// without a code.
void EditFrmrPosleVuz::clearVuz() {
    copy_.update([](PosleVuzRow& r, PosleVuzTexts& t) {
        r.cVuzSuz = 0;
        t.VuzSuz.clear();
    });
}

// Takes a snapshot of the current states, which Enable gives to the rules as their starting point.
// A control the rules govern has to appear both here and in Enable.
PosleVuzControls EditFrmrPosleVuz::controls() const {
    PosleVuzControls c;
    c.Zapisat = Zapisat->isEnabled();
    // The institution is governed by its read-only state, not by being disabled, so its text can
    // still be selected and copied.
    c.VuzSuzReadOnly = VuzSuz->isReadOnly();
    c.VuzSuzToolTip = VuzSuz->toolTip();
    c.VibratVuzSuz = VibratVuzSuz->isEnabled();
    c.cRespubObr = cRespubObr->isEnabled();
    c.OkUchNast = OkUchNast->isEnabled();
    c.VibratStrana = VibratStrana->isEnabled();
    c.Dokument = Dokument->isEnabled();
    c.VibratSpecDop = VibratSpecDop->isEnabled();
    c.UchStep = UchStep->isEnabled();
    c.SeriaDok = SeriaDok->isEnabled();
    c.NomerDok = NomerDok->isEnabled();
    c.DateDok = DateDok->isEnabled();
    c.OkCelev = OkCelev->isEnabled();
    c.VibratRegion = VibratRegion->isEnabled();
    c.Celev = Celev->isEnabled();
    return c;
}

void EditFrmrPosleVuz::Enable() {
    // A section without a gate counts as open.
    const bool gate = !def().gate || def().gate->get();
    // The rules work on values alone and return a new row, new texts and new states; nothing on
    // the form changes during the call.
    const PosleVuzEnabled e = PosleVuzEnabling(copy_.row(), copy_.texts(), gate, controls());
    // The rules may have altered the row as well as the controls, so their version replaces the
    // copy.
    copy_.put(e.row, e.texts);
    const PosleVuzControls& c = e.controls;
    Zapisat->setEnabled(c.Zapisat);
    VuzSuz->setReadOnly(c.VuzSuzReadOnly);
    VuzSuz->setToolTip(c.VuzSuzToolTip);
    VibratVuzSuz->setEnabled(c.VibratVuzSuz);
    cRespubObr->setEnabled(c.cRespubObr);
    OkUchNast->setEnabled(c.OkUchNast);
    VibratStrana->setEnabled(c.VibratStrana);
    Dokument->setEnabled(c.Dokument);
    VibratSpecDop->setEnabled(c.VibratSpecDop);
    UchStep->setEnabled(c.UchStep);
    SeriaDok->setEnabled(c.SeriaDok);
    NomerDok->setEnabled(c.NomerDok);
    DateDok->setEnabled(c.DateDok);
    OkCelev->setEnabled(c.OkCelev);
    VibratRegion->setEnabled(c.VibratRegion);
    Celev->setEnabled(c.Celev);
    // Takes over the date the rules left, so that leaving the date field isn't mistaken for a
    // change by the user.
    lastDate_ = e.row.DateDok;
}

bool EditFrmrPosleVuz::eventFilter(QObject* watched, QEvent* event) {
    // Applies only to place code 1. A name of 150 characters leaves its last 127 in the tooltip,
    // and a name of up to 127 is shown whole.
    if (watched == cVidPosle && event->type() == QEvent::FocusIn && copy_.row().cMestoObr == 1)
        VuzSuz->setToolTip(VuzSuz->text().right(127));
    // The event is passed on in every case, so the combo still receives its focus.
    return SectionEditor::eventFilter(watched, event);
}

void EditFrmrPosleVuz::PickVuzSuz() {
    binding().store();
    // Cleared before the picker opens, so the old institution is gone even when nothing is chosen.
    clearVuz();
    data::Record r;
    // Read after the store, so the year, the date and the check box are those now on the form.
    const PosleVuzRow c = copy_.row();
    if (c.OkUchNast) {
        // A course in progress: the institutions open for an entry in its year and still open. The
        // picker's validity date is the year's last day, which holds the same rows.
        const int year = c.sGodPosle;
        // For 2023 the picker shows 31.12.2023. An empty year becomes 1, since QDate has no year
        // 0, but the condition still gets the year as entered.
        r = SelectFrmrVuzSuz(QDate(std::max(year, 1), 12, 31), [year](const data::Cursor& c) {
            return VuzSuzOpenForEntry(c.date(c.field(QStringLiteral("sDateVzSz"))),
                                      c.date(c.field(QStringLiteral("eDateVzSz"))), year);
        });
    } else {
        // A finished course needs no further condition: validity on the diploma's date decides
        // alone.
        r = SelectFrmrVuzSuz(c.DateDok);
    }
    takePicked(r, "cVuzSuz", "VuzSuz");
    binding().load();
    // Runs Enable, because whether an institution is chosen is part of what the rules are given.
    fire(QStringLiteral("picked"));
}

void EditFrmrPosleVuz::PickStrana() {
    binding().store();
    // As with the institution, the old country is dropped first and doesn't return when the picker
    // is closed.
    clearPair("cStranaObr", "StranaObr");
    const data::Record r = SelectStranaFrmr();
    // The picker returns cStrana and Strana, while this table calls the pair cStranaObr and
    // StranaObr, so both sets of names are given.
    takePicked(r, "cStranaObr", "StranaObr", "cStrana", "Strana");
    binding().load();
}

void EditFrmrPosleVuz::PickSpecDop() {
    // Only current specialities are offered here, yet an older record may hold one that has since
    // been closed; the list still shows its name through the link.
    pickPairAsIs("cSpecDop", "SpecDop", [] { return SelectFrmrSpecDopCurrent(); });
}

void EditFrmrPosleVuz::PickRegion() {
    binding().store();
    // The region here is the customer's in targeted training, kept in its own pair of columns,
    // hence the change of names from cRegion and Region below.
    clearPair("cRegCelev", "RegCelev");
    const data::Record r = SelectFrmrRegion();
    takePicked(r, "cRegCelev", "RegCelev", "cRegion", "Region");
    binding().load();
}

void EditFrmrPosleVuz::OpenUchStep() {
    binding().store();
    // The dialog edits this form's row itself, so the degree reaches the table only when this form
    // is saved.
    EditFrmrUchStep d(row());
    d.Show();
    binding().load();
}

void EditFrmrPosleVuz::normalise() {
    // The typed institution name is passed by pointer so that the rules can correct it together
    // with the row.
    copy_.update([](PosleVuzRow& r, PosleVuzTexts& t) { NormalisePosleVuz(r, &t.VuzSuz); });
}

core::Verdict EditFrmrPosleVuz::check(const core::RuleHooks& hooks) {
    EduContext ctx = eduContext();
    // The region of the institution comes from the shell's variables and is added to the common
    // context for the rules that need it.
    ctx.cRegionLpu = shell::var::cRegionLpu.get();
    ctx.regionLpu = shell::var::RegionLpu.get();
    // The hooks arrive as const, so a copy is made; only the warning is replaced, and the caller's
    // other hooks stay in force.
    core::RuleHooks h = hooks;
    h.warning = [](const QString& text) { OkMesAlarm(text); };
    // The institution's name is passed beside the row because it is a display text and not one of
    // the row's typed columns.
    return CheckPosleVuz(copy_.row(), copy_.texts().VuzSuz, ctx, PosleVuzTableLookups(), h);
}

}  // namespace pf
