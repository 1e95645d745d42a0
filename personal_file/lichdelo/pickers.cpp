/*
 * Offers the choice of a department, a hospital subdivision and a dismissal reason, and answers
 * questions about department rows. Departments and subdivisions are rows of one table, FrmrOtd,
 * told apart by FatherOid: empty for a department, the department's OID for a subdivision. The
 * pickers hand their result back as a record and also use shared variables, which must be declared
 * beforehand.
 */
#include "personal_file/lichdelo/pickers.h"

#include "platform/data/cursor.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "shell/globals.h"

namespace pf {

namespace {

// An OID is text: the picker's "nothing chosen" (code 0) reads as an empty OID.
data::Record chosenOid(data::Record r, const char* code, const char* name) {
    // The name decides whether anything was chosen, since the code then holds 0 and not an empty
    // text. The parent is cleared only where the record has one, which a subdivision's does not
    // get here.
    if (r.get(QLatin1String(name)).text().isEmpty()) {
        r.set(QLatin1String(code), QString());
        if (r.has(QStringLiteral("FatherOid"))) r.set(QStringLiteral("FatherOid"), QString());
    }
    return r;
}

QString trimmedName(const data::Cursor& row, const char* field) {
    return row.text(row.field(QLatin1String(field))).trimmed();
}

pickers::PickerSection otdSection(const char* form, const char* caption, const QString& code,
                                  const QString& name) {
    pickers::PickerSection p;
    p.form = QString::fromLatin1(form);
    p.caption = QString::fromUtf8(caption);
    p.alias = QStringLiteral("FrmrOtd");
    p.nameField = QStringLiteral("OtdFrmr");
    p.codeField = QStringLiteral("OtdOid");
    p.columns = {{QStringLiteral("Наименование"), QStringLiteral("OtdFrmr"), 640}};
    p.design = {680, 460};
    p.hasFilterMode = false;
    // Both names are captured by value: the section is kept for the whole run, long after these
    // parameters are gone.
    p.result = [code, name](bool) { return pickers::PickerResult{code, name}; };
    p.nameText = [](const data::Cursor& row) { return trimmedName(row, "OtdFrmr"); };
    return p;
}

}  // namespace

const pickers::PickerSection& SelectFrmrOtdSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p = otdSection("SelectFrmrOtd", "Выбор структурного подразделения (ФРМР)",
                                              pfvar::OtdOid.name(), pfvar::OtdFrmr.name());
        // The picker's result holds only code and name, so the chosen row's parent travels through
        // the shared variable, which SelectFrmrOtd reads afterwards.
        p.chooseMore = [](const data::Cursor& row, bool) {
            pfvar::FatherOid = row.text(row.field(QStringLiteral("FatherOid")));
        };
        return p;
    }();
    return s;
}

const pickers::PickerSection& SelectFrmrSubOtdSection() {
    static const pickers::PickerSection s = otdSection("SelectFrmrOtd", "Выбор отделения стационара (ФРМР)",
                                                       pfvar::SubOtdOid.name(), pfvar::SubOtd.name());
    return s;
}

const pickers::PickerSection& SelectFrmrPrichUvolSection() {
    static const pickers::PickerSection s = [] {
        pickers::PickerSection p;
        p.form = QStringLiteral("SelectFrmrPrichUvol");
        p.caption = QStringLiteral("Причины увольнения (ФРМР)");
        p.alias = QStringLiteral("FrmrPrichUvol");
        p.nameField = QStringLiteral("PrichUvol");
        p.codeField = QStringLiteral("cPrichUvol");
        p.columns = {{QStringLiteral("Наименование"), QStringLiteral("PrichUvol"), 500},
                     {QStringLiteral("Статья"), QStringLiteral("Statya"), 200}};
        p.design = {760, 460};
        p.hasFilterMode = false;
        p.result = [](bool) {
            return pickers::PickerResult{pfvar::cPrichUvol.name(), pfvar::PrichUvol.name()};
        };
        p.nameText = [](const data::Cursor& row) { return trimmedName(row, "PrichUvol"); };
        return p;
    }();
    return s;
}

data::Record SelectFrmrOtd() {
    // Emptied first, so that closing the picker without a choice does not bring back the parent of
    // an earlier one.
    pfvar::FatherOid = QString();
    pickers::PickOptions o;
    o.extra = [](const data::Cursor& c) {
        return c.text(c.field(QStringLiteral("FatherOid"))).trimmed().isEmpty();
    };
    data::Record r = pickers::PickFrom(SelectFrmrOtdSection(), o);
    r.set(pfvar::FatherOid.name(), pfvar::FatherOid.get());
    return chosenOid(std::move(r), "OtdOid", "OtdFrmr");
}

data::Record SelectFrmrSubOtd(const QString& otdOid) {
    const QString father = otdOid.trimmed();
    pickers::PickOptions o;
    // The parent is captured by value and both sides are trimmed, because padding in the stored
    // text would otherwise defeat the comparison.
    o.extra = [father](const data::Cursor& c) {
        return c.text(c.field(QStringLiteral("FatherOid"))).trimmed() == father;
    };
    return chosenOid(pickers::PickFrom(SelectFrmrSubOtdSection(), o), "SubOtdOid", "SubOtd");
}

data::Record SelectFrmrPrichUvol() {
    return pickers::PickFrom(SelectFrmrPrichUvolSection());
}

int SubOtdCount(const QString& otdOid) {
    const QString oid = otdOid.trimmed();
    // Departments have an empty FatherOid, so an empty OID would match all of them and count them
    // as subdivisions.
    if (oid.isEmpty()) return 0;
    data::Cursor& d = shell::Sess().cursor(QStringLiteral("FrmrOtd"));
    data::CursorState keep(d);
    // A filter left on the table would hide rows from the count; the guard above is taken before
    // the filter is touched.
    d.clearFilter();
    const int father = d.field(QStringLiteral("FatherOid"));
    return static_cast<int>(d.count([&](const data::Cursor& c) { return c.text(father).trimmed() == oid; }));
}

std::pair<QString, QString> FrmrOtdRow(const QString& oid) {
    const QString key = oid.trimmed();
    if (key.isEmpty()) return {};
    data::Cursor& d = shell::Sess().cursor(QStringLiteral("FrmrOtd"));
    data::CursorState keep(d);
    d.clearFilter();
    // Walks the table without an index and without a filter, comparing trimmed OIDs, and stops at
    // the first match.
    d.setOrder(QString());
    const int f = d.field(QStringLiteral("OtdOid"));
    for (d.goTop(); !d.eof(); d.skip())
        if (d.text(f).trimmed() == key)
            return {d.text(d.field(QStringLiteral("OtdFrmr"))).trimmed(),
                    d.text(d.field(QStringLiteral("FatherOid")))};
    // An unknown OID gives two empty texts, the same as an empty one, so callers need no separate
    // test.
    return {};
}

void DeclarePickerVariables(data::Variables& v) {
    using namespace pfvar;
    const QString m = QStringLiteral("personal_file");
    // The OIDs are declared as a general value and not as text, because a picker may put the
    // number 0 there. Names already declared are skipped, so their values are not reset.
    for (const data::Var<core::Value>* oid : {&OtdOid, &SubOtdOid})
        if (!v.isDeclared(oid->name())) oid->declare(v, core::Value(QString()), m);
    for (const data::Var<QString>* text : {&OtdFrmr, &SubOtd, &FatherOid, &PrichUvol})
        if (!v.isDeclared(text->name())) text->declare(v, QString(), m);
    if (!v.isDeclared(cPrichUvol.name())) cPrichUvol.declare(v, 0, m);
}

}  // namespace pf
