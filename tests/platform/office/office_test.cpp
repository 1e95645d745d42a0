/*
 * Writes small documents and checks them in the way that suits each format. RTF is compared as
 * exact text; DOCX and XLSX are read back by python-docx and openpyxl, which the python3 on the
 * machine must have; the BIFF2 workbook is searched for raw bytes and then read again with
 * office::readXls. Files go to a temporary directory that disappears with the test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/codepage.h"
#include "platform/core/error.h"
#include "platform/office/docx.h"
#include "platform/office/rtf.h"
#include "platform/office/sheet.h"
#include "tests/platform/office/python_helpers.h"

using core::Decimal;
using core::Value;

namespace {

using officetest::python;

// The text must be a valid number, since the parse result is dereferenced unchecked.
Decimal dec(const char* s) {
    return *Decimal::parse(std::string_view(s));
}

}  // namespace

TEST(RtfNumber, FewestDecimals) {
    // Two decimals at most, with halves going away from zero: 0.125 gives 0.13 and -0.125 gives
    // -0.13. 100.10 loses its last zero, but 12.9999 keeps the zeros that rounding gave it, and
    // 0.0004 prints as a plain 0.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"12", "12"},        {"12.5", "12.5"}, {"0.25", "0.25"},     {"0.125", "0.13"}, {"-12.5", "-12.5"},
        {"-0.125", "-0.13"}, {"-3", "-3"},     {"12.9999", "13.00"}, {"0.0004", "0"},   {"100.10", "100.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(office::rtfNumber(dec(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(RtfEscape, BackslashBracesAndBreaks) {
    // With the C++ escapes removed the input is a\b{c}d; the backslash and both braces each gain a
    // backslash.
    EXPECT_EQ(office::rtfEscape(QStringLiteral("a\\b{c}d")), QStringLiteral("a\\\\b\\{c\\}d"));
    // The space after \par ends the control word; without it an RTF reader would see one unknown
    // word, \partwo.
    EXPECT_EQ(office::rtfEscape(QStringLiteral("one\rtwo")), QStringLiteral("one\\par two"));
}

TEST(RtfWriter, FrameHeightSignFollowsTheFixedHeightChoice) {
    office::RtfWriter w(false, {QStringLiteral("Arial")});
    // Sizes in points become twentieths: width 100 gives 2000, height 12 gives 240. Positions get
    // an offset as well: x 10 gives 10 * 20 + 200 = 400, y 20 gives 20 * 20 + 400 = 800, the same
    // 200 and 400 that the header test below shows as left and top margins. In RTF a negative
    // \absh is an exact height and a positive one a minimum, so the last argument decides the
    // sign.
    w.text(10, 20, 100, 12, QStringLiteral("x"), {}, office::RtfAlign::Left, true);
    w.text(10, 20, 100, 12, QStringLiteral("x"), {}, office::RtfAlign::Left, false);
    EXPECT_EQ(w.body(),
              QStringLiteral("\\pard\\phpg\\pvpg\\absw2000\\absh-240\\posx400\\posy800{\\f1\\fs20 x\\par}"
                             "\\pard\\phpg\\pvpg\\absw2000\\absh240\\posx400\\posy800{\\f1\\fs20 x\\par}"));
}

TEST(RtfWriter, FontTableFamiliesAndCodePage) {
    // The third face is one the writer does not know: it must still get a table entry, with the
    // neutral family \fnil.
    office::RtfWriter w(true, {QStringLiteral("Times New Roman"), QStringLiteral("Courier New"),
                               QStringLiteral("Unknown Face")});
    w.text(0, 0, 10, 10, QStringLiteral("Иванов"), {}, office::RtfAlign::Left, false);
    const QByteArray b = w.finish();
    // Decoding the whole file lets the header be compared as text. The name is looked for in the
    // undecoded bytes below, which shows that Cyrillic is written as plain code page bytes and not
    // as hex escapes.
    const QString s = core::decode(b, core::CodePage::Cp1251);
    EXPECT_TRUE(s.startsWith(
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1251\\deflang1049\\deff1"
                       "\\paperw16896\\paperh11946\\landscape\\margl200\\margr0\\margt400\\margb400\r\n"
                       "{\\fonttbl{\\f1\\fprq2\\froman\\fcharset204 Times New Roman;}"
                       "{\\f2\\fprq1\\fmodern\\fcharset204 Courier New;}"
                       "{\\f3\\fprq2\\fnil\\fcharset204 Unknown Face;}}\r\n")));
    EXPECT_TRUE(b.contains(core::encode(QStringLiteral("Иванов"), core::CodePage::Cp1251)));
    EXPECT_TRUE(s.endsWith(QStringLiteral("}\r\n")));
}

TEST(DocxWriter, PagesStylesAndTextsReadByPythonDocx) {
    QTemporaryDir dir;
    office::DocxWriter w(false);
    // The returned number counts from 1, is what text() takes as its last argument, and ends the
    // style name that the script prints, as in UDStyle1.
    EXPECT_EQ(w.addStyle({QStringLiteral("Arial"), 12, true, false, false, false, 1}), 1);
    EXPECT_EQ(w.addStyle({QStringLiteral("Times New Roman"), 10, false, true, true, true, 2}), 2);
    // Angle brackets, ampersand and quotes have a meaning in XML; they must come back from the
    // file unchanged.
    w.text(10, 30, 200, 14, QStringLiteral("Первая <страница> & \"кавычки\""), 1);
    w.line(10, 50, 300, 50, {1, 4});
    w.newPage();
    w.text(10, 30, 200, 14, QStringLiteral("Вторая"), 2);
    w.rect(5, 5, 100, 40, {0.25, 1});
    const QString path = dir.filePath(QStringLiteral("r.docx"));
    w.save(path);
    // The .part name must not remain beside the document after a successful save.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part")));
    const QString out = python(QStringLiteral(R"(
import sys, docx
d = docx.Document(sys.argv[1])
print(len(d.sections))
for p in d.paragraphs:
    if p.text: print(p.style.name + '|' + p.text)
s = d.styles['UDStyle2']
print(s.font.name, s.font.size.pt, s.font.italic, s.font.underline, s.font.strike, s.paragraph_format.alignment)
print(d.sections[0].page_height.pt, d.sections[0].top_margin.pt, d.sections[0].left_margin.pt)
)"),
                               {path});
    // Two pages come back as two sections. The script skips empty paragraphs, so paragraphs
    // without text do not disturb the comparison. The style's last number, 2, reads back as right
    // alignment, and 841.9 points is the height of upright A4.
    EXPECT_EQ(out, QStringLiteral("2\nUDStyle1|Первая <страница> & \"кавычки\"\nUDStyle2|Вторая\n"
                                  "Times New Roman 10.0 True True True RIGHT (2)\n841.9 20.0 0.0\n"));
}

TEST(Sheet, XlsxKeepsTypesBoldAndBorders) {
    QTemporaryDir dir;
    office::Sheet s;
    // Row comes first, then column, both counted from 1: (2, 3) is cell C2.
    s.set(1, 1, Value(QStringLiteral("Фамилия")));
    s.setRowBold(1);
    s.addBorders(1, 1, office::BorderAll);
    s.set(2, 1, Value(dec("0.25")));
    s.set(2, 2, Value(QDate(2024, 3, 5)));
    s.set(2, 3, Value(true));
    s.addBorders(2, 2, office::BorderLeft | office::BorderBottom);
    s.setColumnWidth(2, 12);
    const QString path = dir.filePath(QStringLiteral("a.xlsx"));
    s.saveXlsx(path);
    // repr() would put quotes around A2 if the number had been stored as text. The date is checked
    // twice, as a value and by its number format, because a workbook keeps a date as a number and
    // the format alone makes it a date.
    const QString out = python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
c = ws['A1']; print(c.value, c.font.b, c.border.left.style, c.border.right.style, c.border.top.style, c.border.bottom.style)
print(repr(ws['A2'].value), ws['B2'].value.date(), ws['B2'].number_format, ws['C2'].value, ws['B2'].border.left.style, ws['B2'].border.top.style)
print('%.1f' % ws.column_dimensions['B'].width)
)"),
                               {path});
    // The width set as 12 is stored slightly larger and reads back as 12.7.
    EXPECT_EQ(out.toStdString(),
              "Фамилия True thin thin thin thin\n0.25 2024-03-05 dd.mm.yyyy True thin None\n12.7\n");
}

TEST(Sheet, Biff2TextsAreCp866AndReadBack) {
    QTemporaryDir dir;
    office::Sheet s;
    s.set(1, 1, Value(QStringLiteral("FAM")));
    s.set(2, 1, Value(QStringLiteral("Иванов")));
    s.set(2, 2, Value(dec("12.5")));
    s.set(2, 3, Value(QDate(2001, 2, 3)));
    s.set(2, 4, Value::emptyDate());
    s.set(2, 5, Value(true));
    s.set(3, 5, Value(false));
    // 32 characters are 32 * 256 = 8192 = 0x2000 in the file's unit, stored low byte first; the
    // byte search below looks for that value.
    s.setColumnWidth(1, 32);
    s.setColumnWidth(3, 11);
    const QString path = dir.filePath(QStringLiteral("b.xls"));
    s.saveBiff2(path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_TRUE(raw.contains(core::encode(QStringLiteral("Иванов"), core::CodePage::Cp866)));
    // The same name in the Windows code page must be absent, so a file holding both encodings
    // fails too.
    EXPECT_FALSE(raw.contains(core::encode(QStringLiteral("Иванов"), core::CodePage::Cp1251)));
    // COLWIDTH of column A (index 0): 32 characters in 1/256 units.
    EXPECT_TRUE(raw.contains(QByteArray("\x24\x00\x04\x00\x00\x00\x00\x20", 8)));
    // The logicals are BOOLERR records holding a boolean (flag 0), not numbers.
    EXPECT_TRUE(raw.contains(QByteArray("\x05\x00\x09\x00\x01\x00\x04\x00", 8)));
    // The rows read back count from 0, so the cell set as (2, 4) is rows[1][3].
    const auto sheets = office::readXls(path);
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_EQ(sheets[0].rows.size(), 3u);
    EXPECT_EQ(sheets[0].rows[1][0], Value(QStringLiteral("Иванов")));
    EXPECT_EQ(sheets[0].rows[1][1], Value(dec("12.5")));
    EXPECT_EQ(sheets[0].rows[1][2], Value(QDate(2001, 2, 3)));  // a date cell
    EXPECT_TRUE(sheets[0].rows[1][3].isNull());                 // the empty date: no cell
    // Logicals come back from this reader as the numbers 1 and 0, not as logical values.
    EXPECT_EQ(sheets[0].rows[1][4], Value(1));
    EXPECT_EQ(sheets[0].rows[2][4], Value(0));
}

TEST(Sheet, ReadingAMissingWorkbookNamesTheFile) {
    // Caught by hand because the message is examined. If nothing is thrown, FAIL() records the
    // failure and leaves the test.
    try {
        office::readXls(QStringLiteral("/nonexistent/x.xls"));
        FAIL();
    } catch (const core::Error& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("/nonexistent/x.xls")));
    }
}
