/*
 * Exercises report output from the request to the finished PDF. PrintRep records the request in
 * the shared PrintJob and either opens the output choice or says there is nothing to print;
 * RepToSink, RepToPrt and RepToScreen then produce the report that PrintJob describes. Some tests
 * fill PrintJob directly to skip the first step. Rows come from a memory source, except in the
 * last test, which prints from a session's cursor.
 */
#include "shell/printrep.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "tests/platform/report/memory_source.h"

using core::Value;

namespace {

class PrintRepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
        report::setLayoutsDir(layouts.path());
        QFile::copy(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts/SpisokRabot.json"),
                    layouts.filePath("SpisokRabot.json"));
        // The lambda reads rows each time a source is made, so a test can change the count at any
        // point before printing.
        SetReportSourceFactory([this] {
            std::vector<reporttest::Row> r;
            // Integer division splits the departments: rows 1 to 39 give 1 + 0 = 1, rows 40 to 60
            // give 1 + 1 = 2.
            for (int i = 1; i <= rows; ++i)
                r.push_back({1 + i / 40, QStringLiteral("Отделение %1").arg(1 + i / 40),
                             QStringLiteral("Петров%1 Олег").arg(i), QStringLiteral("санитар"), Value(1)});
            auto src = std::make_unique<reporttest::MemorySource>(
                QStringList{"cOtd", "Otd", "Fio", "Dol", "Stavka"}, reporttest::Row{0, "", "", "", 0}, r);
            src->setVariable("Lpu", Value("Больница"));
            src->setVariable("nVsegoStav", Value(rows));
            return src;
        });
        SetAskRepHook([this] { ++askRepOpened; });
    }
    void TearDown() override {
        // Both hooks capture this, so they must be dropped before the fixture is destroyed.
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
    }
    // The file is closed, and so flushed, when f goes out of scope; the layout is complete once
    // this returns.
    void writeLayout(const QString& name, const QByteArray& json) {
        QFile f(layouts.filePath(name + ".json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json);
    }

    QTemporaryDir drive, layouts;
    int rows = 5;
    int askRepOpened = 0;
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope{dialogs};
};

}  // namespace

TEST_F(PrintRepTest, EmptyCursorWithNullRecordSaysSoAndOpensNothing) {
    struct Case {
        int rows;
        bool nullRecord;
        int opened;
        QStringList messages;
    };
    // Only no rows together with nullRecord true gives the message. No rows with the flag off
    // still opens the choice, and so do three rows with the flag on.
    const Case cases[] = {
        {0, true, 0, {"Записи для отчета отсутствуют."}}, {0, false, 1, {}}, {3, true, 1, {}}};
    for (const Case& c : cases) {
        rows = c.rows;
        askRepOpened = 0;
        dialogs.clear();
        PrintRep("SpisokRabot", QString(), Value(), c.nullRecord);
        EXPECT_EQ(askRepOpened, c.opened) << c.rows << c.nullRecord;
        EXPECT_EQ(dialogs.messages(), c.messages) << c.rows << c.nullRecord;
        // The request is stored even when the report is refused as empty, so these two checks hold
        // for all three cases.
        EXPECT_EQ(PrintJob().RepName, QStringLiteral("SpisokRabot"));
        EXPECT_EQ(PrintJob().NullRecord, c.nullRecord);
    }
}

TEST_F(PrintRepTest, OutputNameIsNameFileMyTempOrOtchet) {
    // Null, empty, blank and non-text arguments all fall back to the default name; only text with
    // something in it is used as given.
    const std::pair<Value, QString> cases[] = {{Value(), "Отчет"},
                                               {Value(""), "Отчет"},
                                               {Value("  "), "Отчет"},
                                               {Value(5), "Отчет"},
                                               {Value("Акт"), "Акт"}};
    for (const auto& [arg, expected] : cases) {
        PrintRep("SpisokRabot", QString(), arg);
        EXPECT_EQ(RepFileName(), expected) << arg.toDisplay().toStdString();
    }
}

TEST_F(PrintRepTest, FailingLayoutIsReportedAndEndsOnlyThatOutput) {
    // The layout is valid JSON and fails only when its printWhen is evaluated, because the source
    // has no Nope. The second case fails earlier, as no layout file of that name exists.
    writeLayout("Plohoy", R"({"bands":[{"kind":"detail","height":1250,"objects":[
        {"type":"field","expr":"Fio","x":0,"y":0,"w":1000,"h":1250,"printWhen":"Nope = 1"}]}]})");
    struct Case {
        const char* layout;
        QString expectedPart;
    };
    const Case cases[] = {{"Plohoy", "Отчет Plohoy: не вычисляется выражение Nope = 1"},
                          {"NetTakogo", "Не найден макет отчета NetTakogo"}};
    for (const Case& c : cases) {
        dialogs.clear();
        PrintJob().RepName = c.layout;
        report::RecordingSink sink;
        EXPECT_FALSE(RepToSink(sink)) << c.layout;
        ASSERT_EQ(dialogs.shown(forms::Kind::Message).size(), 1) << c.layout;
        const forms::Shown m = dialogs.shown(forms::Kind::Message).front();
        EXPECT_EQ(m.title, QStringLiteral("Ошибка"));
        EXPECT_TRUE(m.text.contains(c.expectedPart)) << m.text.toStdString();
    }
    // The next output of the same run works.
    dialogs.clear();
    // Only the layout name is changed back; this shows that a failed output leaves nothing behind
    // that blocks the next one.
    PrintJob().RepName = "SpisokRabot";
    report::RecordingSink sink;
    EXPECT_TRUE(RepToSink(sink));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PrintRepTest, ForRestrictsTheRows) {
    rows = 10;
    // The condition is written in the report's own expression language and is evaluated per row:
    // of the ten rows only numbers 3 and 7 pass, in source order.
    PrintJob() =
        PrintJobVars{"SpisokRabot", "Fio = \"Петров3 Олег\" .OR. Fio = \"Петров7 Олег\"", Value(), false};
    report::RecordingSink sink;
    ASSERT_TRUE(RepToSink(sink));
    EXPECT_EQ(sink.textStrings().filter("Петров"), QStringList({"Петров3 Олег", "Петров7 Олег"}));
}

namespace {
// Extracts text with the external pdftotext program, where "-" sends the result to standard
// output. If it cannot start or takes over 20 seconds the result is empty, so the callers' text
// checks fail rather than hang.
QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    if (!p.waitForFinished(20000)) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

TEST_F(PrintRepTest, PrinterDialogWritesThePdfIntoMyTemp) {
    // Enough rows to run onto a second page, which the "Страница 2" check relies on.
    rows = 60;
    PrintJob() = PrintJobVars{"SpisokRabot", QString(), Value("Список"), false};
    const QString pdf = drive.filePath("MyTemp/Список.pdf");
    // Cancelled: nothing is written.
    dialogs.answerPrint(false);
    RepToPrt();
    EXPECT_FALSE(QFile::exists(pdf));
    // Printed to file: the dialog was offered the PDF in C:\MyTemp\ under the report's name.
    dialogs.answerPrint(true);
    RepToPrt();
    const QList<forms::Shown> asked = dialogs.shown(forms::Kind::Print);
    // The cancelled dialog is recorded too, so the accepted one is at index 1.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1].title, QStringLiteral("Список"));
    // Canonical paths are compared because the two spellings may differ. A missing file gives an
    // empty path, so the existence check that follows is needed as well.
    EXPECT_EQ(QFileInfo(asked[1].text).canonicalFilePath(), QFileInfo(pdf).canonicalFilePath());
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains("Петров60 Олег"));
    EXPECT_TRUE(text.contains("Страница 2"));
    // Both queued answers were used, one for each call.
    EXPECT_EQ(dialogs.pending(), 0);
}

TEST_F(PrintRepTest, PreviewShowsEveryPageOfTheReport) {
    rows = 60;
    PrintJob() = PrintJobVars{"SpisokRabot", QString(), Value("Список"), false};
    RepToScreen();
    const QList<forms::Shown> shown = dialogs.shown(forms::Kind::Preview);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].title, QStringLiteral("Просмотр"));
    EXPECT_EQ(shown[0].text, QStringLiteral("wPreview"));
    // The preview is judged by the PDF it was given, read back as text; the first and last rows
    // show that no page was cut.
    const QString text = pdfText(dialogs.lastPreviewPdf());
    EXPECT_TRUE(text.contains("Петров1 Олег"));
    EXPECT_TRUE(text.contains("Петров60 Олег"));
    EXPECT_TRUE(text.contains("Страница 2"));
    // Nothing is left in C:\MyTemp\ by a preview.
    EXPECT_FALSE(QFile::exists(drive.filePath("MyTemp/Список.pdf")));
}

TEST_F(PrintRepTest, OverASessionTheFilterDecidesWhetherTheReportIsEmpty) {
    data::Session s;
    data::TableDef def;
    def.name = "SpisTmp";
    def.fields = {{"cOtd", 'N', 4, 0},
                  {"Otd", 'C', 30, 0},
                  {"Fio", 'C', 40, 0},
                  {"Dol", 'C', 30, 0},
                  {"Stavka", 'N', 5, 2}};
    data::Cursor& c = s.useTemp(def);
    data::Record r;
    r.set("cOtd", 1);
    r.set("Fio", QStringLiteral("Орлов Илья"));
    r.set("Stavka", 1);
    c.appendRecord(r);
    SetReportSession(s);
    // The only row has Stavka 1, so the filter hides it and the report counts as empty although
    // the table is not. The filter is set after SetReportSession, so it has to be honoured at
    // print time.
    c.setFilter("Stavka > 5");
    PrintRep("SpisokRabot", QString(), Value(), true);
    EXPECT_EQ(askRepOpened, 0);
    EXPECT_EQ(dialogs.messages(), QStringList({"Записи для отчета отсутствуют."}));
    c.clearFilter();
    dialogs.clear();
    PrintRep("SpisokRabot", QString(), Value("Штат"), true);
    EXPECT_EQ(askRepOpened, 1);
    // With a session attached, the request is also visible as session variables, under the same
    // names as the job's fields.
    EXPECT_EQ(s.variables().get("RepName"), Value("SpisokRabot"));
    EXPECT_EQ(s.variables().get("NameFileMyTemp"), Value("Штат"));
    EXPECT_EQ(s.variables().get("NullRecord"), Value(true));
    report::RecordingSink sink;
    ASSERT_TRUE(RepToSink(sink));
    QStringList texts;
    for (const QString& t : sink.textStrings()) texts << t.trimmed();  // C fields come padded
    EXPECT_TRUE(texts.contains(QStringLiteral("Орлов Илья")));
}
