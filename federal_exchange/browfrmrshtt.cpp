/*
 * Joins the staffing rows of FrmrShtt with their department and job names in a temporary cursor,
 * shows that in a grid dialog and prints the workers who hold the position on the current row.
 * ProsmotrFrmrShtt fills the cursor, sets its order and opens the dialog; the dialog's buttons
 * switch the order or call SpisPrsnlShtatFrmr. The grid, the order switch and the list all work on
 * the one FrmrShttTmp cursor, so it has to stay open for as long as the dialog lives.
 */
#include "federal_exchange/browfrmrshtt.h"

#include <QHash>
#include <QKeyEvent>
#include <QLabel>

#include "federal_exchange/variables.h"
#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/grid.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/tempcursors.h"

namespace {

const QString kTmp = QStringLiteral("FrmrShttTmp");

// Returns exactly width characters, cut or filled with spaces, so that keys joined from several
// parts compare part by part. Without the filling, "AB" + "C" and "A" + "BC" would give the same
// key.
QString padded(const QString& s, int width) {
    return s.left(width).leftJustified(width, QLatin1Char(' '));
}

// Every live row of a shared table, its order, filter and record put back afterwards.
void scan(data::Cursor& c, const std::function<void(const data::Cursor&)>& f) {
    // Taken before the filter and order are changed; the state comes back when this object goes
    // out of scope, so also when f throws.
    data::CursorState keep(c);
    c.clearFilter();
    c.setOrder(QString());
    for (c.goTop(); !c.eof(); c.skip())
        if (!c.deleted()) f(c);
}

// Maps trimmed keys to names. Blank keys are skipped and the first row wins over later duplicates,
// so callers must trim the key they look up.
QHash<QString, QString> names(data::Session& s, const char* table, const char* key, const char* name) {
    QHash<QString, QString> out;
    scan(s.cursor(QLatin1String(table)), [&](const data::Cursor& c) {
        const QString k = c.value(QLatin1String(key)).text().trimmed();
        if (!k.isEmpty() && !out.contains(k)) out.insert(k, c.value(QLatin1String(name)).text());
    });
    return out;
}

}  // namespace

// Returns the number of rows written. A staffing row whose department or job code is not found is
// kept, with an empty name that becomes spaces in the sort keys.
int FillFrmrShttTmpProsmotr(data::Session& s) {
    const QHash<QString, QString> otd = names(s, "FrmrOtd", "OtdOid", "OtdFrmr");
    QHash<int, QString> dol;
    QHash<int, QString> pos;
    scan(s.cursor(QStringLiteral("FrmrDol")), [&](const data::Cursor& c) {
        const int code = c.value(QStringLiteral("cDolFrmr")).toInt();
        // One check guards both maps, so the name and the position character of a code come from
        // the same row, its first.
        if (dol.contains(code)) return;
        dol.insert(code, c.value(QStringLiteral("DolFrmr")).text());
        pos.insert(code, c.value(QStringLiteral("StrPos")).text().left(1));
    });
    std::vector<data::Record> rows;
    scan(s.cursor(QStringLiteral("FrmrShtt")), [&](const data::Cursor& c) {
        const QString otdOid = c.value(QStringLiteral("OtdOid")).text();
        const QString subOid = c.value(QStringLiteral("SubOtdOid")).text();
        const int code = c.value(QStringLiteral("cDolFrmr")).toInt();
        const QString otdName = otd.value(otdOid.trimmed());
        const QString subName = otd.value(subOid.trimmed());
        const QString dolName = dol.value(code);
        const QString p = pos.value(code);
        data::Record r;
        // Two sort keys over the same parts, each 60 + 60 + 1 + 60 = 181 characters. This one
        // groups by department, then subdepartment, and puts the position character before the job
        // name, so that character ranks jobs inside a department.
        r.set(QStringLiteral("StrPosShtt"),
              padded(otdName, 60) + padded(subName, 60) + padded(p, 1) + padded(dolName, 60));
        // Here the position character and job name lead, so equal jobs of different departments
        // stand together.
        r.set(QStringLiteral("StrPosDol"),
              padded(p, 1) + padded(dolName, 60) + padded(otdName, 60) + padded(subName, 60));
        r.set(QStringLiteral("OtdOid"), otdOid);
        r.set(QStringLiteral("OtdFrmr"), otdName);
        r.set(QStringLiteral("SubOtd"), subName);
        r.set(QStringLiteral("SubOtdOid"), subOid);
        r.set(QStringLiteral("cDolFrmr"), code);
        r.set(QStringLiteral("DolFrmr"), dolName);
        r.set(QStringLiteral("Stavka"), c.value(QStringLiteral("Stavka")));
        rows.push_back(std::move(r));
    });
    data::Cursor& tmp = UseTempPrg(s, kTmp);
    for (const data::Record& r : rows) tmp.appendRecord(r);
    tmp.goTop();
    return int(rows.size());
}

// Fills the same temporary cursor as FillFrmrShttTmpProsmotr, but with identifiers only: the name
// fields and StrPosDol are not set, and StrPosShtt has another format.
int FillFrmrShttTmpVakans(data::Session& s) {
    std::vector<data::Record> rows;
    scan(s.cursor(QStringLiteral("FrmrShtt")), [&](const data::Cursor& c) {
        const QString otdOid = c.value(QStringLiteral("OtdOid")).text();
        const QString subOid = c.value(QStringLiteral("SubOtdOid")).text();
        const int code = c.value(QStringLiteral("cDolFrmr")).toInt();
        data::Record r;
        // For example "1.2", an empty subdepartment and code 37 give "1.2__00037". Anything that
        // looks rows up by this key must trim the identifiers and zero-fill the code to five
        // digits in the same way.
        r.set(QStringLiteral("StrPosShtt"), otdOid.trimmed() + QLatin1Char('_') + subOid.trimmed() +
                                                QLatin1Char('_') +
                                                QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')));
        r.set(QStringLiteral("OtdOid"), otdOid);
        r.set(QStringLiteral("SubOtdOid"), subOid);
        r.set(QStringLiteral("cDolFrmr"), code);
        r.set(QStringLiteral("Stavka"), c.value(QStringLiteral("Stavka")));
        rows.push_back(std::move(r));
    });
    data::Cursor& tmp = UseTempPrg(s, kTmp);
    for (const data::Record& r : rows) tmp.appendRecord(r);
    tmp.goTop();
    return int(rows.size());
}

void ProsmotrFrmrShtt() {
    data::Session& s = shell::Sess();
    bool any = false;
    scan(s.cursor(QStringLiteral("FrmrShtt")), [&](const data::Cursor&) { any = true; });
    if (!any) {
        OkMes(QStringLiteral("Штатное расписание не загружено."));
        return;
    }
    // Remembered before the temporary cursor is opened, to be selected again once that cursor is
    // closed.
    const int area = s.selectedArea();
    FillFrmrShttTmpProsmotr(s);
    s.cursor(kTmp).setOrder(QStringLiteral("StrPosShtt"));
    s.cursor(kTmp).goTop();
    // 1 stands for the StrPosShtt order set above, 2 for StrPosDol. It has to be set before the
    // dialog is built, as the constructor takes the button caption from it.
    fxvar::RegimOrder.set(1);
    try {
        // The dialog is local to the try block, so its grid and model are gone before the cursor
        // they show is closed below.
        BrowFrmrShtt dlg(MainWindow());
        dlg.Show();
    } catch (...) {
        s.close(kTmp);
        s.select(area);
        throw;
    }
    s.close(kTmp);
    s.select(area);
}

// Takes the position from the current row of FrmrShttTmp and does nothing when that cursor is at
// its end.
void SpisPrsnlShtatFrmr() {
    data::Session& s = shell::Sess();
    data::Cursor& pos = s.cursor(kTmp);
    if (pos.eof()) return;
    const QString otdOid = pos.value(QStringLiteral("OtdOid")).text().trimmed();
    const QString subOid = pos.value(QStringLiteral("SubOtdOid")).text().trimmed();
    const int code = pos.value(QStringLiteral("cDolFrmr")).toInt();

    // The first register row of each worker gives the name.
    QHash<int, QString> fio;
    scan(s.cursor(QStringLiteral("Lorvek")), [&](const data::Cursor& c) {
        const int cPrsnl = c.value(QStringLiteral("cPrsnl")).toInt();
        if (fio.contains(cPrsnl)) return;
        fio.insert(cPrsnl, c.value(QStringLiteral("Fam")).text().trimmed() + QLatin1Char(' ') +
                               c.value(QStringLiteral("Im")).text().trimmed() + QLatin1Char(' ') +
                               c.value(QStringLiteral("Otch")).text().trimmed());
    });
    QSet<long long> neIspol;
    scan(s.cursor(QStringLiteral("FrmrNeIspol")), [&](const data::Cursor& c) {
        // A row without a valid end date is still in force, so its personal file counts as not in
        // use.
        if (!c.value(QStringLiteral("eDateNeis")).date().isValid())
            neIspol.insert(c.value(QStringLiteral("cLichDelo")).num().toInt64());
    });
    std::vector<data::Record> rows;
    core::Decimal all(0);
    core::Decimal absent(0);
    scan(s.cursor(QStringLiteral("FrmrLichDelo")), [&](const data::Cursor& c) {
        // Only open files of exactly this department, subdepartment and job remain; the
        // identifiers are trimmed on both sides of the comparison.
        if (c.value(QStringLiteral("eDate")).date().isValid()) return;
        if (c.value(QStringLiteral("OtdOid")).text().trimmed() != otdOid) return;
        if (c.value(QStringLiteral("SubOtdOid")).text().trimmed() != subOid) return;
        if (c.value(QStringLiteral("cDolFrmr")).toInt() != code) return;
        const auto name = fio.constFind(c.value(QStringLiteral("cPrsnl")).toInt());
        // A worker without a row in Lorvek is left out of the list and of both totals.
        if (name == fio.constEnd()) return;
        const core::Decimal rate = c.value(QStringLiteral("Stavka")).num();
        const bool off = neIspol.contains(c.value(QStringLiteral("cLichDelo")).num().toInt64());
        data::Record r;
        r.set(QStringLiteral("Fio"), name->left(50));
        r.set(QStringLiteral("Stavka"), rate);
        r.set(QStringLiteral("OkNeIspol"), off);
        rows.push_back(std::move(r));
        // The second total is a part of the first, not taken off it: rates 1, 0.5 and 0.25 with
        // the 0.5 one not in use give 1.75 and 0.5.
        all = all + rate;
        if (off) absent = absent + rate;
    });
    fxvar::ItogoStavka.set(all);
    fxvar::ItogoStavkaNeIspol.set(absent);
    const int area = s.selectedArea();
    data::Cursor& list = UseTempPrg(s, QStringLiteral("SpisPrsnlShtatFrmr"));
    for (const data::Record& r : rows) list.appendRecord(r);
    list.goTop();
    try {
        PrintRep(QStringLiteral("SpisPrsnlShtatFrmr"), QString(), core::Value(), true);
    } catch (...) {
        s.close(QStringLiteral("SpisPrsnlShtatFrmr"));
        s.select(area);
        throw;
    }
    s.close(QStringLiteral("SpisPrsnlShtatFrmr"));
    s.select(area);
}

// Needs FrmrShttTmp open and RegimOrder set, as ProsmotrFrmrShtt arranges. All coordinates are for
// the 760 by 520 design size.
BrowFrmrShtt::BrowFrmrShtt(QWidget* parent) : myform(760, 520, parent) {
    setObjectName(QStringLiteral("BrowFrmrShtt"));
    setWindowTitle(QStringLiteral("Просмотр штатного расписания, загруженного с ФРМО"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    Grid = new forms::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto* model = new forms::CursorModel(shell::Sess().cursor(kTmp), Grid);
    model->addColumn(QStringLiteral("Должность"), QStringLiteral("DolFrmr"));
    model->addColumn(QStringLiteral("Ставка"), QStringLiteral("Stavka"));
    model->addColumn(QStringLiteral("Отделение"), QStringLiteral("OtdFrmr"));
    model->addColumn(QStringLiteral("Отделение стационара"), QStringLiteral("SubOtd"));
    Grid->setCursorModel(model);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setGeometry(10, 10, 740, 380);
    // Design widths, which the rescaling records and multiplies by kWidth: at a factor of 1.5 the
    // first column becomes 390.
    Grid->setColumnWidth(0, 260);
    Grid->setColumnWidth(1, 60);
    Grid->setColumnWidth(2, 220);
    Grid->setColumnWidth(3, 170);
    auto* note = new QLabel(
        QStringLiteral("Загрузка штатного расписания и справочника отделений производится в форме "
                       "\"Загрузить отделения и штаты (ФРМО)\". Редактирование штатного расписания "
                       "производится на портале ФРМО."),
        this);
    note->setObjectName(QStringLiteral("Note"));
    note->setWordWrap(true);
    note->setGeometry(10, 398, 740, 44);
    // The caption names the order a click switches to, not the current one: in order 1, by
    // department, it offers sorting by job.
    PoDolgn = new QPushButton(
        fxvar::RegimOrder.get() == 1 ? QStringLiteral("По должности") : QStringLiteral("По отделению"), this);
    PoDolgn->setObjectName(QStringLiteral("PoDolgn"));
    PoDolgn->setGeometry(150, 460, 140, 30);
    connect(PoDolgn, &QPushButton::clicked, this,
            [this] { shell::RunHandler(QStringLiteral("BrowFrmrShtt.PoDolgn"), [this] { toggleOrder(); }); });
    SpisPrsnl = new QPushButton(QStringLiteral("Список работников"), this);
    SpisPrsnl->setObjectName(QStringLiteral("SpisPrsnl"));
    SpisPrsnl->setGeometry(310, 460, 160, 30);
    connect(SpisPrsnl, &QPushButton::clicked, this, [this] {
        shell::RunHandler(QStringLiteral("BrowFrmrShtt.SpisPrsnl"), [] { SpisPrsnlShtatFrmr(); });
        // The grid keeps its row.
        Grid->syncToCursor();
    });
    Exit->setGeometry(490, 460, 120, 30);
    setTabOrder(Grid, SpisPrsnl);
}

// Switches order and caption together, so that the button keeps offering the other order. The
// current row is not kept: the grid restarts at the top and takes the keyboard back from the
// button, which makes the Tab and Enter rules of KeyPress apply again.
void BrowFrmrShtt::toggleOrder() {
    data::Cursor& c = shell::Sess().cursor(kTmp);
    if (fxvar::RegimOrder.get() == 1) {
        fxvar::RegimOrder.set(2);
        c.setOrder(QStringLiteral("StrPosDol"));
        PoDolgn->setText(QStringLiteral("По отделению"));
    } else {
        fxvar::RegimOrder.set(1);
        c.setOrder(QStringLiteral("StrPosShtt"));
        PoDolgn->setText(QStringLiteral("По должности"));
    }
    c.goTop();
    Grid->refresh();
    Grid->setFocus();
}

// Handles Tab and Enter only while the grid has the focus; other keys, and these two elsewhere, go
// to the base rules.
bool BrowFrmrShtt::KeyPress(QKeyEvent* e) {
    if (focusWidget() == Grid && e->key() == Qt::Key_Tab) {
        SpisPrsnl->setFocus();
        return true;
    }
    if (focusWidget() == Grid && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // click() returns after the handler has run, so the focus goes back to the grid once the
        // list is done.
        SpisPrsnl->click();
        Grid->setFocus();
        return true;
    }
    return myform::KeyPress(e);
}
