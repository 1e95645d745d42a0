// The export file: its value formats, the two record writers and the whole file against the golden
// files written by hand from the centre's format.
#include "reports_export/exportfile.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "platform/forms/scripteddialogs.h"
#include "reports_export/variables.h"
#include "tests/reports_export/exportfixture.h"
#include "tests/support/golden.h"

using namespace exporttest;
using lrvexport::Fmt;

namespace {

// The parse result is dereferenced without a check, so the text must be a well-formed number.
// Values start from text, not from a double, which keeps amounts such as 1.15 exact.
core::Value num(const char* text) {
    return core::Value(*core::Decimal::parse(text));
}

TEST(ExportFormats, EachFormatAsTheCentreReadsIt) {
    // Only the Raw rows give a width: an empty text at width 12 comes back as 12 blanks. Name20
    // pads to 20 characters but does not cut: 5 letters get 15 blanks, exactly 20 stay as they are
    // and 24 stay whole. An empty date keeps its two dots and the full ten characters. Text trims
    // and leaves quotation marks alone, while TextQ also turns them into apostrophes.
    const struct {
        core::Value value;
        Fmt fmt;
        int width;
        const char* expected;
    } cases[] = {
        {num("12"), Fmt::Whole, 0, "12"},
        {num("0"), Fmt::Whole, 0, "0"},
        {num("-7"), Fmt::Whole, 0, "-7"},
        {num("2.5"), Fmt::Whole, 0, "3"},  // half away from zero
        {num("-2.5"), Fmt::Whole, 0, "-3"},
        {num("1"), Fmt::Dec2, 0, "1.00"},
        {num("0.25"), Fmt::Dec2, 0, "0.25"},
        {num("950.75"), Fmt::Dec2, 0, "950.75"},
        {num("1.15"), Fmt::Koef, 0, "1.15"},
        {num("0"), Fmt::Koef, 0, "0.00"},
        {core::Value(QDate(2026, 1, 5)), Fmt::Date, 0, "05.01.2026"},
        {core::Value::emptyDate(), Fmt::Date, 0, "  .  .    "},
        {core::Value(true), Fmt::Logical, 0, ".T."},
        {core::Value(false), Fmt::Logical, 0, ".F."},
        {T("  текст \"в\"  "), Fmt::Text, 0, "текст \"в\""},
        {T("  текст \"в\"  "), Fmt::TextQ, 0, "текст 'в'"},
        {T(""), Fmt::Raw, 12, "            "},
        {T("М"), Fmt::Raw, 1, "М"},
        {T("Белов"), Fmt::Name20, 0, "Белов               "},
        {T(" Белов"), Fmt::Name20, 0, " Белов              "},  // the stored value, blanks kept
        {T("Преображенская-Голенищев"), Fmt::Name20, 0, "Преображенская-Голенищев"},
        {T("Двадцать-букв-ровно!"), Fmt::Name20, 0, "Двадцать-букв-ровно!"},
    };
    // The loop uses EXPECT, so one wrong format does not hide the others; the message names the
    // expected text and the number of the format.
    for (const auto& c : cases)
        EXPECT_EQ(lrvexport::FormatValue(c.value, c.fmt, c.width), QString::fromUtf8(c.expected))
            << c.expected << " / " << static_cast<int>(c.fmt);
    EXPECT_EQ(lrvexport::StrToStrText(QStringLiteral(" \"a\" ")), QStringLiteral("'a'"));
    // TAB, CR and LF each become one blank. Left in a value, they would start a new field or a new
    // line in a TAB-separated file.
    EXPECT_EQ(lrvexport::OneLine(QStringLiteral("a\tb\rc\nd")), QStringLiteral("a b c d"));
}

TEST(ExportFormats, QueuedDocumentsArePreparedAndCutIntoSixPieces) {
    const QString exact = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
    // Both copies of the declaration go, the one after the element too, and so do the blanks in
    // front. Each quotation mark becomes the six-character marker, so a prepared document can be
    // longer than the stored one.
    EXPECT_EQ(lrvexport::PrepareZapros(QStringLiteral("  ") + exact + QStringLiteral("<a b=\"1\"/>") + exact),
              QStringLiteral("<a b=<MyDQ>1<MyDQ>/>"));
    // Written another way, the declaration stays (its quotation marks become markers).
    EXPECT_EQ(lrvexport::PrepareZapros(QStringLiteral("<?xml version=\"1.0\"?><a/>")),
              QStringLiteral("<?xml version=<MyDQ>1.0<MyDQ>?><a/>"));
    // 450 characters fill pieces of 200, 200 and 50. The other three pieces still exist and are
    // empty, so indexes 0 to 5 can be read for a text of any length.
    const QString text = QString(450, QLatin1Char('x'));
    const auto pieces = lrvexport::CutZapros(text);
    EXPECT_EQ(pieces[0].size(), 200);
    EXPECT_EQ(pieces[2].size(), 50);
    EXPECT_TRUE(pieces[3].isEmpty() && pieces[5].isEmpty());
    // Six pieces of 200 hold 1200 characters, so the last 300 of these 1500 are in no piece.
    EXPECT_EQ(lrvexport::CutZapros(QString(1500, QLatin1Char('y')))[5].size(), 200);
}

TEST(ExportFormats, AFieldOutOfOrderIsRefusedAndTheLineGoesOnWithoutIt) {
    forms::ScriptedDialogs script;
    // The scope has to be open before the first field is added, so that the refusals land in the
    // script's message list, which is read at the end.
    forms::DialogsScope scope(script);
    lrvexport::LorvekLines lines;
    lines.BeginClosed();
    lines.AppFileText(1, QStringLiteral("a\"b"));
    lines.AppFileText(3, QStringLiteral("c"));  // 2 is missing
    lines.AppFileText(4, QStringLiteral("d"));  // still out of order: the position stayed at 1
    lines.AppFileText(2, QStringLiteral("e"));
    lines.EndLine();
    // Each accepted field is followed by a TAB, the last one too, and the line ends in CR LF. The
    // refused "c" and "d" leave no empty field behind, so "e" comes straight after the first
    // field.
    EXPECT_EQ(lines.bytes(), QByteArray("a'b\te\t\r\n"));
    const QString refused =
        QStringLiteral("Ошибочное действие!") + QChar(13) + QStringLiteral("Сбой в порядке переменных.");
    // One message for each refused field, 3 and 4; field 2 is accepted afterwards without one.
    EXPECT_EQ(script.messages(), (QStringList{refused, refused}));
}

// Fixture for the tests that run the real export. A test calls startOn first, because the helpers
// below work on the open session and its program folder.
class ExportFile : public ExportShell {
  protected:
    // Writes the file of the started folder into the program folder; its bytes with the program
    // folder written as the golden file's placeholder.
    QByteArray writeFile(lrvexport::OutFileResult* result = nullptr) {
        // A constant path, so whatever the export takes from this setting is the same on every
        // machine.
        shell::var::PathBak.set(QStringLiteral("C:\\LorvekBak\\"));
        // OutFileLorvek has no parameters and takes its target from this shared variable, so it
        // must be set before the call. The name is appended without a separator, so ProgramDir()
        // has to end with one.
        expvar::FileName = shell::ProgramDir() + QStringLiteral("r007.txt");
        const lrvexport::OutFileResult r = lrvexport::OutFileLorvek();
        // EXPECT and not ASSERT: the method returns a value, and ASSERT macros compile only in
        // functions returning void.
        EXPECT_TRUE(r.ok) << r.reason.toStdString();
        if (result) *result = r;
        QByteArray bytes = readFile(expvar::FileName.get());
        bytes.replace(curDirBytes(), "@CURDIR@");
        return bytes;
    }
    // Deletes the fourth row of the fixture in the running session, so the export meets a table
    // with a deleted record in it. The row must be located first, since deleteRecord acts on the
    // cursor's current record.
    void deleteTheDeletedRow() {
        data::Cursor& lorvek = shell::Sess().cursor("Lorvek");
        ASSERT_TRUE(lorvek.locate(QStringLiteral("Fam = 'Удаленный'")));
        lorvek.deleteRecord();
        lorvek.commit();
    }
};

TEST_F(ExportFile, EverySectionAsTheGoldenFileHasIt) {
    startOn(GoldenFolder());
    // A fatal failure inside startOn returns only from startOn; without this check the test would
    // go on with a session that did not start.
    ASSERT_FALSE(HasFatalFailure());
    deleteTheDeletedRow();
    lrvexport::OutFileResult r;
    const QByteArray bytes = writeFile(&r);
    EXPECT_GOLDEN(bytes, "tests/reports_export/golden/export/r007.txt");
    // The 1500-character document is the one the file carries only in part; the 1200 one fits.
    EXPECT_EQ(r.longDocuments, 1);
    // Field 26 is the program folder with its separator at the end.
    EXPECT_TRUE(shell::var::CurDir.get().endsWith(QLatin1Char('/')));
    // Only the complete file is left: no temporary one beside it, and no table changed.
    EXPECT_FALSE(QFile::exists(expvar::FileName.get() + ".tmp"));
    data::Cursor& lorvek = shell::Sess().cursor("Lorvek");
    // The fixture rows leave OkBaza out, so a count above zero would mean that the run had set the
    // flag.
    EXPECT_EQ(lorvek.count([](const data::Cursor& c) { return c.logical(c.field("OkBaza")); }), 0);
    // A field written out of order would leave a message here, so an empty list also shows that
    // the sections number their fields in sequence.
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

TEST_F(ExportFile, EmptyScheduleAwardsAndPayrollGiveThreeTitlesInARow) {
    startOn(FolderWithoutShtatNagradZarpl());
    ASSERT_FALSE(HasFatalFailure());
    deleteTheDeletedRow();
    const QByteArray bytes = writeFile();
    EXPECT_GOLDEN(bytes, "tests/reports_export/golden/export/r007_empty_sections.txt");
    const QString text = core::decode(bytes, core::CodePage::Cp1251);
    // A section without rows still writes its title. Section 13 belongs to the expected text
    // because a stray payroll row would stand between titles 12 and 13 and break the match.
    EXPECT_TRUE(
        text.contains(QStringLiteral("Секция 3. Штатное расписание.\r\nСекция 4. Награды и поощрения.\r\n"
                                     "Секция 12. Зарплата медперсонала.\r\nСекция 13. Аккредитация.\r\n")));
}

TEST_F(ExportFile, AFileThatCannotBeCreatedIsReportedAndNothingIsLeft) {
    startOn(FolderWithoutShtatNagradZarpl());
    ASSERT_FALSE(HasFatalFailure());
    // The parent folder does not exist, so creating the file fails. The name is set here directly
    // because writeFile expects success.
    expvar::FileName = shell::ProgramDir() + QStringLiteral("no-such-folder/r007.txt");
    const lrvexport::OutFileResult r = lrvexport::OutFileLorvek();
    EXPECT_FALSE(r.ok);
    // Only the beginning is compared; what follows the colon may differ between systems.
    EXPECT_TRUE(r.reason.startsWith(QStringLiteral("не удалось создать файл: "))) << r.reason.toStdString();
}

// The golden file as a spreadsheet reads it: TAB-separated Windows-1251 text, 35 fields on the
// organisation's line and 77 on every worker's line.
TEST(ExportFileInLibreOffice, TheFieldsOfTheOrganisationAndOfAWorker) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || !QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "LibreOffice (soffice) not installed: the export file is not converted";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString txt = dir.filePath(QStringLiteral("r007.txt"));
    // Works on a copy of the golden file, so this test needs no running session and the converted
    // workbook stays in the temporary folder.
    ASSERT_TRUE(
        QFile::copy(golden::goldenPath(QStringLiteral("tests/reports_export/golden/export/r007.txt")), txt));
    QProcess p;
    p.start(soffice,
            {QStringLiteral("-env:UserInstallation=") +
                 QUrl::fromLocalFile(dir.filePath(QStringLiteral("profile"))).toString(),
             QStringLiteral("--headless"), QStringLiteral("--infilter=Text - txt - csv (StarCalc):9,34,34,1"),
             QStringLiteral("--convert-to"), QStringLiteral("xlsx:Calc MS Excel 2007 XML"),
             QStringLiteral("--outdir"), dir.path(), txt});
    ASSERT_TRUE(p.waitForFinished(100000));
    const QString xlsx = dir.filePath(QStringLiteral("r007.xlsx"));
    // The conversion is judged by the workbook it should leave, not by the exit code.
    ASSERT_TRUE(QFile::exists(xlsx)) << p.readAllStandardError().toStdString();
    QProcess py;
    // For each of four sheet rows the script prints the number of the last non-empty column and
    // the first cell. Empty cells are skipped, so the TAB that ends a line does not count as one
    // more field. enumerate starts at 0, hence the + 1.
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "for r in (2, 4, 5, 6):\n"
                             "    row = [c.value for c in ws[r]]\n"
                             "    used = [i for i, v in enumerate(row) if v not in (None, '')]\n"
                             "    print(max(used) + 1, row[0])\n"),
              xlsx});
    ASSERT_TRUE(py.waitForFinished(60000));
    const QStringList rows =
        QString::fromUtf8(py.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Must be fatal, since rows[0] to rows[3] are read next; a script that stopped early prints
    // fewer lines.
    ASSERT_EQ(rows.size(), 4) << py.readAllStandardError().toStdString();
    EXPECT_EQ(rows[0], QStringLiteral("35 Реквизиты организации"));
    // The padding survives the conversion: 5 letters and 15 blanks, as Name20 writes them.
    EXPECT_EQ(rows[1], QStringLiteral("77 Белов               "));
    EXPECT_EQ(rows[2], QStringLiteral("77 Преображенская-Голенищев"));
    EXPECT_EQ(rows[3], QStringLiteral("77 Сидоров             "));
}

}  // namespace
