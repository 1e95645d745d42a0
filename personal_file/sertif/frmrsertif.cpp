/*
 * Runs the certificate section of a worker: the list, the editor and the filling of a new row.
 * SertifSection describes the table once for both forms; adding asks for a mode, and
 * PrefillSertifRow turns the current register row or a chosen post into certificate fields through
 * PrefillSertif. The editor works on copy_, a typed view of its record: pickers and event handlers
 * change it, Enable derives the state of the inputs from it, and check runs CheckSertif on it.
 */
#include "personal_file/sertif/frmrsertif.h"

#include <QLabel>
#include <QRegularExpressionValidator>

#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/stpcontacts.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/pickers/selectfrmrspecdop.h"
#include "personal_file/pickers/selectfrmrvuzsuz.h"
#include "personal_file/variables.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace pf {

SertifSource SertifSourceOf(const LorvekRow& row) {
    SertifSource s;
    s.DtVidProdl = row.DtVidProdl;
    s.SeriaSert = row.SeriaSert;
    s.NomerSert = row.NomerSert;
    s.cSpec = row.cSpec;
    return s;
}

// Reads the fields by name, as the chooser returns an untyped record. A field the record lacks
// becomes a default Value, so the null pointer from find is not dereferenced.
SertifSource SertifSourceOf(const data::Record& chosen) {
    SertifSource s;
    auto get = [&chosen](const char* f) -> core::Value {
        const core::Value* v = chosen.find(QString::fromLatin1(f));
        return v ? *v : core::Value();
    };
    s.DtVidProdl = get("DtVidProdl").date();
    s.SeriaSert = get("SeriaSert").text();
    s.NomerSert = get("NomerSert").text();
    s.cSpec = get("cSpec").num().toInt64();
    return s;
}

void PrefillSertifRow(data::Record& row, int mode, const WorkerContext& worker, const SertifLookups& look) {
    // Other modes leave the row blank and show no message.
    if (mode != 1 && mode != 2) return;
    // ChoosePost is called in mode 2 alone; mode 1 takes the worker's current row without asking.
    const SertifSource src = mode == 1 ? SertifSourceOf(worker.lorvekRow()) : SertifSourceOf(ChoosePost());
    const SertifPrefill p = PrefillSertif(src, look);
    SertifCopy(row).update([&p](SertifRow& r, SertifTexts& t) {
        r.DateExamen = p.DateExamen;
        r.SeriaDok = p.SeriaDok;
        r.NomerDok = p.NomerDok;
        r.cSpecDop = static_cast<int>(p.cSpecDop);
        t.SpecDop = p.SpecDop;
    });
    // Shown once the row is filled, in the order PrefillSertif collected them: series first, then
    // number.
    for (const QString& m : p.messages) OkMes(m);
}

const SectionDef& SertifSection() {
    // Built at the first call and kept until the program ends, so the list and the editor can both
    // hold the reference.
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("FrmrSertif");
        d.listTag = QStringLiteral("DateExamen");
        // The column paths below, such as FrmrVuzSuz.VuzSuz, and the related() calls in
        // addDisplayTexts name these tables, so a relation has to stay as long as either uses it.
        d.relations = {{QStringLiteral("cVuzSuz"), QStringLiteral("FrmrVuzSuz")},
                       {QStringLiteral("cSpecDop"), QStringLiteral("FrmrSpecDop")}};
        d.columns = {{QStringLiteral("Дата экзамена"), QStringLiteral("DateExamen")},
                     {QStringLiteral("Образовательное учреждение"), QStringLiteral("FrmrVuzSuz.VuzSuz")},
                     {QStringLiteral("Специальность"), QStringLiteral("FrmrSpecDop.SpecDop")},
                     {QStringLiteral("Серия сертификата"), QStringLiteral("SeriaDok")},
                     {QStringLiteral("Номер сертификата"), QStringLiteral("NomerDok")}};
        d.gate = &pfvar::OkSertif;
        d.asksAddMode = true;
        d.prefill = [](data::Record& r, const WorkerContext& w, bool) {
            // The mode is asked here, at the moment a new row is prefilled, not when the section
            // is described.
            PrefillSertifRow(r, FrmrAppRegimAsk(), w, SertifTableLookups());
        };
        d.kindCreate = QStringLiteral("PersonEducationCertCreate");
        d.kindUpdate = QStringLiteral("PersonEducationCertUpdate");
        d.kindDelete = QStringLiteral("PersonEducationCertDelete");
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

FrmrSertifList::FrmrSertifList(data::Cursor& table)
    : SectionList(SertifSection(), table, QStringLiteral("Сертификат специалиста"), 900, 450) {
    setObjectName(QStringLiteral("FrmrSertif"));
    grid()->setGeometry(10, 42, 880, 290);
    // The indexes follow the order of SertifSection's columns. The widths add up to 100 + 330 +
    // 230 + 90 + 110 = 860, within the grid's 880.
    grid()->setColumnWidth(0, 100);
    grid()->setColumnWidth(1, 330);
    grid()->setColumnWidth(2, 230);
    grid()->setColumnWidth(3, 90);
    grid()->setColumnWidth(4, 110);
    auto* stp = new QLabel(
        QStringLiteral("Если в справочнике нет учебного заведения, тогда надо обратиться в СТП ЕГИСЗ") +
            StpContacts(),
        this);
    stp->setObjectName(QStringLiteral("Stp"));
    stp->setWordWrap(true);
    // The grid ends at 42 + 290 = 332, so the note starts 4 pixels below it.
    stp->setGeometry(10, 336, 880, 36);
}

// Both texts are written in either case. Without links they go in empty, so the record still has
// the VuzSuz and SpecDop columns that the editor binds its inputs to.
void FrmrSertifList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    SertifTexts shown;
    if (fromLinks) {
        shown.VuzSuz = related(table(), "FrmrVuzSuz", "VuzSuz");
        const QString name = related(table(), "FrmrSpecDop", "SpecDop");
        // Without this test a row with no speciality would show " ()", the display form of two
        // empty strings.
        if (!name.isEmpty()) shown.SpecDop = SpecDopDisplay(name, related(table(), "FrmrSpecDop", "Grup"));
    }
    SertifTextColumns().intoRecord(shown, r);
}

void FrmrSertifList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    ShowEditor<EditFrmrSertif>(editorOpener, table(), tipKnopki, std::move(row), recno);
}

void OpenFrmrSertif() {
    FrmrSertifList list(shell::Sess().cursor(QStringLiteral("FrmrSertif")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditFrmrSertif::EditFrmrSertif(data::Cursor& table, data::Record row, const QString& tipKnopki,
                               uint32_t recno)
    : SectionEditor(SertifSection(), table, std::move(row), tipKnopki, recno, 720, 300) {
    setObjectName(QStringLiteral("EditFrmrSertif"));
    setWindowTitle(QStringLiteral("Редактирование сертификата специалиста"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 270); };
    auto button = [this](const char* name, const QRect& g, void (EditFrmrSertif::*fn)()) {
        return PickButton(this, name, g, fn);
    };
    const int x = 285;
    label("Дата сдачи сертификационного экзамена", 12);
    DateExamen = b.bind(new forms::DateEdit(this), QStringLiteral("DateExamen"));
    DateExamen->setGeometry(x, 12, 100, 24);
    label("Дата выдачи сертификата", 46);
    DateVidach = b.bind(new forms::DateEdit(this), QStringLiteral("DateVidach"));
    DateVidach->setGeometry(x, 46, 100, 24);
    label("Серия сертификата", 80);
    SeriaDok = b.bind(new QLineEdit(this), QStringLiteral("SeriaDok"));
    // The same limit as left(6) in PrefillSertif; the two have to change together.
    SeriaDok->setMaxLength(6);
    SeriaDok->setGeometry(x, 80, 80, 24);
    label("Номер сертификата", 114);
    NomerDok = b.bind(new QLineEdit(this), QStringLiteral("NomerDok"));
    // PrefillSertif keeps the last 13 characters of a long number. QLineEdit would instead cut
    // such a text at its end and lose the last digits, so the shortening has to happen before the
    // value gets here.
    NomerDok->setMaxLength(13);
    // The validator limits typing and accepts an empty input. Text set by code does not pass
    // through it, so rule 2b still has to test the digits.
    NomerDok->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NomerDok));
    NomerDok->setGeometry(x, 114, 140, 24);
    label("Образовательное учреждение", 148);
    VuzSuz = b.bind(new QLineEdit(this), QStringLiteral("VuzSuz"));
    // Display only: the value that counts is the code cVuzSuz, and typing here would part the name
    // from it.
    VuzSuz->setReadOnly(true);
    VuzSuz->setEnabled(false);
    VuzSuz->setGeometry(x, 148, 330, 24);
    VibratVuzSuz = button("VibratVuzSuz", {x + 340, 148, 85, 24}, &EditFrmrSertif::PickVuzSuz);
    label("Специальность", 182);
    SpecDop = b.bind(new QLineEdit(this), QStringLiteral("SpecDop"));
    SpecDop->setReadOnly(true);
    SpecDop->setEnabled(false);
    SpecDop->setGeometry(x, 182, 330, 24);
    VibratSpecDop = button("VibratSpecDop", {x + 340, 182, 85, 24}, &EditFrmrSertif::PickSpecDop);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(510, 264, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] { Save(); });

    on(QStringLiteral("open"), [this] { Enable(); });
    on(QStringLiteral("DateExamen"), [this] { Enable(); });
    on(QStringLiteral("DateVidach"), [this] { Enable(); });
    on(QStringLiteral("picked"), [this] { Enable(); });
    on(QStringLiteral("SeriaDok"), [this] {
        copy_.update([](SertifRow& r, SertifTexts&) { r.SeriaDok = RemoveBlankRuns(r.SeriaDok); });
    });
    // Typing a date drops the institution, which was chosen for the old one.
    on(QStringLiteral("ExamenTyped"), [this] {
        // Code and name are cleared together. With the code at 0, rule 5 asks for an institution
        // again.
        copy_.update([](SertifRow& r, SertifTexts& t) {
            r.cVuzSuz = 0;
            t.VuzSuz.clear();
        });
    });
    // QLineEdit sends textEdited for the user's typing but not for setText, so loading a row into
    // the form does not drop its institution. With textChanged it would.
    connect(DateExamen, &QLineEdit::textEdited, this,
            [this](const QString&) { fire(QStringLiteral("ExamenTyped")); });
    // editingFinished comes on Enter or when the input loses focus, so these handlers run on a
    // finished value, not at each key.
    connect(DateExamen, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("DateExamen")); });
    connect(DateVidach, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("DateVidach")); });
    connect(SeriaDok, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("SeriaDok")); });
}

void EditFrmrSertif::Enable() {
    // The state comes from the working copy, not from the inputs, so a change has to reach copy_
    // before Enable is called.
    const SertifEnabled e = SertifEnabling(copy_.row(), copy_.texts());
    VibratVuzSuz->setEnabled(e.VibratVuzSuz);
    VuzSuz->setToolTip(e.VuzSuzTip);
}

void EditFrmrSertif::PickVuzSuz() {
    // The picker is limited by the examination date in the copy; rule 5a later tests the chosen
    // institution against the same date.
    pickPair("cVuzSuz", "VuzSuz",
             [this] { return SelectFrmrVuzSuz(copy_.row().DateExamen, {}, VuzSuzSearch::NameOnly); });
}

void EditFrmrSertif::PickSpecDop() {
    // The record already carries the name with its group, put there by
    // SelectFrmrSpecDopForm::Choose, and needs no further shaping.
    pickPairAsIs("cSpecDop", "SpecDop", [] { return SelectFrmrSpecDopCurrent(); });
}

core::Verdict EditFrmrSertif::check(const core::RuleHooks& hooks) {
    EduContext ctx = eduContext();
    // The caller's hooks are const, so a copy is changed; everything but advise stays as the
    // caller gave it.
    core::RuleHooks h = hooks;
    // A number written together with its serial is only a warning, shown with the stop icon.
    h.advise = [](const QString& text) { OkMesAlarm(text); };
    // SertifCheck keeps references only. The temporary lookups and the local ctx both last until
    // this call returns.
    return CheckSertif(copy_.row(), ctx, SertifTableLookups(), h);
}

}  // namespace pf
