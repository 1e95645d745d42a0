/*
 * Reads a small language of table commands from a text file and runs it against the shared tables
 * that are open. Zapros finds the file, asks the user and decodes the bytes; ZaprosModule::parse
 * joins the physical lines into commands, and Parser turns those into a tree of Stmt. The first
 * wrong command ends the parsing, so nothing is executed unless the whole text is accepted. run()
 * then walks the tree through runBlock and runStmt, which call each other for nested blocks. Both
 * phases use the session: parsing checks tables and fields against it, running moves its cursors
 * and its selected area.
 */
#include "shell/zapros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <vector>

#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/data/session.h"
#include "platform/data/variables.h"
#include "platform/expr/expr.h"
#include "platform/forms/dialogs.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/workareas.h"

namespace shell {
namespace zapros {

enum class Kind {
    Select,
    GoTop,
    GoBottom,
    GoRec,
    Skip,
    Locate,
    Replace,
    Delete,
    Recall,
    Scan,
    If,
    Assign,
    Message
};
// The rows a command works on: the one under the cursor, the visible ones, or the visible ones
// meeting expr. Recall differs in that it looks at the rows marked deleted.
enum class Scope { Current, All, For };

// A block holds statements and a statement holds blocks, so Stmt is named before it is defined;
// std::vector accepts the incomplete type as a member.
struct Stmt;
struct Block {
    std::vector<Stmt> stmts;
};

// One node of the tree; kind decides which members carry meaning. expr is a record number for
// GoRec, a step for Skip, a value for Assign and Message, and a condition for the others that use
// it. At run time hasExpr matters only to Skip, where its absence means one step.
struct Stmt {
    Kind kind = Kind::Message;
    int line = 0;
    QString alias;          // Select
    data::Expression expr;  // the value, count, condition or text of the command
    bool hasExpr = false;
    Scope scope = Scope::Current;
    std::vector<std::pair<QString, data::Expression>> fields;  // Replace
    QStringList names;                                         // Assign
    Block body, elseBody;
};

}  // namespace zapros

namespace {

using zapros::Block;
using zapros::Kind;
using zapros::Scope;
using zapros::Stmt;

// The run's folders: a module may read them but never point the program elsewhere.
const QStringList kProtected = {QStringLiteral("CurDir"), QStringLiteral("PathDbf"),
                                QStringLiteral("PathTempDbf"), QStringLiteral("PathBak"),
                                QStringLiteral("PathWinRar")};

// Thrown within Parser and turned into a ZaprosRefusal by ZaprosModule::parse. It is deliberately
// unrelated to core::Error: expression() calls refuse() inside a try that catches core::Error, and
// these refusals must pass through it with their own text.
struct Refused {
    int line;
    QString reason;
};

[[noreturn]] void refuse(int line, const QString& reason) {
    throw Refused{line, reason};
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Calls f(i) for every position of s outside string literals and brackets.
template <class F>
void forTop(const QString& s, F f) {
    // Tracks bracket depth and the character that ends the literal being read. Brackets and
    // quotation marks themselves are not passed to f either.
    int depth = 0;
    QChar quote;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') {
            quote = c;
            continue;
        }
        // After a name, ")" or "]" a "[" is an index, as in a[1]; elsewhere it opens a string
        // literal that ends at "]". The contents are hidden from f both ways, but in a literal
        // such as [it's] the apostrophe must not start another one.
        if (c == u'[') {
            int j = i - 1;
            while (j >= 0 && s[j] == u' ') --j;
            const bool index = j >= 0 && (isNameChar(s[j]) || s[j] == u')' || s[j] == u']');
            if (!index) {
                quote = u']';
                continue;
            }
            ++depth;
            continue;
        }
        if (c == u'(') {
            ++depth;
            continue;
        }
        if (c == u')' || c == u']') {
            --depth;
            continue;
        }
        if (depth == 0) f(i);
    }
}

// The first position of a standalone word outside literals and brackets; -1 when there is none.
int findWord(const QString& s, const QString& word) {
    int found = -1;
    forTop(s, [&](int i) {
        // forTop cannot be stopped, so positions after the first match are passed over here.
        if (found >= 0) return;
        if (s.mid(i, word.size()).compare(word, Qt::CaseInsensitive) != 0) return;
        // A preceding name character or dot means a part of a longer name or a field written with
        // its alias: the "for" in t.for is not the word FOR.
        if (i > 0 && (isNameChar(s[i - 1]) || s[i - 1] == u'.')) return;
        const int end = i + word.size();
        if (end < s.size() && isNameChar(s[end])) return;
        found = i;
    });
    return found;
}

// Commas within brackets or literals do not divide: "a WITH f(1,2), b WITH 3" gives two parts.
// Parts keep their outer spaces, and an empty text gives one empty part, which assignTo then
// refuses as a name.
QStringList splitCommas(const QString& s) {
    QStringList parts;
    int start = 0;
    forTop(s, [&](int i) {
        if (s[i] == u',') {
            parts << s.mid(start, i - start);
            start = i + 1;
        }
    });
    parts << s.mid(start);
    return parts;
}

// "&&" starts a comment outside string literals.
QString stripComment(const QString& line) {
    // From "MESSAGE 'a && b' && note" this leaves "MESSAGE 'a && b' ", because the first pair
    // stands inside quotation marks; the caller trims the rest.
    QChar quote;
    for (int i = 0; i + 1 < line.size(); ++i) {
        const QChar c = line[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"') quote = c;
        if (c == u'&' && line[i + 1] == u'&') return line.left(i);
    }
    return line;
}

// A command word, also shortened to its first four letters or more.
bool isWord(const QString& w, const char* keyword) {
    // REPL and replace both match REPLACE, REP does not. A keyword of fewer than four letters,
    // such as IF or GO, has to be written in full.
    const QString k = QString::fromLatin1(keyword);
    if (w.compare(k, Qt::CaseInsensitive) == 0) return true;
    return w.size() >= 4 && k.startsWith(w, Qt::CaseInsensitive);
}

// A table counts only when it has a shared area and a cursor stands in that area now, so what the
// parser accepts depends on the tables open at that moment.
const WorkArea* sharedArea(const QString& alias) {
    const WorkArea* a = FindWorkArea(alias);
    if (!a || !Sess().cursorIn(a->area)) return nullptr;
    return a;
}

// One whole command after joining; number is the physical line on which it begins, counted from 1.
struct Line {
    int number;
    QString text;
};

// A recursive descent over the joined lines. pos_ is shared by all nested calls: parseBlock moves
// it past a command before parseLine sees it, so the block inside SCAN or IF starts at the next
// line. sel_ follows the SELECT commands through the text, as the run would, so that a missing
// table or field is found before anything is executed.
class Parser {
  public:
    explicit Parser(std::vector<Line> lines) : lines_(std::move(lines)) {}

    Block parseAll() { return parseBlock({}); }

  private:
    // The alias the commands work on at this point of the text: known, unknown (after branches
    // that select differently) or none selected yet.
    struct Selected {
        // any with an empty alias means that some table is selected but which one is settled only
        // at run time; field names are then not checked by the parser.
        bool any = false;
        QString alias;
    };

    // Parses commands up to one of the closing words; leaves pos_ on it.
    Block parseBlock(const QStringList& closers) {
        Block b;
        while (pos_ < lines_.size()) {
            const Line& l = lines_[pos_];
            const QString word = l.text.section(u' ', 0, 0);
            for (const QString& c : closers)
                if (isWord(word, c.toLatin1().constData())) return b;
            // The step comes first because parseLine may read further lines itself, up to and
            // including its closing word.
            ++pos_;
            b.stmts.push_back(parseLine(l));
        }
        // The end of the text is not an error here: it is normal for the outermost block, and for
        // a nested one closing() refuses it.
        return b;
    }

    data::Expression expression(int line, const QString& text) {
        const QString t = text.trimmed();
        if (t.isEmpty()) refuse(line, QStringLiteral("не указано выражение."));
        try {
            // This compilation serves the checks only; the expression kept in the statement is
            // compiled by the session at the end. A function must be built in or registered, and
            // an alias must name an open shared table unless the name is marked as a variable.
            expr::Expression e = expr::Expression::compile(t);
            for (const QString& f : e.functionNames())
                if (!expr::isBuiltinFunction(f) && !expr::Functions::global().find(f))
                    refuse(line, QStringLiteral("функция «%1» не входит в язык запросов.").arg(f));
            for (const expr::NameRef& n : e.names())
                if (!n.alias.isEmpty() && !n.variableOnly && !sharedArea(n.alias))
                    refuse(line, QStringLiteral("таблица «%1» недоступна запросу.").arg(n.alias));
        } catch (const core::Error& e) {
            refuse(line, QStringLiteral("ошибка в выражении «%1»: %2").arg(t, QString::fromUtf8(e.what())));
        }
        return Sess().compile(t);
    }

    // A check on the text alone; selected() makes the matching one while running.
    void needTable(int line) {
        if (!sel_.any)
            refuse(line, QStringLiteral("таблица не выбрана: команде должна предшествовать SELECT."));
    }

    // ALL, FOR condition, ALL FOR condition or nothing.
    void scope(Stmt& s, const QString& tail, Scope none) {
        // For "ALL FOR Sum > 0" the first step sets All and leaves "FOR Sum > 0", then the second
        // replaces it with For and compiles "Sum > 0". The parameter none is the scope of a bare
        // command: All for SCAN, Current for the others. ALL and FOR have to be written in full.
        QString t = tail.trimmed();
        s.scope = none;
        if (t.isEmpty()) return;
        if (findWord(t, QStringLiteral("ALL")) == 0) {
            s.scope = Scope::All;
            t = t.mid(3).trimmed();
            if (t.isEmpty()) return;
        }
        if (findWord(t, QStringLiteral("FOR")) == 0) {
            s.scope = Scope::For;
            s.expr = expression(s.line, t.mid(3));
            s.hasExpr = true;
            return;
        }
        refuse(s.line, QStringLiteral("непонятное условие «%1»: ожидается ALL или FOR.").arg(t));
    }

    void assignTo(Stmt& s, const QString& name) {
        QString n = name.trimmed();
        // The prefix is dropped before the comparison with kProtected, so m.CurDir is refused just
        // like CurDir.
        if (n.startsWith(QStringLiteral("m."), Qt::CaseInsensitive)) n = n.mid(2);
        static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!ident.match(n).hasMatch())
            refuse(s.line, QStringLiteral("неверное имя переменной «%1».").arg(name.trimmed()));
        for (const QString& p : kProtected)
            if (p.compare(n, Qt::CaseInsensitive) == 0)
                refuse(
                    s.line,
                    QStringLiteral("переменная «%1» задает папку программы и запросом не меняется.").arg(n));
        s.names << n;
    }

    Stmt parseLine(const Line& l) {
        Stmt s;
        s.line = l.number;
        const QString text = l.text;
        // Tried before the command words, so "skip = 5" assigns to a variable named skip. The
        // (?!=) keeps "a == b" from being read as an assignment.
        static const QRegularExpression assign(
            QStringLiteral("^((?:m\\.)?[A-Za-z_][A-Za-z0-9_]*)\\s*=(?!=)(.*)$"),
            QRegularExpression::CaseInsensitiveOption);
        if (auto m = assign.match(text); m.hasMatch()) {
            s.kind = Kind::Assign;
            assignTo(s, m.captured(1));
            s.expr = expression(s.line, m.captured(2));
            s.hasExpr = true;
            return s;
        }
        const QString word = text.section(u' ', 0, 0);
        const QString rest = text.section(u' ', 1).trimmed();
        if (isWord(word, "STORE")) {
            // For "STORE 0 TO a, b" the rest is "0 TO a, b" and to is 2: the value is "0" and the
            // names are a and b. A TO inside a literal or brackets is not taken for the keyword.
            const int to = findWord(rest, QStringLiteral("TO"));
            if (to < 0) refuse(s.line, QStringLiteral("в команде STORE нет TO."));
            s.kind = Kind::Assign;
            s.expr = expression(s.line, rest.left(to));
            s.hasExpr = true;
            for (const QString& n : splitCommas(rest.mid(to + 2))) assignTo(s, n);
            return s;
        }
        if (isWord(word, "SELECT")) {
            s.kind = Kind::Select;
            // The table may be given by area number or by name; in both cases it has to be a
            // shared one that is open.
            bool isNumber = false;
            const int area = rest.toInt(&isNumber);
            const WorkArea* a = nullptr;
            if (isNumber) {
                for (const WorkArea& w : SharedWorkAreas())
                    if (w.area == area && Sess().cursorIn(w.area)) a = &w;
            } else {
                a = sharedArea(rest);
            }
            if (rest.isEmpty()) refuse(s.line, QStringLiteral("в команде SELECT не указана таблица."));
            if (!a)
                refuse(s.line, QStringLiteral("таблица «%1» не открыта или недоступна запросу.").arg(rest));
            s.alias = a->table;
            // Later lines of the text are checked against this table.
            sel_ = {true, a->table};
            return s;
        }
        if (isWord(word, "GO") || isWord(word, "GOTO")) {
            needTable(s.line);
            if (isWord(rest, "TOP") && rest.size() >= 3)
                s.kind = Kind::GoTop;
            else if (isWord(rest, "BOTTOM") && rest.size() >= 4)
                s.kind = Kind::GoBottom;
            else {
                // What is neither TOP nor BOTTOM is an expression for the record number; an empty
                // one is refused by expression().
                s.kind = Kind::GoRec;
                s.expr = expression(s.line, rest);
                s.hasExpr = true;
            }
            return s;
        }
        if (isWord(word, "SKIP")) {
            needTable(s.line);
            s.kind = Kind::Skip;
            if (!rest.isEmpty()) {
                s.expr = expression(s.line, rest);
                s.hasExpr = true;
            }
            return s;
        }
        if (isWord(word, "LOCATE")) {
            needTable(s.line);
            s.kind = Kind::Locate;
            if (findWord(rest, QStringLiteral("FOR")) != 0)
                refuse(s.line, QStringLiteral("в команде LOCATE нет условия FOR."));
            s.expr = expression(s.line, rest.mid(3));
            s.hasExpr = true;
            s.scope = Scope::For;
            return s;
        }
        if (isWord(word, "REPLACE")) {
            needTable(s.line);
            s.kind = Kind::Replace;
            // cut is where the field list ends and the scope begins, at the earlier of FOR and
            // ALL. In "a WITH 1, b WITH a + 1 FOR c > 0" it is 23, so the list is "a WITH 1, b
            // WITH a + 1 " and scope() receives "FOR c > 0".
            int cut = rest.size();
            for (const char* w : {"FOR", "ALL"}) {
                const int p = findWord(rest, QString::fromLatin1(w));
                if (p >= 0 && p < cut) cut = p;
            }
            for (const QString& part : splitCommas(rest.left(cut))) {
                const int with = findWord(part, QStringLiteral("WITH"));
                if (with < 0) refuse(s.line, QStringLiteral("в команде REPLACE нет WITH."));
                const QString field = part.left(with).trimmed();
                static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
                if (!ident.match(field).hasMatch())
                    refuse(s.line, QStringLiteral("неверное имя поля «%1».").arg(field));
                // Checked only when the table is known at this point; after branches that select
                // differently the field is looked up while running.
                if (!sel_.alias.isEmpty() && Sess().cursor(sel_.alias).fieldIndex(field) < 0)
                    refuse(s.line, QStringLiteral("нет поля «%1» в таблице %2.").arg(field, sel_.alias));
                s.fields.emplace_back(field, expression(s.line, part.mid(with + 4)));
            }
            scope(s, rest.mid(cut), Scope::Current);
            return s;
        }
        if (isWord(word, "DELETE") || isWord(word, "RECALL")) {
            needTable(s.line);
            s.kind = isWord(word, "DELETE") ? Kind::Delete : Kind::Recall;
            scope(s, rest, Scope::Current);
            return s;
        }
        if (isWord(word, "MESSAGE")) {
            s.kind = Kind::Message;
            s.expr = expression(s.line, rest);
            s.hasExpr = true;
            return s;
        }
        if (isWord(word, "SCAN")) {
            needTable(s.line);
            s.kind = Kind::Scan;
            scope(s, rest, Scope::All);
            // The body may select other tables, so the scan's own table is remembered. Only
            // ENDSCAN ends this block; an ENDIF or ELSE without its IF inside it is refused by
            // parseLine.
            const Selected outer = sel_;
            s.body = parseBlock({QStringLiteral("ENDSCAN")});
            closing(l, "ENDSCAN");
            sel_ = outer;  // the loop comes back to its table
            return s;
        }
        if (isWord(word, "IF")) {
            s.kind = Kind::If;
            s.expr = expression(s.line, rest);
            s.hasExpr = true;
            const Selected before = sel_;
            s.body = parseBlock({QStringLiteral("ELSE"), QStringLiteral("ENDIF")});
            // The table on which the IF branch ends. It is compared below with that of the ELSE
            // branch or, without ELSE, with the one before the IF. After SELECT A, an IF whose
            // body selects B leaves a table selected but its alias empty. When one way leaves none
            // selected, the commands that need a table are refused until the next SELECT.
            Selected after = sel_;
            if (pos_ < lines_.size() && isWord(lines_[pos_].text.section(u' ', 0, 0), "ELSE") &&
                !isWord(lines_[pos_].text.section(u' ', 0, 0), "ENDIF")) {
                ++pos_;
                // Only one branch is run, so ELSE starts from the table that was selected before
                // the IF.
                sel_ = before;
                s.elseBody = parseBlock({QStringLiteral("ENDIF")});
            } else {
                sel_ = before;
            }
            closing(l, "ENDIF");
            // Branches that end on different tables leave it known only at run time.
            if (after.alias.compare(sel_.alias, Qt::CaseInsensitive) != 0 || after.any != sel_.any)
                sel_ = {after.any && sel_.any, QString()};
            return s;
        }
        // Reached only by a closing word that no enclosing block was waiting for.
        for (const char* closer : {"ENDSCAN", "ENDIF", "ELSE"})
            if (isWord(word, closer))
                refuse(s.line, QStringLiteral("%1 без начала блока.").arg(QString::fromLatin1(closer)));
        refuse(s.line, QStringLiteral("команда «%1» не входит в язык запросов.").arg(word));
    }

    // Called with pos_ on the closing word or past the last line. In the latter case the refusal
    // names the line that opened the block, as there is no closing line to point to.
    void closing(const Line& opener, const char* closer) {
        if (pos_ >= lines_.size())
            refuse(opener.number,
                   QStringLiteral("нет %1 к %2 этой строки.")
                       .arg(QString::fromLatin1(closer), opener.text.section(u' ', 0, 0).toUpper()));
        const Line& l = lines_[pos_];
        if (l.text.section(u' ', 1).trimmed().size() > 0)
            refuse(l.number, QStringLiteral("после %1 ничего не пишется.").arg(QString::fromLatin1(closer)));
        ++pos_;
    }

    std::vector<Line> lines_;
    size_t pos_ = 0;
    Selected sel_;
};

// --- Running ---------------------------------------------------------------------------------

data::Cursor& selected(int line) {
    // A table outside the shared areas 1 to 57 counts as not selected, even when the session
    // stands on it; a settings table in area 71 is therefore out of reach of these commands.
    data::Cursor* c = Sess().currentOrNull();
    if (!c || c->area() < 1 || c->area() > kLastSharedArea)
        throw core::Error(QStringLiteral("строка %1: таблица не выбрана.").arg(line));
    return *c;
}

// The visible records meeting the condition, in the cursor's order, before anything changes.
std::vector<uint32_t> matching(data::Cursor& c, const Stmt& s) {
    // Numbers are gathered first because a changed value may move a row in the cursor's order or
    // out of the condition; a walk that changed rows as it went could miss one or meet it twice.
    std::vector<uint32_t> out;
    c.goTop();
    while (!c.eof()) {
        if (s.scope != Scope::For || s.expr.test()) out.push_back(c.recno());
        c.skip(1);
    }
    return out;
}

// Leaves the cursor past the last row, where a loop over the rows would have ended. When goBottom
// already ends at eof there is no further step.
void toEnd(data::Cursor& c) {
    c.goBottom();
    if (!c.eof()) c.skip(1);
}

// A value as the field can hold it, or why it cannot.
core::Value fitted(const data::Cursor& c, const QString& field, const core::Value& v) {
    // Compares the value's type with the field's type letter and converts nothing. Text too long
    // for its field is refused, not cut, and a T field takes a plain date as well.
    const dbf::FieldSpec& f = c.fields()[c.field(field)];
    auto wrong = [&] {
        return core::Error(QStringLiteral("значение %1 не подходит полю %2.").arg(v.toDisplay(), f.name));
    };
    switch (f.type) {
        case 'C':
            if (!v.isText()) throw wrong();
            if (v.text().size() > f.width)
                throw core::Error(
                    QStringLiteral("текст длиннее поля %1 (%2 знаков).").arg(f.name).arg(f.width));
            return v;
        case 'M':
            if (!v.isText()) throw wrong();
            return v;
        case 'N':
        case 'F':
        case 'I':
        case 'Y':
        case 'B':
            if (!v.isNumber()) throw wrong();
            return v;
        case 'D':
            if (!v.isDate()) throw wrong();
            return v;
        case 'T':
            if (!v.isDate() && !v.isDateTime()) throw wrong();
            return v;
        case 'L':
            if (!v.isLogical()) throw wrong();
            return v;
        default:
            throw wrong();
    }
}

void replaceRow(data::Cursor& c, const Stmt& s) {
    // Every value of the command comes from the row as it was before it.
    std::vector<core::Value> values;
    for (const auto& [field, e] : s.fields) values.push_back(fitted(c, field, e.eval()));
    // Writing starts only after every value has been computed and checked. With a = 1 and b = 2,
    // "REPLACE a WITH b, b WITH a" gives a = 2 and b = 1, and a value that does not fit leaves the
    // whole row unwritten. Rows finished before it are already committed.
    for (size_t i = 0; i < values.size(); ++i) c.setValue(s.fields[i].first, values[i]);
    c.commit();
}

void runBlock(const Block& b);

void runStmt(const Stmt& s) {
    data::Session& sess = Sess();
    switch (s.kind) {
        case Kind::Select:
            sess.select(s.alias);
            return;
        case Kind::GoTop:
            selected(s.line).goTop();
            return;
        case Kind::GoBottom:
            selected(s.line).goBottom();
            return;
        case Kind::GoRec: {
            data::Cursor& c = selected(s.line);
            c.goTo(static_cast<uint32_t>(s.expr.eval().num().toInt64()));
            return;
        }
        case Kind::Skip: {
            data::Cursor& c = selected(s.line);
            c.skip(s.hasExpr ? static_cast<int>(s.expr.eval().num().toInt64()) : 1);
            return;
        }
        case Kind::Locate: {
            data::Cursor& c = selected(s.line);
            const data::Expression e = s.expr;
            // The predicate does not use the cursor it is given, because test() finds the current
            // row itself. It holds its own copy of the expression.
            c.locate([e](const data::Cursor&) { return e.test(); });
            return;
        }
        case Kind::Replace: {
            data::Cursor& c = selected(s.line);
            if (s.scope == Scope::Current) {
                // Past the last row there is nothing to change, and the command passes without an
                // error.
                if (!c.eof()) replaceRow(c, s);
                return;
            }
            for (uint32_t r : matching(c, s)) {
                c.goTo(r);
                replaceRow(c, s);
            }
            toEnd(c);
            return;
        }
        case Kind::Delete: {
            data::Cursor& c = selected(s.line);
            if (s.scope == Scope::Current) {
                if (!c.eof() && !c.deleted()) c.deleteRecord();
                return;
            }
            for (uint32_t r : matching(c, s)) {
                c.goTo(r);
                c.deleteRecord();
            }
            toEnd(c);
            return;
        }
        case Kind::Recall: {
            data::Cursor& c = selected(s.line);
            if (s.scope == Scope::Current) {
                if (!c.eof() && c.deleted()) c.recall();
                return;
            }
            // Rows marked deleted are hidden from every reader, so they are visited by number.
            const uint32_t n = c.recordCount();
            for (uint32_t r = 1; r <= n; ++r) {
                c.goTo(r);
                // The condition is evaluated only on rows marked deleted; the others are passed
                // over first.
                if (c.deleted() && (s.scope != Scope::For || s.expr.test())) c.recall();
            }
            toEnd(c);
            return;
        }
        case Kind::Scan: {
            data::Cursor& c = selected(s.line);
            // The body may select another table, so the alias is kept in order to return to this
            // one before each row and after the loop.
            const QString alias = c.alias();
            for (uint32_t r : matching(c, s)) {
                sess.select(alias);
                c.goTo(r);
                // The body may have deleted or changed rows collected earlier, so each is tested
                // again on arrival. If rows 1, 2 and 3 were collected and the body deletes row 3
                // while on row 1, row 3 is skipped. A row that starts to meet the condition only
                // during the loop is not added.
                if (sess.deletedHidden() && c.deleted()) continue;
                if (s.scope == Scope::For && !s.expr.test()) continue;
                runBlock(s.body);
            }
            // Agrees with the parser, which also takes the scan's table as selected after ENDSCAN.
            sess.select(alias);
            toEnd(c);
            return;
        }
        case Kind::If:
            runBlock(s.expr.test() ? s.body : s.elseBody);
            return;
        case Kind::Assign: {
            // Evaluated once, so all names of a STORE receive the same value even if the
            // expression reads one of them.
            const core::Value v = s.expr.eval();
            for (const QString& n : s.names) Vars().assign(n, v);
            return;
        }
        case Kind::Message: {
            const core::Value v = s.expr.eval();
            OkMes(v.isText() ? v.text() : v.toDisplay());
            return;
        }
    }
}

void runBlock(const Block& b) {
    for (const Stmt& s : b.stmts) {
        try {
            runStmt(s);
        } catch (const core::Error& e) {
            const QString what = QString::fromUtf8(e.what());
            if (what.startsWith(QStringLiteral("Запрос из файла"))) throw;
            throw core::Error(QStringLiteral("Запрос из файла, строка %1: %2").arg(s.line).arg(what));
        }
    }
}

}  // namespace

// Executes nothing: it returns the module, or nullopt at the first refused command. The refusal is
// written only in that case, and the pointer may be null. Names were checked against the tables
// open now, so run() expects them to be open still.
std::optional<ZaprosModule> ZaprosModule::parse(const QString& text, ZaprosRefusal* refusal) {
    // Lines: "*" and NOTE lines are comments, "&&" starts a comment, ";" at the end continues a line.
    std::vector<Line> lines;
    // CR LF is reduced to one character before the split, so that the numbers reported are the
    // lines of the file.
    const QStringList physical = QString(text)
                                     .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                     .split(QRegularExpression(QStringLiteral("[\r\n]")));
    QString pending;
    int pendingLine = 0;
    for (int i = 0; i < physical.size(); ++i) {
        QString t = physical[i].trimmed();
        // Comment lines are recognised only where a command may begin. Within a continued command
        // a leading "*" can be a multiplication sign and must be kept.
        if (pending.isEmpty() && (t.startsWith(u'*') || isWord(t.section(u' ', 0, 0), "NOTE"))) continue;
        // The comment goes before the test for ";", so a line may be continued and still end in a
        // "&&" remark.
        t = stripComment(t).trimmed();
        // Command words are separated at spaces only, so TABs become spaces, in literals too.
        t.replace(u'\t', u' ');
        if (pending.isEmpty()) pendingLine = i + 1;
        if (t.endsWith(u';')) {
            pending += t.left(t.size() - 1) + u' ';
            continue;
        }
        pending += t;
        pending = pending.trimmed();
        if (!pending.isEmpty()) lines.push_back({pendingLine, pending});
        pending.clear();
    }
    // A text whose last line ends in ";" still yields its last command.
    if (!pending.trimmed().isEmpty()) lines.push_back({pendingLine, pending.trimmed()});
    try {
        Parser p(std::move(lines));
        ZaprosModule m;
        // Copies of the module share this one tree, which is constant once built.
        m.body_ = std::make_shared<const Block>(p.parseAll());
        return m;
    } catch (const Refused& r) {
        if (refusal) *refusal = {r.line, r.reason};
        return std::nullopt;
    }
}

void ZaprosModule::run() const {
    // A module that holds no tree runs as an empty one.
    if (body_) runBlock(*body_);
}

QString ZaprosText(const QByteArray& bytes) {
    // UTF-8 is recognised only by its byte order mark, which is dropped; text without the mark is
    // taken as Windows-1251.
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    return core::decode(bytes, core::CodePage::Cp1251);
}

void Zapros() {
    // The file dialog branch changes the process's current folder, so it is put back at the end
    // and before the exceptions thrown on below.
    const QString remembered = QDir::currentPath();
    forms::Dialogs& d = forms::dialogs();
    QString shown;  // the name as the user sees it
    QString path;   // the file on this system
    const QString fixed = QStringLiteral("C:\\Zapros.app");
    // A file at the fixed place is taken without a dialog; the user is asked for one only when it
    // is missing.
    if (core::fileExists(fixed)) {
        shown = core::shownPath(fixed);
        path = core::findCaseInsensitive(core::mapPath(fixed));
    } else {
        const QString start = core::mapPath(QStringLiteral("C:\\"));
        if (QFileInfo(start).isDir()) QDir::setCurrent(start);
        path = d.openFile(QStringLiteral("Выбор файла для выполнения запроса"), start,
                          QStringLiteral("Файл запроса (*.app)"));
        if (!path.isEmpty()) path = QFileInfo(path).absoluteFilePath();
        shown = QDir::toNativeSeparators(path);
    }
    const bool exists = !path.isEmpty() && QFileInfo(path).isFile();
    // The test is for the name Zapros.app within the shown path, in any letter case; another file
    // picked in the dialog leads to the same message as no choice.
    if (exists && shown.contains(QStringLiteral("Zapros.app"), Qt::CaseInsensitive)) {
        // A negative answer ends the procedure without any message.
        if (Continue(QStringLiteral("выполнить запрос из файла ") + shown + QStringLiteral(" ?"))) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                QDir::setCurrent(remembered);
                throw core::Error(QStringLiteral("Не читается файл ") + shown);
            }
            ZaprosRefusal refusal;
            std::optional<ZaprosModule> m = ZaprosModule::parse(ZaprosText(f.readAll()), &refusal);
            if (!m) {
                ErrorMes(QStringLiteral("Запрос из файла ") + shown + QStringLiteral(" не выполнен.") +
                         QChar(13) + QStringLiteral("Строка %1: %2").arg(refusal.line).arg(refusal.reason));
            } else {
                // The commands move the selected area, so the caller's area is remembered and
                // selected again once the run is complete.
                const int area = Sess().selectedArea();
                try {
                    m->run();
                } catch (...) {
                    // Only the folder is restored here; the exception goes on to the caller, and
                    // the message of success is not shown.
                    QDir::setCurrent(remembered);
                    throw;
                }
                Sess().select(area);
                d.clearWait();
                OkMes(QStringLiteral("Запрос из файла выполнен."));
            }
        }
    } else {
        ErrorMes(QStringLiteral("Файл Zapros.app не выбран."));
    }
    QDir::setCurrent(remembered);
}

}  // namespace shell
