/*
 * Checks the line-based XML reader and writer of xmlline against expected text. Reader tests turn
 * a string into file bytes, pass them through DecodeFile and ReadRecords, and compare the records
 * after show has flattened them into one string; a plain reference loop serves as a second opinion
 * on random documents. Writer tests run a series of Writer calls on an in-memory buffer and
 * compare the bytes. Those calls depend on their order, since the writer remembers which tags are
 * open and at which level.
 */
#include "shell/xmlline.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <random>

#include "platform/core/codepage.h"
#include "platform/core/error.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/variables.h"

using namespace xmlline;

namespace {

// The order of the names is the order of the values in a Record: in the expected strings, the
// surname stands before the bar and the first name after it.
const QStringList kNames{QStringLiteral("Фамилия"), QStringLiteral("Имя")};

// The file as the HR program writes it: Windows-1251 bytes, read back through the reader.
std::vector<Record> read(const QString& text, const QStringList& names = kNames) {
    const QByteArray bytes = core::encode(text, core::CodePage::Cp1251);
    return ReadRecords(DecodeFile(bytes), QStringLiteral("Работник"), names);
}

QString show(const std::vector<Record>& records) {
    QStringList out;
    for (const Record& r : records)
        out << QString::number(r.fileLine) + QLatin1Char(':') +
                   QStringList(r.values.begin(), r.values.end()).join(QLatin1Char('|'));
    return out.join(QStringLiteral(" / "));
}

struct ReadCase {
    const char* what;
    QString text;  // lines joined by "\n", turned into CR LF, LF and CR files
    QString expected;
};

}  // namespace

// The same expected text must hold for all three line ends, so the file line in front of the colon
// also proves that CR LF counts as one line end and not two.
TEST(XmlLineReader, ReadsEachCaseAlikeWithCrLfLfAndCrLineEnds) {
    // The opening tag <Фамилия> takes 9 of the 254 characters kept of a line, so 245 of the 300
    // letters are expected to survive.
    const QString longValue(300, QChar(0x0416));  // "Ж" x 300
    // The odd results follow from reading line by line with values that persist. In the text over
    // several lines, "<Фамилия>Ива" sets the value, and the next line "нов" has no opening tag and
    // leaves it alone. After a stray closing tag the earlier values are stored again: А is still
    // there, Имя has since become Иван, and the line number is still 1. Before any opening tag the
    // line number is 0.
    const std::vector<ReadCase> cases = {
        {"one element a line",
         "<Список>\n<Работник>\n<Фамилия>Иванов</Фамилия>\n<Имя>Иван</Имя>\n</Работник>\n</Список>",
         "2:Иванов|Иван"},
        {"all on one line, split before every closing tag",
         "<Список><Работник><Фамилия>Иванов</Фамилия><Имя>Иван</Имя></Работник></Список>", "1:Иванов|Иван"},
        {"attributes are not recognised: the value stays as it was",
         "<Работник>\n<Фамилия>А</Фамилия>\n<Фамилия a=\"1\">Б</Фамилия>\n<Имя x='2'>В</Имя>\n</Работник>",
         "1:А|"},
        {"self-closing elements, with and without a blank, are not recognised",
         "<Работник>\n<Фамилия>А</Фамилия>\n<Фамилия/>\n<Фамилия />\n</Работник>", "1:А|"},
        {"an empty text is empty, not the previous value",
         "<Работник>\n<Фамилия>А</Фамилия>\n<Фамилия></Фамилия>\n</Работник>", "1:|"},
        {"a text over several lines keeps its first line",
         "<Работник>\n<Фамилия>Ива\nнов</Фамилия>\n</Работник>", "1:Ива|"},
        {"entities stay as written", "<Работник>\n<Фамилия>А&amp;Б &#1046;</Фамилия>\n</Работник>",
         "1:А&amp;Б &#1046;|"},
        {"names in any letter case", "<РАБОТНИК>\n<фамилия>Иванов</ФАМИЛИЯ>\n<иМЯ>Иван</имя>\n</работник>",
         "1:Иванов|Иван"},
        {"the later of two occurrences wins",
         "<Работник>\n<Фамилия>Первый</Фамилия>\n<Фамилия>Второй</Фамилия>\n</Работник>", "1:Второй|"},
        {"a record left open at the end is not stored",
         "<Работник>\n<Фамилия>А</Фамилия>\n</Работник>\n<Работник>\n<Фамилия>Б</Фамилия>", "1:А|"},
        {"a closing tag without an opening one stores what the record before left",
         "<Работник>\n<Фамилия>А</Фамилия>\n</Работник>\n<Имя>Иван</Имя>\n</Работник>", "1:А| / 1:А|Иван"},
        {"a closing tag with no record before stores the values read so far",
         "<Фамилия>А</Фамилия>\n</Работник>", "0:А|"},
        {"the root is never looked at", "<ЧтоУгодно версия=\"2\">\n<Работник>\n<Имя>Иван</Имя>\n</Работник>",
         "2:|Иван"},
        {"end of one record and start of the next on one line",
         "<Работник><Фамилия>А</Фамилия></Работник><Работник><Имя>Б</Имя></Работник>", "1:А| / 1:|Б"},
        {"values and lines are trimmed of blanks and TABs",
         "\t\t<Работник>\n\t<Фамилия>  \tИванов \t</Фамилия>\n</Работник>", "1:Иванов|"},
        {"a value after another element's tag on its line is the rest of the line",
         "<Работник>\n<Фамилия>А<Имя>Б\n</Работник>", "1:А<Имя>Б|Б"},
        {"a line is cut after 254 characters",
         "<Работник>\n<Фамилия>" + longValue + "</Фамилия>\n</Работник>",
         "1:" + longValue.left(254 - 9) + "|"},
        {"a name inside another is not matched",
         "<Работник>\n<ФамилияДевичья>А</ФамилияДевичья>\n</Работник>", "1:|"},
        {"empty lines count as file lines", "\n\n<Работник>\n\n<Фамилия>А</Фамилия>\n</Работник>", "3:А|"},
    };
    for (const ReadCase& c : cases) {
        for (const char* eol : {"\r\n", "\n", "\r"}) {
            // Each line end starts from a fresh copy, because replace changes the text in place
            // and c.text must keep its "\n" for the next round.
            QString text = c.text;
            text.replace(QLatin1Char('\n'), QString::fromLatin1(eol));
            // The line end is printed in hex, such as 0d0a, because the characters themselves
            // would be invisible in a failure message.
            EXPECT_EQ(show(read(text)), c.expected)
                << c.what << " with line end " << QByteArray(eol).toHex().data();
        }
    }
}

TEST(XmlLineReader, Utf8FileMatchesNoTag) {
    // In UTF-8 each Cyrillic letter takes two bytes, which a single-byte code page turns into two
    // other characters. The angle brackets survive, but no tag name matches, so the result is
    // empty and not an error.
    const QByteArray utf8 =
        QStringLiteral("<Работник>\r\n<Фамилия>Иванов</Фамилия>\r\n</Работник>\r\n").toUtf8();
    EXPECT_TRUE(ReadRecords(DecodeFile(utf8), QStringLiteral("Работник"), kNames).empty());
}

TEST(XmlLineReader, SplitKeepsFileLinesAndPutsEveryClosingTagFirst) {
    const std::vector<Line> lines = SplitLines(QStringLiteral("<a><b>1</b>\r\n  <c>2</c></a>"));
    QStringList got;
    for (const Line& l : lines) got << QString::number(l.fileLine) + QLatin1Char('=') + l.text;
    EXPECT_EQ(got.join(QLatin1Char(' ')), QStringLiteral("1=<a><b>1 1=</b> 2=<c>2 2=</c> 2=</a>"));
}

// The third argument is the previous value, returned when the line lacks the tag. It is trimmed
// just like a new one, so " 1 " comes back as "1". With the tag twice on a line the value starts
// after the first, and the second stays in it as text.
TEST(XmlLineReader, TagReadTakesTheRestOfTheLineOrKeepsThePrevious) {
    EXPECT_EQ(TagRead(QStringLiteral("<ставка> 0,5 "), QStringLiteral("Ставка"), QStringLiteral("x")),
              QStringLiteral("0,5"));
    EXPECT_EQ(TagRead(QStringLiteral("<Имя>Иван"), QStringLiteral("Ставка"), QStringLiteral(" 1 ")),
              QStringLiteral("1"));
    EXPECT_EQ(TagRead(QStringLiteral("<Ставка>1<Ставка>2"), QStringLiteral("Ставка"), QString()),
              QStringLiteral("1<Ставка>2"));
}

// The reading loop as written for one field at a time: each line searched once per name.
static std::vector<Record> readFieldByField(const QString& text, const QString& record,
                                            const QStringList& names) {
    std::vector<Record> out;
    Record cur;
    // The values are sized before the loop because they are assigned by index, and because a value
    // may come before any opening tag and must still be kept.
    cur.values.assign(names.size(), QString());
    const QString close = QStringLiteral("</") + record + QLatin1Char('>');
    const QString open = QLatin1Char('<') + record + QLatin1Char('>');
    for (const Line& line : SplitLines(text)) {
        // Storing comes before clearing. A split line can hold "</Работник><Работник>", closing
        // one record and opening the next; with the two steps swapped, the finished record would
        // be stored blank and with the new line number.
        if (line.text.contains(close, Qt::CaseInsensitive)) out.push_back(cur);
        if (line.text.contains(open, Qt::CaseInsensitive)) {
            std::fill(cur.values.begin(), cur.values.end(), QString());
            cur.fileLine = line.fileLine;
        }
        // Fields are read after the clearing, so a value on the same line as the opening tag
        // belongs to the new record. Passing the current value as the fallback carries it over
        // lines without that tag.
        for (int i = 0; i < names.size(); ++i) cur.values[i] = TagRead(line.text, names[i], cur.values[i]);
    }
    return out;
}

// Compares ReadRecords with the reference loop above on 300 random documents, so that a faster
// scan cannot drift from the plain meaning of one search per name.
TEST(XmlLineReader, OneScanEqualsOneSearchPerField) {
    const QStringList names{"Фамилия", "Имя", "Отчество", "Ставка", "ФИО"};
    // The pieces include tags in other letter case, doubled and nested brackets, bare "<", ">" and
    // "</", and loose line ends, so that joining them yields malformed input: "<" followed by
    // "Иванов" and ">" forms a tag that is not among the names.
    const QStringList pieces{
        "<Работник>", "</Работник>", "<работник>", "<Фамилия>",  "</Фамилия>", "<ФАМИЛИЯ>", "<Имя>",
        "<Имя a=1>",  "</Имя>",      "<Отчество>", "<Ставка>",   "<ФИО>",      "<<Имя>",    "<Имя<Имя>",
        "<>",         "<",           ">",          "Иванов",     " ",          "\t",        "\r\n",
        "\n",         "\r",          "0,5",        "<Фамилия/>", "<Список>",   "</"};
    // The seed is fixed and the numbers are reduced with %, not with a library distribution, so a
    // failing document comes up again on the next run.
    std::mt19937 rng(46);
    for (int doc = 0; doc < 300; ++doc) {
        QString text;
        const int n = 1 + int(rng() % 200);
        for (int i = 0; i < n; ++i) text += pieces[rng() % pieces.size()];
        const auto one = ReadRecords(text, QStringLiteral("Работник"), names);
        const auto ref = readFieldByField(text, QStringLiteral("Работник"), names);
        // Stops at the first difference and prints the whole document, which is enough to repeat
        // the case alone.
        ASSERT_EQ(show(one), show(ref)) << text.toStdString();
    }
}

TEST(XmlLineReader, RandomBytesAndCutFilesReadWithoutFault) {
    std::mt19937 rng(4);
    for (int i = 0; i < 200; ++i) {
        // Lengths run from 0 to 3999 bytes, so an empty file can occur too. The result is dropped:
        // this loop checks that the reader returns, whatever the bytes.
        QByteArray b(int(rng() % 4000), '\0');
        for (char& c : b) c = char(rng() % 256);
        (void)ReadRecords(DecodeFile(b), QStringLiteral("Работник"), kNames);
    }
    const QByteArray whole = core::encode(
        QStringLiteral(
            "<Список>\r\n<Работник>\r\n<Фамилия>Иванов</Фамилия>\r\n<Имя>Иван</Имя>\r\n</Работник>\r\n"
            "<Работник>\r\n<Фамилия>Петров</Фамилия>\r\n</Работник>\r\n</Список>\r\n"),
        core::CodePage::Cp1251);
    size_t last = 0;
    // Cuts at every byte from 0 to the full size inclusive, so the last pass reads the whole file
    // and leaves its two records in last for the check after the loop.
    for (int cut = 0; cut <= whole.size(); ++cut) {
        const auto r = ReadRecords(DecodeFile(whole.left(cut)), QStringLiteral("Работник"), kNames);
        EXPECT_GE(r.size(), last) << cut;  // a longer prefix never loses a stored record
        last = r.size();
    }
    EXPECT_EQ(last, 2u);
}

// TagRodZakr is stricter than the reader: a trailing blank or another letter case makes it return
// false, and no row is added. On an exact match it appends the values as a row and blanks them, so
// nothing carries over into the next record.
TEST(XmlLineReader, TagRodZakrStoresAtTheExactClosingLineAndBlanksTheValues) {
    data::Session s;
    data::TableDef def;
    def.name = QStringLiteral("Rows");
    def.fields = {{QStringLiteral("Fam"), 'C', 10, 0}, {QStringLiteral("Stav"), 'N', 5, 2}};
    def.temporary = true;
    data::Cursor& c = s.useTemp(def);
    // The blank record is built from the cursor's own fields, so its field names fit the table
    // into which TagRodZakr stores it.
    data::Record values = data::Cursor::blankRecord(c.fields());
    values.set(QStringLiteral("Fam"), core::Value(QStringLiteral("Иванов")));
    EXPECT_FALSE(TagRodZakr(QStringLiteral("</Работник> "), QStringLiteral("Работник"), c, values));
    EXPECT_FALSE(TagRodZakr(QStringLiteral("</работник>"), QStringLiteral("Работник"), c, values));
    EXPECT_EQ(c.recordCount(), 0u);
    EXPECT_TRUE(TagRodZakr(QStringLiteral("</Работник>"), QStringLiteral("Работник"), c, values));
    ASSERT_EQ(c.recordCount(), 1u);
    EXPECT_EQ(c.text(c.field("Fam")), QStringLiteral("Иванов"));
    EXPECT_TRUE(values.get(QStringLiteral("Fam")).isEmpty());
}

// TagContent gives the first element of a name and TagContent2 the second, empty if there is none.
// Both distinguish B from b.
TEST(XmlLineHelpers, OneLineDocuments) {
    const QString doc = QStringLiteral(" <a><b>1</b><b>2</b><k id=\"77\"/><B>x</B></a> ");
    EXPECT_EQ(TagContent(doc, "b"), "1");
    EXPECT_EQ(TagContent2(doc, "b"), "2");
    EXPECT_EQ(TagContent(doc, "B"), "x");  // exact letters
    EXPECT_EQ(TagContent(doc, "c"), "");
    EXPECT_EQ(TagContent2(QStringLiteral("<b>1</b>"), "b"), "");
    EXPECT_EQ(TagContentId(doc, "k"), "77");
    EXPECT_EQ(TagContentId(doc, "b"), "");
    // The id value is cut to 101 characters, here from 150.
    EXPECT_EQ(TagContentId(QStringLiteral("<k id=\"") + QString(150, 'z') + QStringLiteral("\"/>"), "k"),
              QString(101, 'z'));
    // Unlike TagContent, DeleteTag ignores letter case: asked for B it removes the first match,
    // <b>1</b>, and leaves <B>x</B>. It takes the name first and the document second.
    EXPECT_EQ(DeleteTag("B", doc), QStringLiteral(" <a><b>2</b><k id=\"77\"/><B>x</B></a> "));
    EXPECT_EQ(DeleteTag("zz", doc), doc);
    EXPECT_EQ(DeleteTag("k", doc), doc);  // a self-closing element has no closing tag
    // A pair without a name is dropped together with its value, and leaves no extra blank between
    // its neighbours.
    EXPECT_EQ(XmlStrDop({{"id", "1"}, {"", "lost"}, {"name", "Иванов"}}),
              QStringLiteral("id=\"1\" name=\"Иванов\""));
    std::vector<std::pair<QString, QString>> eleven;
    // Ten pairs are the limit: of the eleven, the last is left out without an error.
    for (int i = 1; i <= 11; ++i) eleven.push_back({QStringLiteral("a%1").arg(i), QString::number(i)});
    EXPECT_FALSE(XmlStrDop(eleven).contains("a11"));
    EXPECT_TRUE(XmlStrDop(eleven).endsWith("a10=\"10\""));
}

namespace {

// Runs the calls on a fresh writer and returns what they wrote. The buffer is declared before the
// writer so that it outlives it, and body has to close its own tags, as the bytes are taken while
// the writer still exists.
QByteArray writeDoc(const std::function<void(Writer&)>& body) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    Writer w(buf);
    body(w);
    return buf.data();
}

QByteArray cp(const QString& s) {
    return core::encode(s, core::CodePage::Cp1251);
}

}  // namespace

// An element of level n is indented by n - 1 tabs, so level 4 gets three. Opening a tag first
// closes those still open at the same or a deeper level: XmlRod(2, "Пустой") ends Блок, Работник
// and Документ, innermost first.
TEST(XmlLineWriter, IndentsClosesByLevelAndEndsTheDocument) {
    const QByteArray got = writeDoc([](Writer& w) {
        w.WriteLine(QStringLiteral("<?xml version=\"1.0\"?>"));
        w.MainXmlTag("Файл", "ИдФайл=\"1\"");
        w.XmlRod(2, "Документ");
        w.XmlRod(3, "Работник");
        w.XmlInf(4, "Фам", "  Иванов ");
        w.XmlInf(4, "Пусто", "   ");
        // Checked in mid-document because the list of open tags changes with each call. Фам and
        // Пусто are missing from it, since elements written whole on one line are never left open,
        // yet LevelPred does count their level.
        EXPECT_EQ(w.StrTag(), QStringLiteral("Файл;Документ;Работник;"));
        EXPECT_EQ(w.LevelPred(), 4);
        w.XmlRod(3, "Работник");  // closes the first at its own level
        w.XmlNullRod(4, "Нет");
        w.XmlInfDop(4, "Код", "id=\"5\"");
        w.XmlNullInf(4, "Ноль");
        // The caller's text supplies the attribute, the ">" and the value in one string; the
        // writer trims it and adds the closing tag.
        w.XmlInfDop2(4, "Сумма", " вал=\"RUB\">10 ");
        w.XmlRodDop(4, "Блок", "вид=\"2\"");
        w.XmlInf(5, "Глубже", "x");
        w.XmlRod(2, "Пустой");
        w.CloseTag(1);
        EXPECT_EQ(w.StrTag(), QString());
    });
    const QByteArray want =
        cp(QStringLiteral("<?xml version=\"1.0\"?>\r\n"
                          "<Файл ИдФайл=\"1\">\r\n"
                          "\t<Документ>\r\n"
                          "\t\t<Работник>\r\n"
                          "\t\t\t<Фам>Иванов</Фам>\r\n"
                          "\t\t\t<Пусто/>\r\n"
                          "\t\t</Работник>\r\n"
                          "\t\t<Работник>\r\n"
                          "\t\t\t<Нет />\r\n"
                          "\t\t\t<Код id=\"5\"/>\r\n"
                          "\t\t\t<Ноль i:nil=\"true\" />\r\n"
                          "\t\t\t<Сумма вал=\"RUB\">10</Сумма>\r\n"
                          "\t\t\t<Блок вид=\"2\">\r\n"
                          "\t\t\t\t<Глубже>x</Глубже>\r\n"
                          "\t\t\t</Блок>\r\n"
                          "\t\t</Работник>\r\n"
                          "\t</Документ>\r\n"
                          "\t<Пустой>\r\n"
                          "\t</Пустой>\r\n"
                          "</Файл>\r\n"));
    EXPECT_EQ(got, want);
}

TEST(XmlLineWriter, ShiftAppliesBelowTheRootOnlyAndEscapesNothing) {
    shell::ResetSession();
    if (!shell::Vars().isDeclared(shell::var::XmlSdvig.name()))
        shell::var::XmlSdvig.declare(shell::Vars(), 0, "shell");
    // With a shift of 1, an element of level 2 is indented by two tabs instead of one, while the
    // root stays at the margin. The shift is a shell variable and not an argument of Writer, so
    // the test calls ResetSession before and after using it.
    shell::var::XmlSdvig.set(1);
    const QByteArray got = writeDoc([](Writer& w) {
        w.MainXmlTag("r");
        // The text goes out as it is, so "&" and "<" appear unescaped in the expected bytes.
        w.XmlInf(2, "a", "1 & 2 < 3");
        w.CloseTag(2);  // absolute, not shifted: the root of level 1 stays open
        w.XmlInf(2, "b", "");
        w.CloseTag(1);
    });
    shell::ResetSession();
    EXPECT_EQ(got, QByteArray("<r>\r\n\t\t<a>1 & 2 < 3</a>\r\n\t\t<b/>\r\n</r>\r\n"));
}

TEST(XmlLineWriter, OtherLineWriterAndARefusedWriteThatNamesTheFile) {
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    // The function given here replaces the default line writer, so it has to do both the encoding
    // and the CR LF itself.
    Writer utf8(buf, [](QIODevice& d, const QString& s) { d.write(s.toUtf8() + "\r\n"); });
    utf8.MainXmlTag("д");
    utf8.CloseTag(1);
    EXPECT_EQ(buf.data(), QStringLiteral("<д>\r\n</д>\r\n").toUtf8());

    QTemporaryDir dir;
    QFile f(dir.filePath("zarplata.XML"));
    // Opened for writing first so that the file exists; opening a missing file read-only would
    // fail before the writer is tested.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));  // every write is refused
    Writer w(f);
    try {
        w.MainXmlTag("r");
        // Reached if the refused write raised no error; without it the test would pass silently.
        FAIL() << "a refused line went unnoticed";
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.message().contains("zarplata.XML")) << e.what();
    }
}
