#pragma once
// What the band walker reads: the report cursor (its rows in order and under its filter, with
// its relations), expressions over the current row, and the variables the layout's expressions
// see. The adapter over a data session selects the report cursor before every evaluation, so
// expressions always see the report cursor's row.
#include <QString>
#include <cstdint>

#include "platform/core/value.h"

namespace report {

class DataSource {
  public:
    using Handle = int;
    virtual ~DataSource() = default;

    // Rows, in the cursor's order and under its filter (rows marked deleted are not seen).
    virtual void goFirst() = 0;
    virtual void skip() = 0;
    virtual bool eof() const = 0;
    // Where the cursor stands, and back to it (the previous row for a group footer).
    virtual int64_t position() const = 0;
    virtual void goTo(int64_t position) = 0;
    // Rows under the filter, for the progress share; -1 when unknown.
    virtual int64_t rowCount() { return -1; }

    // Parses an expression once; throws core::Error with the reason when it cannot be parsed.
    virtual Handle compile(const QString& expression) = 0;
    // Evaluates over the current row; throws core::Error when it fails.
    virtual core::Value evaluate(Handle h) = 0;
    // Assigns a variable that expressions see by its name (report variables, nPage, _pageno).
    virtual void setVariable(const QString& name, const core::Value& value) = 0;
};

}  // namespace report
