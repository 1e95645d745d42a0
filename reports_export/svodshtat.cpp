/*
 * Builds five summaries from the register and the staff schedule, each in a temporary cursor with
 * one row per post, or per department and post for the staff schedule. A print procedure reads the
 * choices from the shared variables, adds source rows into the cursor by key, stores its totals in
 * variables and prints while the cursor is still open and selected. The order of steps matters:
 * rows are found through the key order, group sums need Status filled in, and only then does the
 * cursor change to its printing order. The start procedures preset the variables before a form is
 * built and bound to them.
 */
#include "reports_export/svodshtat.h"

#include <QLabel>
#include <map>

#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "register/batch/batchcheck.h"
#include "register/variables.h"
#include "reports_export/reportkit.h"
#include "reports_export/reportvars.h"
#include "shell/dictionaries.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/printrep.h"
#include "shell/relatedlorvek.h"
#include "shell/variables.h"

namespace reports {

using core::Decimal;
using namespace repvar;

namespace {

const QString kWaitReport = QStringLiteral("Идет формирование отчета ...");
const QString kWaitStav = QStringLiteral("Идет формирование сводной по ставкам...");

data::Cursor& lorvekCursor() {
    return shell::Sess().cursor(QStringLiteral("Lorvek"));
}

// The cursor's row of the key in its current order, appended with the key fields when missing.
void findOrAppend(data::Cursor& c, const core::Value& key, const data::Record& keyFields) {
    // The caller must have set the order that the key belongs to, and keyFields must yield that
    // same key. Otherwise the next seek misses and the post gets a second row. Afterwards the
    // cursor stands on the row that add() writes to.
    if (!c.seek(key)) c.appendRecord(keyFields);
}

// Works on the current record, so a seek or an append has to come first.
void add(data::Cursor& c, int field, const Decimal& d) {
    c.setValue(field, core::Value(c.number(field) + d));
}

// Every row of a temporary cursor gets Status and CodPosVse of its post (0 for a post the
// dictionary does not hold).
void fillPost(data::Cursor& c, const PostDict& posts) {
    const int cDol = c.field(QStringLiteral("cDol"));
    const int status = c.field(QStringLiteral("Status"));
    const int cod = c.field(QStringLiteral("CodPosVse"));
    // Callers run this while the cursor is still ordered by its post key, not by CodPosVse, whose
    // values are being rewritten here.
    for (c.goTop(); !c.eof(); c.skip()) {
        const PostInfo* p = posts.find(c.value(cDol).toInt());
        c.setValue(status, core::Value(p ? p->Status : 0));
        c.setValue(cod, core::Value(p ? p->CodPosVse : 0));
    }
    c.commit();
}

// The per-group sums of the fields into the variables field + group suffix (+ "Vse" for all
// groups when `vse`; prefix before the field name). Rows of group 0 count in no group's sum.
void groupSums(data::Cursor& c, const QStringList& fields, const QString& prefix, bool vse) {
    const int status = c.field(QStringLiteral("Status"));
    std::vector<int> idx;
    for (const QString& f : fields) idx.push_back(c.field(f));
    // Seven slots per field: 0 to 5 for groups 1 to 6, and 6 for all rows. A row of group 2 adds
    // to slot 1, which is stored under the suffix "Vrach".
    std::vector<std::vector<Decimal>> sums(fields.size(), std::vector<Decimal>(7));
    for (c.goTop(); !c.eof(); c.skip()) {
        const int g = c.value(status).toInt();
        for (size_t i = 0; i < idx.size(); ++i) {
            const Decimal v = c.number(idx[i]);
            if (g >= 1 && g <= 6) sums[i][g - 1] += v;
            // Rows outside groups 1 to 6 are added here too, so the "Vse" total can be larger than
            // the six group sums together.
            sums[i][6] += v;
        }
    }
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // With the prefix "Sum", the field ZanStav and slot 2 the variable is SumZanStavSred.
        for (qsizetype g = 0; g < kGroupSuffixes.size(); ++g)
            shell::Vars().set(prefix + fields[i] + kGroupSuffixes[g], core::Value(sums[i][g]));
        if (vse) shell::Vars().set(prefix + fields[i] + QStringLiteral("Vse"), core::Value(sums[i][6]));
    }
}

// Runs over the whole cursor and leaves it at the end, so a caller that needs a row must position
// the cursor again. Rows of group 0 are included.
Decimal total(data::Cursor& c, const QString& field) {
    const int f = c.field(field);
    Decimal sum;
    for (c.goTop(); !c.eof(); c.skip()) sum += c.number(f);
    return sum;
}

data::Record postKey(int cDol) {
    data::Record r;
    r.set(QStringLiteral("cDol"), core::Value(cDol));
    return r;
}

// The cursor related to rDol, in the order of the post's position, on its first row, selected.
void readyByPosition(TempCursor& c, std::unique_ptr<shell::RelatedDictionaries>& related) {
    // The relation is handed back to the caller because it has to last until PrintRep returns.
    // Callers declare `related` after the temporary cursor, so it is destroyed before the cursor
    // is closed.
    related = std::make_unique<shell::RelatedDictionaries>(*c, QStringList{QStringLiteral("rDol")});
    // The switch of order comes last: the seeks by cDol that filled the cursor would not work in
    // this order.
    c->setOrder(QStringLiteral("CodPosVse"));
    c->goTop();
    c.select();
}

QLabel* label(QWidget* parent, const QString& text, const QRect& r) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    return l;
}

forms::CheckBox* check(forms::Binding& b, QWidget* parent, const QString& caption, const QString& name,
                       const QRect& r) {
    auto* c = b.bind(new forms::CheckBox(caption, parent), name);
    c->setGeometry(r);
    return c;
}

// The combo is tied to the shell's variable by name, so both forms that use this helper share one
// stored choice. The print procedures read 0 as all kinds.
forms::CodeCombo* vidOklCombo(forms::Binding& b, QWidget* parent, int top) {
    QLabel* l = label(parent, QStringLiteral("Вид оклада"), QRect(12, top, 110, 24));
    auto* c = new forms::CodeCombo(parent);
    c->setLabels(aVidOkl.labels());
    c->setGeometry(126, top, 300, 24);
    b.bind(c, QStringLiteral("cVidOklFilter"));
    l->setBuddy(c);
    return c;
}

}  // namespace

QStringList VidOtdFilterLabels() {
    // The labels are changed in a local copy, so the dictionary keeps its own wording. The list
    // must have at least seven entries for index 6 to exist.
    QStringList l = aVidOtd.labels();
    l[6] = QStringLiteral("не определено");
    return l;
}

// ---- Staff schedule by department ----

void OkPrtShtat() {
    forms::dialogs().showWait(kWaitReport);
    TempCursor otd(QStringLiteral("ShtatOtd"));
    otd->setOrder(QStringLiteral("cOtdcDol"));
    // 0 takes the rows of all conditions of care; another value takes only the rows with that
    // cVidOtd.
    const int filter = cVidOtdFilter.get();
    {
        // The inner scope gives Shtat back to its earlier state as soon as its rows are added up,
        // before other work areas are used.
        data::Cursor& shtat = shell::Sess().cursor(QStringLiteral("Shtat"));
        data::CursorState keep(shtat);
        shtat.clearRelations();
        shtat.clearFilter();
        // No order is needed for reading, since rows of the same key meet through the temporary
        // cursor's own order.
        shtat.setOrder(QString());
        const int fDol = shtat.field(QStringLiteral("cDol")), fOtd = shtat.field(QStringLiteral("cOtd"));
        const int fVid = shtat.field(QStringLiteral("cVidOtd")),
                  fStav = shtat.field(QStringLiteral("StavShtat"));
        const int tStav = otd->field(QStringLiteral("StavShtat"));
        for (shtat.goTop(); !shtat.eof(); shtat.skip()) {
            if (filter != 0 && shtat.value(fVid).toInt() != filter) continue;
            const int cDol = shtat.value(fDol).toInt(), cOtd = shtat.value(fOtd).toInt();
            // Department and post are packed into one number: cOtd 12 and cDol 4049 give 124049.
            // This tells pairs apart only while post codes stay below 10000; cOtd 1 with 10005 and
            // cOtd 2 with 5 would both give 20005.
            data::Record key = postKey(cDol);
            key.set(QStringLiteral("cOtd"), core::Value(cOtd));
            // Rows of one department and post under several conditions of care become one line.
            findOrAppend(*otd, core::Value(10000 * cOtd + cDol), key);
            add(*otd, tStav, shtat.number(fStav));
        }
        otd->commit();
    }
    forms::dialogs().clearWait();
    const PostDict posts;
    {
        data::Cursor& rotd = shell::Sess().cursor(QStringLiteral("rOtd"));
        data::CursorState keep(rotd);
        rotd.clearFilter();
        rotd.setOrder(QStringLiteral("cOtd"));
        const int fOtd = otd->field(QStringLiteral("cOtd")), fName = otd->field(QStringLiteral("Otd"));
        // The department's name is written into the row itself. The seek relies on the cOtd order
        // set above, and a department that rOtd does not hold gets an empty name.
        for (otd->goTop(); !otd->eof(); otd->skip())
            otd->setValue(
                fName, core::Value(rotd.seek(otd->value(fOtd)) ? rotd.text(rotd.field(QStringLiteral("Otd")))
                                                               : QString()));
        otd->commit();
    }
    // Must precede groupSums, which sorts the rates into groups by the Status written here.
    fillPost(*otd, posts);
    // With no prefix the results go to StavShtatAdm, StavShtatVrach and so on.
    groupSums(*otd, {QStringLiteral("StavShtat")}, QString(), false);
    // Declared after `otd`, so the relations are undone while the temporary cursor is still open.
    shell::RelatedDictionaries related(*otd, QStringList{QStringLiteral("rDol"), QStringLiteral("rOtd")});
    otd->setOrder(QStringLiteral("OtdDol"));
    otd->goTop();
    otd.select();
    PrintRep(QStringLiteral("ShtatOtd"), QString(), core::Value(), true);
}

// Inside the class cVidOtdFilter is the combo box, which hides the report variable of the same
// name. The two are connected only by the name given to bind(). For the same reason the button's
// action calls reports::OkPrtShtat with its namespace, as OkPrtShtat alone is the button.
PrtShtatForm::PrtShtatForm() : myform(520, 130), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrtShtat"));
    setWindowTitle(QStringLiteral("Печать штатного расписания"));
    QLabel* l = label(this, QStringLiteral("Условия медицинский помощи"), QRect(12, 20, 200, 24));
    cVidOtdFilter = new forms::CodeCombo(this);
    cVidOtdFilter->setLabels(VidOtdFilterLabels());
    cVidOtdFilter->setGeometry(214, 20, 294, 24);
    binding_.bind(cVidOtdFilter, QStringLiteral("cVidOtdFilter"));
    l->setBuddy(cVidOtdFilter);
    OkPrtShtat = binding_.addButton(QStringLiteral("OkPrtShtat"), QStringLiteral("Печать"),
                                    QRect(140, 80, 110, 28), [] { reports::OkPrtShtat(); });
    Exit->setGeometry(270, 80, 110, 28);
}

void PrtShtat() {
    // Here the name means the report variable. It is reset each time the dialog is opened from the
    // menu, while repeated prints within one dialog keep the user's choice.
    cVidOtdFilter = 0;
    PrtShtatForm dlg;
    dlg.exec();
}

// ---- Staffing level ----

void OkPrtUkompl() {
    forms::dialogs().showWait(kWaitReport);
    TempCursor uk(QStringLiteral("Ukompl"));
    uk->setOrder(QStringLiteral("cDol"));
    const PostDict posts;
    // Every post of the dictionary gets a row in advance, complete with its group and position, so
    // fillPost is not needed. A failed seek in the passes below therefore means an unknown post,
    // and posts that stay empty are removed at the end.
    for (int cDol : posts.posts()) {
        data::Record r = postKey(cDol);
        r.set(QStringLiteral("Status"), core::Value(posts.find(cDol)->Status));
        r.set(QStringLiteral("CodPosVse"), core::Value(posts.find(cDol)->CodPosVse));
        uk->appendRecord(r);
    }
    const auto f = [&](const char* name) { return uk->field(QLatin1String(name)); };
    const int StavShtat = f("StavShtat"), StavPolikl = f("StavPolikl"), StavStac = f("StavStac");
    const int PhizLic = f("PhizLic"), PhizPolikl = f("PhizPolikl"), PhizStac = f("PhizStac");
    const int ZanStav = f("ZanStav"), ZanPolikl = f("ZanPolikl"), ZanStac = f("ZanStac");
    {
        data::Cursor& shtat = shell::Sess().cursor(QStringLiteral("Shtat"));
        data::CursorState keep(shtat);
        shtat.clearRelations();
        shtat.clearFilter();
        shtat.setOrder(QStringLiteral("cDol"));
        const int fDol = shtat.field(QStringLiteral("cDol")), fVid = shtat.field(QStringLiteral("cVidOtd"));
        const int fStav = shtat.field(QStringLiteral("StavShtat"));
        for (shtat.goTop(); !shtat.eof(); shtat.skip()) {
            if (!uk->seek(shtat.value(fDol))) continue;  // a post the dictionary does not hold
            const Decimal stav = shtat.number(fStav);
            add(*uk, StavShtat, stav);
            // Only conditions 1 and 2 have columns of their own. A post with 1.0 under condition 1
            // and 0.5 under condition 3 shows 1.5 in StavShtat, 1.0 in StavPolikl and 0 in
            // StavStac.
            const int vid = shtat.value(fVid).toInt();
            if (vid == 1) add(*uk, StavPolikl, stav);
            if (vid == 2) add(*uk, StavStac, stav);
        }
    }
    // Mode 1 counts persons and mode 2 adds up occupied rates. One print fills only one of the two
    // sets of columns, and the other stays at zero.
    const bool byPersons = RegimUkompl.get() == 1;
    const bool sovmesh = OkSovmesh.get();
    {
        data::Cursor& lorvek = lorvekCursor();
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        LorvekFields lf(lorvek);
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            const LorvekRow r = ReadLorvekRow(lorvek, lf);
            if (r.NoLorvek || !uk->seek(core::Value(r.cDol))) continue;
            if (byPersons) {
                // Only rows with pay kind 1 count as persons, and such a row adds a whole 1
                // whatever its rate: a row with Stav 0.5 still adds 1 to PhizLic.
                if (r.cVidOkl != 1) continue;
                add(*uk, PhizLic, 1);
                if (r.cVidOtd == 1) add(*uk, PhizPolikl, 1);
                if (r.cVidOtd == 2) add(*uk, PhizStac, 1);
            } else if (r.cVidOkl != 4 || sovmesh) {
                // Rows of pay kind 4, the "совмещение" of the dialog's check box, get here only
                // when OkSovmesh is set. The rate itself is added, so 0.5 stays 0.5.
                add(*uk, ZanStav, r.Stav);
                if (r.cVidOtd == 1) add(*uk, ZanPolikl, r.Stav);
                if (r.cVidOtd == 2) add(*uk, ZanStac, r.Stav);
            }
        }
        uk->commit();
    }
    forms::dialogs().showWait(QStringLiteral("Отчет сформирован."));
    const bool proch = OkProchDol.get();
    const int status = f("Status");
    for (uk->goTop(); !uk->eof(); uk->skip()) {
        // Testing the three overall columns is enough, because the columns by condition of care
        // are only ever increased together with their overall column.
        const bool nothing =
            uk->number(StavShtat).isZero() && uk->number(PhizLic).isZero() && uk->number(ZanStav).isZero();
        // Group 6 is dropped here unless the dialog asks for it. This happens before groupSums, so
        // the totals are taken from the rows that are left to print.
        if (nothing || (!proch && uk->value(status).toInt() == 6)) uk->deleteRecord();
    }
    uk->commit();
    groupSums(*uk, kUkomplFields, QStringLiteral("Sum"), true);
    std::unique_ptr<shell::RelatedDictionaries> related;
    readyByPosition(uk, related);
    PrintRep(byPersons ? QStringLiteral("UkomplPhizLic") : QStringLiteral("UkomplZanStav"));
}

PrtUkomplForm::PrtUkomplForm() : myform(480, 220), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrtUkompl"));
    setWindowTitle(QStringLiteral("Печать укомплектованности"));
    label(this, QStringLiteral("Укомплектованность по:"), QRect(12, 10, 300, 22));
    RegimUkompl = new forms::OptionGroup(this);
    RegimUkompl->setGeometry(12, 34, 456, 60);
    RegimUkompl->addButton(QStringLiteral("Физическим лицам"), QRect(8, 4, 430, 24));
    RegimUkompl->addButton(QStringLiteral("Занятым ставкам"), QRect(8, 30, 430, 24));
    binding_.bind(RegimUkompl, QStringLiteral("RegimUkompl"));
    OkSovmesh = check(binding_, this, QStringLiteral("Учитывать должности с видом оклада <совмещение>"),
                      QStringLiteral("OkSovmesh"), QRect(12, 102, 456, 24));
    OkProchDol = check(binding_, this, QStringLiteral("Учитывать в отчете группу должностей <Прочие>"),
                       QStringLiteral("OkProchDol"), QRect(12, 132, 456, 24));
    OkPrtUkompl = binding_.addButton(QStringLiteral("OkPrtUkompl"), QStringLiteral("Печать"),
                                     QRect(120, 176, 110, 28), [] { reports::OkPrtUkompl(); });
    Exit->setGeometry(250, 176, 110, 28);
    // The check box matters only when rates are counted; the print ignores it in mode 1. The
    // direct call below sets the state for the opening choice, as the signal reports later changes
    // only.
    const auto enable = [this] { OkSovmesh->setEnabled(RegimUkompl->value() == 2); };
    connect(RegimUkompl, &forms::OptionGroup::valueChanged, this, enable);
    enable();
}

void PrtUkompl() {
    RegimUkompl = 1;
    OkSovmesh = false;
    OkProchDol = false;
    PrtUkomplForm dlg;
    dlg.exec();
}

// ---- Register rows by post ----

void OkSvodDol() {
    forms::dialogs().showWait(QStringLiteral("Идет формирование сводной по должностям..."));
    TempCursor kol(QStringLiteral("KolVse"));
    kol->setOrder(QStringLiteral("cDol"));
    // The choices are read once and captured by value, so the condition stays the same for the
    // whole pass.
    const int vidOkl = shell::var::cVidOklFilter.get();
    const bool withStatus = OkStatusLrv.get();
    const int fKol = kol->field(QStringLiteral("Kol"));
    lorvekbatch::PassOptions o;
    o.condition = [vidOkl, withStatus](const LorvekRow& r, const lorvekrules::PostValues&) {
        // With kind 1 chosen and withStatus off, a row of kind 1 passes if its cStatusLrv is 0 and
        // is left out if it is 2.
        return (vidOkl == 0 || r.cVidOkl == vidOkl) && (withStatus || r.cStatusLrv == 0);
    };
    // Captures the cursor and the field position by reference, which holds because LorvekPass is
    // called within this function while both are alive. The group and position come from the
    // pass's own post values, so no fillPost follows.
    o.onRow = [&](const lorvekbatch::PassRow& p) {
        data::Record key = postKey(p.row.cDol);
        key.set(QStringLiteral("cGrupDol"), core::Value(p.post.cGrupDol));
        key.set(QStringLiteral("CodPosVse"), core::Value(p.post.CodPosVse));
        key.set(QStringLiteral("Status"), core::Value(p.post.Status));
        findOrAppend(*kol, core::Value(p.row.cDol), key);
        // The row for the post has already been made at this point, so a post whose rows are all
        // marked NoLorvek is still listed, with nothing added to its count.
        if (!p.row.NoLorvek) add(*kol, fKol, 1);
    };
    data::Cursor& errorOut = lorvekbatch::LorvekPass(o);
    // The findings of the rule set are not printed here.
    shell::Sess().close(errorOut.alias());
    kol->commit();
    forms::dialogs().clearWait();
    std::unique_ptr<shell::RelatedDictionaries> related;
    readyByPosition(kol, related);
    PrintRep(QStringLiteral("SvodLpuVse"));
}

PrtSvodDolForm::PrtSvodDolForm() : myform(520, 160), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("PrtSvodDol"));
    setWindowTitle(QStringLiteral("Печать сводной ведомости по должностям (строкам Лорвека)"));
    cVidOklFilter = vidOklCombo(binding_, this, 16);
    OkStatusLrv = check(binding_, this,
                        QStringLiteral("Включать также в отчет работников с указанным статусом в Лорвеке"),
                        QStringLiteral("OkStatusLrv"), QRect(12, 56, 496, 24));
    OkSvodDol = binding_.addButton(QStringLiteral("OkSvodDol"), QStringLiteral("Печать"),
                                   QRect(140, 110, 110, 28), [this] {
                                       // Stores the text of the chosen kind just before printing,
                                       // so it matches the combo at that moment. The left side is
                                       // the report variable and the right side is the form's
                                       // combo.
                                       VidOklFilter = cVidOklFilter->label();
                                       reports::OkSvodDol();
                                   });
    Exit->setGeometry(270, 110, 110, 28);
}

void SvodDol() {
    shell::var::cVidOklFilter = 0;
    OkStatusLrv = true;
    VidOklFilter = QString();
    // (The pass itself starts every print afresh: its carried state, the error counters and the
    // switch of the check digits.)
    regvar::OkTestPensInn = false;
    PrtSvodDolForm dlg;
    dlg.exec();
}

// ---- Occupied rates by conditions of care ----

void OkSvodStavLpu() {
    forms::dialogs().showWait(kWaitStav);
    TempCursor sv(QStringLiteral("SvodStav"));
    sv->setOrder(QStringLiteral("cDol"));
    const auto f = [&](const char* name) { return sv->field(QLatin1String(name)); };
    const int Zanyat = f("Zanyat"), Polikl = f("Polikl"), Stacionar = f("Stacionar"), Drugoe = f("Drugoe"),
              Neopred = f("Neopred");
    const bool sovmesh = OkSovmesh.get();
    {
        data::Cursor& lorvek = lorvekCursor();
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        LorvekFields lf(lorvek);
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            const LorvekRow r = ReadLorvekRow(lorvek, lf);
            // Pay kind 4 is left out unless OkSovmesh is set. The test comes before the post's row
            // is made, so a post with nothing but skipped rows does not appear.
            if (r.NoLorvek || (r.cVidOkl == 4 && !sovmesh)) continue;
            // Unlike the staffing level, this accepts a post the dictionary does not hold;
            // fillPost later gives it group 0.
            findOrAppend(*sv, core::Value(r.cDol), postKey(r.cDol));
            add(*sv, Zanyat, r.Stav);
            const int vid = r.cVidOtd;
            // Each rate goes to Zanyat and to exactly one of the four other columns, so these four
            // always add up to Zanyat. A rate of 0.5 with condition 4 adds to Zanyat and Drugoe;
            // with 0 or 7 it adds to Zanyat and Neopred.
            add(*sv,
                vid == 1               ? Polikl
                : vid == 2             ? Stacionar
                : vid >= 3 && vid <= 6 ? Drugoe
                                       : Neopred,
                r.Stav);
        }
        sv->commit();
    }
    forms::dialogs().clearWait();
    fillPost(*sv, PostDict());
    // These totals over all posts include rows of group 0, which the group sums below leave out.
    for (const QString& field : kSvodStavFields)
        shell::Vars().set(QStringLiteral("Sum") + field, core::Value(total(*sv, field)));
    groupSums(*sv, kSvodStavFields, QString(), false);
    std::unique_ptr<shell::RelatedDictionaries> related;
    readyByPosition(sv, related);
    PrintRep(QStringLiteral("SvodStavLpu"));
}

SvodStavLpuForm::SvodStavLpuForm() : myform(440, 120), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("SvodStavLpu"));
    setWindowTitle(QStringLiteral("Сводная по занятым ставкам"));
    OkSovmesh = check(binding_, this, QStringLiteral("Учитывать должности с видом оклада <совмещение>"),
                      QStringLiteral("OkSovmesh"), QRect(12, 20, 416, 24));
    OkSvodStavLpu = binding_.addButton(QStringLiteral("OkSvodStavLpu"), QStringLiteral("Печать"),
                                       QRect(100, 70, 110, 28), [] { reports::OkSvodStavLpu(); });
    Exit->setGeometry(230, 70, 110, 28);
}

void SvodStavLpu() {
    // The option starts switched off at each opening from the menu.
    OkSovmesh = false;
    SvodStavLpuForm dlg;
    dlg.exec();
}

// ---- Categories and certificates ----

void OkSvodKategSert17() {
    forms::dialogs().showWait(kWaitStav);
    // The 15 refined counts are cleared before the pass and stored again from `refined` after it.
    for (const QString& field : kSvod17Fields)
        for (const QString& g : kUtochnGroups) shell::Vars().set(UtochnName(field, g), core::Value(0));
    TempCursor sv(QStringLiteral("Svod17"));
    sv->setOrder(QStringLiteral("cDol"));
    std::vector<int> idx;
    for (const QString& field : kSvod17Fields) idx.push_back(sv->field(field));
    // The order must match kSvod17Fields, because these values index both idx and refined. Inside
    // this function the enumerators also hide the report variable Vsego.
    enum { Vsego, KolKatVish, KolKat1, KolKat2, KolSertif };
    std::vector<std::vector<int>> refined(kSvod17Fields.size(), std::vector<int>(3));
    const int vidOkl = shell::var::cVidOklFilter.get();
    const bool withStatus = OkStatusLrv.get();
    const PostDict posts;
    {
        data::Cursor& lorvek = lorvekCursor();
        data::CursorState keep(lorvek);
        lorvek.clearRelations();
        lorvek.clearFilter();
        LorvekFields lf(lorvek);
        for (lorvek.goTop(); !lorvek.eof(); lorvek.skip()) {
            const LorvekRow r = ReadLorvekRow(lorvek, lf);
            if (r.NoLorvek || (vidOkl != 0 && r.cVidOkl != vidOkl) || (!withStatus && r.cStatusLrv != 0))
                continue;
            // The group comes from the in-memory dictionary and is 0 for an unknown post, which
            // can then enter a refined group only by its code or by cUtochDol.
            const int group = posts.status(r.cDol);
            // A row can count in more than one of the three refined groups.
            const bool tests[3] = {group == 2 || r.cDol == 4049 || r.cDol == 4051 || r.cUtochDol == 1,
                                   group == 3 || r.cUtochDol == 2, group == 6 || r.cUtochDol == 3};
            findOrAppend(*sv, core::Value(r.cDol), postKey(r.cDol));
            // Adds to the post's current row and to the refined groups in one step, so both follow
            // the same conditions. It relies on findOrAppend having just placed the cursor.
            const auto count = [&](int which) {
                add(*sv, idx[which], 1);
                for (int t = 0; t < 3; ++t)
                    if (tests[t]) ++refined[which][t];
            };
            count(Vsego);
            // The codes do not follow the order of the columns: 3 is counted in KolKatVish. A row
            // of group 2 with cKateg 3, a certificate and cUtochDol 0 adds 1 to Vsego, KolKatVish
            // and KolSertif, and the same three under Vrach.
            if (r.cKateg == 1) count(KolKat1);
            if (r.cKateg == 2) count(KolKat2);
            if (r.cKateg == 3) count(KolKatVish);
            if (r.OkSertif) count(KolSertif);
        }
        sv->commit();
    }
    for (qsizetype i = 0; i < kSvod17Fields.size(); ++i)
        for (qsizetype t = 0; t < kUtochnGroups.size(); ++t)
            shell::Vars().set(UtochnName(kSvod17Fields[i], kUtochnGroups[t]), core::Value(refined[i][t]));
    forms::dialogs().clearWait();
    // Uses the same dictionary copy as the tests above, so the plain and the refined groups rest
    // on the same data.
    fillPost(*sv, posts);
    for (const QString& field : kSvod17Fields)
        shell::Vars().set(QStringLiteral("Sum") + field, core::Value(total(*sv, field)));
    groupSums(*sv, kSvod17Fields, QString(), false);
    std::unique_ptr<shell::RelatedDictionaries> related;
    readyByPosition(sv, related);
    PrintRep(QStringLiteral("SvodKategSert17"));
}

SvodKategSert17Form::SvodKategSert17Form()
    : myform(500, 160), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("SvodKategSert17"));
    setWindowTitle(QStringLiteral("Печать сводной по категориям и сертификатам"));
    cVidOklFilter = vidOklCombo(binding_, this, 16);
    OkStatusLrv = check(binding_, this, QStringLiteral("Учитывать работников с указанным статусом в Лорвеке"),
                        QStringLiteral("OkStatusLrv"), QRect(12, 56, 476, 24));
    OkSvodKategSert17 = binding_.addButton(QStringLiteral("OkSvodKategSert17"), QStringLiteral("Печать"),
                                           QRect(130, 110, 110, 28), [] { reports::OkSvodKategSert17(); });
    Exit->setGeometry(260, 110, 110, 28);
    // Connected after the combo has been bound, and it runs only when the index changes; until
    // then the text set by the start procedure stands.
    connect(cVidOklFilter, &QComboBox::currentIndexChanged, this,
            [this] { VidOklFilter = cVidOklFilter->label(); });
}

void SvodKategSert17() {
    // This dialog opens on kind 1, not on all kinds as the summary of register rows does.
    shell::var::cVidOklFilter = 1;
    // The label of the preset kind, not only of a kind the user picks.
    VidOklFilter = aVidOkl.label(1);
    OkStatusLrv = true;
    SvodKategSert17Form dlg;
    dlg.exec();
}

std::vector<shell::MenuHandlerDef> SvodShtatMenuHandlers() {
    // Wraps a start procedure without arguments into the handler form of the menu; the string the
    // menu passes is ignored.
    const auto h = [](void (*f)()) { return [f](const QString&) { f(); }; };
    return {
        {QStringLiteral("PrtShtat"), h(&PrtShtat)},
        {QStringLiteral("PrtUkompl"), h(&PrtUkompl)},
        {QStringLiteral("SvodDol"), h(&SvodDol)},
        {QStringLiteral("SvodStavLpu"), h(&SvodStavLpu)},
        {QStringLiteral("SvodKategSert17"), h(&SvodKategSert17)},
    };
}

}  // namespace reports
