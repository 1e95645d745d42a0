#include "shell/tempcursors.h"

#include "platform/data/cursor.h"
#include "platform/data/session.h"

namespace tmpdef {

dbf::FieldSpec C(const char* name, int width) {
    return {QString::fromLatin1(name), 'C', width, 0};
}
dbf::FieldSpec N(const char* name, int width, int decimals) {
    return {QString::fromLatin1(name), 'N', width, decimals};
}
dbf::FieldSpec D(const char* name) {
    return {QString::fromLatin1(name), 'D', 8, 0};
}
dbf::FieldSpec L(const char* name) {
    return {QString::fromLatin1(name), 'L', 1, 0};
}

data::TableDef def(const char* name, std::vector<dbf::FieldSpec> fields, std::vector<Tag> tags) {
    data::TableDef d;
    d.name = QString::fromLatin1(name);
    d.fields = std::move(fields);
    for (const Tag& t : tags)
        d.tags.push_back({QString::fromLatin1(t.name), QString::fromUtf8(t.key), {}, false, false});
    d.temporary = true;
    return d;
}

std::vector<data::TableDef> owned(const char* owner, std::vector<data::TableDef> defs) {
    for (auto& d : defs) {
        d.owner = QString::fromLatin1(owner);
        d.temporary = true;
    }
    return defs;
}

}  // namespace tmpdef

namespace {

using namespace tmpdef;

// f1 to f99 with the widths the loaders rely on, then the section number of a sectioned file.
std::vector<dbf::FieldSpec> fLorvekFields() {
    std::vector<dbf::FieldSpec> f;
    for (int i = 1; i <= 99; ++i) {
        const int w = i == 2 ? 120 : (i == 3 || (i >= 38 && i <= 50)) ? 254 : (i >= 5 && i <= 10) ? 200 : 100;
        f.push_back({QStringLiteral("f%1").arg(i), 'C', w, 0});
    }
    f.push_back(N("nSection", 2));
    return f;
}

data::Cursor& createIn(data::Session& session, const data::TableDef& def) {
    data::UseOptions o;
    // As the system's cursors do: a cursor made again under its alias replaces the open one.
    // A table file open under that alias is never closed for it.
    const data::Cursor* existing = session.find(def.name);
    o.area = existing && existing->isTemporary() ? existing->area() : session.freeArea();
    o.alias = def.name;
    o.select = true;
    return session.useTemp(def.name, o);
}

const data::TableDef& requireDef(const QString& name) {
    const data::TableDef* def = FindTempCursorDef(name);
    if (!def)
        throw data::Error(data::Error::Kind::NoDefinition,
                          QStringLiteral("Нет описания временной таблицы ") + name);
    return *def;
}

}  // namespace

std::vector<data::TableDef> ShellTempCursors() {
    return owned("shell",
                 {
                     // one row per line of a loaded text file or spreadsheet
                     def("fLorvek", fLorvekFields(), {}),
                     // the column chooser of the free-form Excel output
                     def("ExcelFld", {C("StrField", 50), C("StrRusFld", 50), L("Activ"), N("Porydok", 3)},
                         {{"Porydok", "Porydok"}}),
                 });
}

const data::TableDef* FindTempCursorDef(const QString& name) {
    const data::TableDef* def = data::Catalogue::instance().find(name);
    return def && def->temporary ? def : nullptr;
}

data::Cursor& UseTempPrg(data::Session& session, const QString& name) {
    data::Cursor& c = createIn(session, requireDef(name));
    c.setOrder(QString());
    return c;
}

data::Cursor& CreateExcelFld(data::Session& session) {
    data::Cursor& c = createIn(session, requireDef(QStringLiteral("ExcelFld")));
    c.setOrder(QStringLiteral("Porydok"));
    return c;
}
