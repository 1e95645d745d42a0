/*
 * Exports a small temporary cursor to Excel and reads the result back, with openpyxl for xlsx and
 * with readXls or the raw bytes for xls. Fields are first listed into the ExcelFld cursor, then
 * marked and numbered, and the marked rows become the entries to export. The fast export takes
 * fields, the cell by cell export evaluates expressions, and the ready forms lay out titles,
 * headings, groups and totals on a sheet in memory. The fixture maps drive C to a temporary
 * directory, so a path shown as C:\MyTemp is the MyTemp folder in that directory.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include "app/modules.h"
#include "platform/core/codepage.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/office/sheet.h"
#include "report_output/excelfree.h"
#include "report_output/repflds.h"
#include "report_output/rusfields.h"
#include "shell/tempcursors.h"
#include "tests/platform/office/python_helpers.h"
#include "tests/support/printers.h"

using core::Decimal;
using core::Value;

namespace {

// The result of parse is dereferenced unchecked, so s must be a valid number. Going through text
// keeps values such as 0.25 exact.
Decimal dec(const char* s) {
    return *Decimal::parse(std::string_view(s));
}

// Records the documents the outputs ask the desktop to open, instead of opening them.
class OpenedDocuments : public QObject {
    Q_OBJECT
  public:
    QStringList paths;
  public slots:
    // Found by its name, "open", through Qt's meta-object, so it must remain a public slot that
    // takes one QUrl.
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

using officetest::python;

// The rows of ExcelFld in the order of listing, each "StrField|StrRusFld".
QStringList listedFields(data::Cursor& fld) {
    QStringList rows;
    // Changes the cursor's order and leaves it past the last row, so a caller that reads on has to
    // position it again.
    for (fld.setOrder(QString()), fld.goTop(); !fld.eof(); fld.skip())
        rows << fld.value(QStringLiteral("StrField")).text() + QLatin1Char('|') +
                    fld.value(QStringLiteral("StrRusFld")).text();
    return rows;
}

// Dumps a workbook: per used cell "R,C|value|type|bold|LRTB borders".
const char* kDump = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows():
    for c in row:
        b = ''.join(k for k, s in (('L', c.border.left.style), ('R', c.border.right.style),
                                   ('T', c.border.top.style), ('B', c.border.bottom.style)) if s == 'thin')
        if c.value is None and not b and not c.font.b: continue
        v = c.value.date().isoformat() if hasattr(c.value, 'date') else c.value
        print('%d,%d|%s|%s|%s|%s' % (c.row, c.column, v, type(c.value).__name__, 'b' if c.font.b else '', b))
)";

// Gives each test an empty report cursor with one field of each type the exports treat
// differently: text, number, date and logical.
class ExcelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::InstallTables();  // the column chooser's cursor
        ASSERT_TRUE(dir.isValid());
        // Has to be set before an export runs, since the exports write under drive C.
        qputenv("LORVEK_DRIVE_C", dir.path().toUtf8());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
        data::TableDef def;
        def.name = QStringLiteral("Rep");
        // The order matters: the listing tests expect these six fields first, and rows from index
        // 6 on belong to related tables.
        def.fields = {{QStringLiteral("FAM"), 'C', 30, 0},  {QStringLiteral("STAV"), 'N', 5, 2},
                      {QStringLiteral("BDATE"), 'D', 8, 0}, {QStringLiteral("OKSERTIF"), 'L', 1, 0},
                      {QStringLiteral("COTD"), 'N', 4, 0},  {QStringLiteral("KOLREC"), 'N', 3, 0}};
        data::UseOptions o;
        // Related tables are opened in areas 6 to 8, so they don't collide with the report.
        o.area = 5;
        o.alias = QStringLiteral("Rep");
        report = &session.useTemp(def, o);
    }
    void TearDown() override {
        // The handler points at opened, a member of the fixture, and must be withdrawn before it
        // is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qunsetenv("LORVEK_DRIVE_C");
    }
    // Appends and commits one record. A default QDate() stores an empty date, which the exports
    // treat differently from a real one.
    void addRow(const char* fam, const char* stav, QDate bdate, bool ok, int cOtd) {
        report->appendBlank();
        report->setValue(QStringLiteral("FAM"), Value(QString::fromUtf8(fam)));
        report->setValue(QStringLiteral("STAV"), Value(dec(stav)));
        report->setValue(QStringLiteral("BDATE"), Value(bdate));
        report->setValue(QStringLiteral("OKSERTIF"), Value(ok));
        report->setValue(QStringLiteral("COTD"), Value(cOtd));
        report->commit();
    }
    // The path on disk of a file that the program shows as C:\MyTemp\name.
    QString native(const QString& name) { return dir.filePath(QStringLiteral("MyTemp/") + name); }

    QTemporaryDir dir;
    OpenedDocuments opened;
    forms::ScriptedDialogs dialogs;
    // Declared after dialogs so that it is destroyed first, while the object it refers to still
    // exists.
    forms::DialogsScope scope{dialogs};
    data::Session session;
    // Refers to a cursor opened in session, so it is usable only while the session keeps that
    // cursor open.
    data::Cursor* report = nullptr;
};

// Marks one row of ExcelFld as chosen. A negative porydok leaves the row's number as it is, while
// 0 and above overwrite it.
void choose(data::Cursor& excelFld, const char* field, int porydok = -1) {
    for (excelFld.goTop(); !excelFld.eof(); excelFld.skip()) {
        // The whole name is compared, case included, so related fields need their alias, as in
        // rOtd.OTD.
        if (excelFld.value(QStringLiteral("StrField")).text() != QLatin1String(field)) continue;
        excelFld.setValue(QStringLiteral("Activ"), Value(true));
        if (porydok >= 0) excelFld.setValue(QStringLiteral("Porydok"), Value(porydok));
        excelFld.commit();
        // Returning at once means the loop doesn't skip on from a row whose number has just
        // changed, which could move it in the order.
        return;
    }
    // A misspelt field name fails the test here instead of leaving the row silently unchosen.
    ADD_FAILURE() << "no row " << field;
}

// Puts field and heading into one string per entry, so a single comparison covers the order, the
// fields and the captions.
QStringList fieldsOf(const std::vector<ExcelEntry>& entries) {
    QStringList r;
    for (const auto& e : entries) r << e.field + QLatin1Char('=') + e.heading();
    return r;
}

}  // namespace

// The list keeps the field order of the table and pairs each field with its Russian caption.
TEST_F(ExcelTest, FieldListCarriesCaptions) {
    data::Cursor& fld = CreateExcelFld(session);
    ListExcelFields(*report, fld);
    const QStringList rows = listedFields(fld);
    EXPECT_EQ(rows, (QStringList{"FAM|Фамилия", "STAV|Ставка", "BDATE|Дата рождения",
                                 "OKSERTIF|Признак наличия сертификата", "COTD|Отделение (код)",
                                 "KOLREC|Количество"}));
}

// Chains report to rOtd to rVid to rDeep and checks how far the listing follows the chain.
TEST_F(ExcelTest, FieldListFollowsRelationsTwoLevelsDeep) {
    // Opens a temporary table whose alias equals its name; that alias becomes the prefix of its
    // fields in the list.
    auto table = [&](const char* name, int area, std::vector<dbf::FieldSpec> fields) -> data::Cursor& {
        data::TableDef def;
        def.name = QString::fromLatin1(name);
        def.fields = std::move(fields);
        data::UseOptions o;
        o.area = area;
        o.alias = def.name;
        return session.useTemp(def, o);
    };
    data::Cursor& otd =
        table("rOtd", 6, {{QStringLiteral("COTD"), 'N', 4, 0}, {QStringLiteral("OTD"), 'C', 40, 0}});
    data::Cursor& vid = table("rVid", 7, {{QStringLiteral("CVID"), 'N', 2, 0}});
    data::Cursor& deep = table("rDeep", 8, {{QStringLiteral("CDEEP"), 'N', 2, 0}});
    // The relations have to be in place before ListExcelFields runs, because the listing follows
    // them at that moment.
    report->setRelation(QStringLiteral("COTD"), otd);
    otd.setRelation(QStringLiteral("COTD"), vid);
    vid.setRelation(QStringLiteral("CVID"), deep);  // three levels down: not listed
    data::Cursor& fld = CreateExcelFld(session);
    ListExcelFields(*report, fld);
    const QStringList rows = listedFields(fld);
    // Skips the report's own six fields. A related field is written with its alias in front, and
    // CVID, which has no caption, keeps an empty part after the bar.
    EXPECT_EQ(rows.mid(6),
              (QStringList{"rOtd.COTD|Отделение (код)", "rOtd.OTD|" + RusFields("OTD"), "rVid.CVID|"}));
}

// Follows the numbers through two rounds. FAM, BDATE and OKSERTIF get 10, 20 and 30; then STAV is
// chosen and continues with 40, while KOLREC keeps its hand-typed 15.
TEST_F(ExcelTest, NumberingKeepsHandNumbersAndGoesOnAfterTheHighest) {
    data::Cursor& fld = CreateExcelFld(session);
    ListExcelFields(*report, fld);
    choose(fld, "FAM");
    choose(fld, "BDATE");
    choose(fld, "OKSERTIF");
    NumberChosenFields(fld);
    // The second call must change nothing: rows that already have a number keep it.
    NumberChosenFields(fld);
    EXPECT_EQ(fld.value(QStringLiteral("StrField")).text(), QStringLiteral("OKSERTIF"));  // the last row
    // Only chosen rows become entries, in the order of their numbers.
    EXPECT_EQ(fieldsOf(ChosenExcelEntries(fld)),
              (QStringList{"FAM=Фамилия", "BDATE=Дата рождения", "OKSERTIF=Признак наличия сертификата"}));
    choose(fld, "STAV");
    // 15 falls between two numbers already given, so KOLREC must come out between FAM and BDATE.
    choose(fld, "KOLREC", 15);  // typed by hand
    NumberChosenFields(fld);
    QStringList numbers;
    // No order is set here: the walk shows the cursor in number order as it was left. COTD, still
    // unchosen, comes first with 0.
    for (fld.goTop(); !fld.eof(); fld.skip())
        numbers << fld.value(QStringLiteral("StrField")).text() + QLatin1Char('=') +
                       fld.value(QStringLiteral("Porydok")).num().toString();
    EXPECT_EQ(numbers, (QStringList{"COTD=0", "FAM=10", "KOLREC=15", "BDATE=20", "OKSERTIF=30", "STAV=40"}));
    // A chosen row left at 0 is written before the numbered ones.
    choose(fld, "COTD");
    // COTD is now chosen but not renumbered, so its 0 sorts before FAM's 10.
    EXPECT_EQ(ChosenExcelEntries(fld).front().field, QStringLiteral("COTD"));
}

// Covers the filter, an unknown field, an empty heading and an empty date in one export.
TEST_F(ExcelTest, FastExportWritesCaptionsAndTypedValuesUnderTheFilter) {
    addRow("Иванов", "0.25", QDate(1970, 5, 1), true, 1);
    addRow("Петров", "1", QDate(1980, 1, 2), false, 2);
    addRow("Сидоров", "0.5", QDate(), false, 1);
    // Leaves out Петров, who has COTD 2, so Сидоров moves up to sheet row 3.
    report->setFilter(QStringLiteral("COTD = 1"));
    // NOSUCH is dropped without leaving a gap, which puts STAV in column 2. BDATE has no heading,
    // so its field name is used instead.
    const std::vector<ExcelEntry> entries = {
        {"FAM", "Фамилия"}, {"NOSUCH", ""}, {"STAV", "Ставка"}, {"BDATE", ""}, {"OKSERTIF", "Сертификат"}};
    // The fourth argument selects the format, true for xlsx and false for the older xls. The
    // returned path is the drive C form, while the message and the opened document use the path on
    // disk.
    const QString shown = ExportExcelFast(session, *report, entries, true, QStringLiteral("Акт"));
    EXPECT_EQ(shown, QStringLiteral("C:\\MyTemp\\Акт.xlsx"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Выгружено в файл " + dir.filePath(QStringLiteral("MyTemp/Акт.xlsx")) + "."});
    ASSERT_EQ(opened.paths.size(), 1);
    EXPECT_EQ(opened.paths[0], native(QStringLiteral("Акт.xlsx")));
    // Heading cells are bold with a thin frame, data cells are plain. Cell 3,3 is missing because
    // an empty date writes no cell.
    EXPECT_EQ(
        python(QString::fromLatin1(kDump), {native(QStringLiteral("Акт.xlsx"))}),
        QStringLiteral("1,1|Фамилия|str|b|LRTB\n1,2|Ставка|str|b|LRTB\n1,3|BDATE|str|b|LRTB\n"
                       "1,4|Сертификат|str|b|LRTB\n"
                       "2,1|Иванов|str||\n2,2|0.25|float||\n2,3|1970-05-01|datetime||\n2,4|True|bool||\n"
                       "3,1|Сидоров|str||\n3,2|0.5|float||\n3,4|False|bool||\n"));
}

// Checks the file twice: the raw bytes prove the version and the code page, and reading it back
// proves that the cells are in the right places.
TEST_F(ExcelTest, FastExportInTheOlderFormatIsExcel2WithCp866Texts) {
    addRow("Иванов", "12.5", QDate(1970, 5, 1), true, 1);
    const QString shown =
        ExportExcelFast(session, *report, {{"FAM", "Фамилия"}, {"STAV", ""}}, false, "Отчет");
    EXPECT_EQ(shown, QStringLiteral("C:\\MyTemp\\Отчет.xls"));
    QFile f(native(QStringLiteral("Отчет.xls")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray raw = f.readAll();
    EXPECT_EQ(raw.left(2), QByteArray("\x09\x00", 2));  // BIFF2 BOF
    // The texts are searched for as Cp866 bytes, so a file written in another encoding fails even
    // if readXls could decode it.
    for (const char* t : {"Фамилия", "Иванов"})
        EXPECT_TRUE(raw.contains(core::encode(QString::fromUtf8(t), core::CodePage::Cp866))) << t;
    const auto sheets = office::readXls(native(QStringLiteral("Отчет.xls")));
    // Stops here unless there is exactly one sheet, because sheets[0] is indexed next.
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].rows[0][0], Value(QStringLiteral("Фамилия")));
    // An empty heading falls back to the field name in this format too.
    EXPECT_EQ(sheets[0].rows[0][1], Value(QStringLiteral("STAV")));
    EXPECT_EQ(sheets[0].rows[1][0], Value(QStringLiteral("Иванов")));
    EXPECT_EQ(sheets[0].rows[1][1], Value(dec("12.5")));
}

// Both formats: every column as wide as its field (or its heading), a related table's text as
// bare as the cursor's own, dates as date cells and an empty date as no cell, logicals as booleans.
TEST_F(ExcelTest, FastExportSizesColumnsFromTheFieldsAndWritesRelatedTextsUnpadded) {
    data::TableDef def;
    def.name = QStringLiteral("rOtd");
    def.fields = {{QStringLiteral("OTD"), 'C', 40, 0}};
    data::UseOptions o;
    o.area = 6;
    o.alias = def.name;
    data::Cursor& otd = session.useTemp(def, o);
    // Become records 1 and 2, which the COTD values 1 and 2 of the report rows select through the
    // relation.
    for (const char* name : {"Терапевтическое отделение", "ЛОР"}) {
        otd.appendBlank();
        otd.setValue(QStringLiteral("OTD"), Value(QString::fromUtf8(name)));
        otd.commit();
    }
    report->setRelation(QStringLiteral("COTD"), otd);  // by record number
    addRow("Константинопольский", "1", QDate(1970, 5, 1), true, 1);
    // Has the empty date and the false logical, so both formats must show how they write these
    // two.
    addRow("Петров", "0.5", QDate(), false, 2);
    // BDATE has a heading longer than its date, OKSERTIF has none, and rOtd.OTD is reached through
    // the relation; together they cover the sources of a column's width.
    const std::vector<ExcelEntry> entries = {{"FAM", "Фамилия"},
                                             {"BDATE", "Дата рождения"},
                                             {"OKSERTIF", ""},
                                             {"rOtd.OTD", "Отделение"},
                                             {"STAV", "Ставка"}};

    ASSERT_FALSE(ExportExcelFast(session, *report, entries, true, QStringLiteral("Отчет")).isEmpty());
    // Widths in characters plus the writer's padding of 0.71: 30 + 1, the heading's 13 + 1 over
    // the date's 10, "OKSERTIF" 8 + 1, 40 + 1, "Ставка" 6 + 1.
    EXPECT_EQ(
        python(QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(' '.join('%.1f' % ws.column_dimensions[c].width for c in 'ABCDE'))
for row in ws.iter_rows(min_row=2):
    print('|'.join('%s:%s:%s' % (c.value, type(c.value).__name__, c.number_format) for c in row))
)"),
               {native(QStringLiteral("Отчет.xlsx"))})
            .toStdString(),
        "31.7 14.7 9.7 41.7 7.7\n"
        "Константинопольский:str:General|1970-05-01 00:00:00:datetime:dd.mm.yyyy|True:bool:General|"
        "Терапевтическое отделение:str:General|1:int:General\n"
        "Петров:str:General|None:NoneType:General|False:bool:General|ЛОР:str:General|0.5:float:General\n");

    // Repeats the export with the same rows and entries, so differences between the formats show
    // directly.
    ASSERT_FALSE(ExportExcelFast(session, *report, entries, false, QStringLiteral("Отчет")).isEmpty());
    QFile f(native(QStringLiteral("Отчет.xls")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(QByteArray("\x24\x00\x04\x00\x00\x00\x00\x1F", 8)));  // A: 31 chars
    const auto sheets = office::readXls(native(QStringLiteral("Отчет.xls")));
    ASSERT_EQ(sheets.size(), 1u);
    // One heading row and two data rows.
    ASSERT_EQ(sheets[0].rows.size(), 3u);
    // Read back from xls, a logical arrives as the number 1 or 0, and an empty date as a null
    // value.
    const std::vector<Value> first = {Value(QStringLiteral("Константинопольский")), Value(QDate(1970, 5, 1)),
                                      Value(1), Value(QStringLiteral("Терапевтическое отделение")), Value(1)};
    const std::vector<Value> second = {Value(QStringLiteral("Петров")), Value(), Value(0),
                                       Value(QStringLiteral("ЛОР")), Value(dec("0.5"))};
    EXPECT_EQ(sheets[0].rows[1], first);
    EXPECT_EQ(sheets[0].rows[2], second);
}

// Tries an unknown field and an empty entry list; each must return an empty path.
TEST_F(ExcelTest, FastExportWithoutAValidFieldWritesNothing) {
    addRow("Иванов", "1", QDate(), true, 1);
    EXPECT_TRUE(ExportExcelFast(session, *report, {{"NOSUCH", ""}}, true, "Отчет").isEmpty());
    EXPECT_TRUE(ExportExcelFast(session, *report, {}, true, "Отчет").isEmpty());
    // value(0) yields an empty string if no message was shown, so the check then fails without
    // reading past the list.
    EXPECT_EQ(dialogs.messages().value(0),
              QStringLiteral("Ошибочное действие!\rНи одного поля для выгрузки не выбрано корректно."));
    EXPECT_FALSE(QFile::exists(native(QStringLiteral("Отчет.xlsx"))));
    // Nothing may be handed to the desktop when there is no file.
    EXPECT_TRUE(opened.paths.isEmpty());
}

// Entries are expressions here, evaluated anew for each record. With COTD = 1 the last one,
// 1/(COTD-1), divides by zero; with COTD = 2 it gives 1.
TEST_F(ExcelTest, CellByCellEvaluatesEveryEntryAndLeavesFailingCellsEmpty) {
    addRow("  Иванов ", "0.25", QDate(1970, 5, 1), true, 1);
    addRow("Петров", "1", QDate(), false, 2);
    const std::vector<ExcelEntry> entries = {{"FAM", "Фамилия"},
                                             {"STAV*2", ""},
                                             {"BDATE", "Дата рождения"},
                                             {"OKSERTIF", ""},
                                             {"1/(COTD-1)", "Доля"}};
    // No file name is passed, so the export uses Отчет.
    const QString shown = ExportExcelCells(session, *report, entries);
    EXPECT_EQ(shown, QStringLiteral("C:\\MyTemp\\Отчет.xlsx"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Выгружено в файл " + dir.filePath(QStringLiteral("MyTemp/Отчет.xlsx")) + "."});
    // The division by zero of the first row was shown in the wait window.
    bool waitShownError = false;
    // The two known texts report progress; a wait window with another text is counted as the error
    // display.
    for (const auto& s : dialogs.shown(forms::Kind::Wait))
        if (s.text != QStringLiteral("Идет выгрузка ...") &&
            s.text != QStringLiteral("Идет открытие документа ..."))
            waitShownError = true;
    EXPECT_TRUE(waitShownError);
    // Cell 2,5 is missing because its expression failed, yet the rest of the row and the next row
    // are written. Texts lose the blanks on both sides. Dates come out as text, even the empty one
    // as "  .  .    ", unlike in the fast export. STAV*2 gives 0.5 and 2.
    EXPECT_EQ(python(QString::fromLatin1(kDump), {native(QStringLiteral("Отчет.xlsx"))}),
              QStringLiteral(
                  "1,1|Фамилия|str|b|LRTB\n1,2|STAV*2|str|b|LRTB\n1,3|Дата рождения|str|b|LRTB\n"
                  "1,4|OKSERTIF|str|b|LRTB\n1,5|Доля|str|b|LRTB\n"
                  "2,1|Иванов|str||\n2,2|0.5|float||\n2,3|01.05.1970|str||\n2,4|True|bool||\n"
                  "3,1|Петров|str||\n3,2|2|int||\n3,3|  .  .    |str||\n3,4|False|bool||\n3,5|1|int||\n"));
    // Each column as wide as its longest value or heading, at least 4 characters, plus 1.
    EXPECT_EQ(
        python(QStringLiteral("import sys, openpyxl\n"
                              "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                              "print(' '.join('%.1f' % ws.column_dimensions[c].width for c in 'ABCDE'))\n"),
               {native(QStringLiteral("Отчет.xlsx"))}),
        QStringLiteral("8.7 7.7 14.7 9.7 5.7\n"));
}

namespace {

// Builds a ready form from just the rows a test names. Strings go in from the first column on, and
// the columns after them stay blank.
RepForm form(std::initializer_list<std::pair<int, QStringList>> rows) {
    RepForm f;
    f.name = QStringLiteral("Test");
    // Fills each row to full width first, because the assignment by index further down needs the
    // elements to exist.
    for (auto& r : f.rows)
        for (int j = 0; j < kRepFldsColumns; ++j) r << QString();
    for (const auto& [kind, fields] : rows) {
        // Marks the kind as present; kinds not named in the list keep their blank strings and
        // aren't marked.
        f.present[kind] = true;
        // A list may hold at most kRepFldsColumns strings, since the index isn't checked here.
        for (int j = 0; j < fields.size(); ++j) f.rows[kind][j] = fields[j];
    }
    return f;
}

// Writes one line per cell as "row,column|value|b|borders", with rows and columns counted from 1
// and the borders in the order L, R, T, B.
QString dumpSheet(const office::Sheet& s) {
    QString out;
    // At least four columns are scanned, even if lastCol() is lower, so a border to the right of
    // the last value is still noticed.
    for (int r = 1; r <= s.lastRow(); ++r)
        for (int c = 1; c <= std::max(4, s.lastCol()); ++c) {
            const Value v = s.value(r, c);
            const unsigned b = s.borders(r, c);
            // A cell with neither value nor border is left out, even if it is bold.
            if (v.isNull() && !b) continue;
            QString borders;
            if (b & office::BorderLeft) borders += 'L';
            if (b & office::BorderRight) borders += 'R';
            if (b & office::BorderTop) borders += 'T';
            if (b & office::BorderBottom) borders += 'B';
            // The last three strings go in with one arg() call, so a percent sign inside a value
            // isn't taken for a placeholder.
            out += QStringLiteral("%1,%2|%3|%4|%5\n")
                       .arg(r)
                       .arg(c)
                       .arg(v.isNull() ? QString() : v.toDisplay(),
                            s.isBold(r, c) ? QStringLiteral("b") : QString(), borders);
        }
    return out;
}

}  // namespace

// Walks a whole form. The header takes rows 1 to 3 and row 4 stays empty. Group 1 has its heading
// in row 5, records in 6 and 7 and its total in 8. After two empty rows group 2 takes rows 11 to
// 14, and the grand total follows directly in row 15.
TEST_F(ExcelTest, ReadyFormRowWalkOfTwoGroupsWithHeadingAndTotal) {
    // The records are added in COTD order, so each group is one unbroken run.
    addRow("Иванов", "1", QDate(1970, 5, 1), true, 1);
    addRow("Петров", "0.5", QDate(1971, 5, 1), false, 1);
    addRow("Сидоров", "0.25", QDate(1972, 5, 1), true, 2);
    addRow("Орлов", "1", QDate(), true, 2);
    // Read by the grand total as m.KolVse, so it must be set before the form is filled.
    session.variables().set(QStringLiteral("KolVse"), Value(4));
    // The second column has neither heading nor expression and stays empty. The condition STAV < 1
    // stands in the third position and so governs the STAV column. In the grand total the fourth
    // expression comes after a blank one and isn't written.
    const RepForm f = form({
        {RepHeader1, {"ФИО", "", "Ставка"}},
        {RepHeader2, {"", "", "всего", "в т.ч."}},
        {RepColumns, {"FAM", "", "STAV", "OKSERTIF", "BDATE"}},
        {RepPrintWhen, {"", "", "STAV < 1"}},
        {RepGrouping, {"COTD", "'Отделение ' + STR(COTD, 1)", "'Итого ' + ALLTRIM(STR(COTD))"}},
        {RepGrandTotal, {"'Всего'", "m.KolVse", "", "'не пишется'"}},
    });
    office::Sheet sheet;
    // The returned number is the last row written.
    EXPECT_EQ(FillRepForm(session, *report, nullptr, f, sheet), 15);
    // Left borders stand only at columns 1 and 3, which have a text in the first header row, so
    // ФИО also spans column 2. The frame closes at column 4, the last with a header text, though
    // BDATE fills column 5. Cells 6,3 and 13,3 are missing because STAV is 1 there.
    EXPECT_EQ(dumpSheet(sheet), QStringLiteral("1,1|ФИО|b|LT\n1,2||b|T\n1,3|Ставка|b|LT\n1,4||b|RT\n"
                                               "2,1||b|L\n2,3|всего|b|L\n2,4|в т.ч.|b|R\n"
                                               "3,1||b|LB\n3,2||b|B\n3,3||b|LB\n3,4||b|RB\n"
                                               "5,1|Отделение 1|b|\n"
                                               "6,1|Иванов||\n6,4|.T.||\n6,5|01.05.1970||\n"
                                               "7,1|Петров||\n7,3|0.50||\n7,4|.F.||\n7,5|01.05.1971||\n"
                                               "8,1|Итого 1|b|\n"
                                               "11,1|Отделение 2|b|\n"
                                               "12,1|Сидоров||\n12,3|0.25||\n12,4|.T.||\n12,5|01.05.1972||\n"
                                               "13,1|Орлов||\n13,4|.T.||\n13,5|  .  .    ||\n"
                                               "14,1|Итого 2|b|\n"
                                               "15,1|Всего|b|LRTB\n15,2|4|b|LRTB\n"));
}

// Two titles move the header to rows 3 to 5 and the first group to row 7. With no records, the
// group heading, group total and grand total are still written, in rows 7, 8 and 9.
TEST_F(ExcelTest, ReadyFormTitlesShiftTheHeaderAndAnEmptyCursorKeepsTheFrame) {
    // The trailing blanks must not reach the sheet: the title is expected as ГБУЗ alone.
    session.variables().set(QStringLiteral("Lpu"), Value(QStringLiteral("ГБУЗ  ")));
    const RepForm f = form({
        {RepTitle, {"'Список'", "m.Lpu"}},
        {RepHeader1, {"ФИО"}},
        {RepColumns, {"FAM"}},
        {RepGrouping, {"COTD", "'Отделение'", "'Итого'"}},
        {RepGrandTotal, {"'Всего'"}},
    });
    office::Sheet sheet;
    EXPECT_EQ(FillRepForm(session, *report, nullptr, f, sheet), 9);
    // Only the first header row has a text, yet the frame covers all three header rows.
    EXPECT_EQ(dumpSheet(sheet), QStringLiteral("1,1|Список||\n2,1|ГБУЗ||\n"
                                               "3,1|ФИО|b|LRT\n4,1||b|LR\n5,1||b|LRB\n"
                                               "7,1|Отделение|b|\n8,1|Итого|b|\n9,1|Всего|b|LRTB\n"));
}

// With no header text there is no last headed column to frame, so the sheet must hold nothing but
// the one value.
TEST_F(ExcelTest, ReadyFormWithoutHeaderTextsPutsNoBorderOnColumnZero) {
    addRow("Иванов", "1", QDate(), true, 1);
    office::Sheet sheet;
    // The first record still goes to row 4: the three header rows and the empty row after them are
    // kept even without texts.
    EXPECT_EQ(FillRepForm(session, *report, nullptr, form({{RepColumns, {"FAM"}}}), sheet), 4);
    EXPECT_EQ(dumpSheet(sheet), QStringLiteral("4,1|Иванов||\n"));
}

// An expression that fails stops the form with an error, whereas the cell by cell export leaves
// the cell empty and goes on.
TEST_F(ExcelTest, ReadyFormExpressionErrorNamesTheForm) {
    addRow("Иванов", "1", QDate(), true, 1);
    office::Sheet sheet;
    try {
        FillRepForm(session, *report, nullptr, form({{RepColumns, {"FAM", "NOSUCH"}}}), sheet);
        // Reached only if no error was thrown, which must fail the test.
        FAIL();
    } catch (const core::Error& e) {
        // The message has to carry the form's name, Test as set by form(), and the failing
        // expression, so that the user can find it. Only the beginning is compared, because the
        // text after it may vary.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Ошибка в готовой форме Test: NOSUCH")))
            << e.message().toStdString();
    }
}

// Builds RepFlds.dbf from the delivered dictionary, then opens it and looks a form up by name.
TEST_F(ExcelTest, DeliveredFormsAreWrittenAndFoundWhateverTheCase) {
    // Must come first, because the table opened on the next line is the file that this call
    // writes.
    MakeRepFlds(dir.path(), QStringLiteral(LORVEK_SOURCE_DIR "/data/demo/dictionaries/RepFlds.json"));
    data::Cursor& t = session.use(dir.filePath(QStringLiteral("RepFlds.dbf")));
    // The spelling with mixed case checks that the lookup ignores case.
    const auto f = FindRepForm(t, QStringLiteral("lorvekLPU"));
    // Stops here if the form isn't found, because f is dereferenced next.
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->f(RepColumns, 1), QStringLiteral("Fam"));
    EXPECT_EQ(f->f(RepHeader1, 7), QStringLiteral("Ставка"));
    // A header field without text must read as an empty string.
    EXPECT_TRUE(f->f(RepHeader3, 1).isEmpty());
    // An unknown name yields an empty optional, not an error.
    EXPECT_FALSE(FindRepForm(t, QStringLiteral("NoSuchReport")).has_value());
}

#include "excel_test.moc"
