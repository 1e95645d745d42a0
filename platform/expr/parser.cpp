// Reads an expression text into a tree. One pass: a small lexer that the parser drives token by
// token, and a recursive descent over the precedence levels of the language.
#include <QRegularExpression>

#include "platform/core/dates.h"
#include "platform/expr/ast.h"

namespace expr {

namespace {

using Node = Expression::Node;
using NodePtr = std::unique_ptr<Node>;

// Different spellings share one kind, so the parser sees a single form: AND and .AND. give And, **
// and ^ give Power, and #, != and <> all give Ne.
enum class Tok {
    End,
    Number,
    Text,
    Date,
    Logical,
    Null,
    Ident,
    And,
    Or,
    Not,
    Plus,
    Minus,
    Star,
    Slash,
    Percent,
    Power,
    Eq,
    ExactEq,
    Ne,
    Lt,
    Le,
    Gt,
    Ge,
    Dollar,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Arrow,
    Dot,
};

// A fresh token is an End token. pos is the offset of its first character and goes on into tree
// nodes and error reports.
struct Token {
    Tok kind = Tok::End;
    int pos = 0;
    // Set for identifiers; the characters of a text literal travel in value.
    QString text;  // identifier / text literal
    core::Value value;
};

bool identStart(QChar c) {
    return c == u'_' || c.isLetter();
}
bool identPart(QChar c) {
    return c == u'_' || c.isLetterOrNumber();
}

// Being noreturn, it can end a switch branch or a function that must return a value.
[[noreturn]] void syntax(int pos, const QString& what) {
    throw Error(ErrorKind::Syntax, pos, QStringLiteral("Синтаксическая ошибка: ") + what);
}

// Cuts the text into tokens on demand. Its whole state is the offset i_ and the kind of the
// previous token, which decides how an opening square bracket is read.
class Lexer {
  public:
    explicit Lexer(const QString& s) : s_(s) {}

    // Returns the next token and moves past it. At the end of the text it returns End, again on
    // each further call.
    Token next() {
        skipBlanks();
        Token t;
        t.pos = i_;
        if (i_ >= s_.size()) {
            prev_ = Tok::End;
            return t;
        }
        QChar c = s_[i_];
        // The number test precedes the point test, so .5 is a number while .T. and the point in
        // a.b go to lexDotWord.
        if (c.isDigit() || (c == u'.' && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            lexNumber(t);
        } else if (c == u'.') {
            lexDotWord(t);
        } else if (identStart(c)) {
            lexIdent(t);
        } else if (c == u'\'' || c == u'"' || (c == u'[' && !afterOperand())) {
            lexText(t, c == u'[' ? QChar(u']') : c);
        } else if (c == u'{') {
            lexDate(t);
        } else {
            lexOperator(t);
        }
        prev_ = t.kind;
        return t;
    }

    // The dot-word at the current offset (".AND.", ".T.") if any, without consuming it.
    bool dotWordAhead(int at) const {
        if (at >= s_.size() || s_[at] != u'.') return false;
        int j = at + 1;
        while (j < s_.size() && s_[j].isLetter()) ++j;
        // Needs at least one letter and a closing point directly after the letters.
        if (j >= s_.size() || s_[j] != u'.' || j == at + 1) return false;
        QString w = s_.mid(at + 1, j - at - 1).toUpper();
        // Other words do not count, so in orders.total.x the first point stays a separator and is
        // not taken for an operator.
        return w == u"AND" || w == u"OR" || w == u"NOT" || w == u"T" || w == u"F" || w == u"Y" || w == u"N" ||
               w == u"NULL";
    }

  private:
    void skipBlanks() {
        while (i_ < s_.size() && (s_[i_] == u' ' || s_[i_] == u'\t' || s_[i_] == u'\r' || s_[i_] == u'\n'))
            ++i_;
    }
    bool afterOperand() const {
        // Numbers and quoted texts are not in this list, so a bracket after them starts a text
        // literal.
        return prev_ == Tok::Ident || prev_ == Tok::RParen || prev_ == Tok::RBracket;
    }

    void lexNumber(Token& t) {
        int start = i_;
        while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
        // In 1.AND.x the point belongs to the operator and the number ends at 1. In 1.5 no
        // dot-word follows, so the point is the decimal one.
        if (i_ < s_.size() && s_[i_] == u'.' && !dotWordAhead(i_)) {
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit()) ++i_;
        }
        // A letter right after the digits is refused here; otherwise 12ab would be split into a
        // number and a name.
        if (i_ < s_.size() && identStart(s_[i_])) syntax(i_, QStringLiteral("неверное число"));
        QString digits = s_.mid(start, i_ - start);
        auto d = core::Decimal::parse(digits);
        // The digits are well formed by now, so a failed conversion is reported as an arithmetic
        // error, not as a syntax error.
        if (!d) throw Error(ErrorKind::Arithmetic, start, QStringLiteral("Числовое переполнение: ") + digits);
        t.kind = Tok::Number;
        t.value = core::Value(*d);
    }

    void lexDotWord(Token& t) {
        if (!dotWordAhead(i_)) {
            // A lone point becomes Dot, which parseName expects between an alias and a field.
            ++i_;
            t.kind = Tok::Dot;
            return;
        }
        // The loop needs no bounds check, because dotWordAhead has already found the closing
        // point.
        int j = i_ + 1;
        while (s_[j] != u'.') ++j;
        QString w = s_.mid(i_ + 1, j - i_ - 1).toUpper();
        i_ = j + 1;
        if (w == u"AND")
            t.kind = Tok::And;
        else if (w == u"OR")
            t.kind = Tok::Or;
        else if (w == u"NOT")
            t.kind = Tok::Not;
        else if (w == u"NULL")
            t.kind = Tok::Null;
        else {
            // What is left is T, Y, F or N: the first two give true, the others false.
            t.kind = Tok::Logical;
            t.value = core::Value(w == u"T" || w == u"Y");
        }
    }

    void lexIdent(Token& t) {
        int start = i_;
        while (i_ < s_.size() && identPart(s_[i_])) ++i_;
        t.text = s_.mid(start, i_ - start);
        t.kind = Tok::Ident;
        // AND / OR / NOT written without dots, unless the word is an alias (AND.x, AND->x).
        QString w = t.text.toUpper();
        if (w == u"AND" || w == u"OR" || w == u"NOT") {
            // The point counts as a qualifier unless it opens a dot-word: AND.x is a field of the
            // alias AND, but in a AND.T. the word is the operator and .T. its right operand.
            bool qualified = (i_ < s_.size() && s_[i_] == u'.' && !dotWordAhead(i_)) ||
                             (i_ + 1 < s_.size() && s_[i_] == u'-' && s_[i_ + 1] == u'>');
            if (!qualified) t.kind = w == u"AND" ? Tok::And : (w == u"OR" ? Tok::Or : Tok::Not);
        }
    }

    // Takes everything up to the first closing character. There is no escape, so a text that holds
    // one kind of quote has to be written with another delimiter. An unclosed text is reported at
    // its opening character.
    void lexText(Token& t, QChar close) {
        int start = i_++;
        int end = s_.indexOf(close, i_);
        if (end < 0) syntax(start, QStringLiteral("не закрыта строка"));
        t.kind = Tok::Text;
        t.value = core::Value(s_.mid(i_, end - i_));
        i_ = end + 1;
    }

    // Reads a literal in braces. The token kind is Date even when the value carries a time, so the
    // type has to be taken from value.
    void lexDate(Token& t) {
        int start = i_;
        int end = s_.indexOf(u'}', i_);
        if (end < 0) syntax(start, QStringLiteral("не закрыта дата"));
        QString body = s_.mid(i_ + 1, end - i_ - 1).trimmed();
        i_ = end + 1;
        t.kind = Tok::Date;
        static const QRegularExpression blank(QStringLiteral("^[\\s./\\-:]*$"));
        // Braces with nothing but blanks and separators, such as {} or { / / }, stand for the
        // empty date and not for an error.
        if (blank.match(body).hasMatch()) {
            t.value = core::Value::emptyDate();
            return;
        }
        if (body.startsWith(u'^')) {
            static const QRegularExpression strict(
                QStringLiteral("^\\^\\s*(\\d{4})[-./](\\d{1,2})[-./"
                               "](\\d{1,2})(?:[\\sT,]+(\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?\\s*$"));
            auto m = strict.match(body);
            if (!m.hasMatch()) syntax(start, QStringLiteral("неверная дата"));
            // The pattern checks only the number of digits. A date such as 2023-02-30 matches it
            // and is refused by the validity test.
            QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
            if (!d.isValid()) syntax(start, QStringLiteral("неверная дата"));
            if (m.captured(4).isEmpty()) {
                t.value = core::Value(d);
            } else {
                // Seconds may be left out: the sixth capture is then empty and converts to 0, so
                // {^2024-02-29 14:30} means 14:30:00.
                QTime tm(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
                if (!tm.isValid()) syntax(start, QStringLiteral("неверное время"));
                t.value = core::Value(QDateTime(d, tm));
            }
            return;
        }
        // Without the caret the order of day, month and year is left to core::ctod; an invalid
        // result is a syntax error.
        QDate d = core::ctod(body);
        if (!d.isValid()) syntax(start, QStringLiteral("неверная дата"));
        t.value = core::Value(d);
    }

    void lexOperator(Token& t) {
        QChar c = s_[i_];
        // At the last character n is a null character, which matches no second half, so the
        // one-character operator is chosen.
        QChar n = i_ + 1 < s_.size() ? s_[i_ + 1] : QChar();
        auto one = [&](Tok k) {
            t.kind = k;
            i_ += 1;
        };
        auto two = [&](Tok k) {
            t.kind = k;
            i_ += 2;
        };
        switch (c.unicode()) {
            case u'+':
                return one(Tok::Plus);
            case u'-':
                // The pair is tested before the single character, here and in the cases below;
                // otherwise -> would come out as a minus and a greater-than sign.
                return n == u'>' ? two(Tok::Arrow) : one(Tok::Minus);
            case u'*':
                return n == u'*' ? two(Tok::Power) : one(Tok::Star);
            case u'^':
                return one(Tok::Power);
            case u'/':
                return one(Tok::Slash);
            case u'%':
                return one(Tok::Percent);
            case u'=':
                return n == u'=' ? two(Tok::ExactEq) : one(Tok::Eq);
            case u'#':
                return one(Tok::Ne);
            case u'!':
                return n == u'=' ? two(Tok::Ne) : one(Tok::Not);
            case u'<':
                if (n == u'>') return two(Tok::Ne);
                return n == u'=' ? two(Tok::Le) : one(Tok::Lt);
            case u'>':
                return n == u'=' ? two(Tok::Ge) : one(Tok::Gt);
            case u'$':
                return one(Tok::Dollar);
            case u'(':
                return one(Tok::LParen);
            case u')':
                return one(Tok::RParen);
            case u'[':
                return one(Tok::LBracket);
            case u']':
                return one(Tok::RBracket);
            case u',':
                return one(Tok::Comma);
            default:
                break;
        }
        syntax(i_, QStringLiteral("недопустимый символ '%1'").arg(c));
    }

    // A reference, not a copy: the text must outlive the lexer and stay unchanged while it is
    // being read.
    const QString& s_;
    int i_ = 0;
    Tok prev_ = Tok::End;
};

// Bounds on nesting and on the depth of the tree, so that no text can exhaust the stack of the
// parser or of the evaluator.
constexpr int kMaxNesting = 200;
// Separate from kMaxNesting because a chain such as 1+1+1 is read by a loop. It adds no nesting,
// yet each operator puts another level on the tree.
constexpr int kMaxDepth = 1000;

// Recursive descent with one token of lookahead. tok_ is the first token not yet used, and each
// parse method leaves it just behind what it has read. From loosest to tightest the levels are OR,
// AND, NOT, relations, sums, products, sign, power and primary, each calling the next tighter one
// for its operands.
class Parser {
  public:
    // Reads the first token at once, so a bad first character already throws here.
    Parser(const QString& text, Expression::Impl& impl) : lex_(text), impl_(impl) { advance(); }

    NodePtr parseAll() {
        if (tok_.kind == Tok::End) syntax(0, QStringLiteral("пустое выражение"));
        NodePtr n = parseOr();
        // The descent stops at the first token it cannot use. Without this check 1 2 would be
        // accepted as 1.
        if (tok_.kind != Tok::End) syntax(tok_.pos, QStringLiteral("лишний текст после выражения"));
        return n;
    }

  private:
    void advance() { tok_ = lex_.next(); }

    // Counts one level for as long as it is in scope, so every way out of a method gives the level
    // back. If the constructor throws, its destructor does not run and the count stays raised; the
    // exception ends the whole parse anyway.
    struct Nest {
        Nest(int& n, int pos) : n_(n) {
            if (++n_ > kMaxNesting) syntax(pos, QStringLiteral("слишком глубокая вложенность"));
        }
        ~Nest() { --n_; }
        int& n_;
    };

    // Checks the depth of a node just built over its children.
    static NodePtr checked(NodePtr n) {
        int d = 0;
        // The children were finished earlier and carry their own depth, so one look at the direct
        // children is enough.
        for (const auto& k : n->kids) d = std::max(d, k->depth);
        n->depth = d + 1;
        if (n->depth > kMaxDepth) syntax(n->pos, QStringLiteral("слишком длинное выражение"));
        return n;
    }

    void expect(Tok k, const char* what) {
        if (tok_.kind != k) syntax(tok_.pos, QStringLiteral("ожидается ") + QString::fromUtf8(what));
        advance();
    }

    static NodePtr make(Node::Kind k, int pos) {
        auto n = std::make_unique<Node>();
        n->kind = k;
        n->pos = pos;
        return n;
    }
    static NodePtr binary(Node::Kind k, Op op, int pos, NodePtr a, NodePtr b) {
        NodePtr n = make(k, pos);
        n->op = op;
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return checked(std::move(n));
    }

    // Repeated operators group to the left: a OR b OR c becomes (a OR b) OR c. The other binary
    // levels use the same loop.
    NodePtr parseOr() {
        NodePtr a = parseAnd();
        while (tok_.kind == Tok::Or) {
            // Taken before advance() replaces tok_, so the node points at the operator and not at
            // its right operand.
            int pos = tok_.pos;
            advance();
            a = binary(Node::Kind::Or, Op::Add, pos, std::move(a), parseAnd());
        }
        return a;
    }

    NodePtr parseAnd() {
        NodePtr a = parseNot();
        while (tok_.kind == Tok::And) {
            int pos = tok_.pos;
            advance();
            // And and Or nodes both carry Op::Add, so the kind alone tells them apart.
            a = binary(Node::Kind::And, Op::Add, pos, std::move(a), parseNot());
        }
        return a;
    }

    // NOT is looser than the relations: NOT a = b is read as NOT (a = b). It calls itself for NOT
    // NOT a, hence the nesting guard.
    NodePtr parseNot() {
        if (tok_.kind == Tok::Not) {
            Nest nest(nesting_, tok_.pos);
            NodePtr n = make(Node::Kind::Not, tok_.pos);
            advance();
            n->kids.push_back(parseNot());
            return checked(std::move(n));
        }
        return parseRelation();
    }

    NodePtr parseRelation() {
        NodePtr a = parseAdditive();
        for (;;) {
            // Each case that reaches the code after the switch has set op; a token that is no
            // relation returns from the default branch.
            Op op;
            switch (tok_.kind) {
                case Tok::Eq:
                    op = Op::Eq;
                    break;
                case Tok::ExactEq:
                    op = Op::ExactEq;
                    break;
                case Tok::Ne:
                    op = Op::Ne;
                    break;
                case Tok::Lt:
                    op = Op::Lt;
                    break;
                case Tok::Le:
                    op = Op::Le;
                    break;
                case Tok::Gt:
                    op = Op::Gt;
                    break;
                case Tok::Ge:
                    op = Op::Ge;
                    break;
                case Tok::Dollar:
                    op = Op::Contains;
                    break;
                default:
                    return a;
            }
            int pos = tok_.pos;
            advance();
            a = binary(Node::Kind::Binary, op, pos, std::move(a), parseAdditive());
        }
    }

    // Grouping to the left matters for minus: 10-3-2 is (10-3)-2, which is 5, and not 10-(3-2),
    // which is 9.
    NodePtr parseAdditive() {
        NodePtr a = parseMultiplicative();
        while (tok_.kind == Tok::Plus || tok_.kind == Tok::Minus) {
            Op op = tok_.kind == Tok::Plus ? Op::Add : Op::Sub;
            int pos = tok_.pos;
            advance();
            a = binary(Node::Kind::Binary, op, pos, std::move(a), parseMultiplicative());
        }
        return a;
    }

    NodePtr parseMultiplicative() {
        NodePtr a = parseUnary();
        while (tok_.kind == Tok::Star || tok_.kind == Tok::Slash || tok_.kind == Tok::Percent) {
            Op op = tok_.kind == Tok::Star ? Op::Mul : (tok_.kind == Tok::Slash ? Op::Div : Op::Mod);
            int pos = tok_.pos;
            advance();
            a = binary(Node::Kind::Binary, op, pos, std::move(a), parseUnary());
        }
        return a;
    }

    // The sign is looser than the power: -2^2 is built as -(2^2), so it means -4. A plus sign
    // leaves no node in the tree.
    NodePtr parseUnary() {
        if (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus) {
            bool minus = tok_.kind == Tok::Minus;
            int pos = tok_.pos;
            Nest nest(nesting_, pos);
            advance();
            NodePtr operand = parseUnary();
            if (!minus) return operand;
            NodePtr n = make(Node::Kind::Negate, pos);
            n->kids.push_back(std::move(operand));
            return checked(std::move(n));
        }
        // Allows NOT as an operand of arithmetic. parseNot then takes a whole relation, so a + NOT
        // b = c is read as a + (NOT (b = c)).
        if (tok_.kind == Tok::Not) return parseNot();
        return parsePower();
    }

    // Powers group to the left: 2^3^2 is (2^3)^2, which is 64.
    NodePtr parsePower() {
        NodePtr a = parsePrimary();
        while (tok_.kind == Tok::Power) {
            int pos = tok_.pos;
            advance();
            NodePtr b;
            if (tok_.kind == Tok::Minus || tok_.kind == Tok::Plus) {
                // A signed exponent is read as a unary expression and takes the powers that follow
                // it: 2^-3^2 is 2^(-(3^2)).
                b = parseUnary();
            } else {
                b = parsePrimary();
            }
            a = binary(Node::Kind::Binary, Op::Pow, pos, std::move(a), std::move(b));
        }
        return a;
    }

    NodePtr literal(const Token& t) {
        NodePtr n = make(Node::Kind::Literal, t.pos);
        n->literal = t.value;
        return n;
    }

    // Records one use of a name and returns its index in impl_.names. Repeated names get an entry
    // each, with their own position, and an index stays valid while the list grows.
    int addRef(const QString& alias, const QString& name, bool variableOnly, bool array, int pos) {
        NameRef r;
        r.alias = alias;
        r.name = name;
        r.variableOnly = variableOnly;
        r.array = array;
        r.position = pos;
        impl_.names.push_back(r);
        return static_cast<int>(impl_.names.size()) - 1;
    }

    // Called with the opening bracket already used up; it also uses up the closing one. An empty
    // list is accepted, but after a comma a value must follow, so f(1,) is a syntax error.
    std::vector<NodePtr> arguments(Tok close, const char* closeText) {
        std::vector<NodePtr> args;
        if (tok_.kind == close) {
            advance();
            return args;
        }
        for (;;) {
            args.push_back(parseOr());
            if (tok_.kind == Tok::Comma) {
                advance();
                continue;
            }
            expect(close, closeText);
            return args;
        }
    }

    NodePtr parsePrimary() {
        // A copy, since advance() overwrites tok_ while the token's value and position are still
        // needed.
        Token t = tok_;
        switch (t.kind) {
            case Tok::Number:
            case Tok::Text:
            case Tok::Date:
            case Tok::Logical:
                advance();
                return literal(t);
            case Tok::Null: {
                advance();
                // No value is assigned: the literal stays as the node was created.
                NodePtr n = make(Node::Kind::Literal, t.pos);
                return n;
            }
            case Tok::LParen: {
                Nest nest(nesting_, t.pos);
                advance();
                // Brackets leave no node of their own; they show only in the shape of the tree.
                NodePtr n = parseOr();
                expect(Tok::RParen, "')'");
                return n;
            }
            case Tok::Ident:
                return parseName();
            case Tok::End:
                syntax(t.pos, QStringLiteral("неожиданный конец выражения"));
            default:
                syntax(t.pos, QStringLiteral("ожидается значение"));
        }
    }

    NodePtr parseName() {
        Token t = tok_;
        advance();
        // alias.field or alias->field
        if (tok_.kind == Tok::Dot || tok_.kind == Tok::Arrow) {
            advance();
            if (tok_.kind != Tok::Ident)
                syntax(tok_.pos, QStringLiteral("ожидается имя поля после ") + t.text);
            Token f = tok_;
            advance();
            // The prefix m, in either case, marks a variable: no alias is recorded and the
            // reference is flagged variableOnly. It is also the only prefix that allows an index
            // here; after another alias an opening bracket ends in a syntax error.
            bool memvar = t.text.compare(u"m", Qt::CaseInsensitive) == 0;
            if (tok_.kind == Tok::LBracket && memvar) return element(f, true);
            NodePtr n = make(memvar ? Node::Kind::Variable : Node::Kind::AliasName, t.pos);
            n->name = f.text;
            if (!memvar) n->alias = t.text;
            n->ref = addRef(memvar ? QString() : t.text, f.text, memvar, false, t.pos);
            return n;
        }
        if (tok_.kind == Tok::LParen) {
            Nest nest(nesting_, t.pos);
            advance();
            return call(t, arguments(Tok::RParen, "')'"));
        }
        if (tok_.kind == Tok::LBracket) return element(t, false);
        NodePtr n = make(Node::Kind::Name, t.pos);
        n->name = t.text;
        n->ref = addRef(QString(), t.text, false, false, t.pos);
        return n;
    }

    NodePtr element(const Token& name, bool memvar) {
        Nest nest(nesting_, name.pos);
        advance();  // [
        std::vector<NodePtr> idx = arguments(Tok::RBracket, "']'");
        if (idx.empty() || idx.size() > 2)
            syntax(name.pos, QStringLiteral("неверный индекс массива ") + name.text);
        NodePtr n = make(Node::Kind::Element, name.pos);
        n->name = name.text;
        // Registered after the indexes were parsed, so in a[i] the name i comes before a in
        // impl_.names.
        n->ref = addRef(QString(), name.text, memvar, true, name.pos);
        n->kids = std::move(idx);
        return checked(std::move(n));
    }

    // Builds a call from arguments already parsed. For a built-in the argument count is checked
    // now, so a wrong count fails even if the call would never be evaluated. An unknown name is
    // accepted and left without a builtin.
    NodePtr call(const Token& name, std::vector<NodePtr> args) {
        QString upper = name.text.toUpper();
        const Builtin* b = findBuiltin(upper);
        int argc = static_cast<int>(args.size());
        if (b) {
            if (argc < b->minArgs || argc > b->maxArgs)
                throw Error(ErrorKind::Argument, name.pos,
                            QStringLiteral("Неверное число аргументов функции %1").arg(upper), upper);
            // The table's spelling replaces the typed one, so the function list and the node hold
            // the same name.
            upper = QString::fromLatin1(b->name);
        }
        // Unlike names, each function is listed once however often it is called; unknown ones are
        // listed too, in upper case.
        if (!impl_.functions.contains(upper)) impl_.functions.push_back(upper);
        NodePtr n = make(b && upper == u"IIF" ? Node::Kind::Iif : Node::Kind::Call, name.pos);
        n->name = b ? upper : name.text;
        n->builtin = b;
        // Written with parentheses, a name that is no built-in may still be an array element.
        if (!b && argc >= 1 && argc <= 2) n->ref = addRef(QString(), name.text, false, true, name.pos);
        n->kids = std::move(args);
        return checked(std::move(n));
    }

    Lexer lex_;
    Token tok_;
    Expression::Impl& impl_;
    int nesting_ = 0;
};

}  // namespace

// Parses into impl (text and registry already set).
void parseInto(Expression::Impl& impl) {
    Parser p(impl.text, impl);
    // The root is set only when the whole text has been read. If parsing throws, it keeps its
    // former value, while names and functions may already hold entries from the part read so far.
    impl.root = p.parseAll();
}

}  // namespace expr
