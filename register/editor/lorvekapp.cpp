/*
 * Fills a new row of the editor from one worker's row in LorvekApp.dbf. IzBazy checks that both
 * files are there and that the identity is still empty, opens the table, sets its order and
 * filter, and hands the cursor to a callback; TakeFromLorvekApp then copies the row on which the
 * callback left it. SelectLorvekApp is the dialog behind that callback. It shares two things with
 * IzBazy: the cursor, whose position is the choice, and regvar::StrPoisk, which the search box
 * writes and the filter reads.
 */
#include "register/editor/lorvekapp.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "platform/core/drive.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/forms/grid.h"
#include "register/lorvekappmsg.h"
#include "register/readonlyarea.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/variables.h"

namespace shttdol {

// The order matters: TakeFromLorvekApp stops by position, so the four certificate columns,
// DtVidProdl to RegNomSert, must stay last, at indexes 21 to 24. A column added before them shifts
// the 21 tested there.
const QStringList& LorvekAppColumns() {
    static const QStringList names = {
        "Fam",        "Im",        "Otch",      "bDate",      "Inn",        "PensN",     "cUcheb",
        "UchebDop",   "SeriaDipl", "NomerDipl", "DateDipl",   "RegNomDipl", "cSpecDipl", "DateDopObr",
        "cSpcDopObr", "cSpec",     "DtPovKv",   "OkSertif",   "cKateg",     "DateKateg", "cUchStep",
        "DtVidProdl", "SeriaSert", "NomerSert", "RegNomSert",
    };
    return names;
}

void TakeFromLorvekApp(Copy& c, const data::Cursor& app, const Names& names) {
    // The row goes through a record so that columns can be set by name; fields outside the list
    // keep the values the copy already had.
    data::Record rec = c.row.toRecord();
    const bool sertif = app.value(QStringLiteral("OkSertif")).logical();
    for (int i = 0; i < LorvekAppColumns().size(); ++i) {
        const QString& n = LorvekAppColumns()[i];
        if (i >= 21 && !sertif) break;  // the certificate's details only with a certificate
        rec.set(n, app.value(n));
    }
    c.row = LorvekRow::fromRecord(rec);
    const LorvekRow& r = c.row;
    // The base gives only codes for these four, and their texts are looked up here. A code of 0
    // leaves the copy's text as it was.
    if (r.cUcheb > 0) c.Ucheb = names.ucheb(r.cUcheb);
    if (r.cSpecDipl > 0) c.SpecDipl = names.spec(r.cSpecDipl);
    if (r.cSpcDopObr > 0) c.SpcDopObr = names.spec(r.cSpcDopObr);
    if (r.cSpec > 0) c.Spec = names.spec(r.cSpec);
}

namespace {

// PensN and Inn are typed through masks, so an untouched input may still hold separators: "   -
// -" has no digit and counts as empty, where a test for an empty string would take it for typed
// text.
bool hasDigits(const QString& s) {
    for (QChar ch : s)
        if (ch.isDigit()) return true;
    return false;
}

}  // namespace

bool IzBazy(Copy& c, const Names& names, const std::function<bool(data::Cursor& app)>& select) {
    const QString dbf = core::findCaseInsensitive(shell::ProgramFile(QStringLiteral("LorvekApp.dbf")));
    const QString cdx = core::findCaseInsensitive(shell::ProgramFile(QStringLiteral("LorvekApp.cdx")));
    if (dbf.isEmpty() || cdx.isEmpty()) {
        ErrorMes(lorvekapp::FilesMissingText(shell::var::EmailZent));
        return false;
    }
    const LorvekRow& r = c.row;
    if (!r.Fam.trimmed().isEmpty() || !r.Im.trimmed().isEmpty() || !r.Otch.trimmed().isEmpty() ||
        r.bDate.isValid() || hasDigits(r.Inn) || hasDigits(r.PensN)) {
        ErrorMes(lorvekapp::PartlyTypedText());
        return false;
    }
    try {
        ReadOnlyArea app(shell::Sess(), dbf, QStringLiteral("LorvekApp"), true);
        data::Cursor& a = *app;
        // The columns are checked before the picker opens, so a table of another layout is refused
        // as a whole and the copy is not left half filled.
        for (const QString& n : LorvekAppColumns())
            if (a.fieldIndex(n) < 0) {
                ErrorMes(lorvekapp::NoFieldText(core::shownPath(dbf), n));
                return false;
            }
        a.setOrder(QStringLiteral("Fio"));
        // The search text of an earlier choice would otherwise limit the rows from the start.
        regvar::StrPoisk = QString();
        // The variable is read at each call, not captured, so search() changes the rows shown by
        // assigning it and going to the top, without setting a new filter.
        a.setFilter([](const data::Cursor& row) {
            const QString s = regvar::StrPoisk.get().trimmed();
            return s.isEmpty() || row.value(QStringLiteral("Fam")).text().contains(s, Qt::CaseInsensitive);
        });
        a.goTop();
        if (!select(a) || a.eof()) return false;
        TakeFromLorvekApp(c, a, names);
        return true;
    } catch (const dbf::Error& e) {
        ErrorMes(lorvekapp::UnreadableText(core::shownPath(dbf), e.message()));
        return false;
    }
}

}  // namespace shttdol

// --- SelectLorvekApp -----------------------------------------------------------------------------

SelectLorvekApp::SelectLorvekApp(data::Cursor& app, QWidget* parent) : myform(620, 480, parent), app_(app) {
    setObjectName(QStringLiteral("SelectLorvekApp"));
    setWindowTitle(QStringLiteral("Выбор работника"));
    Grid = new forms::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto* model = new forms::CursorModel(app, Grid);
    model->addColumn(QStringLiteral("Фамилия"), QStringLiteral("Fam"));
    model->addColumn(QStringLiteral("Имя"), QStringLiteral("Im"));
    model->addColumn(QStringLiteral("Отчество"), QStringLiteral("Otch"));
    model->addColumn(QStringLiteral("Дата рождения"), QStringLiteral("bDate"));
    Grid->setCursorModel(model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setGeometry(10, 10, 600, 360);
    Grid->setColumnWidth(0, 170);
    Grid->setColumnWidth(1, 140);
    Grid->setColumnWidth(2, 150);
    auto* l = new QLabel(QStringLiteral("Строка поиска по фамилии"), this);
    l->setGeometry(10, 384, 200, 24);
    StrPoisk = new QLineEdit(this);
    StrPoisk->setObjectName(QStringLiteral("StrPoisk"));
    StrPoisk->setGeometry(220, 384, 250, 24);
    Vibrat = new QPushButton(QStringLiteral("Выбрать"), this);
    Vibrat->setObjectName(QStringLiteral("Vibrat"));
    Vibrat->setGeometry(410, 444, 100, 27);
    connect(Vibrat, &QPushButton::clicked, this, [this] {
        // With an empty list the button still closes the dialog, but chosen stays false and IzBazy
        // takes nothing.
        chosen = !app_.eof();
        accept();
    });
    connect(Grid, &QAbstractItemView::activated, Vibrat, &QPushButton::click);
}

bool SelectLorvekApp::KeyPress(QKeyEvent* e) {
    if (focusWidget() == Grid && e->key() == Qt::Key_Tab) {
        Vibrat->setFocus();
        return true;
    }
    if (focusWidget() == Grid && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        Vibrat->click();
        return true;
    }
    // Enter in the search box searches; the list found takes the keyboard, a search that finds
    // nobody keeps it in the box.
    if (focusWidget() == StrPoisk && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        search();
        if (!app_.eof()) Grid->setFocus();
        return true;
    }
    return myform::KeyPress(e);
}

bool SelectLorvekApp::eventFilter(QObject* watched, QEvent* event) {
    // The dialog sees every event of the application while it is open (the key rules).
    if (watched == StrPoisk && event->type() == QEvent::FocusOut && StrPoisk->text() != searched_) search();
    return myform::eventFilter(watched, event);
}

void SelectLorvekApp::search() {
    // Noted before the message below can take the focus: a FocusOut raised by it then finds the
    // text equal to searched_, and eventFilter does not search a second time.
    searched_ = StrPoisk->text();
    regvar::StrPoisk = searched_;
    app_.goTop();
    Grid->refresh();
    if (app_.eof()) {
        ErrorMes(lorvekapp::NotFoundText());
        StrPoisk->setFocus();
    }
}

bool IzBazyDialog(shttdol::Copy& c, const shttdol::Names& names) {
    return shttdol::IzBazy(c, names, [](data::Cursor& app) {
        SelectLorvekApp dlg(app, MainWindow());
        dlg.Show();
        return dlg.chosen;
    });
}
