#pragma once
// What one section of the personal file is: its table and owner key, the tag its list is shown
// in, the dictionaries its rows are linked to, the list's columns, its gate flag, whether adding
// asks the add mode, how a new row is prefilled and the three request kinds of its changes.
#include <QString>
#include <functional>
#include <vector>

#include "platform/data/variables.h"

namespace pf {

struct WorkerContext;

struct SectionRelation {
    QString key;    // the section table's field
    QString child;  // the dictionary's alias (it stands in its key order)
};

struct SectionColumn {
    QString header;
    QString expression;
};

struct SectionDef {
    QString table;
    QString ownerKey = QStringLiteral("cPrsnl");
    QString listTag;  // empty: the order is left as it is (and not put back afterwards)
    std::vector<SectionRelation> relations;
    std::vector<SectionColumn> columns;
    // The gate flag read by the list and the editor; null: the section has none.
    const data::Var<bool>* gate = nullptr;
    bool asksAddMode = false;
    // Sets the defaults of a new row. `listEmpty`: the list has no row of the worker.
    std::function<void(data::Record& row, const WorkerContext& worker, bool listEmpty)> prefill;
    QString kindCreate, kindUpdate, kindDelete;
};

}  // namespace pf
