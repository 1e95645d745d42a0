/*
 * Exercises the load of a worker file that replaces the federal tables: reading its sections, the
 * checks that refuse it, the replacement and its undoing, and the form and printed list that go
 * with it. FullLoad opens a prepared folder in a started shell; FullLoadRows swaps in a small
 * register whose rows compete for the same SNILS. A typical test writes a file, queues the answers
 * to the questions, runs the load, then compares the messages and the tables on disc. Answers must
 * be queued before the call. StepSeam is a shared hook through which tests break into the steps of
 * a running load.
 */
#include "federal_exchange/fullload.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <optional>

#include "app/modules.h"
#include "federal_exchange/frmootdshtat.h"
#include "federal_exchange/staging.h"
#include "federal_exchange/variables.h"
#include "federal_exchange/zagruzfrmr.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "register/commonlorvek.h"
#include "shell/printrep.h"
#include "shell/recvlpu.h"
#include "tests/support/faketransport.h"
#include "tests/support/faultwalk.h"
#include "tests/support/modal.h"
#include "tests/support/peer.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"
#include "tools/mkdata/samples.h"

namespace {

using forms::Button;
using shelltest::ShellFolder;

// The day the whole suite lives on. The folder, the file's date line and its modification time are
// built from it, so freshness does not depend on the day the tests are run.
const QDate kToday(2026, 6, 10);
const QString kCr = QString(QChar(13));
const QString kRefused = QStringLiteral("Ошибочное действие!") + kCr;
const QString kDone = QStringLiteral("Процесс завершен.");
const QString kDefault = QStringLiteral("C:\\MyTemp\\FrmrXmlTmp\\Vigruz\\FrmrLorvek.txt");
const QString kWarning = QStringLiteral(
    "При интеграции (загрузке из файла) занесенные, но неотправленные в ЗЕНТ данные пропадут !!!");
const char* const kAdm = "1.2.643.5.1.13.13.12.2.35.99001.0.1";
const char* const kTherapy = "1.2.643.5.1.13.13.12.2.35.99001.0.2";
const char* const kWards = "1.2.643.5.1.13.13.12.2.35.99001.0.2.1";

// The tables a load may change.
QStringList loadedTables() {
    // Lorvek and RecvLpu are not replaced but changed in place: the first gets new registered
    // marks, the second the date of the integration. They belong to the compared state all the
    // same, since a refused load must leave them alone too.
    return fullload::kReplacedTables + QStringList{QStringLiteral("Lorvek"), QStringLiteral("RecvLpu")};
}

// The words before the date are 15 characters long, so the date fills characters 16 to 25. In
// Cp1251 a character is one byte, which makes these the byte positions as well.
QString head(const QDate& d) {
    return QStringLiteral("Дата файла ФРМР") + d.toString(QStringLiteral("dd.MM.yyyy"));
}

QByteArray encoded(const QStringList& lines) {
    // The last line gets its line end too, so the file never stops in the middle of a row.
    return core::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), core::CodePage::Cp1251);
}

QString row(const QStringList& fields) {
    return fields.join(QLatin1Char('\t'));
}

// The title comes from the loader's own section table, so the test files follow it if a title is
// reworded. The pointer is used unchecked: n has to be a section that table knows.
QString title(int n) {
    return QString::fromUtf8(staging::SectionOf(n)->title);
}

// A §11 row: SNILS, department, subdivision, post, kind, rate, from, to, ..., number.
QString post(const char* snils, const QString& otd, const QString& sub, int number,
             const char* cDol = "101") {
    return row({QString::fromUtf8(snils), otd, sub, QString::fromLatin1(cDol), "1", "1.00", "01.09.2005", "",
                "0", "0", ".F.", QString::number(number)});
}

class FullLoad : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        // The modules go in before the folder is opened and the shell started on it.
        app::InstallModules(shell::Sess(), shell::Vars());
        // options() is called here and not in a constructor, where a virtual call would not reach
        // the override in FullLoadRows.
        folder = std::make_unique<ShellFolder>(kToday, options());
        start(*folder);
    }
    void TearDown() override {
        // The hook is global and may hold references to a finished test's locals, so it has to go
        // before another load runs. ACopyStartedDuringTheLoadIsRefused relies on this reset.
        fullload::StepSeam = nullptr;
        shelltest::StartedShell::TearDown();
    }
    virtual mkdata::FolderOptions options() { return ShellFolder::demoOptions(); }

    static QString write(const QString& path, const QByteArray& bytes, const QDate& written = kToday) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // The bytes have to reach the file before its time is set. Written later, on close, they
        // would move the modification time to the real present and spoil the freshness cases.
        f.flush();
        f.setFileTime(QDateTime(written, QTime(9, 0)), QFileDevice::FileModificationTime);
        f.close();
        return path;
    }
    QString defaultPlace() const { return core::mapPath(kDefault); }
    QString logPath() const { return core::mapPath(QStringLiteral("C:\\MyTemp\\LogZagr.txt")); }

    // The button over the default file, every question answered OK.
    void load(const QByteArray& bytes) {
        write(defaultPlace(), bytes);
        // Two questions come in this order: whether to take the file found at the default place,
        // and the last confirmation after the warning. A test that expects a refusal between them
        // still gets its messages in full, since they are recorded apart from the answers.
        script.answer(Button::Ok, QStringLiteral("загрузить файл "));
        script.answer(Button::Ok, QStringLiteral("загрузить файл ?"));
        fullload::OkZagruzFrmr();
    }
    testsupport::FolderState state() const {
        return testsupport::ReadFolderState(folder->dir(), loadedTables());
    }
    QStringList rows(const char* table) const { return state().rows(QString::fromLatin1(table)); }

    // The register rows' SNILS and registered marks, for those marked.
    QStringList registered() const {
        // Reads the table file itself and not the session's cursor, so the result is what the load
        // really left on disc. Record numbers start at 1, and deleted rows are still counted by
        // recordCount, hence the check.
        QStringList out;
        auto t = dbf::Table::open(QDir(folder->dir()).filePath(QStringLiteral("Lorvek.dbf")));
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (!t->deleted() && t->value(QStringLiteral("OkPrsnFrmr")).logical())
                out << QStringLiteral("%1:%2")
                           .arg(t->value(QStringLiteral("cPrsnl")).toInt())
                           .arg(t->value(QStringLiteral("PensN")).text());
        }
        return out;
    }
    // The owners of a section table's rows.
    std::vector<int> owners(const char* table) const {
        // The numbers come in record order, so comparing with a vector also pins the order in
        // which the load wrote the workers.
        std::vector<int> out;
        auto t =
            dbf::Table::open(QDir(folder->dir()).filePath(QLatin1String(table) + QStringLiteral(".dbf")));
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (!t->deleted()) out.push_back(t->value(QStringLiteral("cPrsnl")).toInt());
        }
        return out;
    }

    std::unique_ptr<ShellFolder> folder;
};

// --- The file and its sections --------------------------------------------------------------------

TEST_F(FullLoad, SectionsAreMarkedByTheirTitles) {
    // Eleven lines go in and ten rows come out. A title line is itself staged under section 0 and
    // sets the section for the rows after it; rows before the first title get 0 as well. Blanks
    // around a title do not matter for the match, but the leading ones stay in f1.
    const QByteArray file = encoded({
        head(kToday),
        row({"044-969-602 99", "before any title"}),
        row({QStringLiteral("  ") + title(1) + QStringLiteral("  ")}),
        row({"044-969-602 99", "Соколов"}),
        row({title(3) + QStringLiteral(" и другое")}),  // not a title: stays in section 1
        row({"126-121-673 21", "Морозова"}),
        row({"", "", "", "", "", "", "", "", "late field"}),  // first eight empty: dropped
        row({title(12)}),
        row({"044-969-602 99", "award"}),
        row({title(13)}),
        row({"044-969-602 99", "1"}),
    });
    fullload::ReadIntoFLorvek(file);
    data::Cursor& f = shell::Sess().cursor(QStringLiteral("fLorvek"));
    QStringList got;
    for (f.goTop(); !f.eof(); f.skip())
        got << QStringLiteral("%1 %2")
                   .arg(f.value(QStringLiteral("nSection")).toInt())
                   .arg(f.value(QStringLiteral("f1")).text());
    // ReadIntoFLorvek leaves the staged rows open in the session under this name, so the test
    // closes them itself, before the comparison can fail.
    shell::Sess().close(QStringLiteral("fLorvek"));
    EXPECT_EQ(
        got, QStringList({"0 " + head(kToday), "0 044-969-602 99", "0   " + title(1), "1 044-969-602 99",
                          "1 " + title(3) + QStringLiteral(" и другое"), "1 126-121-673 21", "0 " + title(12),
                          "12 044-969-602 99", "0 " + title(13), "13 044-969-602 99"}));
}

// Odd values are taken as far as they make sense and do not set DataStructureError: "205abc" gives
// 205, "0.755" gives 0.75 and not 0.76, "0012" gives 12, and "..T." with its extra dot is still
// true. An empty date becomes an invalid one, which stands for "no end".
TEST(FullLoadStaging, FieldsAreConvertedAsTheirLayoutsSay) {
    LrvLoad load(kToday);
    const staging::Section& lich = *staging::SectionOf(11);
    const data::Record r = staging::StageRow(lich,
                                             {" 044-969-602 99 ", "  1.2 ", "", "205abc", "9", "0.755",
                                              "01.09.2005", "", "1", "17", "..T.", "0012"},
                                             load);
    EXPECT_EQ(r.get("PensN").text(), "044-969-602 99");
    EXPECT_EQ(r.get("OtdOid").text(), "1.2");
    EXPECT_EQ(r.get("cDolFrmr").toInt(), 205);
    EXPECT_EQ(r.get("Stavka").num().toString(2), "0.75");
    EXPECT_EQ(r.get("sDate").date(), QDate(2005, 9, 1));
    EXPECT_FALSE(r.get("eDate").date().isValid());
    EXPECT_TRUE(r.get("OkCelev").logical());
    EXPECT_EQ(r.get("cLichDelo").toInt(), 12);
    EXPECT_FALSE(load.DataStructureError);
    // A temporary accreditation: no document and no school.
    const staging::Section& akk = *staging::SectionOf(9);
    // The two rows differ in the last field alone: 0 there leaves the row without a school and
    // marks it temporary, 12 names one and clears the mark.
    EXPECT_TRUE(staging::StageRow(akk, {"1", "", "", "R1", "1", "01.01.2024", "0"}, load)
                    .get("OkVremSvid")
                    .logical());
    EXPECT_FALSE(staging::StageRow(akk, {"1", "", "", "R1", "1", "01.01.2024", "12"}, load)
                     .get("OkVremSvid")
                     .logical());
    // Texts lose their blanks and single quotes, numbers keep the width of their column.
    const staging::Section& adr = *staging::SectionOf(3);
    const data::Record a =
        staging::StageRow(adr, {"1", "25", "01.01.2000", " 35 ", "", "", "д'10", "", ""}, load);
    // The column is one digit wide, so "25" keeps its first digit. In the next line the apostrophe
    // is not dropped but turned into a double quote.
    EXPECT_EQ(a.get("cVidAdres").toInt(), 2);
    EXPECT_EQ(a.get("Dom").text(), "д\"10");
    EXPECT_EQ(a.get("CodRegion").text(), "35");
    EXPECT_EQ(staging::TitleSection(QStringLiteral(" Секция 12. Награды. ")), 12);
    // Without its final full stop the line is no title: outer blanks are forgiven, the wording has
    // to match whole.
    EXPECT_EQ(staging::TitleSection(QStringLiteral("Секция 12. Награды")), 0);
}

// A text too short to hold the date gives an invalid date. The window is two days wide and closed
// towards the future: on 10.06 the dates 10.06 and 09.06 pass, while 08.06 and 11.06 do not.
TEST(FullLoadFile, TheFileDateStandsInCharacters16To25) {
    EXPECT_EQ(fullload::FileDate(core::encode(head(kToday) + "xx", core::CodePage::Cp1251)), kToday);
    EXPECT_FALSE(fullload::FileDate("short").isValid());
    EXPECT_TRUE(fullload::Fresh(kToday, kToday));
    EXPECT_TRUE(fullload::Fresh(kToday.addDays(-1), kToday));
    EXPECT_FALSE(fullload::Fresh(kToday.addDays(-2), kToday));
    EXPECT_FALSE(fullload::Fresh(kToday.addDays(1), kToday));
}

// --- The demo's own file --------------------------------------------------------------------------

// The section tables' rows without their order (the load writes them worker by worker).
QStringList sorted(QStringList rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A round trip: the file is made from the folder's own rows, so loading it has to bring the same
// rows back. What is meant to differ is the registered marks, the integration date, the emptied
// queue and long addresses.
TEST_F(FullLoad, TheDemoFileReloadsTheDemosOwnRows) {
    const testsupport::FolderState before = state();
    // Everything else of the folder, and the register but for its registered marks.
    const testsupport::FolderState restBefore = testsupport::ReadFolderState(folder->dir());
    // The registered marks are left out of this reading because the load sets them anew; the rest
    // of the register must come back equal.
    const auto registerRows = [&] {
        return testsupport::ReadFolderState(folder->dir(), {"Lorvek"}, {"Lorvek.OkPrsnFrmr"});
    };
    const testsupport::FolderState registerBefore = registerRows();
    // The sample file of mkdata, dated the day it is made: here its date line is the test's day.
    QTemporaryDir samples;
    const QStringList written = mkdata::writeSamples(samples.path());
    ASSERT_EQ(written.size(), 2);
    QFile sample(written[1]);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray bytes = sample.readAll();
    sample.close();
    EXPECT_EQ(fullload::FileDate(bytes), QDate::currentDate());
    // Offset 15 counts from zero and so is character 16. The new date has the same ten bytes as
    // the old one, and nothing after it shifts; the comparison below proves that the date was the
    // sole difference.
    bytes.replace(15, 10, kToday.toString(QStringLiteral("dd.MM.yyyy")).toLatin1());
    EXPECT_EQ(bytes, mkdata::frmrLorvek(folder->dir(), kToday));
    load(bytes);
    const QStringList m = script.messages();
    ASSERT_EQ(m.size(), 3) << m.join("|").toStdString();
    EXPECT_EQ(m[0], kWarning);
    EXPECT_TRUE(m[1].startsWith(QStringLiteral("Данные из ФРМР перенесены.") + kCr +
                                QStringLiteral("В файле работников: ")))
        << m[1].toStdString();
    EXPECT_EQ(m[2], kDone);
    // The log is written when the checks find something, so after a load without findings there
    // must be none.
    EXPECT_FALSE(QFile::exists(logPath()));
    const testsupport::FolderState after = state();
    for (const QString& t : fullload::kReplacedTables) {
        // These two are checked further down by other means: the queue has to end empty, and the
        // post records are compared by number of rows.
        if (t == "ZaprosFrmr" || t == "FrmrLichDelo") continue;
        QStringList want = before.rows(t);
        // An address goes through a row column of 200 characters.
        if (t == "FrmrAdres")
            for (QString& r : want) {
                QStringList f = r.split(u'|');
                // The cut can fall just behind a blank, and trailing blanks do not survive the
                // column, so the expected text is trimmed after it is shortened.
                f[7] = f[7].left(200).trimmed();
                r = f.join(u'|');
            }
        EXPECT_EQ(sorted(after.rows(t)), sorted(want)) << t.toStdString();
    }
    EXPECT_EQ(after.rows("FrmrLichDelo").size(), before.rows("FrmrLichDelo").size());
    EXPECT_EQ(after.rows("ZaprosFrmr"), QStringList());
    // The date is kept twice, in the table and in the shell's variable. Both must move, or the
    // running program would go on with the old one.
    EXPECT_EQ(shelltest::readField(folder->dir(), "RecvLpu", "DtIntegrMo").date(), kToday);
    EXPECT_EQ(shell::VarDate(QStringLiteral("DtIntegrMo")), kToday);
    // Every post record is marked sent; the copy under TempLrv is gone.
    data::Cursor& lich = shell::Sess().cursor(QStringLiteral("FrmrLichDelo"));
    EXPECT_EQ(lich.count([](const data::Cursor& c) { return !c.logical(c.field(QStringLiteral("OkBaza"))); }),
              0);
    EXPECT_FALSE(fullload::BackupPending());
    // The register comparison below ignores the marks, so this makes sure that the load did set
    // some.
    EXPECT_FALSE(registered().isEmpty());
    EXPECT_TRUE(testsupport::ReadFolderState(folder->dir()).sameExcept(restBefore, loadedTables()));
    EXPECT_EQ(registerRows(), registerBefore);
    // The tables are open again, shared, in their orders.
    EXPECT_EQ(shell::Sess().cursor(QStringLiteral("FrmrAdres")).order().toLower(), QStringLiteral("cprsnl"));
    EXPECT_EQ(testsupport::TagProblems(shell::Sess()), QStringList());
}

// --- Refusals -----------------------------------------------------------------------------------------

TEST_F(FullLoad, RefusedFilesChangeNothingAndEndTheSame) {
    const QByteArray good = mkdata::frmrLorvek(folder->dir(), kToday);
    const QString tooOld = kRefused + QStringLiteral("Файл кадровых данных должен быть от 10.06.2026.");
    // The content of this file is good and just its name is wrong, which shows that the picked
    // file is judged by name.
    const QString other = write(QDir(folder->dir()).filePath("Other.txt"), good);
    const testsupport::FolderState before = state();
    struct Case {
        const char* what;
        QByteArray content;
        QDate written;
        QString picked;  // "-": no dialog
        QStringList messages;
    };
    const Case cases[] = {
        {"dialog cancelled",
         {},
         kToday,
         "",
         {kRefused + QStringLiteral("Файл FrmrLorvek.txt не указан."), kDone}},
        {"another name",
         {},
         kToday,
         other,
         {kRefused + QStringLiteral("Файл FrmrLorvek.txt не выбран.") + kCr + QStringLiteral("Выбран - ") +
              QDir::toNativeSeparators(other),
          kDone}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.clear();
        // The file dialog comes up when nothing lies at the default place, so a file left there
        // would keep the case from reaching it.
        QFile::remove(defaultPlace());
        if (!c.content.isEmpty()) {
            write(defaultPlace(), c.content, c.written);
            script.answer(Button::Ok, QStringLiteral("загрузить файл "));
        }
        if (c.picked != QLatin1String("-")) script.pick(c.picked);
        fullload::OkZagruzFrmr();
        EXPECT_EQ(script.messages(), c.messages);
        // Nothing may be left in the queue: an unused answer would mean that a question or dialog
        // did not come up.
        EXPECT_EQ(script.pending(), 0);
        EXPECT_EQ(state(), before);
    }
    // Both dates must be today or yesterday; a fresh file reaches the warning (refused at the
    // last question, so nothing changes).
    for (int modified : {0, 1, 2})
        for (int dated : {0, 1, 2}) {
            SCOPED_TRACE(QStringLiteral("modified -%1, dated -%2").arg(modified).arg(dated).toStdString());
            script.clear();
            write(defaultPlace(), mkdata::frmrLorvek(folder->dir(), kToday.addDays(-dated)),
                  kToday.addDays(-modified));
            script.answer(Button::Ok, QStringLiteral("загрузить файл "));
            const bool fresh = modified < 2 && dated < 2;
            if (fresh) script.answer(Button::Cancel, QStringLiteral("загрузить файл ?"));
            fullload::OkZagruzFrmr();
            EXPECT_EQ(script.messages(),
                      fresh ? QStringList({kWarning, kDone}) : QStringList({tooOld, kDone}));
            EXPECT_EQ(script.pending(), 0);
            EXPECT_EQ(state(), before);
        }
}

TEST_F(FullLoad, AnEmptyDepartmentDictionaryRefusesAtOnce) {
    {
        // The rows are deleted before the state is taken, and no file or answer is prepared: the
        // load must refuse before it looks for a file or asks anything.
        data::Cursor& otd = shell::Sess().cursor(QStringLiteral("FrmrOtd"));
        for (otd.goTop(); !otd.eof(); otd.skip()) otd.deleteRecord();
        otd.commit();
    }
    const testsupport::FolderState before = state();
    fullload::OkZagruzFrmr();
    EXPECT_EQ(script.messages(),
              QStringList({kRefused + QStringLiteral("Справочник отделений ФРМО не загружен."), kDone}));
    EXPECT_EQ(state(), before);
}

// These faults are found after both questions are answered but before anything is copied or
// written. The messages therefore contain the warning, while the tables are unchanged and no
// backup is pending. The repeated number 7 belongs to two different workers, so numbers have to be
// unique over the whole file and not per worker.
TEST_F(FullLoad, AMissingDepartmentOrSubdivisionOrARepeatedNumberChangesNoByte) {
    const QString missingOtd =
        kRefused + QStringLiteral("При загрузке данных в личном деле обнаружено незагруженное отделение.") +
        kCr +
        QStringLiteral(
            "Загрузите справочник отделений с ФРМО (форма \"Загрузить (запросить) справочник отдлений и "
            "штаты (ФРМО)\").");
    struct Case {
        const char* what;
        QStringList posts;
        QString error;
    };
    const Case cases[] = {
        {"department missing", {post("044-969-602 99", "9.9.9", "", 1)}, missingOtd},
        {"subdivision missing", {post("044-969-602 99", kTherapy, "9.9.9", 1)}, missingOtd},
        {"a number twice",
         {post("044-969-602 99", kAdm, "", 7), post("126-121-673 21", kTherapy, kWards, 7)},
         kRefused + QStringLiteral("В файле кадровых данных повторяется номер записи личного дела 7.") + kCr +
             QStringLiteral("Загрузка выполняться не будет.")},
    };
    const testsupport::FolderState before = state();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.clear();
        load(encoded(
            QStringList{head(kToday), title(1), row({"044-969-602 99"}), row({"126-121-673 21"}), title(11)} +
            c.posts));
        EXPECT_EQ(script.messages(), QStringList({kWarning, c.error, kDone}));
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(fullload::BackupPending());
    }
    // A post record with an empty subdivision needs its department only.
    script.clear();
    load(encoded({head(kToday), title(1), row({"044-969-602 99"}), title(11),
                  post("044-969-602 99", kTherapy, "", 1)}));
    EXPECT_EQ(script.messages().size(), 3);
    // One post record got through, which shows that the empty subdivision was not looked up as a
    // missing one.
    EXPECT_EQ(owners("FrmrLichDelo").size(), 1u);
}

// --- The register rows the files go to ------------------------------------------------------------

class FullLoadRows : public FullLoad {
  protected:
    mkdata::FolderOptions options() override {
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        auto person = [](int cPrsnl, const char* fam, const char* snils, int vid, bool excluded) {
            return mkdata::Row{{"cPrsnl", cPrsnl},
                               {"cShttLrv", 0},
                               {"Fam", QString::fromUtf8(fam)},
                               {"Im", QStringLiteral("Иван")},
                               {"Otch", QStringLiteral("Иванович")},
                               {"PensN", QString::fromUtf8(snils)},
                               {"cDol", 1},
                               {"cOtd", 1},
                               {"cVidOkl", vid},
                               {"NoLorvek", excluded},
                               {"OkPrsnFrmr", true}};
        };
        // The rows start out registered, so the marks found after a load show clearing as well as
        // setting. By SNILS the choice goes: 11 although excluded, having no rival; 22 over the
        // excluded 21, whatever its kind; 32 over 31, because kind 1 goes before kind 2 although
        // 31 comes first by name. Row 41 loses its mark, as section 1 does not list it.
        o.replace["Lorvek"] = {
            person(11, "Аверин", "111-111-111 11", 1, true),   // only an excluded row
            person(21, "Борисов", "222-222-222 22", 1, true),  // excluded and active: the active
            person(22, "Борисова", "222-222-222 22", 3, false),
            person(31, "Власов", "333-333-333 33", 2, false),  // internal part-time first by name
            person(32, "Власова", "333-333-333 33", 1, false),
            person(41, "Григорьев", "444-444-444 44", 1, false),  // not in section 1
        };
        for (const char* t :
             {"FrmrAdres", "FrmrLichDelo", "FrmrNeIspol", "FrmrProfObr", "FrmrAkkred", "FrmrObshObraz",
              "FrmrPosleVuz", "FrmrSertif", "FrmrDopProfObr", "FrmrKateg", "ZaprosFrmr", "Nagrad"})
            o.replace[t] = {};
        // An old post record and an old request, both of the worker whom section 1 leaves out.
        // Neither may survive the load.
        o.replace["FrmrLichDelo"] = {
            {{"cPrsnl", 41}, {"OtdOid", QString::fromLatin1(kAdm)}, {"cLichDelo", 3}}};
        o.replace["ZaprosFrmr"] = {{{"cZapros", 5}, {"PensNZapr", QStringLiteral("444-444-444 44")}}};
        return o;
    }
    // Section 1 decides who is loaded. The address and the post of 444-444-444 44 have no line
    // there and are dropped although the register knows the worker. 555-555-555 55 is the reverse:
    // listed, but with no register row to go to.
    static QByteArray file() {
        return encoded({
            head(kToday),
            title(1),
            row({"111-111-111 11", "Аверин"}),
            row({"222-222-222 22", "Борисов"}),
            row({"333-333-333 33", "Власова"}),
            row({"111-111-111 11", "Аверин"}),  // listed twice: loaded once, counted twice
            row({"555-555-555 55", "Нет в регистре"}),
            title(3),
            row({"111-111-111 11", "1", "01.01.2000", "35", "", "", "1", "", "адрес"}),
            row({"444-444-444 44", "1", "01.01.2000", "35", "", "", "2", "", "адрес"}),
            title(11),
            post("222-222-222 22", kAdm, "", 5),
            post("333-333-333 33", kTherapy, kWards, 9),
            post("444-444-444 44", kAdm, "", 4),
            title(13),
            row({"333-333-333 33", "9", "01.02.2026", "", "3"}),
        });
    }
};

// Section 1 has five lines, so 5 are counted in the file; without the repeated line and the
// unknown SNILS, 3 are carried over. The owners lists show that the sections follow the same
// choice of rows.
TEST_F(FullLoadRows, EachWorkerGoesOntoTheRowTheRegisterChooses) {
    load(file());
    EXPECT_EQ(script.messages(), QStringList({kWarning,
                                              QStringLiteral("Данные из ФРМР перенесены.") + kCr +
                                                  QStringLiteral("В файле работников: 5") + kCr +
                                                  QStringLiteral("Всего перенесено работников: 3"),
                                              kDone}));
    EXPECT_EQ(fxvar::KolFrmr.get(), 5);
    EXPECT_EQ(fxvar::KolFrmrOk.get(), 3);
    EXPECT_EQ(registered(), QStringList({"11:111-111-111 11", "22:222-222-222 22", "32:333-333-333 33"}));
    EXPECT_EQ(owners("FrmrAdres"), std::vector<int>({11}));
    EXPECT_EQ(owners("FrmrLichDelo"), std::vector<int>({22, 32}));
    EXPECT_EQ(owners("FrmrNeIspol"), std::vector<int>({32}));
    // The period stays with its post record's number; the queue is empty and numbers anew.
    EXPECT_EQ(shell::Sess().cursor(QStringLiteral("FrmrNeIspol")).value(QStringLiteral("cLichDelo")).toInt(),
              9);
    EXPECT_EQ(rows("ZaprosFrmr"), QStringList());
}

// The seam throws at steps 1 to 5 in turn. The files are compared as bytes and not as rows, so a
// restore that brings back equal rows in a differently written file does not pass. The index
// orders are checked apart from that, since the bytes cover the table, memo and .chg files.
TEST_F(FullLoadRows, AFailureInTheReplacementPutsEveryByteBack) {
    const QStringList files = [&] {
        QStringList out;
        for (const QString& t : loadedTables())
            for (const char* ext : {".dbf", ".fpt", ".chg"}) {
                const QString p = shell::DataFile(t + QLatin1String(ext));
                // The list is made once, from the files that exist before the first failure,
                // because not every table has a file of each kind.
                if (QFile::exists(p)) out << p;
            }
        return out;
    }();
    auto bytes = [&] {
        QStringList out;
        for (const QString& p : files) {
            QFile f(p);
            f.open(QIODevice::ReadOnly);
            out << QString::fromLatin1(f.readAll().toHex());
        }
        return out;
    };
    for (int step : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(step);
        script.clear();
        // Taken anew on each pass, so a failure at one step is not blamed on the next.
        const QStringList before = bytes();
        fullload::StepSeam = [step](int s) {
            // The text of the error turns up inside the message shown to the user, which ties that
            // message to this very failure.
            if (s == step) throw core::Error(QStringLiteral("сбой"));
        };
        write(defaultPlace(), file());
        script.answer(Button::Ok, QStringLiteral("загрузить файл "));
        script.answer(Button::Ok, QStringLiteral("загрузить файл ?"));
        fullload::OkZagruzFrmr();
        fullload::StepSeam = nullptr;
        EXPECT_EQ(script.messages(),
                  QStringList({kWarning,
                               kRefused + QStringLiteral("Загрузка кадровых данных не выполнена: сбой") +
                                   kCr + QStringLiteral("Данные остались прежними."),
                               kDone}));
        EXPECT_EQ(bytes(), before);
        EXPECT_FALSE(fullload::BackupPending());
        EXPECT_EQ(testsupport::TagProblems(shell::Sess()), QStringList());
    }
}

// --- The checks -------------------------------------------------------------------------------------

TEST_F(FullLoadRows, CodesAndBoundsAreReportedOnceAndWrittenToTheLog) {
    QStringList lines{head(kToday), title(1), row({"111-111-111 11"}), title(3)};
    // The code 7 is above the bound of 2 ten times over, yet the findings hold a single line for
    // it: they are gathered by kind and not by row.
    for (int i = 0; i < 10; ++i) lines << row({"111-111-111 11", "7", "01.01.2000"});  // ten above the bound
    lines << title(5)
          << row({"111-111-111 11",
                  "1",
                  "1",
                  "2000",
                  "N",
                  "S",
                  "01.01.2000",
                  "99999",
                  "0",
                  "0",
                  ".F.",
                  "0",
                  "0",
                  "0",
                  "",
                  "0",
                  "",
                  "",
                  "",
                  "X",
                  "0",
                  ".F.",
                  "0"})
          << title(11) << post("111-111-111 11", kAdm, "", 1, "0");
    // The section 5 row carries two faults, 99999 in its eighth field and X where a logical
    // belongs. The post code 0 of the last row is there to show that it brings no finding of its
    // own.
    load(encoded(lines));
    const QString findings = QStringLiteral("FrmrProfObr.cVuzSuz=99999") + kCr +
                             QStringLiteral("FrmrAdres.cVidAdres макс. 2") + kCr +
                             QStringLiteral("Превышение значения идентификатора адреса") + kCr;
    const QStringList m = script.messages();
    ASSERT_EQ(m.size(), 5) << m.join("|").toStdString();
    EXPECT_EQ(m[0], kWarning);
    // The bad logical is shown, the load goes on with "no".
    EXPECT_EQ(m[1], kRefused + QStringLiteral("Обнаружено нарушение структуры логического поля."));
    EXPECT_EQ(m[2], kRefused + QStringLiteral("Обнаружены несоответствия:") + kCr + findings);
    EXPECT_EQ(m[4], kDone);
    QFile log(logPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log holds the bare findings, without the refusal words of the message, in Cp1251 and
    // with single CR characters between lines.
    EXPECT_EQ(log.readAll(), core::encode(findings, core::CodePage::Cp1251));
    // The findings undo nothing.
    EXPECT_EQ(owners("FrmrAdres").size(), 10u);
}

TEST_F(FullLoadRows, ABadDateIsReportedOncePerLoad) {
    load(encoded({head(kToday), title(1), row({"111-111-111 11"}), title(3),
                  row({"111-111-111 11", "1", "31.02.x"}), row({"111-111-111 11", "1", "01.01.1800"})}));
    const QStringList m = script.messages();
    // Four messages are the warning, one bad date, the summary and the end. The second row, dated
    // 1800, adds none of its own, and the text names the value met first.
    ASSERT_EQ(m.size(), 4) << m.join("|").toStdString();
    EXPECT_EQ(m[1], kRefused + QStringLiteral("Поле: DateReg имеет некорректное значение: 31.02.x"));
}

// --- Two workstations -------------------------------------------------------------------------------

class FullLoadWalk : public FullLoadRows {};

// Repeats the whole load with a failure at a different write each time and accepts three outcomes:
// the new state, the old state, or a half-way state with a backup pending that the next load turns
// into the new one. An error must not escape the handler in any of them.
TEST_F(FullLoadWalk, TheLoadFailingAtEachWrite) {
    // The trials start the shell themselves in prepare, so the window opened by SetUp has to be
    // closed first.
    closeMain();
    testsupport::FaultWalkSpec spec;
    spec.dir = folder->dir();
    spec.only = loadedTables();
    auto run = [&] {
        script.answer(Button::Ok, QStringLiteral("загрузить файл "));
        script.answer(Button::Ok, QStringLiteral("загрузить файл ?"));
        shell::RunHandler(QStringLiteral("ZagruzFrmr.OkZagruzFrmr"), [] { fullload::OkZagruzFrmr(); });
    };
    spec.prepare = [&] {
        write(defaultPlace(), file());
        start(*folder);
    };
    spec.action = run;
    spec.check = [&](const testsupport::FaultTrial& t) {
        EXPECT_EQ(t.escaped, QString());
        EXPECT_EQ(t.now.problems, QStringList());
        EXPECT_EQ(testsupport::TagProblems(shell::Sess()), QStringList());
        if (t.now == t.after) return;
        // Undone, or (a failure while putting the copy back) repaired by the next load.
        if (t.now == t.before) return;
        // A state that is neither old nor new is allowed just while the backup exists, since the
        // next load needs it for the repair.
        ASSERT_TRUE(fullload::BackupPending()) << t.now.diff(t.before).toStdString();
        script.clear();
        // The second run finds the file still at the default place and queues its own two answers.
        run();
        EXPECT_EQ(testsupport::ReadFolderState(folder->dir(), loadedTables()), t.after)
            << testsupport::ReadFolderState(folder->dir(), loadedTables()).diff(t.after).toStdString();
    };
    // Closes the window and resets the session, so a failed trial does not hand its open tables to
    // the next start.
    spec.cleanup = [&] {
        closeMain();
        shell::ResetSession();
    };
    const int calls = testsupport::FaultWalk(spec);
    // A lower bound on the writes met; without it a walk that hardly touched the tables would
    // pass.
    EXPECT_GT(calls, 20);
}

// Here the load runs in a separate process that is ended before a write, so no code of its own can
// undo anything. What is left has to be the old state, the new one, or one that a fresh process
// repairs by running the same load.
TEST_F(FullLoadWalk, TheLoadKilledBeforeEachWrite) {
    // The peer needs the folder to itself, because a load refuses while another copy is at work.
    closeMain();
    const QString path = write(QDir(folder->dir()).filePath(QStringLiteral("FrmrLorvek.txt")), file());
    testsupport::KillWalkSpec spec;
    spec.dir = folder->dir();
    spec.program = QStringLiteral(FX_PEER);
    spec.args = {folder->dir()};
    spec.only = loadedTables();
    spec.action = {QStringLiteral("fullload ") + path};
    spec.check = [&](const testsupport::KillTrial& t) {
        testsupport::ExpectBeforeAfterOrRepaired(t, [&] {
            EXPECT_EQ(testsupport::RunPeer(spec.program, spec.args, spec.action),
                      QStringList{QStringLiteral("ok")});
        });
    };
    const int calls = testsupport::KillWalk(spec);
    EXPECT_GT(calls, 20);
}

TEST_F(FullLoadRows, AnotherRunningCopyRefusesTheLoad) {
    testsupport::PeerProcess peer(QStringLiteral(FX_PEER), {folder->dir()});
    // Waiting for this word makes sure that the peer is really in the folder before the load looks
    // for other users.
    ASSERT_EQ(peer.readLine(30000), QStringLiteral("started"));
    const testsupport::FolderState before = state();
    load(file());
    // The warning is missing here: the check for other users comes before it.
    EXPECT_EQ(script.messages(),
              QStringList({kRefused + QStringLiteral("С программой работают другие пользователи.") + kCr +
                               QStringLiteral("При интеграции (загрузке из файла) может работать только один "
                                              "пользователь."),
                           kDone}));
    EXPECT_EQ(state(), before);
}

TEST_F(FullLoadRows, ACopyStartedDuringTheLoadIsRefused) {
    // Left empty if step 3 is not reached, so a load that skipped the seam is not mistaken for a
    // refused copy.
    std::optional<bool> peerStarted;
    fullload::StepSeam = [&](int s) {
        if (s != 3) return;
        testsupport::PeerProcess p(QStringLiteral(FX_PEER), {folder->dir()});
        peerStarted = p.readLine(30000) == QStringLiteral("started");
        p.finish();
    };
    load(file());
    ASSERT_TRUE(peerStarted.has_value());
    EXPECT_FALSE(*peerStarted);
    EXPECT_EQ(registered().size(), 3);
    // Net is shared again: a copy starts now.
    testsupport::PeerProcess peer(QStringLiteral(FX_PEER), {folder->dir()});
    // The exclusive hold must end with the load; were it kept, nobody else could start until this
    // program closed.
    EXPECT_EQ(peer.readLine(30000), QStringLiteral("started"));
    EXPECT_EQ(peer.run(QStringLiteral("exit"), 30000), QStringLiteral("ok"));
}

// --- The list of workers not in the federal register ------------------------------------------------

TEST_F(FullLoadRows, TheListShowsTheUnregisteredMainPostsWithTheTotal) {
    load(file());
    std::unique_ptr<report::RecordingSink> sink;
    SetReportSession(shell::Sess());
    // The hook takes the place of the question about the report's output and sends the report to a
    // recording sink. It fills a local variable, which is why it is taken out again at the end.
    SetAskRepHook([&] {
        sink = std::make_unique<report::RecordingSink>();
        EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
    });
    data::Cursor& lorvek = shell::Sess().cursor(QStringLiteral("Lorvek"));
    // Order and count are noted before printing. The report narrows and reorders this same cursor,
    // and a condition left on it would hide register rows from the rest of the program.
    const QString order = lorvek.order();
    const long long all = lorvek.count();
    script.clear();
    OkPrintZagruz();
    ASSERT_NE(sink, nullptr);
    const QStringList texts = sink->textStrings();
    // Only the active main post not registered; the excluded and the internal part-time rows not.
    EXPECT_TRUE(texts.contains(QStringLiteral("Григорьев Иван Иванович"))) << texts.join("\n").toStdString();
    // The blank after the name matters: without it the search would also hit Борисова, and in the
    // next line Власова.
    EXPECT_FALSE(texts.join("\n").contains(QStringLiteral("Борисов ")));
    EXPECT_FALSE(texts.join("\n").contains(QStringLiteral("Власов ")));
    EXPECT_TRUE(texts.contains(QStringLiteral("ВСЕГО не выгружено на ФРМР: 1 (выгружено - 3)")));
    EXPECT_EQ(shell::VarText(QStringLiteral("StrItogo")),
              QStringLiteral("ВСЕГО не выгружено на ФРМР: 1 (выгружено - 3)"));
    // The register's condition, order and relations are given back.
    EXPECT_EQ(lorvek.count(), all);
    EXPECT_EQ(lorvek.order(), order);
    // With every such row registered nothing is printed.
    lorvek.goTop();
    ASSERT_TRUE(lorvek.locate([](const data::Cursor& c) { return c.value("cPrsnl").toInt() == 41; }));
    lorvek.setValue(QStringLiteral("OkPrsnFrmr"), core::Value(true));
    lorvek.commit();
    sink.reset();
    OkPrintZagruz();
    // The sink was emptied before the second call, so a null pointer proves that the hook was not
    // reached.
    EXPECT_EQ(sink, nullptr);
    EXPECT_EQ(script.messages(), QStringList({QStringLiteral("Записи для отчета отсутствуют.")}));
    SetAskRepHook({});
    SetReportSourceFactory({});
}

// --- The form ---------------------------------------------------------------------------------------

TEST_F(FullLoadRows, TheFormShowsBothDatesAsOpenedAndItsFourButtons) {
    data::Record cols;
    cols.set(QStringLiteral("DtIntegrMo"), core::Value(QDate(2025, 6, 1)));
    // The date is stored before the form is built, because the form reads it on opening. The
    // planned date is the same day one year on: 01.06.2025 gives 01.06.2026.
    shell::WriteRecvLpuColumns(cols);
    testsupport::FakeTransport transport;
    ZagruzFrmrForm f(transport);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Интеграция (загрузка из ФРМР/ФРМО)"));
    EXPECT_EQ(f.DatePlanIntegr->text(),
              QStringLiteral("Дата следующей плановой (ежегодной) интеграции - 01.06.2026."));
    EXPECT_EQ(f.DateIntegr->text(), QStringLiteral("Дата проведенной интеграции - 01.06.2025."));
    for (QPushButton* b : {f.OkFrmoOtdShtat, f.OkZagruzFrmr, f.OkPrintZagruz, f.OkProsmotrShttFrmr})
        EXPECT_TRUE(b->isEnabled());
    bool opened = false;
    QString seen;
    // Has to be set before the click, as a modal dialog holds the click until it is closed. The
    // name is kept so that a wrong dialog can be told from the failure text.
    testsupport::whenModal<QDialog>([&](QDialog* d) {
        seen = d->objectName();
        opened = qobject_cast<FrmoOtdShtat*>(d) != nullptr;
        d->reject();
    });
    f.OkFrmoOtdShtat->click();
    EXPECT_TRUE(opened) << seen.toStdString();
    write(defaultPlace(), file());
    script.answer(Button::Ok, QStringLiteral("загрузить файл "));
    script.answer(Button::Ok, QStringLiteral("загрузить файл ?"));
    f.OkZagruzFrmr->click();
    EXPECT_EQ(shell::VarDate(QStringLiteral("DtIntegrMo")), kToday);
    // The load has moved the stored date to 10.06.2026, but the label keeps what it showed on
    // opening.
    EXPECT_EQ(f.DateIntegr->text(), QStringLiteral("Дата проведенной интеграции - 01.06.2025."));
    // The staff schedule emptied: its view says so.
    {
        data::Cursor& shtt = shell::Sess().cursor(QStringLiteral("FrmrShtt"));
        for (shtt.goTop(); !shtt.eof(); shtt.skip()) shtt.deleteRecord();
        shtt.commit();
    }
    script.clear();
    f.OkProsmotrShttFrmr->click();
    EXPECT_EQ(script.messages(), QStringList({QStringLiteral("Штатное расписание не загружено.")}));
}

}  // namespace
