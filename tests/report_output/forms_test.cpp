// The ready-made forms end to end and the two dialogs of the Excel outputs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>

#include "app/modules.h"
#include "platform/data/session.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/office/sheet.h"
#include "report_output/browexcelform.h"
#include "report_output/excelfree.h"
#include "report_output/repflds.h"
#include "report_output/selectexcelfld.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "tests/platform/office/python_helpers.h"
#include "tests/support/modal.h"

using core::Value;

namespace {

// Takes the place of the desktop's file opener. QDesktopServices calls the slot by its name
// "open", so the class needs Q_OBJECT and the moc include at the end; a test then reads the paths
// in order and no program is started.
class Docs : public QObject {
    Q_OBJECT
  public:
    QStringList opened;
  public slots:
    void open(const QUrl& url) { opened << url.toLocalFile(); }
};

using testsupport::whenModal;

using officetest::python;

// Prints one line for each cell as "row,column|value|type|bold|borders". Only thin borders count,
// and their letters come in the order L, R, T, B. A cell with neither a value nor such a border is
// left out, so a missing line in an expected dump means an empty cell.
const char* kDump = R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows():
    for c in row:
        b = ''.join(k for k, s in (('L', c.border.left.style), ('R', c.border.right.style),
                                   ('T', c.border.top.style), ('B', c.border.bottom.style)) if s == 'thin')
        if c.value is None and not b: continue
        v = c.value.date().isoformat() if hasattr(c.value, 'date') else c.value
        print('%d,%d|%s|%s|%s|%s' % (c.row, c.column, v, type(c.value).__name__, 'b' if c.font.b else '', b))
)";

data::TableDef table(const char* name, std::vector<dbf::FieldSpec> fields,
                     std::vector<data::TagDef> tags = {}) {
    data::TableDef d;
    d.name = QString::fromUtf8(name);
    d.fields = std::move(fields);
    d.tags = std::move(tags);
    return d;
}

// The tag is named after its key field, so the same string serves setOrder() and the field access.
data::TagDef tag(const char* field) {
    data::TagDef t;
    t.name = t.key = QString::fromUtf8(field);
    return t;
}

class FormsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app::InstallTables();  // the column chooser's cursor
        // native() looks for the results in MyTemp under this folder, so the variable must be set
        // before an output runs.
        qputenv("LORVEK_DRIVE_C", drive.path().toUtf8());
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &docs, "open");
        SetModify(true);
        // The value ends in a slash and names the folder that makeRepFlds() fills.
        session.variables().set(QStringLiteral("PathDbf"), Value(dataDir.path() + QLatin1Char('/')));
        session.variables().set(QStringLiteral("Lpu"), Value(QStringLiteral("ГБУЗ Больница  ")));
        session.variables().set(QStringLiteral("KolDol"), Value(2));
        // The print job outlives a test, and one test changes its RepName, so every test starts
        // from a full assignment.
        PrintJob() = PrintJobVars{QStringLiteral("lorvekLPU"), QString(), Value(), false};

        data::UseOptions o;
        // One options object serves all three cursors. The area must be changed before each
        // useTemp(), so that the cursors stand open side by side as 12, 13 and 9.
        o.area = 12;
        data::Cursor& dol =
            session.useTemp(table("rDol", {{"cDol", 'N', 4, 0}, {"Dol", 'C', 150, 0}}, {tag("cDol")}), o);
        for (auto [c, n] : {std::pair{1, "врач-терапевт"}, std::pair{2, "медицинская сестра"}}) {
            dol.appendBlank();
            dol.setValue("cDol", Value(c));
            dol.setValue("Dol", Value(QString::fromUtf8(n)));
            dol.commit();
        }
        // The order on cDol belongs to the relation set on Lorvek below, which looks up the post
        // by this code. The department cursor is prepared in the same way.
        dol.setOrder("cDol");
        o.area = 13;
        data::Cursor& otd =
            session.useTemp(table("rOtd", {{"cOtd", 'N', 4, 0}, {"Otd", 'C', 100, 0}}, {tag("cOtd")}), o);
        otd.appendBlank();
        otd.setValue("cOtd", Value(7));
        otd.setValue("Otd", Value(QStringLiteral("Терапия")));
        otd.commit();
        otd.setOrder("cOtd");
        o.area = 9;
        lorvek = &session.useTemp(table("Lorvek", {{"Fam", 'C', 30, 0},
                                                   {"Im", 'C', 30, 0},
                                                   {"Otch", 'C', 30, 0},
                                                   {"bDate", 'D', 8, 0},
                                                   {"cDol", 'N', 4, 0},
                                                   {"cOtd", 'N', 4, 0},
                                                   {"Stav", 'N', 5, 2}}),
                                  o);
        addWorker("Иванов", "Иван", QDate(1970, 5, 1), 1, "0.25");
        // A zero rate on purpose: the ready-made form leaves its cell empty, while the fast export
        // writes the number 0.
        addWorker("Петрова", "Анна", QDate(1985, 2, 3), 2, "0");
        lorvek->setRelation("cDol", dol);
        lorvek->setRelation("cOtd", otd);
        // The outputs work on the selected cursor, and opening or relating the others must not
        // decide which one that is. The tests check that Lorvek is selected again afterwards.
        session.select("Lorvek");
    }
    // The handler has to go before docs is destroyed with the fixture. Editing rights are given
    // back because one test takes them away.
    void TearDown() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qunsetenv("LORVEK_DRIVE_C");
        SetModify(true);
    }
    // Adds a worker of department 7. Otch is never filled, which is why the dumps have no cell in
    // column 3 of the data rows. The rate must be a valid number, since the parse result is
    // dereferenced unchecked.
    void addWorker(const char* fam, const char* im, QDate b, int cDol, const char* stav) {
        lorvek->appendBlank();
        lorvek->setValue("Fam", Value(QString::fromUtf8(fam)));
        lorvek->setValue("Im", Value(QString::fromUtf8(im)));
        lorvek->setValue("bDate", Value(b));
        lorvek->setValue("cDol", Value(cDol));
        lorvek->setValue("cOtd", Value(7));
        lorvek->setValue("Stav", Value(*core::Decimal::parse(std::string_view(stav))));
        lorvek->commit();
    }
    // Not part of SetUp(), because one test needs the folder without the RepFlds table.
    void makeRepFlds() {
        MakeRepFlds(dataDir.path(), QStringLiteral(LORVEK_SOURCE_DIR "/data/demo/dictionaries/RepFlds.json"));
    }
    QString native(const QString& name) const { return drive.filePath(QStringLiteral("MyTemp/") + name); }

    // The order of the members matters: they are destroyed from the last to the first, so the
    // session goes while the scripted dialogs are still installed, and the scope goes before the
    // dialogs it refers to. lorvek only points to a cursor obtained from the session.
    QTemporaryDir drive, dataDir;
    Docs docs;
    forms::ScriptedDialogs dialogs;
    forms::DialogsScope scope{dialogs};
    data::Session session;
    data::Cursor* lorvek = nullptr;
};

}  // namespace

// The heading takes rows 3 to 5: the top border is on row 3, the bottom one on row 5, and only the
// last column has a right border. Widths follow the longest text below the title: column A has the
// 16 characters of "Всего работников", so 16 + 1 + 0.71 gives 17.7, while the 17 characters of the
// title "Список работников" do not count. Column C has no data and takes the 8 characters of its
// header, giving 9.7.
TEST_F(FormsTest, RegisterListThroughItsReadyMadeForm) {
    makeRepFlds();
    MyReportForm(session);
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(docs.opened, QStringList{native(QStringLiteral("Отчет.xlsx"))});
    EXPECT_EQ(session.current().alias(), QStringLiteral("Lorvek"));
    EXPECT_EQ(session.find(QStringLiteral("RepFlds")), nullptr);
    EXPECT_EQ(
        python(QString::fromLatin1(kDump), {native(QStringLiteral("Отчет.xlsx"))}),
        QStringLiteral("1,1|Список работников|str||\n2,1|с должностями, отделениями и ставками|str||\n"
                       "3,1|Фамилия|str|b|LT\n3,2|Имя|str|b|LT\n3,3|Отчество|str|b|LT\n"
                       "3,4|Дата рождения|str|b|LT\n3,5|Должность|str|b|LT\n3,6|Отделение|str|b|LT\n"
                       "3,7|Ставка|str|b|LRT\n"
                       "4,1|None|NoneType|b|L\n4,2|None|NoneType|b|L\n4,3|None|NoneType|b|L\n"
                       "4,4|None|NoneType|b|L\n4,5|None|NoneType|b|L\n4,6|None|NoneType|b|L\n"
                       "4,7|None|NoneType|b|LR\n"
                       "5,1|None|NoneType|b|LB\n5,2|None|NoneType|b|LB\n5,3|None|NoneType|b|LB\n"
                       "5,4|None|NoneType|b|LB\n5,5|None|NoneType|b|LB\n5,6|None|NoneType|b|LB\n"
                       "5,7|None|NoneType|b|LRB\n"
                       "6,1|Иванов|str||\n6,2|Иван|str||\n6,4|01.05.1970|str||\n6,5|врач-терапевт|str||\n"
                       "6,6|Терапия|str||\n6,7|0.25|float||\n"
                       "7,1|Петрова|str||\n7,2|Анна|str||\n7,4|03.02.1985|str||\n"
                       "7,5|медицинская сестра|str||\n7,6|Терапия|str||\n"
                       "8,1|Всего работников|str|b|LRTB\n8,2|2|int|b|LRTB\n"));
    // Each column as wide as its header, data and grand total (plus 1, and the writer's 0.71).
    EXPECT_EQ(
        python(QStringLiteral("import sys, openpyxl\n"
                              "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                              "print(' '.join('%.1f' % ws.column_dimensions[c].width for c in 'ABCDEFG'))\n"),
               {native(QStringLiteral("Отчет.xlsx"))}),
        QStringLiteral("17.7 5.7 9.7 14.7 19.7 10.7 7.7\n"));
}

// makeRepFlds() is left out here, so the run must end with the message, the work cursor still
// selected and no file opened.
TEST_F(FormsTest, NoRepFldsTableMeansNoForms) {
    MyReportForm(session);
    EXPECT_EQ(dialogs.messages(),
              QStringList{
                  QStringLiteral("Ошибочное действие!\rГотовые формы для данного модуля не предусмотрены.")});
    EXPECT_EQ(session.current().alias(), QStringLiteral("Lorvek"));
    EXPECT_TRUE(docs.opened.isEmpty());
}

TEST_F(FormsTest, AReportWithoutAFormShowsTheListOfForms) {
    makeRepFlds();
    PrintJob().RepName = QStringLiteral("SvodDol");
    QStringList listed;
    // The handler is registered before the call, because MyReportForm() does not return while the
    // dialog is open. The click on Exit ends the dialog and lets the test go on.
    whenModal<BrowExcelForm>([&](BrowExcelForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Список готовых форм для выгрузки в Excel"));
        for (int r = 0; r < f->Grid1->rowCount(); ++r) listed << f->Grid1->item(r, 0)->text();
        f->Exit->click();
    });
    MyReportForm(session);
    EXPECT_EQ(
        dialogs.messages(),
        QStringList{QStringLiteral("Ошибочное действие!\rГотовая форма для отчета SvodDol отсутствует.")});
    // The single caption keeps its three trailing blanks in the grid.
    EXPECT_EQ(listed,
              QStringList{QStringLiteral("Список работников с должностями, отделениями и ставками   ")});
    EXPECT_EQ(session.find(QStringLiteral("RepFlds")), nullptr);
    EXPECT_TRUE(docs.opened.isEmpty());
}

TEST_F(FormsTest, SelectExcelFldMarksNumbersAndExports) {
    // Grid columns used here: 0 is the field name, 1 the caption, 2 the export mark and 3 the
    // order number.
    whenModal<SelectExcelFld>([&](SelectExcelFld* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Выбор полей для выгрузки в Excel"));
        EXPECT_EQ(d->Grid1->rowCount(), 11);  // the report's fields, then those of rDol and rOtd
        EXPECT_EQ(d->Grid1->item(0, 0)->text(), QStringLiteral("FAM"));
        EXPECT_EQ(d->Grid1->item(0, 1)->text(), QStringLiteral("Фамилия"));
        EXPECT_TRUE(d->OkXl5->isChecked());
        // Refused: nothing changes.
        dialogs.answer(forms::Button::Cancel, QStringLiteral("пометить на выгрузку все поля таблицы ?"));
        d->OkSelectVse->click();
        EXPECT_EQ(d->Grid1->item(0, 2)->checkState(), Qt::Unchecked);
        // Choose Fam and Stav in the grid, number them, rename a caption, export fast.
        d->Grid1->item(0, 2)->setCheckState(Qt::Checked);
        // Row 6 is Stav, the seventh field of Lorvek; the rows still follow the order of the
        // table.
        d->Grid1->item(6, 2)->setCheckState(Qt::Checked);
        dialogs.answer(forms::Button::Ok, QStringLiteral("установить порядок выбранных полей ?"));
        d->OkPorydok->click();
        QStringList numbers;
        for (int r = 0; r < d->Grid1->rowCount(); ++r)
            numbers << d->Grid1->item(r, 0)->text() + QLatin1Char('=') + d->Grid1->item(r, 3)->text();
        // Marked fields are numbered in steps of 10 and the rows are then sorted by number.
        // Unmarked fields have 0 and come first, so FAM=10 and STAV=20 move to the end and earlier
        // row numbers no longer hold.
        EXPECT_EQ(numbers, (QStringList{"IM=0", "OTCH=0", "BDATE=0", "CDOL=0", "COTD=0", "rDol.CDOL=0",
                                        "rDol.DOL=0", "rOtd.COTD=0", "rOtd.OTD=0", "FAM=10", "STAV=20"}));
        d->Grid1->item(d->Grid1->rowCount() - 1, 1)
            ->setText(QStringLiteral("Ставка (доля)"));  // STAV, numbered last
        d->OkExcel->click();
        d->Exit->click();
    });
    DbfToExcelRelation(session);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Выгружено в файл " + native(QStringLiteral("Отчет.xlsx")) + "."});
    EXPECT_EQ(session.current().alias(), QStringLiteral("Lorvek"));
    EXPECT_EQ(session.find(QStringLiteral("ExcelFld")), nullptr);
    // The renamed caption becomes the heading, the columns follow the order numbers, and the zero
    // rate appears as 0.
    EXPECT_EQ(python(QString::fromLatin1(kDump), {native(QStringLiteral("Отчет.xlsx"))}),
              QStringLiteral("1,1|Фамилия|str|b|LRTB\n1,2|Ставка (доля)|str|b|LRTB\n"
                             "2,1|Иванов|str||\n2,2|0.25|float||\n3,1|Петрова|str||\n3,2|0|int||\n"));
}

// Marking all fields is refused with a message and without a question, but exporting is still
// allowed, so a file appears even though no field is chosen.
TEST_F(FormsTest, SelectExcelFldWithoutEditingRightsChangesNothing) {
    SetModify(false);
    whenModal<SelectExcelFld>([&](SelectExcelFld* d) {
        d->OkSelectVse->click();
        EXPECT_EQ(d->Grid1->item(0, 2)->checkState(), Qt::Unchecked);
        d->OkExcelFun->click();  // nothing chosen: an empty sheet with no headings
        d->Exit->click();
    });
    DbfToExcelRelation(session);
    // value() gives an empty string when there are too few messages, so a missing one fails the
    // check instead of stopping the program.
    EXPECT_TRUE(
        dialogs.messages().value(0).endsWith(QStringLiteral("У Вас нет прав на редактирование базы")));
    EXPECT_EQ(dialogs.messages().value(1), "Выгружено в файл " + native(QStringLiteral("Отчет.xlsx")) + ".");
    EXPECT_TRUE(QFile::exists(native(QStringLiteral("Отчет.xlsx"))));
}

#include "forms_test.moc"
