/*
 * An expression is parsed once by compile() into a tree of nodes, and the index of that tree is
 * the handle; evaluate() then runs the tree against whatever row is current. Names are looked up
 * at evaluation time, so one handle follows the cursor and sees later changes of variables.
 * goFirst() and skip() end in settle(), which leaves the position on a row the filter accepts or
 * at the end of the rows.
 */
#pragma once
// In-memory rows for the walker's tests and benchmark: named columns, a filter as a predicate,
// and a small evaluator of the expression forms the test layouts use (literals, names of
// columns and variables, + - * /, comparisons, .AND. .OR. .NOT., parentheses, IIF, UPPER).
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/error.h"
#include "platform/report/datasource.h"

namespace reporttest {

using core::Value;
using Row = std::vector<Value>;

class MemorySource : public report::DataSource {
  public:
    // blank: the value of each column at end of file (its type's empty value).
    MemorySource(QStringList columns, Row blank, std::vector<Row> rows)
        : columns_(std::move(columns)), blank_(std::move(blank)), rows_(std::move(rows)) {
        // Keys are lower-cased here and in each lookup, so names ignore case. If two columns
        // differ only in case, the later one wins.
        for (int i = 0; i < columns_.size(); ++i) index_[columns_[i].toLower()] = i;
    }
    // Empty means that every row passes. Setting it does not move the position, so call goFirst()
    // afterwards.
    std::function<bool(const Row&)> filter;

    void goFirst() override {
        pos_ = 0;
        settle();
    }
    void skip() override {
        // At the end the position stays put, so further skips are harmless to eof() and
        // position().
        if (pos_ < static_cast<int64_t>(rows_.size())) ++pos_;
        settle();
    }
    bool eof() const override { return pos_ >= static_cast<int64_t>(rows_.size()); }
    int64_t position() const override { return pos_; }
    // Takes the position as given, without looking for a row that passes the filter; pass a value
    // that position() returned.
    void goTo(int64_t p) override { pos_ = p; }
    // Counts the rows that pass the filter without moving the position. A position, by contrast,
    // is an index among all rows, filtered ones included.
    int64_t rowCount() override {
        int64_t n = 0;
        for (const Row& r : rows_) n += (!filter || filter(r)) ? 1 : 0;
        return n;
    }

    // The parser refers to the text only during this call; the nodes keep their own copies of what
    // they need.
    Handle compile(const QString& e) override {
        Parser p{e, 0, this};
        auto node = p.parseExpr();
        p.skipWs();
        // A complete expression may still leave text behind: "a b" parses as the name a and is
        // refused here because b remains.
        if (p.i != e.size()) throw core::Error(QStringLiteral("синтаксическая ошибка: ") + e);
        nodes_.push_back(std::move(node));
        // Trees are only appended, so a handle stays valid as long as the source does.
        return static_cast<Handle>(nodes_.size() - 1);
    }
    // at() throws on a handle that compile() did not give out, instead of reading beyond the list.
    Value evaluate(Handle h) override { return nodes_.at(h)->eval(*this); }
    void setVariable(const QString& name, const Value& v) override { vars_[name.toLower()] = v; }
    // An unknown name gives a default Value, not an error; hasVariable() tells the two cases
    // apart.
    Value variable(const QString& name) const { return vars_.value(name.toLower()); }
    bool hasVariable(const QString& name) const { return vars_.contains(name.toLower()); }
    // Counts name lookups, not calls of evaluate(): "a + a" adds 2 and a literal adds nothing.
    int evaluations = 0;

  private:
    // Stops on the current row if it already passes, and at the end if no later row does.
    void settle() {
        while (!eof() && filter && !filter(rows_[pos_])) ++pos_;
    }
    // A column hides a variable of the same name; the prefix "m." skips the columns and reaches
    // the variable. At the end of the rows a column yields its blank value, so evaluation there
    // does not index beyond the rows.
    Value name(const QString& n) {
        ++evaluations;
        QString key = n.toLower();
        if (key.startsWith(QLatin1String("m."))) key = key.mid(2);
        auto it = index_.find(key);
        if (it != index_.end() && !n.toLower().startsWith(QLatin1String("m.")))
            return eof() ? blank_[*it] : rows_[pos_][*it];
        auto v = vars_.find(key);
        if (v != vars_.end()) return *v;
        throw core::Error(QStringLiteral("переменная не найдена: ") + n);
    }

    // The source is passed to eval() and not stored in the nodes, so the trees hold no pointer
    // back to it and survive a move of the source.
    struct Node {
        virtual ~Node() = default;
        virtual Value eval(MemorySource& s) = 0;
    };
    struct Lit : Node {
        Value v;
        explicit Lit(Value x) : v(std::move(x)) {}
        Value eval(MemorySource&) override { return v; }
    };
    struct Name : Node {
        QString n;
        explicit Name(QString x) : n(std::move(x)) {}
        Value eval(MemorySource& s) override { return s.name(n); }
    };
    struct Call : Node {
        QString f;
        std::vector<std::unique_ptr<Node>> a;
        Value eval(MemorySource& s) override {
            // Only the chosen branch is evaluated, so an unknown name in the other one neither
            // throws nor counts.
            if (f == QLatin1String("IIF") && a.size() == 3) {
                Value c = a[0]->eval(s);
                return c.logical() ? a[1]->eval(s) : a[2]->eval(s);
            }
            if (f == QLatin1String("UPPER") && a.size() == 1) return a[0]->eval(s).text().toUpper();
            // An unknown function, or a known one with the wrong number of arguments, passes
            // compile() and fails only here.
            throw core::Error(QStringLiteral("неизвестная функция ") + f);
        }
    };
    struct Bin : Node {
        QString op;
        std::unique_ptr<Node> l, r;
        Value eval(MemorySource& s) override {
            // Here and for .OR. the right side is skipped when the left one decides, so its
            // lookups do not count either.
            if (op == QLatin1String(".AND.")) return l->eval(s).logical() && r->eval(s).logical();
            if (op == QLatin1String(".OR.")) return l->eval(s).logical() || r->eval(s).logical();
            // The remaining operators need both values; the left one is evaluated first.
            Value a = l->eval(s), b = r->eval(s);
            if (op == QLatin1String("+")) {
                // Two texts are joined; any other pair is added as numbers.
                if (a.isText() && b.isText()) return a.text() + b.text();
                return a.num() + b.num();
            }
            if (op == QLatin1String("-")) return a.num() - b.num();
            if (op == QLatin1String("*")) return a.num() * b.num();
            if (op == QLatin1String("/")) return a.num() / b.num();
            // Holds the sign of the comparison, negative, zero or positive, from which the six
            // operators below are answered. Texts compare with case and trailing blanks
            // significant; a text against a number is an error.
            int c = 0;
            if (a.isText() && b.isText())
                c = a.text().compare(b.text());
            else if (a.isNumber() && b.isNumber())
                c = a.num() < b.num() ? -1 : (a.num() == b.num() ? 0 : 1);
            else
                throw core::Error(QStringLiteral("несравнимые типы"));
            if (op == QLatin1String("=")) return c == 0;
            if (op == QLatin1String("<>")) return c != 0;
            if (op == QLatin1String(">")) return c > 0;
            if (op == QLatin1String("<")) return c < 0;
            if (op == QLatin1String(">=")) return c >= 0;
            // Only "<=" is left at this point, since parseCmp() produces no other comparison.
            return c <= 0;
        }
    };
    struct Not : Node {
        std::unique_ptr<Node> x;
        Value eval(MemorySource& s) override { return !x->eval(s).logical(); }
    };

    // Recursive descent with one method for each level of precedence, from the loosest, .OR., down
    // to parseAtom(). All of them advance the same index i, and each leaves it just after what it
    // consumed.
    struct Parser {
        const QString& s;
        qsizetype i;
        MemorySource* src;
        void skipWs() {
            while (i < s.size() && s[i].isSpace()) ++i;
        }
        // Blanks are skipped even when the token does not match; the index moves past the token
        // only on a match. Case is ignored, so ".and." works.
        bool eat(const QString& t) {
            skipWs();
            if (s.mid(i, t.size()).compare(t, Qt::CaseInsensitive) == 0) {
                i += t.size();
                return true;
            }
            return false;
        }
        [[noreturn]] void fail() { throw core::Error(QStringLiteral("синтаксическая ошибка: ") + s); }
        std::unique_ptr<Node> parseExpr() {
            auto l = parseAnd();
            while (eat(QStringLiteral(".OR."))) l = bin(QStringLiteral(".OR."), std::move(l), parseAnd());
            return l;
        }
        std::unique_ptr<Node> parseAnd() {
            auto l = parseNot();
            while (eat(QStringLiteral(".AND."))) l = bin(QStringLiteral(".AND."), std::move(l), parseNot());
            return l;
        }
        // Binds looser than a comparison: ".NOT. a = b" negates the whole of "a = b". Calling
        // itself lets .NOT. be repeated.
        std::unique_ptr<Node> parseNot() {
            if (eat(QStringLiteral(".NOT."))) {
                auto n = std::make_unique<Not>();
                n->x = parseNot();
                return n;
            }
            return parseCmp();
        }
        std::unique_ptr<Node> parseCmp() {
            auto l = parseAdd();
            // Two-character operators come first; if "<" were tried before "<=", the "=" would be
            // left over and parseAtom() would fail on it. One comparison is taken per level, so "a
            // = b = c" is refused by compile().
            for (const char* op : {"<>", ">=", "<=", "=", ">", "<"})
                if (eat(QLatin1String(op))) return bin(QLatin1String(op), std::move(l), parseAdd());
            return l;
        }
        // The loop groups from the left: 10 - 3 - 2 is (10 - 3) - 2 = 5.
        std::unique_ptr<Node> parseAdd() {
            auto l = parseMul();
            for (;;) {
                if (eat(QStringLiteral("+")))
                    l = bin(QStringLiteral("+"), std::move(l), parseMul());
                else if (eat(QStringLiteral("-")))
                    l = bin(QStringLiteral("-"), std::move(l), parseMul());
                else
                    return l;
            }
        }
        std::unique_ptr<Node> parseMul() {
            auto l = parseAtom();
            for (;;) {
                if (eat(QStringLiteral("*")))
                    l = bin(QStringLiteral("*"), std::move(l), parseAtom());
                else if (eat(QStringLiteral("/")))
                    l = bin(QStringLiteral("/"), std::move(l), parseAtom());
                else
                    return l;
            }
        }
        std::unique_ptr<Node> bin(const QString& op, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
            auto b = std::make_unique<Bin>();
            b->op = op;
            b->l = std::move(l);
            b->r = std::move(r);
            return b;
        }
        // There is no unary minus: "-1" fails here, while "0 - 1" works.
        std::unique_ptr<Node> parseAtom() {
            skipWs();
            if (i >= s.size()) fail();
            const QChar c = s[i];
            if (c == QLatin1Char('(')) {
                ++i;
                auto e = parseExpr();
                if (!eat(QStringLiteral(")"))) fail();
                return e;
            }
            if (c == QLatin1Char('"') || c == QLatin1Char('\'') || c == QLatin1Char('[')) {
                // A bracket closes with its counterpart, a quote with itself. There is no escape
                // inside a text; one that holds a double quote can be written in single quotes or
                // brackets.
                const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
                const qsizetype j = s.indexOf(close, i + 1);
                if (j < 0) fail();
                QString t = s.mid(i + 1, j - i - 1);
                i = j + 1;
                return std::make_unique<Lit>(Value(t));
            }
            // Tested before digits and names, because neither of those branches accepts a leading
            // dot.
            if (eat(QStringLiteral(".T."))) return std::make_unique<Lit>(Value(true));
            if (eat(QStringLiteral(".F."))) return std::make_unique<Lit>(Value(false));
            if (c.isDigit()) {
                qsizetype j = i;
                while (j < s.size() && (s[j].isDigit() || s[j] == QLatin1Char('.'))) ++j;
                auto d = core::Decimal::parse(s.mid(i, j - i));
                if (!d) fail();
                i = j;
                return std::make_unique<Lit>(Value(*d));
            }
            if (c.isLetter() || c == QLatin1Char('_')) {
                qsizetype j = i;
                // Dots belong to the name, so "m.Lpu" arrives whole at the lookup, which then
                // handles the prefix.
                while (j < s.size() &&
                       (s[j].isLetterOrNumber() || s[j] == QLatin1Char('_') || s[j] == QLatin1Char('.')))
                    ++j;
                QString n = s.mid(i, j - i);
                i = j;
                skipWs();
                // A name followed by a parenthesis, with or without blanks between, is a call. Its
                // name is upper-cased, so "iif" finds IIF.
                if (i < s.size() && s[i] == QLatin1Char('(')) {
                    ++i;
                    auto call = std::make_unique<Call>();
                    call->f = n.toUpper();
                    // An immediate closing parenthesis means no arguments; otherwise at least one
                    // expression is required, and one more after each comma.
                    if (!eat(QStringLiteral(")"))) {
                        do call->a.push_back(parseExpr());
                        while (eat(QStringLiteral(",")));
                        if (!eat(QStringLiteral(")"))) fail();
                    }
                    return call;
                }
                return std::make_unique<Name>(n);
            }
            fail();
        }
    };

    QStringList columns_;
    Row blank_;
    std::vector<Row> rows_;
    QHash<QString, int> index_;
    QHash<QString, Value> vars_;
    std::vector<std::unique_ptr<Node>> nodes_;
    // Starts on the first row without consulting the filter; goFirst() applies it.
    int64_t pos_ = 0;
};

}  // namespace reporttest
