// The evaluator: walks the tree against a Context. Operators follow the system's xBase rules;
// .NULL. spreads through operators and comparisons, .AND./.OR. treat it as unknown.
#include <QVarLengthArray>
#include <cmath>
#include <unordered_map>

#include "platform/core/codepage.h"
#include "platform/core/dates.h"
#include "platform/expr/ast.h"

namespace expr {

// Evaluates a parsed expression by recursing over its tree: eval switches on the node kind,
// evaluates the children and passes their values to arith, relation or a function call.
// Expression::compile fills an Impl through parseInto, and copies of the Expression then share it
// as const. A Bound adds a context and a slot table, so that eval can read bare names by slot
// instead of by name. Env carries the context, the Impl and that table down the recursion. Null
// travels as a default-constructed Value, while failures leave as Error, with core::Error from the
// value types mostly rewrapped to add a position.
void parseInto(Expression::Impl& impl);

namespace {

using core::Decimal;
using core::Value;
using core::ValueType;
using Node = Expression::Node;

QString typeLetter(const Value& v) {
    return QString::fromLatin1(Value::typeName(v.type()));
}

[[noreturn]] void operandError(const Value& a, const Value& b, int pos) {
    throw Error(ErrorKind::Type, pos,
                QStringLiteral("Несоответствие типов операндов: %1 и %2").arg(typeLetter(a), typeLetter(b)));
}

[[noreturn]] void arithmetic(const core::Error& e, int pos) {
    throw Error(ErrorKind::Arithmetic, pos, e.message());
}

// Byte order of cp1251, the order of the system's keys and comparisons.
int weight(QChar c) {
    ushort u = c.unicode();
    if (u < 0x80) return u;
    // U+0410 to U+044F lie in cp1251 as one unbroken run from 0xC0, so U+0430 gives 0xC0 + 0x20 =
    // 0xE0 without a lookup.
    if (u >= 0x410 && u <= 0x44F) return 0xC0 + (u - 0x410);
    static thread_local std::unordered_map<ushort, int> cache;
    auto it = cache.find(u);
    if (it != cache.end()) return it->second;
    QByteArray b = core::encode(QString(c), core::CodePage::Cp1251);
    // A character that does not encode to one byte, or comes back as '?', gets 0x100 plus its
    // code. It therefore sorts after all cp1251 bytes and still differs from other such
    // characters.
    int w = (b.size() == 1 && !(b[0] == '?' && u != u'?')) ? static_cast<unsigned char>(b[0]) : 0x100 + u;
    cache.emplace(u, w);
    return w;
}

// Returns a negative, zero or positive number whose size means nothing. Without exact, the shorter
// text is read as if padded with blanks, so "ab" equals "ab  " and is greater than "ab" followed
// by a tab (0x20 against 0x09).
int compareTexts(const QString& a, const QString& b, bool exact) {
    qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Reached with one text used up only when everything before matched, so in exact mode the
        // shorter text is the smaller: "ab" against "ab " gives -1.
        if (exact && (i >= a.size() || i >= b.size())) return a.size() < b.size() ? -1 : 1;
        QChar ca = i < a.size() ? a[i] : QChar(u' ');
        QChar cb = i < b.size() ? b[i] : QChar(u' ');
        if (ca != cb) return weight(ca) - weight(cb);
    }
    return 0;
}

// Whole exponents from -64 to 64 are done by repeated Decimal multiplication, which avoids binary
// rounding; others go through double. 2 ** -2 builds r = 4 and returns 1 / 4 = 0.25. With exponent
// 0 the loop does not run, so the result is 1 even for base 0.
Decimal power(const Decimal& a, const Decimal& b, int pos) {
    try {
        if (b == b.trunc() && b.abs() <= Decimal(64)) {
            int64_t n = b.toInt64();
            Decimal r(1);
            for (int64_t i = 0; i < (n < 0 ? -n : n); ++i) r = r * a;
            if (n < 0) {
                if (r.isZero()) throw Error(ErrorKind::Arithmetic, pos, QStringLiteral("Деление на ноль"));
                r = Decimal(1) / r;
            }
            return r;
        }
        double v = std::pow(a.toDouble(), b.toDouble());
        // std::pow gives NaN for a negative base with a fractional exponent and infinity on
        // overflow; neither can become a Decimal, so both end as an Arithmetic error.
        if (!std::isfinite(v)) throw Error(ErrorKind::Arithmetic, pos, QStringLiteral("Недопустимое число"));
        return Decimal::fromDouble(v).normalized();
    } catch (const Error&) {
        throw;
    } catch (const core::Error& e) {
        arithmetic(e, pos);
    }
}

QDate addDays(const QDate& d, const Decimal& n) {
    // An empty date stays empty whatever is added to it; addSecs treats an empty date-time the
    // same way.
    return d.isValid() ? d.addDays(n.toInt64()) : d;
}
QDateTime addSecs(const QDateTime& t, const Decimal& n) {
    return t.isValid() ? t.addSecs(n.toInt64()) : t;
}

// Each case returns for the operand types it accepts. A pair that matches nothing breaks out of
// the switch and reaches operandError at the end, so a new type combination needs its own return.
Value arith(Op op, const Value& a, const Value& b, int pos) {
    // Null is tested before the types, so .NULL. combined with a value of an unsuitable type gives
    // null rather than a Type error.
    if (a.isNull() || b.isNull()) return Value();
    try {
        switch (op) {
            case Op::Add:
                if (a.isNumber() && b.isNumber()) return Value(a.num() + b.num());
                if (a.isText() && b.isText()) {
                    checkLength(a.text().size() + b.text().size(), pos);
                    return Value(a.text() + b.text());
                }
                if (a.isDate() && b.isNumber()) return Value(addDays(a.date(), b.num()));
                if (a.isNumber() && b.isDate()) return Value(addDays(b.date(), a.num()));
                if (a.isDateTime() && b.isNumber()) return Value(addSecs(a.dateTime(), b.num()));
                if (a.isNumber() && b.isDateTime()) return Value(addSecs(b.dateTime(), a.num()));
                break;
            case Op::Sub:
                if (a.isNumber() && b.isNumber()) return Value(a.num() - b.num());
                if (a.isText() && b.isText()) {
                    // The blanks that end the left text move to the end of the result.
                    QString l = a.text();
                    qsizetype n = l.size();
                    while (n > 0 && l[n - 1] == u' ') --n;
                    checkLength(l.size() + b.text().size(), pos);
                    // Total length is unchanged, which is why the check above simply adds both
                    // sizes. "ab  " - "cd" has n = 2 and gives "ab" + "cd" + two blanks.
                    return Value(l.left(n) + b.text() + QString(l.size() - n, u' '));
                }
                if (a.isDate() && b.isNumber()) return Value(addDays(a.date(), -b.num()));
                if (a.isDate() && b.isDate()) return Value(Decimal(core::daysBetween(b.date(), a.date())));
                if (a.isDateTime() && b.isNumber()) return Value(addSecs(a.dateTime(), -b.num()));
                if (a.isDateTime() && b.isDateTime()) {
                    if (!a.dateTime().isValid() || !b.dateTime().isValid()) return Value(0);
                    // The right operand is the starting point, so 10:01:00 minus 10:00:00 gives 60
                    // and the reverse gives -60.
                    return Value(Decimal(b.dateTime().secsTo(a.dateTime())));
                }
                break;
            case Op::Mul:
                if (a.isNumber() && b.isNumber()) return Value(a.num() * b.num());
                break;
            case Op::Div:
                if (a.isNumber() && b.isNumber()) {
                    if (b.num().isZero())
                        throw Error(ErrorKind::Arithmetic, pos, QStringLiteral("Деление на ноль"));
                    return Value(a.num() / b.num());
                }
                break;
            case Op::Mod:
                if (a.isNumber() && b.isNumber()) return Value(modulo(a.num(), b.num(), pos));
                break;
            case Op::Pow:
                if (a.isNumber() && b.isNumber()) return Value(power(a.num(), b.num(), pos));
                break;
            default:
                break;
        }
    } catch (const Error&) {
        throw;
    } catch (const core::Error& e) {
        arithmetic(e, pos);
    }
    operandError(a, b, pos);
}

Value relation(Op op, const Value& a, const Value& b, int pos) {
    if (a.isNull() || b.isNull()) return Value();
    if (op == Op::Contains) {
        if (!a.isText() || !b.isText()) operandError(a, b, pos);
        const QString& s = a.text();
        // QString::contains is true for an empty needle, so the emptiness test is what makes "" $
        // "abc" false.
        return Value(!s.isEmpty() && b.text().contains(s));
    }
    // Exact comparison is requested for == alone; the ordering operators ignore trailing blanks
    // just as = does, which keeps <= and >= consistent with it.
    int c = compareValues(a, b, op == Op::ExactEq, pos);
    switch (op) {
        case Op::Eq:
        case Op::ExactEq:
            return Value(c == 0);
        case Op::Ne:
            return Value(c != 0);
        case Op::Lt:
            return Value(c < 0);
        case Op::Le:
            return Value(c <= 0);
        case Op::Gt:
            return Value(c > 0);
        case Op::Ge:
            return Value(c >= 0);
        default:
            break;
    }
    return Value();
}

// A logical operand: true/false, or nullopt for .NULL.; another type is an error.
std::optional<bool> logicalOperand(const Value& v, int pos, const char* op) {
    if (v.isNull()) return std::nullopt;
    if (!v.isLogical())
        throw Error(ErrorKind::Type, pos,
                    QStringLiteral("Операнд %1 должен быть логическим, а не %2")
                        .arg(QString::fromLatin1(op), typeLetter(v)));
    return v.logical();
}

// Holds references and a borrowed pointer, so it must not outlive the evaluation it was made for.
// fieldSlots is null for an unbound evaluation; otherwise it is indexed by a name node's ref.
struct Env {
    Context& ctx;
    const Expression::Impl& impl;
    const std::vector<int>* fieldSlots;
};

[[noreturn]] void unknownName(const QString& name, int pos) {
    throw Error(ErrorKind::UnknownName, pos, QStringLiteral("Не найдено поле или переменная: ") + name, name);
}

Value eval(const Node& n, const Env& env);

int indexValue(const Node& n, const Env& env, const QString& array) {
    Value v = eval(n, env);
    if (!v.isNumber())
        throw Error(ErrorKind::Type, n.pos, QStringLiteral("Индекс массива %1 должен быть числом").arg(array),
                    array);
    return static_cast<int>(v.num().toInt64());
}

// The column is 0 when one index is written. A nullopt from the context is passed on because
// callers differ: an Element node reports a missing element, while a Call node reports an unknown
// function.
std::optional<Value> element(const Node& n, const Env& env) {
    int row = indexValue(*n.kids[0], env, n.name);
    int col = n.kids.size() > 1 ? indexValue(*n.kids[1], env, n.name) : 0;
    return env.ctx.arrayElement(n.name, row, col);
}

Value callBuiltin(const Node& n, const Env& env) {
    // Keys call functions once per row: a few arguments stay off the heap.
    constexpr size_t kInline = 4;
    Value inlineArgs[kInline];
    std::vector<Value> manyArgs;
    Value* args = inlineArgs;
    if (n.kids.size() > kInline) {
        manyArgs.resize(n.kids.size());
        args = manyArgs.data();
    }
    bool anyNull = false;
    for (size_t i = 0; i < n.kids.size(); ++i) {
        args[i] = eval(*n.kids[i], env);
        anyNull = anyNull || args[i].isNull();
    }
    // Checked after the loop, so all arguments have been evaluated and an error in a later one is
    // still raised when an earlier one is null. Functions without takesNull are never called with
    // a null.
    if (anyNull && !n.builtin->takesNull) return Value();
    CallArgs ca(args, static_cast<int>(n.kids.size()), env.ctx, n);
    try {
        return n.builtin->call(ca);
    } catch (const Error&) {
        throw;
    } catch (const core::Error& e) {
        throw Error(ErrorKind::Argument, n.pos, n.name + QStringLiteral(": ") + e.message(), n.name);
    }
}

// Resolves a call in a fixed order: built-in, registered function, array element, then error. A
// registered function therefore hides an array of the same name.
Value callFunction(const Node& n, const Env& env) {
    if (n.builtin) return callBuiltin(n, env);
    std::vector<Value> args;
    args.reserve(n.kids.size());
    const Functions* reg = env.impl.registry ? env.impl.registry : &Functions::global();
    if (const Functions::Entry* f = reg->find(n.name)) {
        int argc = static_cast<int>(n.kids.size());
        // The count is checked here rather than at compile time because the registry is consulted
        // at each call. It precedes the evaluation of the arguments, so a wrong count is reported
        // before any error inside them.
        if (argc < f->minArgs || argc > f->maxArgs)
            throw Error(ErrorKind::Argument, n.pos,
                        QStringLiteral("Неверное число аргументов функции ") + f->name, f->name);
        // Nulls are handed to a registered function as they are, unlike built-ins, where takesNull
        // decides; such a function has to handle them itself.
        for (const auto& k : n.kids) args.push_back(eval(*k, env));
        try {
            return f->call(args, env.ctx);
        } catch (const Error&) {
            throw;
        } catch (const core::Error& e) {
            throw Error(ErrorKind::Argument, n.pos, f->name + QStringLiteral(": ") + e.message(), f->name);
        }
    }
    if (n.ref >= 0) {
        if (auto v = element(n, env)) return *v;
    }
    throw Error(ErrorKind::UnknownFunction, n.pos, QStringLiteral("Неизвестная функция: ") + n.name, n.name);
}

// a + b + c + ...: the operands left to right, then one allocation when all are texts (a key
// such as trim(Fam) + " " + trim(Im) + " " + trim(Otch) is built once per row at open).
Value sumChain(const Node& top, const Env& env) {
    QVarLengthArray<const Node*, 16> chain;  // the + nodes, innermost (leftmost) last
    const Node* p = &top;
    // Descends the left side of the tree. For a + b + c the chain becomes [whole sum, a + b] and p
    // ends on a, so counting i down from the end takes b and then c.
    while (p->kind == Node::Kind::Binary && p->op == Op::Add) {
        chain.push_back(p);
        p = p->kids[0].get();
    }
    Value acc = eval(*p, env);
    qsizetype i = chain.size() - 1;
    if (acc.isText()) {
        QVarLengthArray<QString, 16> parts;
        parts.push_back(acc.text());
        qsizetype length = parts.back().size();
        Value next;
        for (; i >= 0; --i) {
            next = eval(*chain[i]->kids[1], env);
            // The value that ends the run of texts stays in next, and i stays on its node. It is
            // added after the join below, so that operand is not evaluated a second time.
            if (!next.isText()) break;
            parts.push_back(next.text());
            length += parts.back().size();
        }
        checkLength(length, top.pos);
        QString out;
        out.reserve(length);
        for (const QString& s : parts) out += s;
        acc = Value(out);
        // A negative i means that the operands ran out with all of them texts; otherwise next
        // holds the pending non-text value.
        if (i < 0) return acc;
        acc = arith(Op::Add, acc, next, chain[i]->pos);  // a text and something else
        --i;
    }
    // Adds strictly from left to right, since the types met so far decide what each + means. Once
    // acc is null it stays null, but the remaining operands are still evaluated and can still
    // raise errors.
    for (; i >= 0; --i) acc = arith(Op::Add, acc, eval(*chain[i]->kids[1], env), chain[i]->pos);
    return acc;
}

Value eval(const Node& n, const Env& env) {
    switch (n.kind) {
        case Node::Kind::Literal:
            return n.literal;
        case Node::Kind::Name: {
            if (env.fieldSlots) {
                int slot = (*env.fieldSlots)[n.ref];
                // A slot of -1 falls through to the lookup by name, so a bound expression can mix
                // slot reads with variables and with fields that have no slot.
                if (slot >= 0) return env.ctx.fieldBySlot(slot);
            }
            // The field is asked for first, so it hides a variable of the same name; m.name
            // bypasses this through the Variable node.
            if (auto v = env.ctx.field(n.name)) return *v;
            if (auto v = env.ctx.variable(n.name)) return *v;
            unknownName(n.name, n.pos);
        }
        case Node::Kind::AliasName: {
            if (auto v = env.ctx.aliasField(n.alias, n.name)) return *v;
            unknownName(n.alias + u'.' + n.name, n.pos);
        }
        case Node::Kind::Variable: {
            if (auto v = env.ctx.variable(n.name)) return *v;
            unknownName(QStringLiteral("m.") + n.name, n.pos);
        }
        case Node::Kind::Element: {
            if (auto v = element(n, env)) return *v;
            throw Error(ErrorKind::UnknownName, n.pos, QStringLiteral("Не найден элемент массива ") + n.name,
                        n.name);
        }
        case Node::Kind::Call:
            return callFunction(n, env);
        case Node::Kind::Iif: {
            Value c = eval(*n.kids[0], env);
            std::optional<bool> b = logicalOperand(c, n.kids[0]->pos, "IIF");
            // A null condition takes the third argument, as .F. does. The branch not chosen is not
            // evaluated, so IIF(n = 0, 0, 1 / n) does not divide by zero.
            return eval(*n.kids[b.value_or(false) ? 1 : 2], env);
        }
        case Node::Kind::Negate: {
            Value v = eval(*n.kids[0], env);
            if (v.isNull()) return v;
            if (!v.isNumber())
                throw Error(ErrorKind::Type, n.pos,
                            QStringLiteral("Знак минус перед значением типа ") + typeLetter(v));
            try {
                return Value(-v.num());
            } catch (const core::Error& e) {
                arithmetic(e, n.pos);
            }
        }
        case Node::Kind::Not: {
            auto b = logicalOperand(eval(*n.kids[0], env), n.pos, ".NOT.");
            return b ? Value(!*b) : Value();
        }
        case Node::Kind::And: {
            auto a = logicalOperand(eval(*n.kids[0], env), n.pos, ".AND.");
            // An empty optional does not equal false, so a null left side goes on to evaluate the
            // right: .NULL. .AND. .F. is .F., whereas .NULL. .AND. .T. is null.
            if (a == false) return Value(false);
            auto b = logicalOperand(eval(*n.kids[1], env), n.pos, ".AND.");
            if (b == false) return Value(false);
            return a && b ? Value(true) : Value();
        }
        case Node::Kind::Or: {
            auto a = logicalOperand(eval(*n.kids[0], env), n.pos, ".OR.");
            // Mirrors .AND.: one .T. on either side decides the result, even beside a null, and
            // .NULL. .OR. .F. stays null.
            if (a == true) return Value(true);
            auto b = logicalOperand(eval(*n.kids[1], env), n.pos, ".OR.");
            if (b == true) return Value(true);
            return a && b ? Value(false) : Value();
        }
        case Node::Kind::Binary: {
            // Only a sum with another + directly on its left goes to sumChain. A single a + b
            // takes the ordinary path below and skips the chain's buffers.
            if (n.op == Op::Add && n.kids[0]->kind == Node::Kind::Binary && n.kids[0]->op == Op::Add)
                return sumChain(n, env);
            Value a = eval(*n.kids[0], env);
            Value b = eval(*n.kids[1], env);
            // Depends on the declaration order of Op: operators handled by relation must stand at
            // Eq or after it, and the arithmetic ones before it.
            if (n.op >= Op::Eq) return relation(n.op, a, b, n.pos);
            return arith(n.op, a, b, n.pos);
        }
    }
    return Value();
}

bool asCondition(const Value& v, const QString& text) {
    if (v.isNull()) return false;
    if (!v.isLogical())
        throw Error(ErrorKind::Type, 0,
                    QStringLiteral("Условие должно быть логическим, а не %1: %2").arg(typeLetter(v), text));
    return v.logical();
}

// Returns a reference into the shared tree without taking ownership, so the caller's pointer has
// to stay alive while the result is used.
const Expression::Impl& valid(const std::shared_ptr<const Expression::Impl>& p) {
    if (!p || !p->root) throw Error(ErrorKind::Syntax, 0, QStringLiteral("Выражение не задано"));
    return *p;
}

}  // namespace

// ---- comparison shared with the functions -------------------------------------------------

int compareValues(const Value& a, const Value& b, bool exact, int pos) {
    if (a.isText() && b.isText()) return compareTexts(a.text(), b.text(), exact);
    if (a.isNumber() && b.isNumber()) {
        auto c = a.num() <=> b.num();
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a.isDate() && b.isDate()) {
        QDate x = a.date(), y = b.date();
        // An empty date sorts before any valid one, and two empty dates are equal: empty against
        // valid gives 0 - 1 = -1. The date-time branch follows the same rule.
        if (!x.isValid() || !y.isValid()) return int(x.isValid()) - int(y.isValid());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if ((a.isDate() || a.isDateTime()) && (b.isDate() || b.isDateTime())) {
        QDateTime x = a.dateTime(), y = b.dateTime();
        if (!x.isValid() || !y.isValid()) return int(x.isValid()) - int(y.isValid());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.isLogical() && b.isLogical()) return int(a.logical()) - int(b.logical());
    operandError(a, b, pos);
}

// A length equal to kMaxTextLength is still accepted. Callers in this evaluator check before they
// join texts, so an oversized result is refused before it is allocated.
void checkLength(qsizetype n, int pos) {
    if (n > kMaxTextLength) throw Error(ErrorKind::Argument, pos, QStringLiteral("Слишком длинная строка"));
}

// The remainder takes the sign of the divisor, unlike C++ %. Both mantissas are first brought to
// the larger scale: 5.5 and 2 become 55 and 20, and remainder 15 at scale 1 is 1.5.
core::Decimal modulo(const core::Decimal& a, const core::Decimal& b, int pos) {
    if (b.isZero()) throw Error(ErrorKind::Arithmetic, pos, QStringLiteral("Деление на ноль"));
    int s = std::max(a.scale(), b.scale());
    __int128 x = a.mantissa(), y = b.mantissa();
    for (int i = a.scale(); i < s; ++i) x *= 10;
    for (int i = b.scale(); i < s; ++i) y *= 10;
    __int128 r = x % y;
    // C++ gives the remainder the dividend's sign, so differing signs are corrected by one
    // divisor: -7 and 3 give -1, then 2; 7 and -3 give 1, then -2.
    if (r != 0 && ((r < 0) != (y < 0))) r += y;
    return core::Decimal::fromMantissa(static_cast<int64_t>(r), s);
}

// ---- Error, Context ------------------------------------------------------------------------

Error::Error(ErrorKind kind, int position, const QString& message, const QString& name)
    : core::Error(message), kind_(kind), position_(position), name_(name) {}

// This default and those that follow let a context leave out what it does not offer: nullopt
// reports the thing as absent.
std::optional<Value> Context::arrayElement(const QString&, int, int) {
    return std::nullopt;
}
std::optional<int> Context::recno(const QString&) {
    return std::nullopt;
}
std::optional<bool> Context::eof(const QString&) {
    return std::nullopt;
}
std::optional<bool> Context::bof(const QString&) {
    return std::nullopt;
}
std::optional<bool> Context::deleted(const QString&) {
    return std::nullopt;
}
// With -1, bind leaves the name without a slot and eval reads it through field(). A context that
// returns 0 or more must override fieldBySlot too, since the default there yields null for any
// slot.
int Context::fieldSlot(const QString&) {
    return -1;
}
Value Context::fieldBySlot(int) {
    return Value();
}

namespace {
// isLetter follows Unicode, so Cyrillic names are accepted. A digit cannot come first, and an
// empty name is refused.
bool isIdentifier(const QString& s) {
    if (s.isEmpty() || !(s[0] == u'_' || s[0].isLetter())) return false;
    for (QChar c : s)
        if (!(c == u'_' || c.isLetterOrNumber())) return false;
    return true;
}
}  // namespace

// ---- Functions -----------------------------------------------------------------------------

Functions& Functions::global() {
    static Functions g;
    return g;
}

void Functions::add(const QString& name, int minArgs, int maxArgs, Function f) {
    QString upper = name.toUpper();
    if (!isIdentifier(upper) || !f || minArgs < 0 || maxArgs < minArgs)
        throw core::Error(QStringLiteral("Недопустимое описание функции ") + name);
    if (findBuiltin(upper)) throw core::Error(QStringLiteral("Встроенную функцию нельзя заменить: ") + name);
    auto e = std::make_shared<Entry>();
    e->name = upper;
    e->minArgs = minArgs;
    e->maxArgs = maxArgs;
    e->call = std::move(f);
    // Removing the old entry keeps names unique, which find relies on because it returns the first
    // match. It comes after the checks, so a rejected registration leaves the existing function in
    // place.
    remove(upper);
    entries_.push_back(std::move(e));
}

bool Functions::remove(const QString& name) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->name.compare(name, Qt::CaseInsensitive) == 0) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

bool Functions::contains(const QString& name) const {
    return find(name) != nullptr;
}

// The registry owns the returned entry. Entries are held by pointer, so adding other functions
// does not move it, but removing or replacing this name can destroy it.
const Functions::Entry* Functions::find(const QString& name) const {
    for (const auto& e : entries_)
        if (e->name.compare(name, Qt::CaseInsensitive) == 0) return e.get();
    return nullptr;
}

bool isBuiltinFunction(const QString& name) {
    return findBuiltin(name.toUpper()) != nullptr;
}

// ---- Expression ----------------------------------------------------------------------------

Expression::Expression() = default;

Expression Expression::compile(const QString& text, const Functions* functions) {
    auto impl = std::make_shared<Impl>();
    impl->text = text;
    impl->registry = functions;
    // The Impl is still private and mutable here. If parsing throws, no Expression is created;
    // once stored in impl_, it is const and copies of the Expression share it.
    parseInto(*impl);
    Expression e;
    e.impl_ = std::move(impl);
    return e;
}

bool Expression::isValid() const {
    return impl_ && impl_->root;
}

const QString& Expression::text() const {
    // Gives the returned reference something lasting to refer to when the expression is empty;
    // names() does the same with its vector.
    static const QString empty;
    return impl_ ? impl_->text : empty;
}

Value Expression::evaluate(Context& ctx) const {
    const Impl& impl = valid(impl_);
    return eval(*impl.root, Env{ctx, impl, nullptr});
}

bool Expression::test(Context& ctx) const {
    return asCondition(evaluate(ctx), text());
}

const std::vector<NameRef>& Expression::names() const {
    static const std::vector<NameRef> none;
    return impl_ ? impl_->names : none;
}

QStringList Expression::bareNames() const {
    QStringList out;
    for (const NameRef& r : names()) {
        if (!r.alias.isEmpty() || r.variableOnly || r.array) continue;
        // The first spelling is kept: for Fam + fam the list holds just Fam.
        if (!out.contains(r.name, Qt::CaseInsensitive)) out.push_back(r.name);
    }
    return out;
}

QStringList Expression::functionNames() const {
    return impl_ ? impl_->functions : QStringList();
}

std::optional<QString> Expression::singleName() const {
    if (!isValid() || impl_->root->kind != Node::Kind::Name) return std::nullopt;
    return impl_->root->name;
}

namespace {
// Tests the value, not the way it is written, so 2.00 counts as whole and 1.5 does not.
bool wholeNumber(const Node& n) {
    return n.kind == Node::Kind::Literal && n.literal.isNumber() &&
           n.literal.num() == n.literal.num().trunc();
}

// Adds sign × n to the linear form; false when n is not linear in bare names.
bool collectLinear(const Node& n, const Decimal& sign, Expression::Linear& out) {
    if (n.kind == Node::Kind::Name) {
        out.terms.push_back({sign, n.name});
        return true;
    }
    if (wholeNumber(n)) {
        out.constant += sign * n.literal.num();
        return true;
    }
    if (n.kind == Node::Kind::Negate) return collectLinear(*n.kids[0], -sign, out);
    if (n.kind != Node::Kind::Binary) return false;
    const Node& a = *n.kids[0];
    const Node& b = *n.kids[1];
    if (n.op == Op::Add) return collectLinear(a, sign, out) && collectLinear(b, sign, out);
    if (n.op == Op::Sub) return collectLinear(a, sign, out) && collectLinear(b, -sign, out);
    if (n.op == Op::Mul) {
        // A product counts only as a whole literal directly beside a bare name, in either order;
        // 2*(A+B) is refused, not expanded.
        if (wholeNumber(a) && b.kind == Node::Kind::Name) {
            out.terms.push_back({sign * a.literal.num(), b.name});
            return true;
        }
        if (wholeNumber(b) && a.kind == Node::Kind::Name) {
            out.terms.push_back({sign * b.literal.num(), a.name});
            return true;
        }
    }
    return false;
}
}  // namespace

// Judges the shape of the tree, not the types of the fields: Fam + Im also yields two terms with
// factor 1. The caller must know that the fields are numeric before using the result as
// arithmetic.
std::optional<Expression::Linear> Expression::linear() const {
    if (!isValid()) return std::nullopt;
    Linear l;
    try {
        // A form with no names at all, such as 1 + 2, is rejected even though it was collected
        // successfully.
        if (!collectLinear(*impl_->root, Decimal(1), l) || l.terms.empty()) return std::nullopt;
    } catch (const core::Error&) {
        return std::nullopt;
    }
    return l;
}

Bound Expression::bind(Context& ctx) const {
    const Impl& impl = valid(impl_);
    // Runs parallel to impl.names, because eval indexes it with a name node's ref. Qualified, m.
    // and array names keep -1 and are looked up by name.
    std::vector<int> fieldSlots(impl.names.size(), -1);
    for (size_t i = 0; i < impl.names.size(); ++i) {
        const NameRef& r = impl.names[i];
        if (r.alias.isEmpty() && !r.variableOnly && !r.array) fieldSlots[i] = ctx.fieldSlot(r.name);
    }
    return Bound(*this, ctx, std::move(fieldSlots));
}

// Keeps its own Expression, which holds the shared tree alive, but only a pointer to the context,
// so the context must outlive the Bound. Bind again after the selected cursor changes, since the
// slots belong to the old one.
Bound::Bound(Expression e, Context& ctx, std::vector<int> fieldSlots)
    : expr_(std::move(e)), ctx_(&ctx), slots_(std::move(fieldSlots)) {}

Value Bound::evaluate() const {
    // Must come before *ctx_ is used: a default Bound has a null context, and its empty expression
    // makes this call throw first.
    const Expression::Impl& impl = valid(expr_.impl_);
    return eval(*impl.root, Env{*ctx_, impl, &slots_});
}

bool Bound::test() const {
    return asCondition(evaluate(), expr_.text());
}

// Parses the text on each call; for repeated evaluation keep a compiled Expression or a Bound.
Value evaluate(const QString& text, Context& ctx) {
    return Expression::compile(text).evaluate(ctx);
}

}  // namespace expr
