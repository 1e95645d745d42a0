#pragma once
// The expression language of the system's tag keys, filter texts, report layouts and field lists:
// an xBase dialect, parsed once into a tree and evaluated many times against a Context.
// Evaluation has no side effects: no expression can assign, open, write or run anything.
//
// Language:
//   literals   123  1.50  .5   'text'  "text"  [text]   {dd.mm.yyyy}  {^yyyy-mm-dd}  {}  .T. .F. .NULL.
//   names      Fam (field of the current cursor, else variable)   rDol.Status  rDol->Status
//              m.DateOtch  m->DateOtch (variables only)   aVidOkl[cVidOkl]  aVidOkl(cVidOkl)  (array element)
//   operators  by falling precedence:  ( )   ** ^   unary + -   * / %   + -
//              = == <> # != < > <= >= $   .NOT. NOT !   .AND. AND   .OR. OR
// Texts compare with `=` whole, trailing blanks ignored (exact comparison is on for the run);
// `==` compares them exactly. `a $ b` is "a occurs in b". .AND. and .OR. evaluate their right side
// only when needed, IIF() only the branch it takes. Numbers are exact Decimals.
// Function names of the built-in set may be shortened to four letters or more (ALLT, SUBS, TRAN).
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/decimal.h"
#include "platform/core/error.h"
#include "platform/core/value.h"

namespace expr {

enum class ErrorKind {
    Syntax,           // the text is not an expression
    Type,             // operand or argument of the wrong type
    UnknownName,      // a name that is neither a field nor a variable (name() holds it)
    UnknownFunction,  // a call of a function that does not exist (name() holds it)
    Argument,         // wrong number of arguments or a value out of range
    Arithmetic,       // division by zero, numeric overflow
};

class Error : public core::Error {
  public:
    Error(ErrorKind kind, int position, const QString& message, const QString& name = QString());
    ErrorKind kind() const { return kind_; }
    // Offset (0-based, in characters) in the expression text where the fault lies; -1 when unknown.
    int position() const { return position_; }
    // The name or function concerned (UnknownName, UnknownFunction, errors of a function call).
    const QString& name() const { return name_; }

  private:
    ErrorKind kind_;
    int position_;
    QString name_;
};

// What an expression reads from the data session. Each lookup returns nullopt when there is no
// such thing; the evaluator then tries the next kind of name or reports an unknown name.
class Context {
  public:
    virtual ~Context() = default;
    // Field of the current row of the selected cursor (case-insensitive).
    virtual std::optional<core::Value> field(const QString& name) = 0;
    // Field of the current row of the cursor open under `alias`.
    virtual std::optional<core::Value> aliasField(const QString& alias, const QString& field) = 0;
    // A variable of the variables store.
    virtual std::optional<core::Value> variable(const QString& name) = 0;
    // Element of an array variable, 1-based; col is 0 for a one-dimensional array.
    virtual std::optional<core::Value> arrayElement(const QString& name, int row, int col);

    // RECNO(), EOF(), BOF(), DELETED(): `alias` empty means the selected cursor. An unknown alias
    // returns nullopt (an error of the expression).
    virtual std::optional<int> recno(const QString& alias);
    virtual std::optional<bool> eof(const QString& alias);
    virtual std::optional<bool> bof(const QString& alias);
    virtual std::optional<bool> deleted(const QString& alias);

    // Fast access for evaluating one expression over many rows (see Bound): a slot number for a
    // field of the selected cursor, or -1 when the context offers none for it; and the field's
    // value in the current row by that slot. A slot stays valid while the selected cursor does.
    virtual int fieldSlot(const QString& name);
    virtual core::Value fieldBySlot(int slot);
};

// A function an application adds to the language. It receives the evaluated arguments (their
// number already checked against the registration) and the context; it reports bad input by
// throwing expr::Error or core::Error (which reaches the caller as an Argument error).
using Function = std::function<core::Value(const std::vector<core::Value>& args, Context& ctx)>;

class Functions {
  public:
    // The registry used when none is given: the application fills it at start-up.
    static Functions& global();

    // Adds or replaces a function (names case-insensitive). A built-in name, or a name that
    // abbreviates one (ALLT), cannot be registered: core::Error.
    void add(const QString& name, int minArgs, int maxArgs, Function f);
    bool remove(const QString& name);
    bool contains(const QString& name) const;

    struct Entry {
        QString name;
        int minArgs = 0;
        int maxArgs = 0;
        Function call;
    };
    // nullptr when not registered.
    const Entry* find(const QString& name) const;

  private:
    std::vector<std::shared_ptr<const Entry>> entries_;
};

// Whether `name` is a function of the built-in set (full name or a unique abbreviation of four letters or
// more).
bool isBuiltinFunction(const QString& name);

// A name the expression reads.
struct NameRef {
    QString alias;              // "rDol" for rDol.Status; empty for a bare name or m.name
    QString name;               // the field or variable name as written
    bool variableOnly = false;  // written as m.name / m->name
    bool array = false;         // used as an array element (or a call of a function that is not built in)
    int position = 0;           // where it stands in the text
};

// One term of a linear numeric key: factor × field.
struct LinearTerm {
    core::Decimal factor;
    QString field;
};

class Bound;

class Expression {
  public:
    // An empty expression; evaluating it is an error.
    Expression();
    // Parses `text`; throws expr::Error (Syntax, Argument for a wrong number of arguments of a
    // built-in function). Calls of names that are not built in are looked up in `functions`
    // (the global registry when null; it must outlive the expression) at evaluation time, so
    // functions registered later work; a name found there neither is read as an array element,
    // else it is an UnknownFunction error. Nesting is bounded (a Syntax error beyond it).
    static Expression compile(const QString& text, const Functions* functions = nullptr);

    bool isValid() const;
    const QString& text() const;

    core::Value evaluate(Context& ctx) const;
    // Evaluates a condition: .T. gives true, .F. and .NULL. give false; another type is a Type error.
    bool test(Context& ctx) const;

    // Every name read, in order of appearance (repeats included).
    const std::vector<NameRef>& names() const;
    // Unqualified names (not m., not alias.), unique case-insensitively, in order of first use:
    // the fields of the selected cursor that the expression may read.
    QStringList bareNames() const;
    // Names of the functions called (as written, upper-cased, unique).
    QStringList functionNames() const;

    // Fast paths for keys. The bare field name when the expression is nothing but one name.
    std::optional<QString> singleName() const;
    // When the expression is a sum of whole-number constants times bare names, plus an optional
    // constant (e.g. 100000*cDol+10*cOtd+cVidOtd): its terms and the constant.
    struct Linear {
        std::vector<LinearTerm> terms;
        core::Decimal constant;
    };
    std::optional<Linear> linear() const;

    // Resolves the field names once through ctx.fieldSlot(), for evaluation over many rows.
    Bound bind(Context& ctx) const;

    struct Node;
    struct Impl;

  private:
    std::shared_ptr<const Impl> impl_;
    friend class Bound;
};

// An expression whose field names are resolved to slots of one context. Evaluating it reads
// those fields by slot; everything else behaves as Expression::evaluate.
class Bound {
  public:
    Bound() = default;  // evaluating a default Bound is an error
    core::Value evaluate() const;
    bool test() const;
    const Expression& expression() const { return expr_; }

  private:
    friend class Expression;
    Bound(Expression e, Context& ctx, std::vector<int> slots);
    Expression expr_;
    Context* ctx_ = nullptr;
    std::vector<int> slots_;  // per name reference, -1 when not a slot
};

inline Expression compile(const QString& text) {
    return Expression::compile(text);
}
// Compiles and evaluates once.
core::Value evaluate(const QString& text, Context& ctx);

// Text forms the language uses where a value becomes text (PADL of a number, TRANSFORM without
// a picture): numbers with their own decimals, dates dd.mm.yyyy, logicals .T./.F.
QString toText(const core::Value& v);
// STR(n, len, dec): right-aligned in len characters; decimals are dropped to fit, and a number
// whose whole part does not fit gives len asterisks.
QString str(const core::Decimal& n, int len = 10, int dec = 0);
// TRANSFORM(value, picture): "@" functions (! Z T B I J L R) and a template (9 # X A ! . , and literals).
QString transform(const core::Value& v, const QString& picture);

}  // namespace expr
