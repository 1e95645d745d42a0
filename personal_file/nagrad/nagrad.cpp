/*
 * Lets the user list and edit a worker's awards. OpenNagrad shows NagradList, whose openEditor
 * prepares the dictionary of kinds and runs EditNagrad on one row. The form works on a typed copy
 * of that row: its handlers, normalise and check go through copy_, while the rules themselves are
 * separate functions. The check also reads regvar::bDate, which the section menu sets before it
 * opens this list.
 */
#include "personal_file/nagrad/nagrad.h"

#include <QLabel>

#include "personal_file/framework/formlayout.h"
#include "personal_file/framework/workercontext.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"

namespace pf {

// Built once and shared by the list and the editor. The menu keeps its own shorter description of
// the same table, relation and order, so a change to any of these concerns both places.
const SectionDef& NagradSection() {
    static const SectionDef def = [] {
        SectionDef d;
        d.table = QStringLiteral("Nagrad");
        d.listTag = QStringLiteral("DateNagrad");
        d.relations = {{QStringLiteral("cVidNagr"), QStringLiteral("VidNagr")}};
        // The position of each column is the index used for the widths in NagradList. The first
        // one reads its text from the dictionary and so depends on the relation above.
        d.columns = {
            {QStringLiteral("Наименование награды (поощрения)"), QStringLiteral("VidNagr.VidNagr")},
            {QStringLiteral("Дата приказа (указа)"), QStringLiteral("DateNagrad")},
            {QStringLiteral("Номер приказа (указа) о награждении"), QStringLiteral("NomDokNagr")},
            {QStringLiteral("Подробное наименование награды (поощрения)"), QStringLiteral("VidNagrDr")},
            {QStringLiteral("Награда, полученная в другой организации"), QStringLiteral("NagrDrOrg")}};
        // The date becomes today's whatever the flag says. NagradCopy(r) is a temporary, so its
        // update has to land in the record `r` itself.
        d.prefill = [](data::Record& r, const WorkerContext&, bool) {
            NagradCopy(r).update([](NagradRow& row, NagradTexts&) { row.DateNagrad = core::today(); });
        };
        // EditNagrad::requestKind chooses the kind for a save from the award itself, since not
        // every award is reported.
        d.kindCreate = QStringLiteral("PersonNominationCreate");
        d.kindUpdate = QStringLiteral("PersonNominationUpdate");
        d.kindDelete = NagradDeleteKind();
        return d;
    }();
    return def;
}

// --- The list --------------------------------------------------------------------------------

NagradList::NagradList(data::Cursor& table)
    : SectionList(NagradSection(), table,
                  QStringLiteral("Награды (поощрения), присвоенные за работу в сфере здравоохранения"), 940,
                  420) {
    setObjectName(QStringLiteral("Nagrad"));
    grid()->setColumnWidth(0, 260);
    grid()->setColumnWidth(1, 100);
    grid()->setColumnWidth(2, 150);
    grid()->setColumnWidth(3, 230);
    grid()->setColumnWidth(4, 150);
}

// The kind's name is read through the relation only when `fromLinks` is set. Otherwise the text is
// written empty, so the record gets its display column either way.
void NagradList::addDisplayTexts(data::Record& r, bool fromLinks) const {
    NagradTexts shown;
    if (fromLinks) shown.VidNagr = related(table(), "VidNagr", "VidNagr");
    NagradTextColumns().intoRecord(shown, r);
}

void NagradList::openEditor(const QString& tipKnopki, data::Record row, uint32_t recno) {
    data::Cursor& kinds = shell::Sess().cursor(QStringLiteral("VidNagr"));
    // The relation finds a kind by its code, so it has to go before the dictionary is put in
    // position order; under that order it would search by the wrong key.
    table().clearRelations();
    kinds.setOrder(QStringLiteral("CodPos"));
    // Puts the code order back on every way out, an exception included. It is declared before the
    // form and so destroyed after it, which keeps the position order for the form's whole life.
    // The catch is needed because an exception leaving a destructor ends the program. Only the
    // order is restored here, not the relation.
    struct Back {
        data::Cursor& kinds;
        ~Back() {
            try {
                kinds.setOrder(QStringLiteral("cVidNagr"));
            } catch (...) {
            }
        }
    } back{kinds};
    // When set, this replaces the form altogether. The order is put back as soon as it returns, so
    // it must be finished with the kinds by then.
    if (editorOpener) {
        editorOpener(tipKnopki, std::move(row), recno);
        return;
    }
    EditNagrad form(table(), std::move(row), tipKnopki, recno);
    form.Show();
}

void OpenNagrad() {
    NagradList list(shell::Sess().cursor(QStringLiteral("Nagrad")));
    list.Show();
}

// --- The edit form ---------------------------------------------------------------------------

EditNagrad::EditNagrad(data::Cursor& table, data::Record row, const QString& tipKnopki, uint32_t recno)
    : SectionEditor(NagradSection(), table, std::move(row), tipKnopki, recno, 760, 260), table_(table) {
    setObjectName(QStringLiteral("EditNagrad"));
    setWindowTitle(
        QStringLiteral("Редактирование награды (поощрения), присвоенной за работу в здравоохранении"));
    forms::Binding& b = binding();
    auto label = [this](const char* text, int y) { return FieldLabel(this, text, 10, y, 300); };
    const int x = 310;
    label("Наименование награды (поощрения)", 12);
    cVidNagr = new forms::CodeCombo(this);
    // The kinds in position order (the list put VidNagr in that order); an empty choice is 0.
    QList<QPair<int, QString>> items{{0, QString()}};
    {
        data::Cursor& kinds = shell::Sess().cursor(QStringLiteral("VidNagr"));
        data::CursorState keep(kinds);
        // A filter could hide kinds from the choice. The loop runs the cursor to its end, and
        // `keep` guards the state it had before.
        kinds.clearFilter();
        kinds.setOrder(QStringLiteral("CodPos"));
        for (kinds.goTop(); !kinds.eof(); kinds.skip())
            items.append({kinds.value(QStringLiteral("cVidNagr")).toInt(),
                          kinds.value(QStringLiteral("VidNagr")).text().trimmed()});
    }
    cVidNagr->setItems(items);
    cVidNagr->setMaxVisibleItems(16);
    b.bind(cVidNagr, QStringLiteral("cVidNagr"))->setGeometry(x, 12, 440, 24);
    label("Дата приказа (указа) о награждении", 46);
    DateNagrad = b.bind(new forms::DateEdit(this), QStringLiteral("DateNagrad"));
    DateNagrad->setGeometry(x, 46, 100, 24);
    label("Номер приказа (указа) о награждении", 80);
    NomDokNagr = b.bind(new QLineEdit(this), QStringLiteral("NomDokNagr"));
    NomDokNagr->setMaxLength(100);
    NomDokNagr->setGeometry(x, 80, 200, 24);
    label("Подробное наименование награды (поощрения)", 114);
    VidNagrDr = b.bind(new QLineEdit(this), QStringLiteral("VidNagrDr"));
    VidNagrDr->setMaxLength(100);
    VidNagrDr->setGeometry(x, 114, 440, 24);
    NagrDrOrg = b.bind(
        new forms::CheckBox(
            QStringLiteral("Награда (поощрение), полученная работником во время работы в другой организации"),
            this),
        QStringLiteral("NagrDrOrg"));
    NagrDrOrg->setGeometry(10, 150, 740, 24);

    Zapisat = new QPushButton(QStringLiteral("Записать"), this);
    Zapisat->setObjectName(QStringLiteral("Zapisat"));
    Zapisat->setGeometry(550, 224, 100, 27);
    connect(Zapisat, &QPushButton::clicked, this, [this] { Save(); });

    // Handlers are registered by name and run by `fire`; the signals connected below do that for
    // the kind and the number. Running Enable on "open" gives the form its first state before any
    // choice is made.
    on(QStringLiteral("open"), [this] { Enable(); });
    on(QStringLiteral("cVidNagr"), [this] {
        // The name is updated together with the code, so the two cannot disagree in the copy; the
        // empty choice, code 0, clears it.
        copy_.update([this](NagradRow&, NagradTexts& t) {
            t.VidNagr = cVidNagr->code() == 0 ? QString() : cVidNagr->label().trimmed();
        });
        Enable();
    });
    on(QStringLiteral("NomDokNagr"), [this] { trimNomDokNagr(); });
    // Qt emits `activated` only for a choice by the user, so setting the combo from code does not
    // run the handler. The overload is named because some Qt versions also have one taking text.
    connect(cVidNagr, qOverload<int>(&QComboBox::activated), this,
            [this](int) { fire(QStringLiteral("cVidNagr")); });
    connect(NomDokNagr, &QLineEdit::editingFinished, this, [this] { fire(QStringLiteral("NomDokNagr")); });
}

// The rules return a row as well as the enabled flag, so the row is written back to the copy with
// its texts unchanged. The form thus follows any value the rules altered.
void EditNagrad::Enable() {
    const NagradEnabled e = NagradEnabling(copy_.row());
    copy_.put(e.row, copy_.texts());
    VidNagrDr->setEnabled(e.VidNagrDr);
}

void EditNagrad::trimNomDokNagr() {
    copy_.update([](NagradRow& r, NagradTexts&) { r.NomDokNagr = r.NomDokNagr.trimmed(); });
}

// The number is trimmed again here, so that it loses its blanks even if its field's own handler
// has not run.
void EditNagrad::normalise() {
    copy_.update([](NagradRow& r, NagradTexts&) {
        NormaliseNagrad(r);
        r.NomDokNagr = r.NomDokNagr.trimmed();
    });
}

// Compares the kind being saved with the one still in the table, so it must run before the row is
// written. If the user changes kind 3 to 7, NagradSaveKind gets 7 and 3; after the write it would
// get 7 twice. A new row passes 0 as the stored kind.
QString EditNagrad::requestKind(bool append) const {
    long long stored = 0;
    if (!append && recno() != 0) {
        data::CursorState keep(table_);
        table_.goTo(recno());
        // If the row can no longer be reached, the stored kind stays 0 instead of being read from
        // another row.
        if (!table_.eof() && table_.recno() == recno()) stored = NagradColumns().read(table_).cVidNagr;
    }
    return NagradSaveKind(append, copy_.row().cVidNagr, stored);
}

QString EditNagrad::confirmText() const {
    return QStringLiteral("записать награду (поощрение) ?");
}

// Gathers the dates the rules compare with. DateLpu and DateDol are read from the worker's row at
// each check, while the birth date and DateOtch come from shared variables set beforehand.
core::Verdict EditNagrad::check(const core::RuleHooks& hooks) {
    NagradContext ctx;
    const LorvekRow r = WorkerContext::current().lorvekRow();
    ctx.bDate = regvar::bDate;
    ctx.dateOtch = shell::var::DateOtch;
    ctx.today = core::today();
    ctx.DateLpu = r.DateLpu;
    ctx.DateDol = r.DateDol;
    return CheckNagrad(copy_.row(), ctx, hooks);
}

}  // namespace pf
