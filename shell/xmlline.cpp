/*
 * Reads XML-like text by searching for tags in prepared lines and writes such text one element a
 * line. On the reading side forEachLine cuts the text into pieces, and both SplitLines and
 * ReadRecords work from those pieces, so they agree on where a value ends. On the writing side the
 * element methods first let CloseTag end the containers that are too deep, then put() writes the
 * indented line and notes its level. The stack open_ links these calls, so elements have to be
 * written in document order, root first.
 */
#include "shell/xmlline.h"

#include <QHash>
#include <algorithm>

#include "platform/core/codepage.h"
#include "platform/data/cursor.h"
#include "platform/data/variables.h"
#include "shell/utils.h"
#include "shell/variables.h"

namespace xmlline {

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString tabs(int level) {
    return QString(std::max(0, level - 1), QLatin1Char('\t'));
}

}  // namespace

QString DecodeFile(const QByteArray& bytes) {
    return core::decode(bytes, core::CodePage::Cp1251);
}

namespace {

QStringView trimBlanks(QStringView s) {
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.mid(b, e - b);
}

// Calls f(line, fileLine) for every prepared line: split at line ends and before every "</", cut
// after kMaxLine characters, trimmed.
template <class F>
void forEachLine(const QString& text, F&& f) {
    const QStringView all(text);
    int fileLine = 1;
    qsizetype start = 0;
    const qsizetype n = all.size();
    const QChar* d = all.data();
    auto line = [&](qsizetype end) {
        // The cut comes before the trim, so indentation uses up part of the limit: a line that
        // starts with 10 TABs keeps at most 244 characters of content.
        f(trimBlanks(all.mid(start, std::min<qsizetype>(end - start, kMaxLine))), fileLine);
    };
    // "<r><a>1</a></r>" gives the pieces "<r><a>1", "</a>" and "</r>", all with the same fileLine.
    // A "</" that already stands at start is not split off again, which would produce an empty
    // piece before it.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\r' || c == u'\n') {
            line(i);
            // CR LF is one line end; without this step the LF would give an extra empty line and
            // put fileLine one ahead.
            if (c == u'\r' && i + 1 < n && d[i + 1].unicode() == u'\n') ++i;
            start = i + 1;
            ++fileLine;
        } else if (c == u'<' && i + 1 < n && d[i + 1].unicode() == u'/' && i > start) {
            // Every closing tag begins a line of its own.
            line(i);
            start = i;
        }
    }
    // The text after the last line end is a line too; a text ending in a line end gives none more.
    if (start < n) line(n);
}

// The names looked for, upper-cased, grouped by length, so that a tag of a line is compared only
// with the names as long as it, letter by letter, without making a text of it.
class NameIndex {
  public:
    explicit NameIndex(const QStringList& names) {
        for (int i = 0; i < names.size(); ++i) {
            const QString up = core::upperRu(names[i]);
            auto& group = byLength_[up.size()];
            // Of names equal but for letter case only the first is kept, so the value goes to the
            // first one's index and the later one's value in a record stays empty.
            if (std::none_of(group.begin(), group.end(), [&](const Name& e) { return e.up == up; }))
                group.push_back({names[i], up, i});
        }
    }
    // The index of the name equal to the tag in any letter case; -1 when none.
    int find(QStringView tag) const {
        const auto it = byLength_.constFind(tag.size());
        if (it == byLength_.constEnd()) return -1;
        // Names are mostly written as the reader spells them: the exact comparison first.
        for (const Name& n : *it)
            if (tag == QStringView(n.asGiven)) return n.index;
        for (const Name& n : *it)
            if (equalUpper(tag, n.up)) return n.index;
        return -1;
    }

  private:
    // Needs tag and up to be of equal length, which the grouping in find() ensures; otherwise
    // up[k] could run past its end. Only the tag's letter is converted, as up is upper-cased
    // already.
    static bool equalUpper(QStringView tag, const QString& up) {
        for (qsizetype k = 0; k < tag.size(); ++k) {
            const QChar c = tag[k];
            if (c != up[k] && c.toUpper() != up[k]) return false;
        }
        return true;
    }
    struct Name {
        QString asGiven, up;
        int index;
    };
    QHash<qsizetype, std::vector<Name>> byLength_;
};

}  // namespace

std::vector<Line> SplitLines(const QString& text) {
    std::vector<Line> lines;
    forEachLine(text, [&](QStringView line, int fileLine) { lines.push_back({line.toString(), fileLine}); });
    return lines;
}

// Expects a line from SplitLines, where the closing tag has moved to the next line. Given an
// unsplit "<A>1</A>" it would return "1</A>". A tag written with attributes does not match, since
// the ">" must follow the name directly.
QString TagRead(const QString& line, const QString& tag, const QString& previous) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const qsizetype at = line.indexOf(open, 0, Qt::CaseInsensitive);
    if (at < 0) return trimBlanks(previous);
    return trimBlanks(line.mid(at + open.size()));
}

std::vector<Record> ReadRecords(const QString& text, const QString& record, const QStringList& names) {
    const NameIndex index(names);
    // Index 0 is the opening tag and 1 the closing one: the lookup is given what stands between
    // the angle brackets, slash included.
    const NameIndex recordTags(QStringList{record, QLatin1Char('/') + record});

    std::vector<Record> out;
    Record current;
    current.values.assign(names.size(), QString());
    // Where each name's value starts in the current line, -1 when not seen. Only the entries
    // listed in touched are reset after a line, so the cost of a line does not grow with the
    // number of names.
    std::vector<qsizetype> found(names.size(), -1);
    std::vector<int> touched;
    forEachLine(text, [&](QStringView s, int fileLine) {
        bool closes = false, opens = false;
        touched.clear();
        // One scan of the line: each "<name>" is looked up among the record's names; the first
        // occurrence of a name gives its value, as a search for that one name would.
        qsizetype i = s.indexOf(QLatin1Char('<'));
        while (i >= 0) {
            const qsizetype gt = s.indexOf(QLatin1Char('>'), i + 1);
            if (gt < 0) break;
            const qsizetype next = s.indexOf(QLatin1Char('<'), i + 1);
            // A "<" followed by another "<" before any ">" opens no tag: in "a<b<c>" only "c" is
            // looked up.
            if (next < 0 || next > gt) {
                const QStringView name = s.mid(i + 1, gt - i - 1);
                const int r = recordTags.find(name);
                if (r == 1)
                    closes = true;
                else if (r == 0)
                    opens = true;
                if (const int f = index.find(name); f >= 0 && found[size_t(f)] < 0) {
                    found[size_t(f)] = gt + 1;
                    touched.push_back(f);
                }
            }
            i = next;
        }
        // The store must precede the clearing, because "</r><r>" stays one line and both flags are
        // then set. A copy is stored, so current keeps its values and line number until an opening
        // tag replaces them.
        if (closes) out.push_back(current);
        if (opens) {
            for (QString& v : current.values) v.clear();
            current.fileLine = fileLine;
        }
        // Values are set after the clearing, so that those on the opening tag's own line survive.
        // Each runs to the end of the line: "<A>1<B>2" gives A the value "1<B>2" and B the value
        // "2".
        for (int f : touched) {
            current.values[size_t(f)] = trimBlanks(s.mid(found[size_t(f)])).toString();
            found[size_t(f)] = -1;
        }
    });
    return out;
}

bool TagRodZakr(const QString& line, const QString& tag, data::Cursor& cursor, data::Record& values) {
    if (line != QStringLiteral("</") + tag + QLatin1Char('>')) return false;
    cursor.appendRecord(values);
    // Without the reset, a field absent from the next element would take over this element's
    // value.
    values = data::Cursor::blankRecord(cursor.fields());
    return true;
}

QString XmlStrDop(const std::vector<std::pair<QString, QString>>& pairs) {
    QString out;
    // The limit counts positions, so a pair with an empty name still uses up one of the ten.
    const size_t n = std::min<size_t>(pairs.size(), 10);
    for (size_t i = 0; i < n; ++i) {
        if (pairs[i].first.isEmpty()) continue;
        out += QLatin1Char(' ') + pairs[i].first + QStringLiteral("=\"") + pairs[i].second + QLatin1Char('"');
    }
    return out.trimmed();
}

namespace {

// Opening and closing tags are counted separately, and the occurrence-th of each are paired. In
// "<a>1</a><a>2</a>" occurrence 2 finds them at 8 and 12, so from is 11 and the result is "2". A
// closing tag that stands before the content gives an empty text.
QString contentAt(const QString& text, const QString& tag, int occurrence) {
    const QString s = text.trimmed();
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    qsizetype o = -1, c = -1;
    for (int k = 0; k < occurrence; ++k) {
        o = s.indexOf(open, o + 1);
        c = s.indexOf(close, c + 1);
        if (o < 0 || c < 0) return QString();
    }
    const qsizetype from = o + open.size();
    return c > from ? s.mid(from, c - from) : QString();
}

}  // namespace

QString TagContent(const QString& text, const QString& tag) {
    return contentAt(text, tag, 1);
}

QString TagContent2(const QString& text, const QString& tag) {
    return contentAt(text, tag, 2);
}

QString TagContentId(const QString& text, const QString& tag) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char(' ');
    qsizetype at = text.indexOf(open);
    while (at >= 0) {
        const qsizetype q = text.indexOf(QLatin1Char('"'), at + open.size());
        const qsizetype end = text.indexOf(QStringLiteral("/>"), at + open.size());
        // A quotation mark beyond the nearest "/>" belongs to something later, so the search moves
        // on to the next occurrence of the tag. The attribute's name is not compared.
        if (q >= 0 && end >= 0 && q < end) {
            const qsizetype close = text.indexOf(QStringLiteral("\"/>"), q + 1);
            if (close >= 0) return text.mid(q + 1, std::min<qsizetype>(close - q - 1, 101));
        }
        at = text.indexOf(open, at + 1);
    }
    return QString();
}

QString DeleteTag(const QString& tag, const QString& text) {
    const QString open = QLatin1Char('<') + tag + QLatin1Char('>');
    const QString close = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype o = text.indexOf(open, 0, Qt::CaseInsensitive);
    if (o < 0) return text;
    const qsizetype c = text.indexOf(close, o, Qt::CaseInsensitive);
    if (c < 0) return text;
    return text.left(o) + text.mid(c + close.size());
}

// Keeps a reference to the device, which must therefore outlive the writer. The shift is read once
// here; changing XmlSdvig later does not affect this document.
Writer::Writer(QIODevice& fp, LineWriter writeLine) : fp_(fp), writeLine_(std::move(writeLine)) {
    if (!writeLine_) writeLine_ = [](QIODevice& d, const QString& s) { MyWriteInFile(d, s); };
    if (const core::Value* v = shell::Vars().find(shell::var::XmlSdvig.name()); v && !v->isNull())
        sdvig_ = shell::var::XmlSdvig.get();
}

void Writer::WriteLine(const QString& text) {
    writeLine_(fp_, text);
}

void Writer::put(int level, const QString& body) {
    writeLine_(fp_, tabs(level) + body);
    levelPred_ = level;
}

// Closes nothing and ignores the shift, so it has to come before the other elements: it puts the
// root at the bottom of the stack.
void Writer::MainXmlTag(const QString& tag, const QString& attributes) {
    open_.push_back(tag);
    writeLine_(fp_, attributes.isEmpty()
                        ? QLatin1Char('<') + tag + QLatin1Char('>')
                        : QLatin1Char('<') + tag + QLatin1Char(' ') + attributes + QLatin1Char('>'));
    levelPred_ = 1;
}

// The closing must come before the push, or the new container could be closed at once. With no
// shift and the root and A open, XmlRod(2, "B") writes "</A>", then "<B>", and leaves the root and
// B open.
void Writer::XmlRod(int level, const QString& tag) {
    const int l = shifted(level);
    CloseTag(l);
    open_.push_back(tag);
    put(l, QLatin1Char('<') + tag + QLatin1Char('>'));
}

void Writer::XmlRodDop(int level, const QString& tag, const QString& attributes) {
    const int l = shifted(level);
    CloseTag(l);
    open_.push_back(tag);
    put(l, QLatin1Char('<') + tag + QLatin1Char(' ') + attributes + QLatin1Char('>'));
}

// The element is complete in its one line and is not pushed on open_, so CloseTag never writes an
// end for it.
void Writer::leaf(int level, const QString& body) {
    const int l = shifted(level);
    CloseTag(l);
    put(l, body);
}

void Writer::XmlInf(int level, const QString& tag, const QString& text) {
    const QString t = text.trimmed();
    leaf(level, t.isEmpty() ? QLatin1Char('<') + tag + QStringLiteral("/>")
                            : QLatin1Char('<') + tag + QLatin1Char('>') + t + QStringLiteral("</") + tag +
                                  QLatin1Char('>'));
}

// With tag "a" and rest `x="1">text` the line becomes `<a x="1">text</a>`.
void Writer::XmlInfDop2(int level, const QString& tag, const QString& rest) {
    leaf(level, QLatin1Char('<') + tag + QLatin1Char(' ') + rest.trimmed() + QStringLiteral("</") + tag +
                    QLatin1Char('>'));
}

void Writer::XmlNullRod(int level, const QString& tag) {
    leaf(level, QLatin1Char('<') + tag + QStringLiteral(" />"));
}

void Writer::XmlInfDop(int level, const QString& tag, const QString& attributes) {
    leaf(level, QLatin1Char('<') + tag + QLatin1Char(' ') + attributes + QStringLiteral("/>"));
}

void Writer::XmlNullInf(int level, const QString& tag) {
    leaf(level, QLatin1Char('<') + tag + QStringLiteral(" i:nil=\"true\" />"));
}

void Writer::CloseTag(int level) {
    // The lower bound of 1 ends the loop when the stack is empty; with 0 it would call takeLast on
    // an empty list.
    const int from = std::max(level, 1);
    while (open_.size() >= from) {
        // The depth is taken before takeLast shortens the stack, and it serves as the level of the
        // closing line.
        const int n = static_cast<int>(open_.size());
        put(n, QStringLiteral("</") + open_.takeLast() + QLatin1Char('>'));
    }
}

QString Writer::StrTag() const {
    QString s;
    for (const QString& t : open_) s += t + QLatin1Char(';');
    return s;
}

}  // namespace xmlline
