/*
 * Prints the sample staff list and small hand-written layouts through the PDF and text outputs,
 * then reads the files back. MemorySource supplies the rows, and the variables used by the title
 * are set before the walk. Several tests also check what happens to a file that already exists: a
 * completed walk replaces it, a failed one leaves its bytes alone. The PDF check needs the
 * pdftotext program on the machine.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/report/layout.h"
#include "platform/report/paintersink.h"
#include "platform/report/textsink.h"
#include "platform/report/walker.h"
#include "tests/platform/report/memory_source.h"
#include "tests/support/golden.h"

using namespace report;
using core::Value;
using reporttest::MemorySource;
using reporttest::Row;

namespace {

void ensureApp() {
    // QApplication keeps references to argc and argv for as long as it lives, so they are static.
    // It is created once for the process and shared by the tests that call this.
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// The sample list: three departments of 30 workers each, several pages.
MemorySource sampleStaff(int perDept = 40) {
    // Surnames are numbered d * 100 + i, so with the default size they run 1 to 40, 101 to 140 and
    // 201 to 240, 120 rows in department order. The number tells a test which department and place
    // a printed line came from.
    std::vector<Row> rows;
    const char* otd[] = {"Терапевтическое", "Хирургическое", "Приемное"};
    for (int d = 0; d < 3; ++d)
        for (int i = 1; i <= perDept; ++i)
            rows.push_back(
                {d + 1, QString::fromUtf8(otd[d]), QStringLiteral("Иванов%1 Петр Сергеевич").arg(d * 100 + i),
                 QStringLiteral("врач-специалист"), Value(core::Decimal::fromMantissa(5 + (i % 3) * 5, 1))});
    return MemorySource({"cOtd", "Otd", "Fio", "Dol", "Stavka"}, {0, "", "", "", 0}, rows);
}

Layout sampleLayout() {
    // The directory is set for this one load and cleared again. The layout is returned as a value,
    // so a test may alter its copy.
    setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
    Layout l = loadLayout(QStringLiteral("SpisokRabot"));
    setLayoutsDir(QString());
    return l;
}

QByteArray readAll(const QString& path) {
    // A file that cannot be opened gives empty bytes, so a comparison with "old" fails plainly.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PdfOutput, SampleReportHasCyrillicTextsInPageOrderWithPageNumbers) {
    ensureApp();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Отчет.pdf");
    MemorySource src = sampleStaff();
    src.setVariable("Lpu", Value("ГБУЗ Районная больница"));
    src.setVariable("nVsegoStav", Value(45));
    WalkResult r = writePdf(sampleLayout(), src, pdf);
    ASSERT_GE(r.pages, 3);
    QProcess p;
    // "-" sends the text to standard output; -layout keeps words of one line together, as the
    // searches below need.
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // pdftotext ends a page with a form feed. The empty piece after the last one is dropped, so
    // the count can equal the walker's pages.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), r.pages);
    EXPECT_TRUE(pages[0].contains("Список работников"));
    EXPECT_TRUE(pages[0].contains("ГБУЗ Районная больница"));
    // Place of the last worker found so far; the next one must stand on a later page, or further
    // on in the same one.
    int lastIndex = -1, lastPage = 0;
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Страница %1").arg(i + 1))) << i;
        EXPECT_TRUE(pages[i].contains("Фамилия, имя, отчество")) << i;
        // Workers appear in cursor order across the pages.
        for (int n : {1, 40, 101, 140, 201, 240}) {
            // The blank after the number keeps "Иванов1 " from matching Иванов10 or Иванов101.
            const int at = pages[i].indexOf(QStringLiteral("Иванов%1 ").arg(n));
            if (at < 0) continue;
            EXPECT_TRUE(i > lastPage || at > lastIndex) << n;
            lastPage = i;
            lastIndex = at;
        }
    }
    EXPECT_TRUE(text.contains("Отделение: Хирургическое"));
    EXPECT_TRUE(pages.last().contains("Всего ставок:"));
    EXPECT_TRUE(text.contains("Итого по отделению:"));
    EXPECT_FALSE(QFile::exists(dir.filePath(".Отчет.pdf.part")));
}

TEST(PdfOutput, FailedWalkLeavesTheOldFile) {
    ensureApp();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("Отчет.pdf");
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    MemorySource src = sampleStaff(2);  // Lpu and nVsegoStav are not set: the title prints empty
    // Each variable's expression now names Nope, which is neither a column nor a variable, so the
    // lookup throws during the walk.
    Layout l = sampleLayout();
    for (auto& rec : l.records)
        if (rec.objType == ObjType::Variable) rec.expr = "nStavOtd + Nope";
    EXPECT_THROW(writePdf(l, src, pdf), WalkError);
    EXPECT_EQ(readAll(pdf), QByteArray("old"));
    // Hidden files are listed too, because the temporary file's name starts with a dot; the old
    // file must be the only one left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(TextOutput, HonoursColumnsAndRowsAndReplacesTheFile) {
    ensureApp();
    QTemporaryDir dir;
    const QString path = dir.filePath("OutForm.Txt");
    struct Case {
        int cols, rows;
    };
    for (const Case c : {Case{200, 63}, Case{80, 70}}) {
        // Three departments give 120 rows in the first run and 9 in the second. Both write to the
        // same path, so a count of 9 proves replacement and not appending.
        MemorySource src = sampleStaff(c.cols == 200 ? 40 : 3);
        src.setVariable("Lpu", Value("Больница"));
        src.setVariable("nVsegoStav", Value(45));
        TextGridSink sink(path, c.cols, c.rows);
        WalkResult r = walkReport(sampleLayout(), src, sink);
        const QByteArray bytes = readAll(path);
        const QString text = QString::fromUtf8(bytes);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // The text ends with a line break, so the split yields one empty piece too many.
        lines.removeLast();
        // Each page is filled up to the full number of rows, the last one included.
        EXPECT_EQ(lines.size(), r.pages * c.rows) << c.cols;
        for (const QString& l : lines) EXPECT_LE(l.size(), c.cols) << l.toStdString();
        // The page footer's number stands on the last line but one of each page area.
        EXPECT_TRUE(text.contains("Список работников"));
        EXPECT_TRUE(text.contains(QStringLiteral("Страница %1").arg(r.pages)));
        EXPECT_EQ(text.count("Иванов"), c.cols == 200 ? 120 : 9);  // the second run replaced the first
        // A text starts in the column of its box: x = 5500/10000 inch of 8.27 inch.
        const int col = static_cast<int>(0.0072 * 5500 / (595.3 / c.cols));
        bool found = false;
        for (const QString& l : lines)
            if (l.contains("Иванов1 ")) found = l.indexOf("Иванов1 ") == col;
        EXPECT_TRUE(found) << c.cols;
    }
}

TEST(TextOutput, FailedWalkLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("OutForm.Txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    MemorySource src = sampleStaff(2);
    Layout l = sampleLayout();
    // The group expression ends after its plus sign, so this failure is a syntax error, unlike the
    // unknown name in the PDF test. It must reach the caller as WalkError as well.
    for (auto& rec : l.records)
        if (rec.objType == ObjType::Band && rec.objCode == static_cast<int>(BandCode::GroupHeader))
            rec.expr = "cOtd +";
    // The sink is made while the old file exists; neither creating it nor the failed walk may
    // touch those bytes.
    TextGridSink sink(path, 200, 63);
    EXPECT_THROW(walkReport(l, src, sink), WalkError);
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

// A small table drawn by hand from the mapping in textsink.h: 100 columns of 5.953 points. The
// rules at x 1000, 5200, 13400 and 21000 stand in columns 1, 6, 16 and 25 on every line of both
// bands; texts keep to the cells between them (the label "Отделение", widened and moved left over
// the rule, keeps to its column and is cut); each band has a line per text and per rule and no
// empty line; the page footer stands at the bottom; a page too long for the rows goes on.
TEST(TextOutput, GridOfASmallTableAsDocumented) {
    QTemporaryDir dir;
    const QString path = dir.filePath("OutForm.Txt");
    // A rule's column is its x in points divided by the column width, rounded down: 5200 * 0.0072
    // / 5.953 = 6.29 gives 6, and 21000 gives 25.4, so 25.
    const Layout l = parseLayout(R"({"bands":[
        {"kind":"pageHeader","height":2500,"objects":[
          {"type":"rect","x":1000,"y":0,"w":20000,"h":2000,"pen":{"size":1,"pattern":8}},
          {"type":"label","text":"№","x":1100,"y":700,"w":4000,"h":1300,"align":"center"},
          {"type":"line","x":5200,"y":0,"w":104.167,"h":2000,"pen":{"size":1,"pattern":8}},
          {"type":"label","text":"Фамилия","x":5300,"y":700,"w":8000,"h":1300},
          {"type":"line","x":13400,"y":0,"w":104.167,"h":2000,"pen":{"size":1,"pattern":8}},
          {"type":"label","text":"Отделение","x":13500,"y":700,"w":7500,"h":1300,"align":"right"}]},
        {"kind":"detail","height":1500,"objects":[
          {"type":"line","x":1000,"y":0,"w":104.167,"h":1500,"pen":{"size":1,"pattern":8}},
          {"type":"field","expr":"nNom","x":1100,"y":200,"w":4000,"h":1200,"align":"right"},
          {"type":"line","x":5200,"y":0,"w":104.167,"h":1500,"pen":{"size":1,"pattern":8}},
          {"type":"field","expr":"Fam","x":5300,"y":200,"w":8000,"h":1200},
          {"type":"line","x":13400,"y":0,"w":104.167,"h":1500,"pen":{"size":1,"pattern":8}},
          {"type":"field","expr":"Otd","x":13500,"y":200,"w":7500,"h":1200,"align":"center"},
          {"type":"line","x":21000,"y":0,"w":104.167,"h":1500,"pen":{"size":1,"pattern":8}},
          {"type":"line","x":1000,"y":1400,"w":20000,"h":104.167,"pen":{"size":1,"pattern":8}}]},
        {"kind":"pageFooter","height":1000,"objects":[
          {"type":"label","text":"Конец","x":1000,"y":0,"w":5000,"h":1000}]}]})",
                                 "Сетка");
    // The table fits into 12 rows but not into 5; the walker must still report one page in both
    // cases.
    for (int rows : {12, 5}) {
        MemorySource src({"nNom", "Fam", "Otd"}, {Value(0), Value(""), Value("")},
                         {{Value(1), Value("Иванов"), Value("Хирургия")},
                          {Value(2), Value("Петров-Водкин"), Value("ЛОР")}});
        TextGridSink sink(path, 100, rows);
        ASSERT_EQ(walkReport(l, src, sink).pages, 1);
        const QByteArray bytes = readAll(path);
        ASSERT_TRUE(bytes.endsWith("\r\n"));
        // Equal counts mean that no line feed stands without its carriage return. The golden files
        // hold bare line feeds, so the bytes are converted in a copy before the comparison.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count("\n"));
        EXPECT_TRUE(
            golden::matchesGolden(QByteArray(bytes).replace("\r\n", "\n"),
                                  QStringLiteral("tests/platform/report/golden/textgrid_%1.txt").arg(rows)))
            << rows;
    }
}

// A text the layout lets wrap breaks between words into the lines below it, within the cells
// between its rules, and its band gets a line for each.
TEST(TextOutput, AWrappingTextTakesTheLinesBelowItInItsColumn) {
    QTemporaryDir dir;
    const QString path = dir.filePath("OutForm.Txt");
    const Layout l = parseLayout(R"({"bands":[{"kind":"detail","height":3000,"objects":[
        {"type":"line","x":1000,"y":0,"w":104.167,"h":3000,"pen":{"size":1,"pattern":8}},
        {"type":"field","expr":"Dol","x":1100,"y":100,"w":19800,"h":2800,"wrap":true},
        {"type":"line","x":21000,"y":0,"w":104.167,"h":3000,"pen":{"size":1,"pattern":8}},
        {"type":"line","x":1000,"y":2900,"w":20000,"h":104.167,"pen":{"size":1,"pattern":8}}]}]})",
                                 "Перенос");
    // The rules stand in columns 1 and 25, leaving 23 cells. "Медицинская сестра" takes 18 and the
    // next word would make it 27, so the break falls before "палатная"; the rest takes 19 and fits
    // on the second line.
    MemorySource src({"Dol"}, {Value("")}, {{Value("Медицинская сестра палатная (постовая)")}});
    TextGridSink sink(path, 100, 4);
    walkReport(l, src, sink);
    // Two text lines and the rule make three; the fourth is the empty line that fills the page to
    // its 4 rows.
    EXPECT_EQ(QString::fromUtf8(readAll(path)).toStdString(),
              " |Медицинская сестра     |\r\n"
              " |палатная (постовая)    |\r\n"
              " +-----------------------+\r\n"
              "\r\n");
}
