#pragma once
// Inner parts of the expression language shared by the parser, the evaluator and the built-in
// functions. Not for use outside platform/expr.
#include <memory>
#include <vector>

#include "platform/expr/expr.h"

namespace expr {

enum class Op {
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Pow,  // arithmetic
    Eq,
    ExactEq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Contains  // comparison
};

struct Builtin;

struct Expression::Node {
    enum class Kind {
        Literal,
        Name,       // bare name: field of the selected cursor, else variable
        AliasName,  // alias.field / alias->field
        Variable,   // m.name / m->name
        Element,    // name[i] / name[i, j], or name(i) resolved as an array
        Call,       // function call (built-in, registered, or an array element written with parentheses)
        Iif,        // IIF(c, a, b): only the branch taken is evaluated
        Negate,
        Not,
        And,
        Or,
        Binary,
    };
    Kind kind = Kind::Literal;
    int pos = 0;
    int depth = 1;  // of the subtree
    core::Value literal;
    QString name;   // name, field, function
    QString alias;  // AliasName
    int ref = -1;   // index into Impl::names for name nodes
    Op op = Op::Add;
    const Builtin* builtin = nullptr;
    std::vector<std::unique_ptr<Node>> kids;
};

struct Expression::Impl {
    QString text;
    std::unique_ptr<Node> root;
    std::vector<NameRef> names;
    QStringList functions;
    const Functions* registry = nullptr;
};

// A built-in function receives its evaluated arguments through this.
class CallArgs {
  public:
    CallArgs(const core::Value* values, int count, Context& ctx, const Expression::Node& call)
        : values_(values), count_(count), ctx_(ctx), call_(call) {}
    int size() const { return count_; }
    const core::Value& operator[](int i) const { return values_[i]; }
    Context& context() const { return ctx_; }
    const QString& function() const { return call_.name; }
    int position(int i) const;

    // Typed reads of argument i; the wrong type is a Type error naming the function.
    QString text(int i) const;
    core::Decimal num(int i) const;
    int integer(int i) const;  // whole part of a number
    QDate date(int i) const;   // a date, or the date part of a datetime
    QDateTime dateTime(int i) const;
    bool logical(int i) const;

    [[noreturn]] void typeError(int i, const QString& wanted) const;
    [[noreturn]] void argumentError(int i, const QString& what) const;

  private:
    const core::Value* values_;
    int count_;
    Context& ctx_;
    const Expression::Node& call_;
};

struct Builtin {
    const char* name;
    int minArgs;
    int maxArgs;
    core::Value (*call)(CallArgs&);
    bool takesNull;  // false: a .NULL. argument gives .NULL. without calling
};

// Exact name, or the one built-in that the name (four letters or more) abbreviates.
const Builtin* findBuiltin(const QString& name);

// Comparison used by the operators and by INLIST, BETWEEN, MAX, MIN: negative, 0, positive.
// Texts: blank-padded to the same length, in the cp1251 byte order; exact = no padding (==).
// Throws a Type error at `pos` for operands that cannot be compared.
int compareValues(const core::Value& a, const core::Value& b, bool exact, int pos);

// MOD() and %: the remainder takes the sign of the divisor; a zero divisor is an error at pos.
core::Decimal modulo(const core::Decimal& a, const core::Decimal& b, int pos);

// The largest text an expression may build.
constexpr int kMaxTextLength = 16777184;
void checkLength(qsizetype n, int pos);

}  // namespace expr
