#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/core/codepage.h"
#include "platform/report/layout.h"
#include "platform/report/paintersink.h"
#include "platform/report/textsink.h"
#include "platform/report/walker.h"
#include "tests/platform/report/memory_source.h"

using namespace report;
using core::Value;
using reporttest::MemorySource;
using reporttest::Row;

namespace {

void ensureApp() {
    static int argc = 1;
    static char name[] = "test_report";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

// The sample list: three departments of 30 workers each, several pages.
MemorySource sampleStaff(int perDept = 40) {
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
    setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
    Layout l = loadLayout(QStringLiteral("SpisokRabot"));
    setLayoutsDir(QString());
    return l;
}

QByteArray readAll(const QString& path) {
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
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), r.pages);
    EXPECT_TRUE(pages[0].contains("Список работников"));
    EXPECT_TRUE(pages[0].contains("ГБУЗ Районная больница"));
    int lastIndex = -1, lastPage = 0;
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Страница %1").arg(i + 1))) << i;
        EXPECT_TRUE(pages[i].contains("Фамилия, имя, отчество")) << i;
        // Workers appear in cursor order across the pages.
        for (int n : {1, 40, 101, 140, 201, 240}) {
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
    Layout l = sampleLayout();
    for (auto& rec : l.records)
        if (rec.objType == ObjType::Variable) rec.expr = "nStavOtd + Nope";
    EXPECT_THROW(writePdf(l, src, pdf), WalkError);
    EXPECT_EQ(readAll(pdf), QByteArray("old"));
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
        MemorySource src = sampleStaff(c.cols == 200 ? 40 : 3);
        src.setVariable("Lpu", Value("Больница"));
        src.setVariable("nVsegoStav", Value(45));
        TextGridSink sink(path, c.cols, c.rows);
        WalkResult r = walkReport(sampleLayout(), src, sink);
        const QByteArray bytes = readAll(path);
        const QString text = core::decode(bytes, core::CodePage::Cp1251);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeLast();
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
    for (auto& rec : l.records)
        if (rec.objType == ObjType::Band && rec.objCode == static_cast<int>(BandCode::GroupHeader))
            rec.expr = "cOtd +";
    TextGridSink sink(path, 200, 63);
    EXPECT_THROW(walkReport(l, src, sink), WalkError);
    EXPECT_EQ(readAll(path), QByteArray("old"));
}

TEST(TextOutput, RulesAndBoxesKeepClearOfTexts) {
    QTemporaryDir dir;
    const QString path = dir.filePath("OutForm.Txt");
    // 100 columns of 5.953 points, 100 rows of 8.419 points; the content starts 20 points down.
    Layout l = parseLayout(R"({"bands":[{"kind":"detail","height":10000,"objects":[
        {"type":"label","text":"Текст","x":10000,"y":0,"w":10000,"h":1000},
        {"type":"line","x":0,"y":200,"w":50000,"h":104.167,"pen":{"size":1,"pattern":8}},
        {"type":"line","x":0,"y":3000,"w":50000,"h":104.167,"pen":{"size":1,"pattern":8}},
        {"type":"rect","x":60000,"y":5000,"w":10000,"h":5000,"pen":{"size":1,"pattern":8}}]}]})",
                           "Рамки");
    MemorySource src({"a"}, {Value("")}, {{Value("x")}});
    TextGridSink sink(path, 100, 100);
    walkReport(l, src, sink);
    QStringList lines = core::decode(readAll(path), core::CodePage::Cp1251).split("\r\n");
    const auto row = [](double units) { return static_cast<int>((20 + 0.0072 * units) / 8.419); };
    const auto col = [](double units) { return static_cast<int>(0.0072 * units / 5.953); };
    EXPECT_EQ(lines[row(0)].indexOf("Текст"), col(10000));
    EXPECT_FALSE(lines[row(200)].contains('-'));  // the rule shares its line with the text
    EXPECT_EQ(lines[row(3000)].count('-'), col(50000));
    // The box covers its cells from the top-left one up to, not including, those of its far edges.
    const int top = row(5000), bottom = row(10000) - 1, left = col(60000), right = col(70000) - 1;
    EXPECT_EQ(lines[top].mid(left), QString(right - left + 1, '-'));
    EXPECT_EQ(lines[bottom].mid(left), QString(right - left + 1, '-'));
    for (int r = top + 1; r < bottom; ++r)
        EXPECT_EQ(lines[r].mid(left),
                  QStringLiteral("|") + QString(right - left - 1, ' ') + QStringLiteral("|"));
}
