#pragma once
// The report cursor of a data session as the band walker reads it: its rows in its current
// order and filter (with its relations following), expressions compiled against the session
// with the report cursor as the base of bare names, and report variables in the session's
// variables store.
#include <vector>

#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/report/datasource.h"

namespace report {

class CursorSource : public DataSource {
  public:
    CursorSource(data::Session& session, data::Cursor& cursor) : session_(session), cursor_(cursor) {}
    // The selected cursor of the session (data::Error NoArea when the selected area is empty).
    explicit CursorSource(data::Session& session) : CursorSource(session, session.current()) {}

    void goFirst() override { cursor_.goTop(); }
    void skip() override { cursor_.skip(); }
    bool eof() const override { return cursor_.eof(); }
    int64_t position() const override { return cursor_.eof() ? -1 : static_cast<int64_t>(cursor_.recno()); }
    void goTo(int64_t position) override;
    int64_t rowCount() override { return cursor_.count(); }

    Handle compile(const QString& expression) override;
    core::Value evaluate(Handle h) override;
    void setVariable(const QString& name, const core::Value& value) override;

    data::Cursor& cursor() const { return cursor_; }

  private:
    data::Session& session_;
    data::Cursor& cursor_;
    std::vector<data::Expression> exprs_;
};

}  // namespace report
