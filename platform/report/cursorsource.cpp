#include "platform/report/cursorsource.h"

namespace report {

void CursorSource::goTo(int64_t position) {
    if (position < 0) {
        cursor_.goBottom();
        if (!cursor_.eof()) cursor_.skip();
        return;
    }
    cursor_.goTo(static_cast<uint32_t>(position));
}

DataSource::Handle CursorSource::compile(const QString& expression) {
    exprs_.push_back(session_.compile(expression, &cursor_));
    return static_cast<Handle>(exprs_.size() - 1);
}

core::Value CursorSource::evaluate(Handle h) {
    // Expressions see the report cursor as the selected one (RECNO(), EOF() without an alias).
    if (session_.selectedArea() != cursor_.area()) session_.select(cursor_.area());
    return exprs_.at(h).eval();
}

void CursorSource::setVariable(const QString& name, const core::Value& value) {
    session_.variables().assign(name, value);
}

}  // namespace report
