#pragma once
// Reading and writing the few XML files of the imports and the payroll export line by line, with
// no XML parser: a value is the rest of the line after its opening tag, names are found in any
// letter case, attributes and entities are left as they stand, and a document that is not well
// formed is still read. The writer puts out exactly the lines it is told, one element a line,
// indented by TABs.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace data {
class Cursor;
class Record;
}  // namespace data

namespace xmlline {

// ---- Line reader ----

// Characters of a line that are kept; the rest of a longer line is lost.
inline constexpr int kMaxLine = 254;

// One prepared line: its text, trimmed of blanks and TABs, and the line of the file it comes
// from (1-based; a line split off before a "</" keeps the number of the file's line).
struct Line {
    QString text;
    int fileLine = 0;
};

// The text of a file, taken as Windows-1251 bytes.
QString DecodeFile(const QByteArray& bytes);

// Splits the text into lines so that every "</" begins a line. Lines end at CR LF, at a lone LF
// and at a lone CR; each is cut after kMaxLine characters and then trimmed.
std::vector<Line> SplitLines(const QString& text);

// The value of the element `tag` in the line: everything after the first "<tag>" (letters in
// any case) to the end of the line, trimmed; `previous`, trimmed, when the line holds no such tag.
QString TagRead(const QString& line, const QString& tag, const QString& previous);

// One record element of a file: the values of the named elements (in the order of the names;
// empty when the record holds none) and the file line of its opening tag (0 when a closing tag
// came without an opening one: the values left from the record before count then).
struct Record {
    std::vector<QString> values;
    int fileLine = 0;
};

// Reads every record of the element `record` from the text, in one scan of each line. For each
// line: its closing record tag stores the record; then its opening record tag clears the values;
// then each named element found in it sets its value (TagRead). A record left open at the end is
// not stored. Names are compared without regard to letter case.
std::vector<Record> ReadRecords(const QString& text, const QString& record, const QStringList& names);

// When the line is exactly "</tag>", appends the values to the cursor and sets them blank (one
// blank value for each field of the cursor). Returns whether it stored.
bool TagRodZakr(const QString& line, const QString& tag, data::Cursor& cursor, data::Record& values);

// ---- Helpers over one-line documents ----

// " name1="value1" name2="value2"..." for the pairs whose name is not empty (at most ten),
// trimmed.
QString XmlStrDop(const std::vector<std::pair<QString, QString>>& pairs);
// What stands between the first "<tag>" and the first "</tag>" of the trimmed text (exact
// letters); empty when either is missing.
QString TagContent(const QString& text, const QString& tag);
// The same for the second occurrences of both tags.
QString TagContent2(const QString& text, const QString& tag);
// The id of the first `<tag id="..."/>`: the characters after the opening quotation mark up to
// the next one followed by "/>", at most 101; empty when there is none.
QString TagContentId(const QString& text, const QString& tag);
// The text without the first element `tag`, from its opening tag to the end of its closing tag
// (both in any letter case); unchanged when either is missing.
QString DeleteTag(const QString& tag, const QString& text);

// ---- Indented writer ----

// Writes one line (and its line end) to the device; throws core::Error on a refused write.
using LineWriter = std::function<void(QIODevice&, const QString&)>;

// One document written into a device the caller has opened. Every element below the root is
// shifted by the public variable XmlSdvig (read when the writer is made; 0 when undeclared).
// The root is level 1; a line of level n starts with n - 1 TABs. The open containers are kept on
// a stack, so writing an element of level L first closes every open element of level L or
// deeper, and CloseTag(1) closes the document.
class Writer {
  public:
    // Lines go out through MyWriteInFile (Windows-1251, CR LF) unless another writer is given.
    explicit Writer(QIODevice& fp, LineWriter writeLine = LineWriter());

    // A line written as it stands (the XML declaration).
    void WriteLine(const QString& text);

    void MainXmlTag(const QString& tag, const QString& attributes = QString());
    void XmlRod(int level, const QString& tag);
    void XmlRodDop(int level, const QString& tag, const QString& attributes);
    // "<tag>text</tag>", or "<tag/>" when the trimmed text is empty.
    void XmlInf(int level, const QString& tag, const QString& text);
    // "<tag " + rest + "</tag>": rest carries the attributes, the ">" and the text.
    void XmlInfDop2(int level, const QString& tag, const QString& rest);
    // "<tag />".
    void XmlNullRod(int level, const QString& tag);
    // "<tag attributes/>".
    void XmlInfDop(int level, const QString& tag, const QString& attributes);
    // "<tag i:nil="true" />".
    void XmlNullInf(int level, const QString& tag);
    // Closes every open element of that level (absolute, not shifted) or deeper, deepest first.
    void CloseTag(int level);

    // The open elements, outermost first, each followed by ";".
    QString StrTag() const;
    // The level of the last line written.
    int LevelPred() const { return levelPred_; }

  private:
    int shifted(int level) const { return level + sdvig_; }
    void leaf(int level, const QString& body);
    void put(int level, const QString& body);

    QIODevice& fp_;
    LineWriter writeLine_;
    int sdvig_ = 0;
    int levelPred_ = 0;
    QStringList open_;
};

}  // namespace xmlline
