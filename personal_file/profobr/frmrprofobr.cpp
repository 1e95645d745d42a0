/*
 * Runs the professional education section of a worker: ProfObrSection describes its table, list
 * columns and prefill, FrmrProfObrList shows the rows and offers to send them, and EditFrmrProfObr
 * edits one row. The form keeps that row in the typed copy_; widget signals become named events
 * through fire(), whose handlers drop choices that no longer fit and then call Enable() to apply
 * the rules. Pickers and side dialogs also change the copy, so they run between binding().store()
 * and binding().load(): without the first, typed input would be lost, and without the second, the
 * fields would show old values.
 */
#include "personal_file/profobr/frmrprofobr.h"

#include <QLabel>
#include <QRegularExpressionValidator>

#include "personal_file/forms/celevobuch.h"
#include "personal_file/forms/dokprizninostrobr.h"
#include "personal_file/forms/dubldok.h"
#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/stpcontacts.h"
#include "personal_file/pickers/selectfrmrkvalifobr.h"
#include "personal_file/pickers/selectfrmrregion.h"
#include "personal_file/pickers/selectfrmrspecobr.h"
#include "personal_file/pickers/selectfrmrvuzsuz.h"
#include "personal_file/profobr/rules.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/dictionaries.h"
#include "shell/frmrhooks.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace pf {

const SectionDef& ProfObrSection() {
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrProfObr");
        d.listTag = QStringLiteral("DateDok");
        // The names on the right are used again below, in the column FrmrSpecObr.SpecObr and in
        // addDisplayTexts, so a renamed relation has to be changed there too.
        d.relations = {{QStringLiteral("cStranaObr"), QStringLiteral("Strana")},
                       {QStringLiteral("cRegCelev"), QStringLiteral("FrmrRegion")},
                       {QStringLiteral("cVuzSuz"), QStringLiteral("FrmrVuzSuz")},
                       {QStringLiteral("cSpecObr"), QStringLiteral("FrmrSpecObr")},
                       {QStringLiteral("cKvalifObr"), QStringLiteral("FrmrKvalifObr")}};
        d.columns = {{QStringLiteral("Образовательное учреждение"), QStringLiteral("BrowVuzSuz()")},
                     {QStringLiteral("Специальность"), QStringLiteral("FrmrSpecObr.SpecObr")},
                     {QStringLiteral("Дата выдачи документа"), QStringLiteral("DateDok")},
                     {QStringLiteral("Серия документа"), QStringLiteral("SeriaDok")},
                     {QStringLiteral("Номер документа"), QStringLiteral("NomerDok")}};
        d.prefill = [](data::Record& r, const WorkerContext& w, bool listEmpty) {
            ProfObrRow row = ProfObrColumns().fromRecord(r);
            row.cMestoObr = 1;
            if (listEmpty) {
                // The first education of a worker starts from the register row's diploma.
                const LorvekRow l = w.lorvekRow();
                // Text for which OnlyDashes holds counts as empty; other text loses its outer
                // blanks, so " 1234 " becomes "1234".
                auto clean = [](const QString& s) { return OnlyDashes(s) ? QString() : s.trimmed(); };
                row.DateDok = l.DateDipl;
                row.SeriaDok = clean(l.SeriaDipl);
                row.NomerDok = clean(l.NomerDipl);
            }
            ProfObrColumns().intoRecord(row, r);
        };
        d.kindCreate = QStringLiteral("PersonEducationProfCreate");
        d.kindUpdate = QStringLiteral("PersonEducationProfUpdate");
        d.kindDelete = QStringLiteral("PersonEducationProfDelete");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrProfObrList::FrmrProfObrList(data::Cursor& table)
    : SectionList(ProfObrSection(), table, QStringLiteral("Профессиональное образование"), 900, 470) {
    setObjectName(QStringLiteral("FrmrProfObr"));
    // Widths follow the order of d.columns and add up to 845 pixels, within the grid's 880.
    grid()->setColumnWidth(0, 255);
    grid()->setColumnWidth(1, 175);
    grid()->setColumnWidth(2, 165);
    grid()->setColumnWidth(3, 125);
    grid()->setColumnWidth(4, 125);
    grid()->setGeometry(10, 42, 880, 300);
    auto* stp =
        new QLabel(QStringLiteral("Если в справочнике нет учебного заведения, тогда надо обратиться в СТП "
                                  "ЕГИСЗ") +
                       StpContacts(),
                   this);
    stp->setObjectName(QStringLiteral("Stp"));
    stp->setWordWrap(true);
    stp->setGeometry(10, 348, 880, 36);
    OtpravFrmr = new QPushButton(QStringLiteral("Отправить данные на ФРМР"), this);
    OtpravFrmr->setObjectName(QStringLiteral("OtpravFrmr"));
    OtpravFrmr->setGeometry(450, 390, 220, 28);
    connect(OtpravFrmr, &QPushButton::clicked, this, &FrmrProfObrList::Otprav);
}

// The texts are written in either case, so the record has the display names even when fromLinks is
// false and they are blank. With fromLinks the dictionary texts are read through the table's
// cursor and not from r, so the cursor must stand on the row that r came from.
void FrmrProfObrList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    ProfObrTexts texts;
    if (fromLinks) {
        const data::Cursor& t = table();
        LinkedPlaceTexts(texts, ProfObrColumns().fromRecord(r), t);
        texts.SpecObr = related(t, "FrmrSpecObr", "SpecObr");
        texts.KvalifObr = related(t, "FrmrKvalifObr", "KvalifObr");
    }
    ProfObrTextColumns().intoRecord(texts, r);
}

void FrmrProfObrList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    ShowEditor<EditFrmrProfObr>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

// Goes through a chain of conditions: rowIsWorkers() must hold, the worker must have
// accreditation, the user must agree, and the send hook must be installed. Whichever step ends the
// chain, the list goes back to its first row and is redrawn.
void FrmrProfObrList::Otprav() {
    if (rowIsWorkers()) {
        if (!worker().lorvekRow().Akkred) {
            ErrorMes(
                QStringLiteral("Данные режим предназначен для работников, у которых есть аккредитация."));
        } else {
            OkMes(
                QStringLiteral("Данный режим используется, когда работник отсутствует на ФРМР, но необходимо "
                               "загрузить в Лорвек аккредитацию работника.") +
                QStringLiteral("\r") +
                QStringLiteral(
                    "Проверьте наличие работника на портале ФРМР. Для этого зайдите на портал ФРМР и "
                    "там (на портале) нажмите кнопку \"Создать\"."));
            if (Continue(
                    QStringLiteral("отправить данные о профессиональном образовании на портал ФРМР ?"))) {
                if (!shell::frmrHooks().otpravOsnDataProfObrFrmr) {
                    OkMes(shell::notAvailableText(QStringLiteral("Отправить данные на ФРМР")));
                } else {
                    shell::OtpravOsnDataProfObrFrmr();
                    OkMes(QStringLiteral(
                        "Процесс отправки данных о профессиональном образовании на портал ФРМР завершен."));
                }
            }
        }
    }
    table().goTop();
    grid()->refresh();
}

void OpenFrmrProfObr() {
    // The list is a local object, so the window is gone once Show() returns.
    FrmrProfObrList list(shell::Sess().cursor(QStringLiteral("FrmrProfObr")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrProfObr::EditFrmrProfObr(data::Cursor& table, data::Record row, const QString& tipKnopki,
                                 uint32_t recno)
    : SectionEditor(ProfObrSection(), table, std::move(row), tipKnopki, recno, 760, 520) {
    setObjectName(QStringLiteral("EditFrmrProfObr"));
    setWindowTitle(QStringLiteral("Редактирование профессионального образования"));
    forms::Binding& b = binding();
    // Left edge 10 and width 200 are defaults, so a call normally gives the text and y; the fields
    // start at 215, just right of the labels' end at 210.
    auto label = [this](const char* text, int y, int x = 10, int w = 200) {
        return FieldLabel(this, text, x, y, w);
    };
    auto button = [this](const char* name, const char* caption, const QRect& g,
                         void (EditFrmrProfObr::*fn)()) {
        QPushButton* p = NamedButton(this, name, QString::fromUtf8(caption), g);
        connect(p, &QPushButton::clicked, this, fn);
        return p;
    };
    // For texts that belong to a code: they change through a picker and not by typing, which keeps
    // code and name in step.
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
    VuzSuz = b.bind(new QLineEdit(this), QStringLiteral("VuzSuz"));
    VuzSuz->setMaxLength(254);
    VuzSuz->setGeometry(x, 46, 430, 24);
    VibratVuzSuz = button("VibratVuzSuz", "Выбрать", {655, 46, 90, 24}, &EditFrmrProfObr::PickVuzSuz);

    label("Страна", 80);
    StranaObr = readOnly("StranaObr", {x, 80, 430, 24});
    VibratStrana = button("VibratStrana", "Выбрать", {655, 80, 90, 24}, &EditFrmrProfObr::PickStrana);

    label("Республика", 114);
    cRespubObr = new forms::CodeCombo(this);
    cRespubObr->setLabels(aVidRespublic.labels());
    cRespubObr->setMaxVisibleItems(14);
    b.bind(cRespubObr, QStringLiteral("cRespubObr"))->setGeometry(x, 114, 260, 24);

    label("Уровень образования", 148);
    cUrovenObr = new forms::CodeCombo(this);
    cUrovenObr->setLabels(aUrovenObrFrmr.labels());
    b.bind(cUrovenObr, QStringLiteral("cUrovenObr"))->setGeometry(x, 148, 330, 24);

    label("Специальность", 182);
    SpecObr = readOnly("SpecObr", {x, 182, 430, 24});
    VibratSpecObr = button("VibratSpecObr", "Выбрать", {655, 182, 90, 24}, &EditFrmrProfObr::PickSpecObr);

    label("Квалификация", 216);
    KvalifObr = readOnly("KvalifObr", {x, 216, 430, 24});
    VibratKvalifObr =
        button("VibratKvalifObr", "Выбрать", {655, 216, 90, 24}, &EditFrmrProfObr::PickKvalifObr);

    label("Год поступления", 250);
    sGodObr = b.bind(new forms::NumberEdit(this, 4, 0), QStringLiteral("sGodObr"));
    sGodObr->setGeometry(x, 250, 60, 24);
    label("(четыре знака)", 250, x + 70, 150);

    label("Серия документа", 284);
    SeriaDok = b.bind(new QLineEdit(this), QStringLiteral("SeriaDok"));
    SeriaDok->setMaxLength(10);
    SeriaDok->setGeometry(x, 284, 120, 24);

    label("Номер документа", 318);
    NomerDok = b.bind(new QLineEdit(this), QStringLiteral("NomerDok"));
    NomerDok->setMaxLength(20);
    // Lets in digits alone; the star also accepts an empty field, so the number can be deleted.
    NomerDok->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NomerDok));
    NomerDok->setGeometry(x, 318, 200, 24);

    label("Дата выдачи документа", 352);
    DateDok = b.bind(new forms::DateEdit(this), QStringLiteral("DateDok"));
    DateDok->setGeometry(x, 352, 100, 24);

    OkCelev = b.bind(new forms::CheckBox(QStringLiteral("Целевое обучение (заказчик)"), this),
                     QStringLiteral("OkCelev"));
    OkCelev->setGeometry(10, 386, 200, 24);
    RegCelev = readOnly("RegCelev", {x, 386, 430, 24});
    VibratRegion = button("VibratRegion", "Выбрать", {655, 386, 90, 24}, &EditFrmrProfObr::PickRegion);

    auto plain = [this](const char* name, const char* caption, const QRect& g) {
        auto* p = new QPushButton(QString::fromUtf8(caption), this);
        p->setObjectName(QString::fromLatin1(name));
        p->setGeometry(g);
        return p;
    };
    Dokument = plain("Dokument", "Документ", {10, 430, 110, 28});
    Dubl = plain("Dubl", "Дубликат", {130, 430, 110, 28});
    Celev = plain("Celev", "Целевой обучение", {250, 430, 150, 28});
    // The dialog edits the form's own record. this->row() has to be spelled out, because the bare
    // name row is the constructor's parameter, whose contents were already moved into the base
    // class.
    connect(Dokument, &QPushButton::clicked, this, [this] {
        binding().store();
        DokPriznInostrObr d(this->row());
        d.Show();
        binding().load();
    });
    connect(Dubl, &QPushButton::clicked, this, [this] {
        binding().store();
        DublDok d(this->row());
        d.Show();
        binding().load();
    });
    connect(Celev, &QPushButton::clicked, this, [this] {
        binding().store();
        CelevObuch d(this->row());
        d.Show();
        binding().load();
    });

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(550, 484, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] { Save(); });

    // The starting value for the comparison in the editingFinished handler; without it the first
    // visit to a filled date field would count as a change.
    lastDate_ = copy_.row().DateDok;
    // The rules and the clearing on a change of place, level and date.
    on(QStringLiteral("open"), [this] { Enable(); });
    // The institution belongs to the place it was entered for, so a change of place drops it
    // before the rules are applied.
    on(QStringLiteral("cMestoObr"), [this] {
        clearVuz();
        Enable();
    });
    // Specialities are offered for a level and a date, as PickSpecObr shows, so a change of either
    // drops speciality and qualification.
    on(QStringLiteral("cUrovenObr"), [this] {
        clearSpec();
        Enable();
    });
    on(QStringLiteral("DateDok"), [this] {
        // For place 1 the institution was picked by this date and must be picked again; for other
        // places the name does not depend on it and stays.
        if (copy_.row().cMestoObr == 1) clearVuz();
        clearSpec();
        Enable();
    });
    on(QStringLiteral("OkCelev"), [this] { Enable(); });
    on(QStringLiteral("picked"), [this] { Enable(); });
    // activated comes from the user's choice and not from setting the index in code, so loading
    // the fields does not clear anything. It also comes when the same item is chosen again, and
    // the dependent fields are then cleared all the same.
    connect(cMestoObr, qOverload<int>(&QComboBox::activated), this,
            [this](int) { fire(QStringLiteral("cMestoObr")); });
    connect(cUrovenObr, qOverload<int>(&QComboBox::activated), this,
            [this](int) { fire(QStringLiteral("cUrovenObr")); });
    // editingFinished also comes when the user merely leaves the field, so the date is compared
    // with the last one handled. Without that, tabbing through an unchanged date would wipe the
    // institution and the speciality.
    connect(DateDok, &QLineEdit::editingFinished, this, [this] {
        if (DateDok->value() == lastDate_) return;
        lastDate_ = DateDok->value();
        fire(QStringLiteral("DateDok"));
    });
    connect(OkCelev, &QCheckBox::clicked, this, [this](bool) { fire(QStringLiteral("OkCelev")); });
}

void EditFrmrProfObr::clearVuz() {
    copy_.update([](ProfObrRow& r, ProfObrTexts& t) {
        r.cVuzSuz = 0;
        t.VuzSuz.clear();
    });
}

// The qualification goes too, because it is picked within the speciality: PickKvalifObr passes
// cSpecObr to its dialog.
void EditFrmrProfObr::clearSpec() {
    copy_.update([](ProfObrRow& r, ProfObrTexts& t) {
        r.cSpecObr = 0;
        t.SpecObr.clear();
        r.cKvalifObr = 0;
        t.KvalifObr.clear();
    });
}

// ProfObrEnabling gets the current copy and returns the control states together with the row and
// texts as the rules leave them. These are stored first and then the widgets are switched; field
// contents are not reloaded here.
void EditFrmrProfObr::Enable() {
    const ProfObrEnabled e = ProfObrEnabling(copy_.row(), copy_.texts());
    copy_.put(e.row, e.texts);
    VuzSuz->setReadOnly(e.VuzSuzReadOnly);
    VuzSuz->setToolTip(e.VuzSuzToolTip);
    VibratVuzSuz->setEnabled(e.VibratVuzSuz);
    OkCelev->setEnabled(e.OkCelev);
    cRespubObr->setEnabled(e.cRespubObr);
    VibratStrana->setEnabled(e.VibratStrana);
    Dokument->setEnabled(e.Dokument);
    VibratSpecObr->setEnabled(e.VibratSpecObr);
    VibratKvalifObr->setEnabled(e.VibratKvalifObr);
    VibratRegion->setEnabled(e.VibratRegion);
    Celev->setEnabled(e.Celev);
}

// The old choice is dropped before the dialog opens, so leaving the dialog without a choice does
// not bring it back. The event comes after load(), when Enable() can work on the new name and
// refresh its tool tip.
void EditFrmrProfObr::PickVuzSuz() {
    binding().store();
    clearVuz();
    const data::Record r = SelectFrmrVuzSuz(copy_.row().DateDok);
    takePicked(r, "cVuzSuz", "VuzSuz");
    binding().load();
    fire(QStringLiteral("picked"));
}

void EditFrmrProfObr::PickStrana() {
    binding().store();
    clearPair("cStranaObr", "StranaObr");
    const data::Record r = SelectStranaFrmr();
    // The dictionary calls its columns cStrana and Strana, so the last two arguments name the
    // source and the two before them the target.
    takePicked(r, "cStranaObr", "StranaObr", "cStrana", "Strana");
    binding().load();
}

void EditFrmrProfObr::PickSpecObr() {
    binding().store();
    clearSpec();
    const ProfObrRow c = copy_.row();
    const data::Record r = SelectFrmrSpecObr(c.DateDok, c.cUrovenObr);
    takePicked(r, "cSpecObr", "SpecObr");
    binding().load();
    fire(QStringLiteral("picked"));
}

void EditFrmrProfObr::PickKvalifObr() {
    binding().store();
    // The speciality stays untouched, since its code is passed to the dialog below.
    clearPair("cKvalifObr", "KvalifObr");
    const ProfObrRow c = copy_.row();
    const data::Record r = SelectFrmrKvalifObr(c.DateDok, c.cUrovenObr, c.cSpecObr);
    takePicked(r, "cKvalifObr", "KvalifObr");
    binding().load();
}

void EditFrmrProfObr::PickRegion() {
    binding().store();
    clearPair("cRegCelev", "RegCelev");
    const data::Record r = SelectFrmrRegion();
    // As with the country, the source columns are named separately: cRegion goes to cRegCelev and
    // Region to RegCelev.
    takePicked(r, "cRegCelev", "RegCelev", "cRegion", "Region");
    binding().load();
}

void EditFrmrProfObr::normalise() {
    copy_.update([](ProfObrRow& r, ProfObrTexts& t) { NormaliseProfObr(r, &t); });
}

core::Verdict EditFrmrProfObr::check(const core::RuleHooks& hooks) {
    EduContext ctx = eduContext();
    // The region code and name are added on each check from the shell's variables, so the verdict
    // follows their current values and not those at opening.
    ctx.cRegionLpu = shell::var::cRegionLpu.get();
    ctx.regionLpu = shell::var::RegionLpu.get();
    return CheckProfObr(copy_.row(), copy_.texts().VuzSuz, ctx, ProfObrTableLookups(), hooks);
}

}  // namespace pf
