#pragma once
// An expression of the language bound to a session: the context through which it reads fields
// of cursors, fields of other work areas by alias, and variables. Internal to platform/data.
#include <optional>

#include "platform/expr/expr.h"

namespace data {
class Session;
class Cursor;
}  // namespace data

namespace data::detail {

// Values of fields as expressions see them: C texts blank-padded to the field width, as the
// language's concatenation, LEN() and LEFT() expect; everything else as the cursor reads it.
core::Value exprValue(const Cursor& c, int field);

class SessionContext : public expr::Context {
  public:
    SessionContext(Session* s, Cursor* base) : s_(s), base_(base) {}
    Cursor* base() const;
    std::optional<core::Value> field(const QString& name) override;
    std::optional<core::Value> aliasField(const QString& alias, const QString& field) override;
    std::optional<core::Value> variable(const QString& name) override;
    std::optional<core::Value> arrayElement(const QString& name, int row, int col) override;
    std::optional<int> recno(const QString& alias) override;
    std::optional<bool> eof(const QString& alias) override;
    std::optional<bool> bof(const QString& alias) override;
    std::optional<bool> deleted(const QString& alias) override;
    int fieldSlot(const QString& name) override;
    core::Value fieldBySlot(int slot) override;

  private:
    Cursor* cursorFor(const QString& alias) const;
    Cursor* byAlias(const QString& alias);
    Session* s_;
    Cursor* base_;  // nullptr: the selected cursor at each evaluation
    QString cachedAlias_;
    Cursor* cachedCursor_ = nullptr;
    uint64_t cachedGen_ = ~uint64_t(0);
};

class Compiled {
  public:
    Compiled(Session* s, Cursor* base, const QString& text);
    core::Value eval() const;
    bool test() const;
    const QString& text() const { return text_; }
    const expr::Expression& expression() const { return e_; }

  private:
    QString text_;
    expr::Expression e_;
    mutable SessionContext ctx_;
    expr::Bound bound_;  // when the base is fixed
    bool bound_ok_ = false;
};

}  // namespace data::detail
