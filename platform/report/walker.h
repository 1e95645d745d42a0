#pragma once
// The band walker: one run of a layout over the report cursor into one sink. It reads the
// layout (band heights and windows, group levels, report variables), walks the rows with
// groups of two levels, page breaks with page header and footer, the summary, the close-up of
// blank lines, and hands every placed object to the sink.
//
// A print-when, group or variable expression that fails to parse or evaluate ends the output:
// the sink is told abortDocument() and walkReport() throws WalkError naming the layout and the
// expression. A field whose expression fails prints as empty text.
#include <QString>
#include <functional>
#include <stdexcept>

#include "platform/core/error.h"
#include "platform/report/datasource.h"
#include "platform/report/layout.h"
#include "platform/report/sink.h"

namespace report {

class WalkError : public core::Error {
  public:
    WalkError(const QString& layout, const QString& expression, const QString& reason);
    const QString& layout() const { return layout_; }
    const QString& expression() const { return expression_; }
    const QString& reason() const { return reason_; }

  private:
    QString layout_, expression_, reason_;
};

struct WalkOptions {
    // Progress: a caption ("Обработано записей", "Печать шапки страницы", ...) and the share
    // done rounded to a whole percentage; called only when the whole part of the share has
    // grown past that of the last call (the first call at 1 % or more). May be empty.
    std::function<void(const QString& caption, int percent)> progress;
};

struct WalkResult {
    int pages = 0;
    int64_t rows = 0;
};

// Walks the layout over the source into the sink. Leaves the source on its last row.
WalkResult walkReport(const Layout& layout, DataSource& source, Sink& sink, const WalkOptions& options = {});

// The text alignment of a text record: picture "@I" centre, "@J"/"@Z" right (double quotes
// in the picture ignored), else OFFSET 2 centre, 1 right, anything else left. blankWhenZero is
// set for "@Z".
Align textAlignment(const LayoutRecord& r, bool* blankWhenZero = nullptr);
// The line test: vertical, horizontal or neither.
LineDir classifyLine(const LayoutRecord& r);
// A value as the outputs print it: dates dd.mm.yyyy, numbers without trailing zero decimals,
// logicals .T./.F., null as empty text.
QString valueText(const core::Value& v);

}  // namespace report
