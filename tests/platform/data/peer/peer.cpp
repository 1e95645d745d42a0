// The second process of the multi-process tests: opens a table shared and obeys one command
// per line on its standard input, answering "ok" (or "error <text>") on its standard output.
//   append <Fam> <cDol>       appends a whole row
//   setfam <recno> <Fam>      changes the key field of a record and commits it
//   delete <recno>            marks a record deleted
//   burst <n> <prefix>        appends n rows as fast as it can
//   set <recno> <field> <text>  writes one field of a record (the rest of the line; numbers
//                             for N fields) and commits it
//   scatter <recno>           copies a record into the editing record
//   vscatter <recno>          copies a record into the variables
//   rset <field> <text>       changes a field of the editing record
//   vset <field> <text>       changes a variable
//   gather / vgather          writes the editing record / the variables into the record
//                             scattered last (the cursor stays on it) and commits
//   quit
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/data/session.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    data::Session s;
    data::UseOptions o;
    o.tags = std::vector<data::TagDef>{};
    data::Cursor* c = nullptr;
    try {
        c = &s.use(QString::fromLocal8Bit(argv[1]), o);
    } catch (const core::Error& e) {
        std::cout << "error " << e.message().toStdString() << std::endl;
        return 1;
    }
    data::Record editing;
    // The text of word `from` onwards as a value of the field's type.
    auto valueFor = [&](const QString& field, const QStringList& w, int from) {
        const QString text = w.mid(from).join(' ');
        const int f = c->field(field);
        if (c->fields()[f].type == 'N') return core::Value(core::Decimal(text.toLongLong()));
        return core::Value(text);
    };
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
        QStringList w = QString::fromStdString(line).split(' ', Qt::SkipEmptyParts);
        if (w.isEmpty()) continue;
        try {
            if (w[0] == "quit") break;
            if (w[0] == "append" && w.size() == 3) {
                data::Record r;
                r.set("Fam", w[1]);
                r.set("cDol", w[2].toInt());
                r.set("Check", w[1] + "/" + w[2]);
                c->appendRecord(r);
            } else if (w[0] == "setfam" && w.size() == 3) {
                c->goTo(w[1].toUInt());
                c->setValue("Fam", w[2]);
                c->setValue("Check", w[2] + "/" + c->value("cDol").num().toString());
                c->commit();
            } else if (w[0] == "delete" && w.size() == 2) {
                c->goTo(w[1].toUInt());
                c->deleteRecord();
            } else if (w[0] == "set" && w.size() >= 3) {
                c->goTo(w[1].toUInt());
                c->setValue(w[2], valueFor(w[2], w, 3));
                c->commit();
            } else if (w[0] == "scatter" && w.size() == 2) {
                c->goTo(w[1].toUInt());
                editing = c->scatter();
            } else if (w[0] == "vscatter" && w.size() == 2) {
                c->goTo(w[1].toUInt());
                c->scatterTo(s.variables());
            } else if (w[0] == "rset" && w.size() >= 2) {
                editing.set(w[1], valueFor(w[1], w, 2));
            } else if (w[0] == "vset" && w.size() >= 2) {
                s.variables().set(w[1], valueFor(w[1], w, 2));
            } else if (w[0] == "gather") {
                c->gather(editing);
                c->commit();
            } else if (w[0] == "vgather") {
                c->gatherFrom(s.variables());
                c->commit();
            } else if (w[0] == "burst" && w.size() == 3) {
                int n = w[1].toInt();
                for (int i = 0; i < n; ++i) {
                    data::Record r;
                    QString fam = w[2] + QString::number(i).rightJustified(5, '0');
                    r.set("Fam", fam);
                    r.set("cDol", i);
                    r.set("Check", fam + "/" + QString::number(i));
                    c->appendRecord(r);
                }
            } else {
                std::cout << "error unknown command" << std::endl;
                continue;
            }
            std::cout << "ok" << std::endl;
        } catch (const core::Error& e) {
            std::cout << "error " << e.message().toStdString() << std::endl;
        }
    }
    s.closeAll();
    return 0;
}
