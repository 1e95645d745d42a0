#pragma once
// A data folder holding an empty Lorvek and a Max of one row, opened as the program opens them
// (Lorvek shared in its area with the order Fio, Max in its own).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "register/lorvekrow.h"
#include "register/tables.h"

namespace regtest {

class LorvekFolder {
  public:
    explicit LorvekFolder(int maxCShttLrv = 0) {
        RegisterRegisterTables(catalogue);
        data::create(def("Lorvek"), dir.path());
        data::create(def("Max"), dir.path());
        auto max = dbf::Table::open(data::tablePath(def("Max"), dir.path()));
        max->append({core::Value(maxCShttLrv)});
        max->close();
        open(session);
    }
    const data::TableDef& def(const char* name) const { return *catalogue.find(QString::fromLatin1(name)); }
    // Opens both tables into another session (another workstation's view of the folder).
    void open(data::Session& s) const {
        for (const char* name : {"Lorvek", "Max"}) {
            data::UseOptions o;
            o.area = def(name).area;
            o.tags = def(name).tags;
            data::Cursor& c = s.use(data::tablePath(def(name), dir.path()), o);
            if (!def(name).order.isEmpty()) c.setOrder(def(name).order);
        }
    }
    data::Cursor& lorvek() { return session.cursor(QStringLiteral("Lorvek")); }
    data::Cursor& max() { return session.cursor(QStringLiteral("Max")); }
    int maxValue() {
        max().refresh();
        max().goTo(1);
        return max().value(QStringLiteral("cShttLrv")).toInt();
    }
    // A row written as it stands, identifiers included (rows an earlier run left).
    void put(int cPrsnl, int cShttLrv, const QString& fam, const QDate& bDate = QDate(), int cVidOkl = 1) {
        LorvekRow r;
        r.cPrsnl = cPrsnl;
        r.cShttLrv = cShttLrv;
        r.Fam = fam;
        r.bDate = bDate;
        r.cVidOkl = cVidOkl;
        lorvek().appendRecord(r.toRecord());
    }
    // Every visible row in the current order.
    std::vector<LorvekRow> rows() {
        std::vector<LorvekRow> out;
        const LorvekFields f(lorvek());
        for (lorvek().goTop(); !lorvek().eof(); lorvek().skip()) out.push_back(ReadLorvekRow(lorvek(), f));
        return out;
    }

    QTemporaryDir dir;
    data::Catalogue catalogue;
    data::Session session;
};

}  // namespace regtest
