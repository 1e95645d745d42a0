#pragma once
// Tables for the data-session tests: a small register-like definition, filled from rows, either
// as a table file (written, closed and opened again, so its tags are built at open) or as an
// in-memory temporary table.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/data/session.h"

namespace fx {

inline data::TableDef registerDef() {
    data::TableDef d;
    d.name = "Lrv";
    d.fields = {{"Fam", 'C', 30, 0},      {"Im", 'C', 30, 0},     {"Otch", 'C', 30, 0}, {"cDol", 'N', 4, 0},
                {"cOtd", 'N', 4, 0},      {"cVidOtd", 'N', 1, 0}, {"bDate", 'D', 8, 0}, {"Stav", 'N', 5, 2},
                {"cUtochDol", 'N', 2, 0}, {"OkBaza", 'L', 1, 0}};
    d.tags = {{"Fio", "Fam+Im+Otch"},
              {"OtdDol", "100000*cDol+10*cOtd+cVidOtd"},
              {"bDate", "bDate"},
              {"UpFam", "UPPER(Fam)"}};
    return d;
}

struct Row {
    QString fam, im, otch;
    int cDol = 0, cOtd = 0, cVidOtd = 0;
    QDate bDate;
    bool deleted = false;
};

inline data::Record toRecord(const Row& r) {
    data::Record rec;
    rec.set("Fam", r.fam);
    rec.set("Im", r.im);
    rec.set("Otch", r.otch);
    rec.set("cDol", r.cDol);
    rec.set("cOtd", r.cOtd);
    rec.set("cVidOtd", r.cVidOtd);
    rec.set("bDate", r.bDate);
    return rec;
}

enum class Backend { File, Memory };

inline const char* backendName(Backend b) {
    return b == Backend::File ? "File" : "Memory";
}

// Opens `def` holding `rows` in `s` under the definition's name.
inline data::Cursor& openFilled(data::Session& s, const QTemporaryDir& dir, Backend b,
                                const data::TableDef& def, const std::vector<data::Record>& rows,
                                const std::vector<int>& deletedRows = {}) {
    if (b == Backend::Memory) {
        data::Cursor& c = s.useTemp(def);
        for (const auto& r : rows) c.appendRecord(r);
        for (int n : deletedRows) {
            c.goTo(n);
            c.deleteRecord();
        }
        c.goTop();
        return c;
    }
    data::create(def, dir.path(), true);
    data::UseOptions o;
    o.tags = def.tags;
    {
        data::Cursor& c = s.use(data::tablePath(def, dir.path()), o);
        for (const auto& r : rows) c.appendRecord(r);
        for (int n : deletedRows) {
            c.goTo(n);
            c.deleteRecord();
        }
        s.close(c.area());
    }
    return s.use(data::tablePath(def, dir.path()), o);
}

// The values of one field in the cursor's order from the top, trimmed.
inline QStringList column(data::Cursor& c, const QString& field) {
    QStringList r;
    for (c.goTop(); !c.eof(); c.skip(1)) r << c.value(field).toDisplay().trimmed();
    return r;
}

}  // namespace fx
