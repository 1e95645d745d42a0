// The Word and RTF outputs run end to end: the band walker over an in-memory report cursor
// and the delivered test layout, into the files of "C:\MyTemp\".
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/report/layout.h"
#include "report_output/askrep.h"
#include "report_output/outputfiles.h"
#include "report_output/reporttortf.h"
#include "report_output/reporttoword.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "tests/platform/office/python_helpers.h"
#include "tests/platform/report/memory_source.h"

using core::Value;

namespace {

// Receives the file URLs that would go to the desktop and keeps their local paths in order. The
// slot is found by its name, which is why the class needs Q_OBJECT.
class Documents : public QObject {
    Q_OBJECT
  public:
    QStringList opened;
  public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

// Replaces what the outputs take from their surroundings: the drive, the layouts folder, the
// clock, the report's rows, the file opener and the dialogs. Most of these are global, so
// TearDown() has to undo them for the tests that follow.
class WordRtfTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
        // The layouts are read from a temporary folder with a copy of the delivered one, so a test
        // can put its own layout beside it.
        report::setLayoutsDir(layouts.path());
        QFile::copy(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts/SpisokRabot.json"),
                    layouts.filePath(QStringLiteral("SpisokRabot.json")));
        // The moment is part of the file names: 2024-03-05 14:07:09 gives "Отчет20240305140709".
        core::setClock(std::make_shared<core::FixedClock>(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))));
        // Rows are built when an output asks for its source, not here, so a test may still set
        // perDept and dol after SetUp(). Each request gets a new source. The lambda holds this, so
        // it must be removed before the fixture is destroyed.
        SetReportSourceFactory([this] {
            std::vector<reporttest::Row> rows;
            for (int d = 1; d <= 2; ++d)
                for (int i = 1; i <= perDept; ++i)
                    rows.push_back({d, QStringLiteral("Отделение %1").arg(d),
                                    QStringLiteral("Сидоров%1 {Иван}").arg(d * 100 + i), dol,
                                    Value(*core::Decimal::parse(std::string_view("0.25")))});
            auto src = std::make_unique<reporttest::MemorySource>(
                QStringList{"cOtd", "Otd", "Fio", "Dol", "Stavka"}, reporttest::Row{0, "", "", "", 0}, rows);
            src->setVariable("Lpu", Value("Больница"));
            src->setVariable("nVsegoStav", Value(perDept));
            return src;
        });
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &docs, "open");
        PrintJob() = PrintJobVars{QStringLiteral("SpisokRabot"), QString(), Value(), false};
        ::OkFixVisotaRamok = false;
        SetModify(true);
    }
    void TearDown() override {
        // Both the handler and the source factory refer to this fixture and must not outlive it.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        core::setClock(std::make_shared<core::SystemClock>());
        qunsetenv("LORVEK_DRIVE_C");
        SetModify(true);
    }
    // A folder that does not exist gives an empty list, so this also works when no file was
    // written.
    QStringList myTemp() const {
        return QDir(drive.filePath(QStringLiteral("MyTemp"))).entryList(QDir::Files);
    }
    QString native(const QString& name) const { return drive.filePath(QStringLiteral("MyTemp/") + name); }

    QTemporaryDir drive, layouts;
    // Two workers in each of two departments make four rows unless a test changes this.
    int perDept = 2;
    QString dol = QStringLiteral("медсестра");
    Documents docs;
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope{dialogs};
};

// Page by page: "page|style|text" of every frame, and the section count.
const char* kDocx = R"(
import sys, docx
from docx.oxml.ns import qn
d = docx.Document(sys.argv[1])
print('sections', len(d.sections))
page = 1
for p in d.paragraphs:
    if p.text:
        print('%d|%s|%s' % (page, p.style.name, p.text))
    if p._p.pPr is not None and p._p.pPr.find(qn('w:sectPr')) is not None:
        page += 1
print('styles', ' '.join(s.name for s in d.styles if s.name.startswith('UDStyle')))
xml = d.element.xml
print('shapes', xml.count('<v:line '), xml.count('<v:rect '), xml.count('mso-position-vertical-relative:page'))
)";

using officetest::python;

}  // namespace

TEST_F(WordRtfTest, WordDocumentHasOneSectionPerPageAndTheTextsInPageOrder) {
    // 30 workers in each of two departments give 60 rows.
    perDept = 30;  // two pages
    ReportToWord();
    EXPECT_EQ(myTemp(), QStringList{QStringLiteral("Отчет20240305140709.docx")});
    // The Word document is opened without a question, unlike the RTF file in the next test.
    EXPECT_EQ(docs.opened, QStringList{native(QStringLiteral("Отчет20240305140709.docx"))});
    // It says where it wrote the document, as the other outputs do.
    EXPECT_EQ(dialogs.messages(), QStringList{"Выгрузка завершена.\rФайл: " +
                                              native(QStringLiteral("Отчет20240305140709.docx"))});
    // The script's output ends with a line break, so the last element of the split is empty. That
    // is why the "shapes" line is found at size() - 2 and the "styles" line at size() - 3.
    const QStringList lines =
        python(QString::fromLatin1(kDocx), {native(QStringLiteral("Отчет20240305140709.docx"))}).split('\n');
    EXPECT_EQ(lines.value(0), QStringLiteral("sections 2"));
    EXPECT_EQ(lines.value(1), QStringLiteral("1|UDStyle1|Список работников"));
    EXPECT_EQ(lines.value(2), QStringLiteral("1|UDStyle2|Больница"));
    EXPECT_EQ(lines.value(3), QStringLiteral("1|UDStyle3|Фамилия, имя, отчество"));
    EXPECT_TRUE(lines.contains(QStringLiteral("1|UDStyle8|Страница 1")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|UDStyle8|Страница 2")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|UDStyle3|Фамилия, имя, отчество")));
    EXPECT_TRUE(lines.contains(QStringLiteral("1|UDStyle6|Сидоров101 {Иван}")));
    // Page 1 ends with its footer, and page 2 holds the last row, totals and the summary.
    const int footer1 = lines.indexOf(QStringLiteral("1|UDStyle8|Страница 1"));
    // The very next text belongs to page 2, so nothing of page 1 follows its footer.
    EXPECT_TRUE(lines.value(footer1 + 1).startsWith(QStringLiteral("2|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|UDStyle6|Сидоров230 {Иван}")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2|UDStyle9|Всего ставок:")));
    // The department footers' lines and the page headers' frames, anchored to the page.
    EXPECT_EQ(lines.value(lines.size() - 2), QStringLiteral("shapes 2 2 4"));
    EXPECT_EQ(lines.value(lines.size() - 3),
              QStringLiteral(
                  "styles UDStyle1 UDStyle2 UDStyle3 UDStyle4 UDStyle5 UDStyle6 UDStyle7 UDStyle8 UDStyle9"));
}

TEST_F(WordRtfTest, RtfIsOfferedForOpeningAfterTheMessage) {
    // The answer is prepared before the run, because the question comes up inside ReportToRtf().
    dialogs.answer(forms::Button::Ok,
                   "открыть файл " + native(QStringLiteral("Отчет20240305140709.rtf")) + " ?");
    ReportToRtf();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Выгрузка завершена.\rФайл: " + native(QStringLiteral("Отчет20240305140709.rtf"))});
    EXPECT_EQ(docs.opened, QStringList{native(QStringLiteral("Отчет20240305140709.rtf"))});
    QFile f(native(QStringLiteral("Отчет20240305140709.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is written in code page 1251, as its header says, so it has to be decoded before
    // Cyrillic texts can be compared.
    const QString rtf = core::decode(f.readAll(), core::CodePage::Cp1251);
    // Page sizes are in twips, 20 to a point: the left margin of 200 is 10 points and the top
    // margin of 400 is 20. The pixel checks on converted RTF files count on these offsets.
    EXPECT_TRUE(rtf.startsWith(
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1251\\deflang1049\\deff1\\paperw11946\\paperh16896"
                       "\\margl200\\margr0\\margt400\\margb400\r\n"
                       "{\\fonttbl{\\f1\\fprq2\\froman\\fcharset204 Liberation Serif;}"
                       "{\\f2\\fprq2\\fswiss\\fcharset204 Liberation Sans;}}\r\n")));
    // \fs counts half points, so 18 is a 9 point font. The braces of the name are escaped.
    EXPECT_TRUE(rtf.contains(QStringLiteral("{\\f2\\fs18 Сидоров101 \\{Иван\\}\\par}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 0.25\\par}")));
    EXPECT_TRUE(rtf.contains(QStringLiteral(" 0.5\\par}")));  // the department's total
    // The four rows fit on one page.
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\page")));
    EXPECT_TRUE(rtf.endsWith(QStringLiteral("}\r\n")));
}

// The wait window's texts of one conversion, in order.
QStringList waits(const forms::ScriptedDialogs& d) {
    QStringList out;
    for (const auto& s : d.shown(forms::Kind::Wait)) out << s.text;
    return out;
}

TEST_F(WordRtfTest, WaitWindowFollowsTheSteps) {
    // The texts are copied at once, because the dialogs are cleared before the RTF run.
    const QStringList word = [this] {
        ReportToWord();
        return waits(dialogs);
    }();
    // At least six entries are needed so that the last text checked below is not one of the first
    // five.
    ASSERT_GE(word.size(), 6);
    EXPECT_EQ(word.mid(0, 5),
              QStringList({"Подготовка таблицы репорта ...", "Инциализация Word ...", "Установки стилей ...",
                           "Установки надписи ...", "Установки страницы ..."}));
    EXPECT_EQ(word.back(), QStringLiteral("Идет открытие документа ..."));
    EXPECT_TRUE(word.contains(QStringLiteral("Печать заголовка отчета: 100 %")));
    EXPECT_TRUE(word.contains(QStringLiteral("Обработано записей: 100 %")));

    // Without this the RTF list would begin with the texts of the Word run.
    dialogs.clear();
    // Only a part of the question is given here, without the file name; the full text is used in
    // the test of opening.
    dialogs.answer(forms::Button::Cancel, QStringLiteral("открыть файл"));
    // There are four rows, so the progress grows by 25 % with each of them.
    ReportToRtf();
    // Rows only: the bands' captions are not shown by the RTF output.
    EXPECT_EQ(waits(dialogs),
              QStringList({"Подготовка таблицы репорта ...", "Выгрузка в Rtf ...", "Установки страницы ...",
                           "Обработано записей: 25 %", "Обработано записей: 50 %", "Обработано записей: 75 %",
                           "Обработано записей: 100 %"}));
}

TEST_F(WordRtfTest, WordAndRtfTakeEveryRowWhateverForSays) {
    // Taken as a filter, this would leave out department 2. The checks therefore look for
    // Сидоров201, its first worker.
    PrintJob().For = QStringLiteral("cOtd = 1");
    dialogs.answer(forms::Button::Cancel, QStringLiteral("открыть файл"));
    ReportToRtf();
    QFile f(native(QStringLiteral("Отчет20240305140709.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString rtf = core::decode(f.readAll(), core::CodePage::Cp1251);
    EXPECT_TRUE(rtf.contains(QStringLiteral("Сидоров101")));
    EXPECT_TRUE(rtf.contains(QStringLiteral("Сидоров201")));
    ReportToWord();
    const QString docx =
        python(QString::fromLatin1(kDocx), {native(QStringLiteral("Отчет20240305140709.docx"))});
    EXPECT_TRUE(docx.contains(QStringLiteral("Сидоров201")));
}

TEST_F(WordRtfTest, RtfWithoutEditingRightsIsWrittenButNotOpened) {
    // No answer is prepared for the question about opening: without rights the file is written and
    // reported, but not opened.
    SetModify(false);
    ::OkFixVisotaRamok = true;
    ReportToRtf();
    EXPECT_EQ(dialogs.messages().value(0),
              "Выгрузка завершена.\rФайл: " + native(QStringLiteral("Отчет20240305140709.rtf")));
    EXPECT_TRUE(docs.opened.isEmpty());
    QFile f(native(QStringLiteral("Отчет20240305140709.rtf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw bytes are enough here, since RTF control words are plain ASCII.
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.contains("\\absh-"));
    // With fixed heights the number after \absh carries a minus sign, so no positive height
    // beginning with 2 may appear.
    EXPECT_FALSE(rtf.contains("\\absh2"));
}

// The group expression names a column the source does not have, so the error comes up while the
// report runs. Both outputs must then leave neither a finished nor a partial file, and each must
// show one message.
TEST_F(WordRtfTest, AFailingLayoutLeavesNoFileBehind) {
    QFile l(layouts.filePath(QStringLiteral("Bad.json")));
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    l.write(R"({ "page": { "orientation": "landscape" }, "bands": [
        { "kind": "groupHeader", "expr": "NoSuchColumn", "height": 1000, "objects": [] },
        { "kind": "detail", "height": 1000, "objects": [
          { "type": "field", "expr": "Fio", "x": 0, "y": 0, "w": 1000, "h": 1000 } ] } ] })");
    // Closing writes the buffered text to disk, where the outputs read the layout.
    l.close();
    PrintJob().RepName = QStringLiteral("Bad");
    ReportToRtf();
    ReportToWord();
    EXPECT_TRUE(myTemp().isEmpty());
    EXPECT_TRUE(docs.opened.isEmpty());
    // Stops the test on a wrong count, before the list is indexed.
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].contains(QStringLiteral("NoSuchColumn")));
}

namespace {

// Runs a program to its end; false when it cannot be started, fails or takes too long.
bool runTool(const QString& program, const QStringList& args, QString* out = nullptr) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(100000)) {
        // Reached both when the program did not start and when it ran out of time; the second wait
        // lets a killed process end before the object is destroyed.
        p.kill();
        p.waitForFinished(5000);
        return false;
    }
    // Taken before the exit code is checked, so a failed run still leaves its log.
    if (out) *out = QString::fromUtf8(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A table header of two-line captions between the lines of the table, and a detail row whose
// post takes two lines of its narrow column.
const char* kTwoLines = R"({ "page": { "orientation": "portrait", "paper": "A4" }, "bands": [
  { "kind": "pageHeader", "height": 4000, "objects": [
    { "type": "rect", "x": 5000, "y": 200, "w": 40000, "h": 3600, "pen": { "size": 1, "pattern": 8 } },
    { "type": "line", "x": 20000, "y": 200, "w": 104.167, "h": 3600, "pen": { "size": 1, "pattern": 8 } },
    { "type": "label", "text": "Фамилия, имя, отчество работника", "x": 5500, "y": 400, "w": 14400, "h": 3200,
      "align": "center", "wrap": true, "font": { "face": "Liberation Sans", "size": 9, "style": 1 } },
    { "type": "label", "text": "Должность", "x": 20200, "y": 400, "w": 8400, "h": 3200,
      "align": "center", "font": { "face": "Liberation Sans", "size": 9, "style": 1 } } ] },
  { "kind": "detail", "height": 3100, "objects": [
    { "type": "field", "expr": "Fio", "x": 5500, "y": 100, "w": 14400, "h": 2900,
      "font": { "face": "Liberation Sans", "size": 9 } },
    { "type": "field", "expr": "Dol", "x": 20200, "y": 100, "w": 8400, "h": 2900, "wrap": true,
      "font": { "face": "Liberation Sans", "size": 9 } } ] } ] })";

}  // namespace

// Both documents as a desktop reader on this platform shows them: the second line of a cell is
// there, and the header's line between two captions is drawn whole.
TEST_F(WordRtfTest, ASecondLineOfACellAndTheHeaderLinesSurviveTheReader) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (soffice.isEmpty() || pdftotext.isEmpty() || pdftoppm.isEmpty())
        GTEST_SKIP()
            << "LibreOffice (soffice) or poppler-utils not installed: the documents are not converted";
    QFile l(layouts.filePath(QStringLiteral("TwoLines.json")));
    ASSERT_TRUE(l.open(QIODevice::WriteOnly));
    l.write(kTwoLines);
    l.close();
    // Layout units are 1/10000 inch, or 0.0072 points: the header's 4000 are 28.8 points, the
    // row's 3100 are 22.3, and the line at x 20000 stands at 144 points.
    PrintJob().RepName = QStringLiteral("TwoLines");
    // One worker in each department gives two rows, so the first row has another below it that its
    // second line could run into.
    perDept = 1;
    // Too long for the 8400 units of the column, so it breaks and "совмест." goes to the second
    // line.
    dol = QStringLiteral("внешн. совмест.");
    dialogs.answer(forms::Button::Cancel, QStringLiteral("открыть файл"));
    ReportToRtf();
    ReportToWord();
    // One RTF and one Word file; the loop below goes through both.
    ASSERT_EQ(myTemp().size(), 2u) << myTemp().join(' ').toStdString();
    QTemporaryDir out;
    const QString profile = QUrl::fromLocalFile(out.filePath(QStringLiteral("profile"))).toString();
    for (const QString& name : myTemp()) {
        SCOPED_TRACE(name.toStdString());
        QString log;
        ASSERT_TRUE(runTool(soffice,
                            {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                             QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                             QStringLiteral("--outdir"), out.path(), native(name)},
                            &log))
            << log.toStdString();
        // Both files have the same base name, so both conversions write the same PDF name. It is
        // removed at the end of each round; otherwise the second round could check the first one's
        // PDF.
        const QString pdf = out.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
        QString text;
        ASSERT_TRUE(runTool(pdftotext, {pdf, QStringLiteral("-")}, &text));
        // The last word of the wrapped caption, the second line of the post and a name: a reader
        // that cuts off second lines loses the first two.
        for (const char* s : {"работника", "совмест.", "Сидоров101"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << " not in:\n" << text.toStdString();
        // The post's second line stands within its row, above the next row's top at 71.1 points
        // (the header's 28.8 and the row's 22.3 below the top margin of 20).
        QString boxes;
        // With -bbox, pdftotext writes each word with its box, in points from the top of the page.
        ASSERT_TRUE(runTool(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &boxes));
        const QRegularExpression word(QStringLiteral("yMax=\"([0-9.]+)\">совмест\\.</word>"));
        // Finds the first occurrence, which is the post in the upper of the two rows.
        const QRegularExpressionMatch m = word.match(boxes);
        ASSERT_TRUE(m.hasMatch()) << boxes.toStdString();
        // 20 + 28.8 + 22.3 = 71.1, with one point allowed for rounding.
        EXPECT_LE(m.captured(1).toDouble(), 71.1 + 1.0);
        // One pixel per point; the header's line stands at 144 points (+10 in the RTF) from 1.4 to
        // 27.4 points below the top margin of 20 points.
        ASSERT_TRUE(runTool(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                       QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                       QStringLiteral("-png"), pdf, out.filePath(QStringLiteral("page"))}));
        QImage page(out.filePath(QStringLiteral("page-1.png")));
        ASSERT_FALSE(page.isNull());
        // The RTF has a left margin of 10 points and the Word page has none, hence 154 and 144.
        const int x = name.endsWith(QStringLiteral(".rtf")) ? 154 : 144;
        int gaps = 0;
        // Stays inside the line, which runs from 21.4 to 47.4 points. Each pixel row needs a dark
        // pixel within two of x; a row without one counts as a gap, so a broken line is found as
        // well as a missing one.
        for (int y = 24; y <= 45; ++y) {
            int darkest = 255;
            for (int dx = -2; dx <= 2; ++dx) darkest = std::min(darkest, qGray(page.pixel(x + dx, y)));
            if (darkest > 160) ++gaps;
        }
        EXPECT_EQ(gaps, 0);
        // The header's caption is drawn, not covered by the table's white rectangle.
        int darkest = 255;
        // The box spans x 45 to 140, between the table's left edge at 36 and the line at 144, so
        // neither can pass for the caption. x - 144 moves it by 10 pixels for the RTF and by 0 for
        // the Word file.
        for (int y = 24; y <= 45; ++y)
            for (int cx = 45; cx <= 140; ++cx)
                darkest = std::min(darkest, qGray(page.pixel(cx + (x - 144), y)));
        EXPECT_LT(darkest, 100);
        // Both names are used again in the next round, so old files must not remain.
        QFile::remove(pdf);
        QFile::remove(out.filePath(QStringLiteral("page-1.png")));
    }
}

#include "word_rtf_test.moc"
