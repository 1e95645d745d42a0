/*
 * Exercises the import of the staffing schedule from the HR program's Shtat.xml into the table
 * Shtat. Text goes through ReadShtat and FillShtatXml into the temporary table ShtatXml,
 * LookupMappings adds the codes, RowsToLoad takes the loadable rows as plain values, and
 * ZamenaShtat replaces the old rows with them. The replacement has to be all or nothing: a marker
 * file at MarkerPath describes one under way, and the next start completes it or takes it back.
 * Failing writes, killed processes and a lock held by another process are played through, and the
 * last test goes the whole way from the menu.
 */
#include "integration/zagruzshtat.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/core/clock.h"
#include "platform/core/drive.h"
#include "platform/dbf/faultfs.h"
#include "shell/sharedtables.h"
#include "tests/integration/fixture.h"
#include "tests/support/faultwalk.h"
#include "tests/support/peer.h"
#include "tools/mkdata/mkdata.h"

using namespace zagruzshtat;

namespace {

const QString kCr = QStringLiteral("\r");
const QString kErr = QStringLiteral("Ошибочное действие!\r");

// withStav = false leaves the rate element out, which is not the same input as an empty one. A
// record takes five lines with the element and four without it; the line numbers expected in the
// messages are counted on this.
QString rec(const QString& otd, const QString& dol, const QString& stav, bool withStav = true) {
    QString x = QStringLiteral("<ШтатнаяЗапись>\r\n<Отделение>") + otd +
                QStringLiteral("</Отделение>\r\n<Должность>") + dol + QStringLiteral("</Должность>\r\n");
    if (withStav) x += QStringLiteral("<Ставка>") + stav + QStringLiteral("</Ставка>\r\n");
    return x + QStringLiteral("</ШтатнаяЗапись>\r\n");
}

QString doc(const QString& records) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<Штат>\r\n") + records +
           QStringLiteral("</Штат>\r\n");
}

// A demo folder whose schedule has three rows, so that the walks over a replacement stay short.
mkdata::FolderOptions smallSchedule() {
    mkdata::FolderOptions o = shelltest::ShellFolder::demoOptions();
    auto row = [](int cDol, int cOtd, int vid, const char* stav, int pos) {
        return mkdata::Row{{"cDol", core::Value(cDol)},
                           {"cOtd", core::Value(cOtd)},
                           {"cVidOtd", core::Value(vid)},
                           {"StavShtat", core::Value(*core::Decimal::parse(stav))},
                           {"CodPosVse", core::Value(pos)}};
    };
    // Three old rows stand against the four of smallFile. That is a difference of 25 %, which
    // RatioRefusal would not let through, so the pair suits tests that replace the rows directly
    // with ZamenaShtat.
    o.replace[QStringLiteral("Shtat")] = {row(4049, 1, 2, "1.00", 10), row(4001, 4, 1, "1.50", 110),
                                          row(4002, 2, 2, "1.25", 120)};
    return o;
}

// Four records of the demo's mapped names.
QString smallFile() {
    return doc(rec("Администрация (Стационарная медицинская помощь)", "Главный врач", "1") +
               rec("Поликлиника (Амбулаторная медицинская помощь)", "Врач-терапевт участковый", "1,5") +
               rec("Терапевтическое отделение (Стационарная медицинская помощь)", "Врач-терапевт", "1,25") +
               rec("Поликлиника (Амбулаторная медицинская помощь)", "Врач-офтальмолог", "1"));
}

}  // namespace

TEST(ZagruzShtatRead, RatesAsReadAndTheBadOnesNamedWithTheirLine) {
    const auto rows =
        ReadShtat(doc(rec("Поликлиника", "Врач", "1,5") + rec("Поликлиника", "Врач", "", false) +
                      rec("Хирургия", "Сестра", "0.25 ст.") + rec("Хирургия", "Сестра", "") +
                      rec("А", "Б", "полставки") + rec("В", "Г", "100") + rec("Д", "Е", "-9.99")));
    ASSERT_EQ(rows.size(), 7u);
    const char* expected[] = {"1.50", "0.00", "0.25", "0.00", "0.00", "0.00", "-9.99"};
    // A missing or empty rate is 0.00 and not bad. A word and a number too big for the field are
    // also kept as 0.00 but flagged, so the flag and not the value tells them apart. A negative
    // rate is read as it stands.
    const bool bad[] = {false, false, false, false, true, true, false};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].stav.toString(2), QString::fromLatin1(expected[i])) << i;
        EXPECT_EQ(rows[i].badStav, bad[i]) << i;
    }
    EXPECT_EQ(rows[0].otd, "Поликлиника");
    EXPECT_EQ(rows[2].dol, "Сестра");
    // One unreadable rate stops the whole file, as the last line of the text says. The text quotes
    // the rate as it was written, which stav can no longer give because it holds 0.00.
    EXPECT_EQ(BadRatesText(rows, "C:\\Shtat.xml"),
              "В файле C:\\Shtat.xml ставка не читается как число:\rстрока 22: А / Б - \"полставки\"\r"
              "строка 27: В / Г - \"100\"\rЗагрузка не выполнена.");
    // One row has a rate and the other lacks the element: neither is bad, so there is no text.
    EXPECT_TRUE(BadRatesText({rows[0], rows[1]}, "x").isEmpty());
}

TEST(ZagruzShtatRead, TheCountsOfTheFinalLoad) {
    const QString tooFar = QStringLiteral(
        "Количество записей имеющегося штатного расписания более чем на 20 % "
        "отличается от загружаемого.\rЗагрузка проводится не будет.");
    struct Case {
        int l, s;
        QString refusal;
    };
    // l is the number of records to load, s the number of rows present, and the difference is
    // measured against l. For 100 records 81 and 119 rows pass while 80 and 120 are refused,
    // because exactly 20 % is already too far. With l = 0 the other message is given, whatever s
    // is, so no percentage of zero is needed.
    const std::vector<Case> cases = {
        {100, 81, ""},
        {100, 119, ""},
        {100, 100, ""},
        {100, 80, tooFar},
        {100, 120, tooFar},
        {100, 79, tooFar},
        {100, 121, tooFar},
        {100, 0, tooFar},
        {1, 1, ""},
        {0, 0, "Загружаемые записи отсутствуют.\rЗагрузка проводится не будет."},
        {0, 5, "Загружаемые записи отсутствуют.\rЗагрузка проводится не будет."},
    };
    for (const Case& c : cases) EXPECT_EQ(RatioRefusal(c.l, c.s), c.refusal) << c.l << " " << c.s;
}

namespace {

// The demo program with its mapping tables as delivered.
class ZagruzShtatTest : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate());
        start(*f);
    }
    // Forms that a failed test left open are closed first, while the session and the cursors they
    // show still exist. The folder goes last, because the session works in it until the base class
    // has shut down.
    void TearDown() override {
        testsupport::closeModals();
        shelltest::StartedShell::TearDown();
        f.reset();
    }
    data::Session& s() { return shell::Sess(); }
    QString dir() const { return f->dir(); }
    data::Cursor& cur(const char* alias) { return s().cursor(QString::fromLatin1(alias)); }
    std::unique_ptr<shelltest::ShellFolder> f;

    // The visible rows of Shtat: cDol cOtd cVidOtd StavShtat CodPosVse "Komment".
    QStringList shtatRows() {
        data::Cursor& c = cur("Shtat");
        // Held for the whole walk, as the filter, the order and the position are changed below and
        // the tests call this between other steps on the same cursor.
        data::CursorState keep(c);
        c.clearFilter();
        // An empty order means record order, so the rows come as they were appended. Tests that
        // compare by index, or the first row with the last, rely on this.
        c.setOrder(QString());
        c.refresh();
        QStringList r;
        // The rate is printed with two decimals, so equal rates give equal text however they were
        // stored.
        for (c.goTop(); !c.eof(); c.skip())
            r << QStringLiteral("%1 %2 %3 %4 %5 \"%6\"")
                     .arg(c.value("cDol").toInt())
                     .arg(c.value("cOtd").toInt())
                     .arg(c.value("cVidOtd").toInt())
                     .arg(c.number(c.field("StavShtat")).toString(2))
                     .arg(c.value("CodPosVse").toInt())
                     .arg(c.value("Komment").text());
        return r;
    }
    int count(const char* alias) {
        data::Cursor& c = cur(alias);
        data::CursorState keep(c);
        c.clearFilter();
        int n = 0;
        for (c.goTop(); !c.eof(); c.skip()) ++n;
        return n;
    }
    // The text is written in cp1251, the encoding that doc declares. QFile flushes and closes on
    // leaving the function, so the returned path can be read at once.
    QString writeFile(const QString& dirPath, const QString& text, const QString& name = "Shtat.xml") {
        const QString path = QDir(dirPath).filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(hrfile::cp1251(text));
        return path;
    }
    // The demo's own schedule as the HR program writes it.
    QString demoFile(QTemporaryDir& d) {
        mkdata::writeHrFiles(d.path());
        return d.filePath("Shtat.xml");
    }
    // Reads, fills and looks up without the checks for unreadable rates and for the mean rate,
    // which are left to the tests that want them. LookupMappings may append unknown names to sOtd
    // and sDol, so a test that counts those tables has to do it beforehand.
    data::Cursor& load(const QString& path) {
        QFile in(path);
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        data::Cursor& sx = UseTempPrg(s(), QStringLiteral("ShtatXml"));
        FillShtatXml(sx, ReadShtat(xmlline::DecodeFile(in.readAll())));
        LookupMappings(sx);
        return sx;
    }
};

}  // namespace

TEST_F(ZagruzShtatTest, FileChoiceByNameAndAge) {
    const QString c = core::mapPath("C:\\");
    QDir().mkpath(c);
    QTemporaryDir other;
    auto write = [&](const QString& path, int daysAgo) {
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<x/>");
        out.close();
        out.open(QIODevice::ReadWrite);
        EXPECT_TRUE(out.setFileTime(core::now().addDays(-daysAgo), QFileDevice::FileModificationTime));
    };
    const QString none = kErr + "Файл Shtat.xml не выбран.";
    struct Case {
        QString file;
        int daysAgo;
        bool fixed;
        QString message;
    };
    // The wanted name is passed in as Shtat.xml, and both shtat.XML from the picker and SHTAT.xml
    // on the mapped drive satisfy it. 29 days pass and 30 do not; another name and an empty pick
    // end in the same message.
    const std::vector<Case> cases = {
        {other.filePath("shtat.XML"), 29, false, ""},
        {other.filePath("shtat.XML"), 30, false,
         kErr + "Выбранный файл сформирован слишком давно (" + core::dtoc(core::today().addDays(-30)) + ")."},
        {other.filePath("Штат.xml"), 0, false, none},
        {QString(), 0, false, none},
        {c + "/SHTAT.xml", 0, true, ""},
    };
    for (const Case& k : cases) {
        script.clear();
        // Removed before each case, since its presence decides between the question and the
        // picker.
        QFile::remove(c + "/SHTAT.xml");
        if (!k.file.isEmpty()) write(k.file, k.daysAgo);
        if (k.fixed)
            script.answer(forms::Button::Ok, "загрузить файл");
        else
            script.pick(k.file);
        const QString got = ChooseXmlFile("Shtat.xml", "Выбор файла Shtat.xml для загрузки", "Имя файла");
        EXPECT_EQ(got.isEmpty(), !k.message.isEmpty()) << k.file.toStdString();
        EXPECT_EQ(script.messages().join('|'), k.message) << k.file.toStdString();
        EXPECT_EQ(script.pending(), 0);
    }
    QFile::remove(c + "/SHTAT.xml");
}

TEST_F(ZagruzShtatTest, RefusalsOfTheReadingWriteNothing) {
    QTemporaryDir d;
    // Counted beforehand: a refusal that came after LookupMappings would show as extra rows in
    // these tables at the end.
    const int sOtd = count("sOtd"), sDol = count("sDol");
    const QString structure = "Структура файла описана разделе 11 инструкции к программе.";
    auto run = [&](const QString& text) {
        script.clear();
        EXPECT_FALSE(DoZagruzShtatXml(writeFile(d.path(), text)));
        return script.messages().join('|');
    };
    EXPECT_EQ(run(doc("")), kErr + "Данных в файле Shtat.xml не обнаружено.\r" + structure);
    // A mean of 0.5 lies below the accepted range, and 11 with 9.98 gives 10.49, which lies above
    // it.
    EXPECT_EQ(run(doc(rec("Нов", "Врач", "0,5") + rec("Нов", "Сестра", "0,5"))),
              kErr + "Несоответствие структуры файла.\rЗагрузка не выполнена.\r" + structure);
    EXPECT_EQ(run(doc(rec("Нов", "Врач", "11") + rec("Нов", "Сестра", "9,98"))),
              kErr + "Несоответствие структуры файла.\rЗагрузка не выполнена.\r" + structure);
    const QString bad = run(doc(rec("Нов", "Врач", "1") + rec("Нов", "Сестра", "ставка")));
    EXPECT_TRUE(bad.startsWith(kErr + "В файле " + QDir::toNativeSeparators(d.filePath("Shtat.xml")) +
                               " ставка не читается как число:\rстрока 8: Нов / Сестра - \"ставка\""))
        << bad.toStdString();
    EXPECT_EQ(count("sOtd"), sOtd);
    EXPECT_EQ(count("sDol"), sDol);
    EXPECT_EQ(s().find("ShtatXml"), nullptr);
}

TEST_F(ZagruzShtatTest, MeanRateOfOneAndOfTenIsAccepted) {
    // 1 and 10 are the ends of the range and belong to it; 10 and 10.02 further down give 10.01
    // and are refused. ShtatXml is closed after each pass because the next one opens it again
    // under the same name.
    for (const char* stav : {"1", "10"}) {
        data::Cursor& sx = UseTempPrg(s(), QStringLiteral("ShtatXml"));
        FillShtatXml(sx, ReadShtat(doc(rec("А", "Б", stav) + rec("А", "Б", stav))));
        EXPECT_TRUE(MeanRateFits(sx)) << stav;
        s().close("ShtatXml");
    }
    data::Cursor& sx = UseTempPrg(s(), QStringLiteral("ShtatXml"));
    FillShtatXml(sx, ReadShtat(doc(rec("А", "Б", "10") + rec("А", "Б", "10,02"))));
    EXPECT_FALSE(MeanRateFits(sx));
}

TEST_F(ZagruzShtatTest, AMappingSavedInItsModeMakesTheRowsLoadableAndSpravkaCountsThem) {
    QTemporaryDir d;
    data::Cursor& sx = load(writeFile(
        d.path(),
        doc(rec("Дневной стационар", "Врач-терапевт", "1") + rec("Дневной стационар", "Врач-терапевт", "1") +
            rec("Поликлиника (Амбулаторная медицинская помощь)", "Врач-терапевт участковый", "1"))));
    // Two of the three records name a department without a mapping, so one can be loaded.
    EXPECT_EQ(SpravkaText(sx),
              "Всего обнаружено записей в файле Shtat.xml: 3.\rБудет загружено записей: 1.\r"
              "НЕ будет загружено записей: 2.");
    ShtatXmlTarget target(sx);
    // While the scope lives, a mapping saved in the mode "Shtat" is also carried into the rows of
    // sx. That is why the counts change below without a second LookupMappings.
    sootv::ImportTargetScope scope("Shtat", target);
    data::Cursor& otd = cur("sOtd");
    otd.setOrder("Otd");
    ASSERT_TRUE(otd.seek(core::Value(QStringLiteral("Дневной стационар"))));
    sootv::EditState e = sootv::PrepareEdit(sootv::Kind::Otd, "Shtat");
    // The first two codes come back as cOtd = 4 and cVidOtd = 3 in the rows of sx.
    e.codes = {4, 3, 1, 1};
    e.chosenName = "Терапия";
    script.answer(forms::Button::Ok, "записать ?");
    ASSERT_TRUE(sootv::SaveSootv(e));
    EXPECT_EQ(SpravkaText(sx),
              "Всего обнаружено записей в файле Shtat.xml: 3.\rБудет загружено записей: 3.\r"
              "НЕ будет загружено записей: 0.");
    sx.goTop();
    EXPECT_EQ(sx.value("cOtd").toInt(), 4);
    EXPECT_EQ(sx.value("cVidOtd").toInt(), 3);
}

TEST_F(ZagruzShtatTest, TheDemoFileReplacesTheScheduleWithPositionCodesAndTwoRowsOfOneTriple) {
    QTemporaryDir d;
    data::Cursor& sx = load(demoFile(d));
    const QStringList before = shtatRows();
    ASSERT_EQ(before.size(), 22);
    // 23 records, one of them of a department not mapped yet; the HR program's two records of
    // the same post stay two rows.
    EXPECT_EQ(SpravkaText(sx),
              "Всего обнаружено записей в файле Shtat.xml: 23.\rБудет загружено записей: 22.\r"
              "НЕ будет загружено записей: 1.");
    script.answer(forms::Button::Ok, "загрузить штатное расписание ?");
    ASSERT_TRUE(OkFinishZagruz(sx));
    // 22 rows to load against 22 present is no difference, so the 20 % limit does not stand in the
    // way.
    EXPECT_EQ(script.messages(), (QStringList{"В штатном расписании \rбудет удалено записей - 22;\r"
                                              "будет добавлено записей - 22.",
                                              "Загрузка штатного расписания завершена."}));
    const QStringList after = shtatRows();
    ASSERT_EQ(after.size(), 22);
    EXPECT_NE(after, before);
    // The position codes came from rDol, comments are empty; only the changed rate differs.
    int changed = 0;
    for (int i = 0; i < 22; ++i) {
        QString b = before[i];
        // Old and new rows are compared by index, so the file must keep the order of the schedule.
        // The comment is the last part of the text and gives way to an empty one; the cut is made
        // at the last space, so the old comment must hold none.
        b = b.left(b.lastIndexOf(' ')) + " \"\"";
        if (after[i] != b) ++changed;
    }
    EXPECT_EQ(changed, 1) << after.join('\n').toStdString();
    // A finished replacement removes its own marker; one left here would make the next start act
    // on it.
    EXPECT_FALSE(QFile::exists(MarkerPath()));

    // Two records of one triple give two rows.
    sx.goTop();
    std::vector<shtat::ShtatValues> rows = RowsToLoad(sx);
    // The first row is added once more at the end. ZamenaShtat must write it as a row of its own,
    // which gives 23, and keep the order of the vector, which makes the first and the last row
    // equal.
    rows.push_back(rows.front());
    QString reason;
    ASSERT_TRUE(ZamenaShtat(rows, reason)) << reason.toStdString();
    EXPECT_EQ(shtatRows().size(), 23);
    EXPECT_EQ(shtatRows().first(), shtatRows().last());

    // The finishing step without a test or a question replaces it the same way.
    script.clear();
    // sx still holds the rows as loaded from the file, so this brings the 23 rows back to the same
    // 22.
    ASSERT_TRUE(PerenosShtat(sx));
    EXPECT_EQ(script.messages(), QStringList{"Перенос штатного расписания завершен."});
    EXPECT_EQ(shtatRows(), after);
}

TEST_F(ZagruzShtatTest, TheFormRefusesWithoutLoadableRowsAndDisablesItsButtonAfterALoad) {
    QTemporaryDir d;
    data::Cursor& sx = load(demoFile(d));
    s().select("ShtatXml");
    BrowZagruzShtatForm form(sx);
    form.show();
    ASSERT_TRUE(form.OkFinishZagruz->isEnabled());
    // A cancelled question loads nothing, so the button has to stay usable; the confirmed load is
    // what switches it off. Spravka must still answer afterwards.
    script.answer(forms::Button::Cancel, "загрузить штатное расписание ?");
    form.OkFinishZagruz->click();
    EXPECT_TRUE(form.OkFinishZagruz->isEnabled());
    script.clear();
    script.answer(forms::Button::Ok, "загрузить штатное расписание ?");
    form.OkFinishZagruz->click();
    EXPECT_FALSE(form.OkFinishZagruz->isEnabled());
    script.clear();
    form.Spravka->click();
    EXPECT_EQ(script.messages().size(), 1);
    form.close();

    // Nothing loadable: refused without dividing by the count.
    data::Cursor& none = UseTempPrg(s(), QStringLiteral("ShtatXml"));
    FillShtatXml(none, ReadShtat(doc(rec("Нет", "Нет", "1"))));
    LookupMappings(none);
    script.clear();
    // No answer is queued and a single message is expected: the refusal has to come before the
    // question.
    EXPECT_FALSE(OkFinishZagruz(none));
    EXPECT_EQ(script.messages(),
              QStringList{kErr + "Загружаемые записи отсутствуют.\rЗагрузка проводится не будет."});
}

TEST_F(ZagruzShtatTest, AFailingWriteLeavesExactlyTheOldRows) {
    // SetUp has already started the full demo, so that session is closed before the folder is
    // exchanged for the small one.
    closeMain();
    f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate(), smallSchedule());
    start(*f);
    QTemporaryDir d;
    std::vector<shtat::ShtatValues> rows;
    {
        data::Cursor& sx = load(writeFile(d.path(), smallFile()));
        // Taken as plain values, which outlive the cursor and the session resets of the walk.
        rows = RowsToLoad(sx);
        ASSERT_EQ(rows.size(), 4u);
        s().close("ShtatXml");
    }
    closeMain();
    shell::ResetSession();
    bool ok = false;
    QString reason;
    // For each trial prepare starts a session, action replaces the rows while a write fails, check
    // judges the outcome and cleanup takes the session down. ok and reason are cleared in prepare,
    // so the result of one trial cannot be taken for that of the next.
    testsupport::FaultWalkSpec spec;
    spec.dir = dir();
    spec.only = {"Shtat"};
    spec.prepare = [&] {
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*f);
        ok = false;
        reason.clear();
    };
    spec.action = [&] { ok = ZamenaShtat(rows, reason); };
    spec.check = [&](const testsupport::FaultTrial& t) {
        testsupport::ExpectBeforeOrAfter(t);
        // Unchanged rows must not be reported as a success. The four rows of the file differ from
        // the three present, so the states before and after cannot be confused.
        if (t.now == t.before) {
            EXPECT_FALSE(ok) << t.n;
        }
        // A failure needs a reason, because the message shown to the user quotes it.
        if (!ok) {
            EXPECT_FALSE(reason.isEmpty()) << t.n;
        }
        // Only a replacement done whose marker could not be removed leaves it: the next start drops it.
        if (QFile::exists(MarkerPath())) {
            EXPECT_TRUE(ok) << t.n;
            EXPECT_EQ(t.now, t.after) << t.n;
        }
        // The index tags must agree with the rows in every outcome, failures included.
        EXPECT_TRUE(testsupport::TagProblems(shell::Sess()).isEmpty()) << t.n;
    };
    spec.cleanup = [&] {
        closeMain();
        shell::ResetSession();
    };
    // A lower bound on the number of trials, so that a walk that stopped early does not pass.
    EXPECT_GT(testsupport::FaultWalk(spec), 7);
}

TEST_F(ZagruzShtatTest, AFailureShowsItsReasonAndTheOldScheduleStays) {
    QTemporaryDir d;
    data::Cursor& sx = load(demoFile(d));
    const QStringList before = shtatRows();
    // Declared outside the block so that it outlives its use there. The usual file system is back
    // before shtatRows reads the result.
    dbf::FaultyFileSystem faulty;
    faulty.failNthWriting(5);
    {
        dbf::ScopedFileSystem use(faulty);
        script.answer(forms::Button::Ok, "загрузить штатное расписание ?");
        EXPECT_FALSE(OkFinishZagruz(sx));
    }
    // The first message gives the counts of rows to delete and to add, the second the failure with
    // its reason.
    ASSERT_EQ(script.messages().size(), 2);
    EXPECT_TRUE(script.messages()[1].startsWith(kErr + "Штатное расписание не заменено: "))
        << script.messages()[1].toStdString();
    EXPECT_TRUE(script.messages()[1].endsWith("."));
    EXPECT_EQ(shtatRows(), before);
}

TEST_F(ZagruzShtatTest, AMarkerLeftByAKilledCopyIsCompletedOrTakenBackAtTheNextStart) {
    QTemporaryDir d;
    data::Cursor& sx = load(demoFile(d));
    const std::vector<shtat::ShtatValues> rows = RowsToLoad(sx);
    const QStringList before = shtatRows();
    // As a copy killed after appending every new row and deleting two old ones.
    auto half = [&](bool allAppended) {
        data::Cursor& c = cur("Shtat");
        const uint32_t start = c.recordCount();
        QString marker = QString::number(start) + " " + QString::number(rows.size()) + "\n";
        for (c.goTop(); !c.eof(); c.skip()) marker += QString::number(c.recno()) + "\n";
        QFile m(MarkerPath());
        EXPECT_TRUE(m.open(QIODevice::WriteOnly));
        m.write(marker.toLatin1());
        m.close();
        for (size_t i = 0; i < (allAppended ? rows.size() : 3); ++i)
            c.appendRecord(shtat::ShtatRecord(rows[i]));
        // With records 1 and 2 deleted the old rows are half removed, so taking back has to
        // restore two of them and completing has to remove the other 20.
        for (uint32_t r : {1u, 2u}) {
            data::RecordLock lock(c, r);
            c.deleteRecord();
            lock.commit();
        }
    };
    // Three of 22 new rows are there, so the replacement cannot be completed and the old schedule
    // has to return, the two deleted rows included.
    half(false);
    ZavershitZamenuShtat();
    EXPECT_EQ(shtatRows(), before);
    EXPECT_FALSE(QFile::exists(MarkerPath()));
    // With all the new rows appended it has to be carried through instead. This time the test does
    // not call ZavershitZamenuShtat: the session is taken down and set up again, and the start has
    // to finish the work.
    half(true);
    s().close("ShtatXml");
    closeMain();
    shell::ResetSession();
    app::InstallModules(shell::Sess(), shell::Vars());
    start(*f);
    EXPECT_EQ(shtatRows().size(), 22);
    EXPECT_NE(shtatRows(), before);
    EXPECT_FALSE(QFile::exists(MarkerPath()));
}

TEST_F(ZagruzShtatTest, TheReplacementWaitsWhileTheOtherCopyHoldsTheOperationLock) {
    QTemporaryDir d;
    data::Cursor& sx = load(demoFile(d));
    const std::vector<shtat::ShtatValues> rows = RowsToLoad(sx);
    // A second process opens the same folder, because the lock has to be held by another copy and
    // not by this session.
    testsupport::PeerProcess peer(QStringLiteral(SHTAT_PEER), {dir()},
                                  testsupport::PeerProcess::Ending::Kill);
    ASSERT_TRUE(peer.started());
    ASSERT_EQ(peer.readLine(20000), "started");
    ASSERT_EQ(peer.run("lockoper", 20000), "ok");
    const QStringList before = shtatRows();
    QStringList whileHeld;
    bool released = false;
    // The timer can fire only if ZamenaShtat lets events run while it waits. The rows are read
    // while the peer still holds the lock, and only then is it released; the other order would not
    // show whether something had been written too early.
    QTimer::singleShot(1500, [&] {
        whileHeld = shtatRows();
        released = peer.run("unlockoper", 20000) == "ok";
    });
    QElapsedTimer t;
    t.start();
    QString reason;
    ASSERT_TRUE(ZamenaShtat(rows, reason)) << reason.toStdString();
    // The clock starts after the timer is set, so a little less than 1500 ms may be measured; 1400
    // leaves room for that.
    EXPECT_GE(t.elapsed(), 1400);
    EXPECT_TRUE(released);
    EXPECT_EQ(whileHeld, before);
    bool waited = false;
    for (const auto& w : script.shown(forms::Kind::Wait))
        if (w.text == "Операция блокирована") waited = true;
    EXPECT_TRUE(waited);
    EXPECT_NE(shtatRows(), before);
    peer.send("exit");
}

TEST(ZagruzShtatKill, AKilledReplacementLeavesTheOldOrTheNewScheduleAfterTheNextStart) {
    shelltest::ensureApplication();
    // No session is started in this process: the work is done by peer processes, which can be
    // killed without ending the test.
    shelltest::ShellFolder folder(QDate::currentDate(), smallSchedule());
    QTemporaryDir d;
    {
        // The enclosing block closes the file, so its content is written out before a peer reads
        // it.
        QFile out(d.filePath("Shtat.xml"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(hrfile::cp1251(smallFile()));
    }
    // A peer first reads the file with the setup command and is then killed during zamenashtat;
    // "replaced" is the answer of one that got to the end.
    testsupport::KillWalkSpec spec;
    spec.dir = folder.dir();
    spec.program = QStringLiteral(SHTAT_SINHRON_PEER);
    spec.args = {folder.dir()};
    spec.only = {"Shtat"};
    spec.setup = {"chitatshtat " + d.filePath("Shtat.xml")};
    spec.action = {"zamenashtat"};
    spec.answer = "replaced";
    spec.check = [&](const testsupport::KillTrial& t) {
        // The next start completes or takes back what the kill left: never a mix.
        EXPECT_TRUE(t.now.problems.isEmpty()) << t.n;
        if (t.now == t.before || t.now == t.after) return;
        // A peer without commands does no more than start and end, and that start has to settle
        // the mixture one way or the other.
        testsupport::RunPeer(spec.program, spec.args, {});
        const testsupport::FolderState next = testsupport::ReadFolderState(t.dir, t.only);
        EXPECT_TRUE(next == t.before || next == t.after) << t.n << " " << t.before.diff(next).toStdString();
    };
    EXPECT_GT(testsupport::KillWalk(spec), 7);
}

namespace {

// With LORVEK_SHOT_DIR set, the form's picture is kept there (a look at it by hand).
void shot(QWidget* w, const QString& name) {
    if (qEnvironmentVariableIsEmpty("LORVEK_SHOT_DIR")) return;
    w->grab().save(qEnvironmentVariable("LORVEK_SHOT_DIR") + "/" + name + ".png");
}

}  // namespace

TEST_F(ZagruzShtatTest, FromTheMenuThroughTheListToTheLoadedSchedule) {
    // The files go to the mapped drive, where the load form finds Shtat.xml by itself and asks
    // about it, so no file has to be picked.
    mkdata::writeHrFiles(f->drive.path());
    const QStringList before = shtatRows();
    bool listed = false;
    // Each handler is registered before the click that opens its form, because a modal form holds
    // that click until it is closed. For the same reason the handlers are nested and each ends by
    // pressing Exit; without it the form outside would not get control back.
    testsupport::whenModal<RegimZagruzShtatForm>([&](RegimZagruzShtatForm* r) {
        EXPECT_EQ(r->windowTitle(), "Интеграция (загрузка из кадровой программы МО, штатное расписание)");
        shot(r, "RegimZagruzShtat");
        testsupport::whenModal<ZagruzShtatXmlForm>([&](ZagruzShtatXmlForm* z) {
            shot(z, "ZagruzShtatXml");
            testsupport::whenModal<BrowZagruzShtatForm>([&](BrowZagruzShtatForm* b) {
                listed = true;
                EXPECT_EQ(b->windowTitle(), "Штатное расписание для загрузки");
                // All 23 records are listed, the one that cannot be loaded too; the first column
                // is there to mark such records.
                EXPECT_EQ(b->Grid1->model()->rowCount(), 23);
                EXPECT_EQ(b->Grid1->model()->headerData(0, Qt::Horizontal).toString(), "Не загружать");
                shot(b, "BrowZagruzShtat");
                b->Grid1->setFocus();
                // Tab has to leave the grid for the next control instead of moving on to another
                // cell.
                QTest::keyClick(b->Grid1, Qt::Key_Tab);
                EXPECT_EQ(b->focusWidget(), b->SootvOtd);
                script.answer(forms::Button::Ok, "загрузить штатное расписание ?");
                b->OkFinishZagruz->click();
                EXPECT_FALSE(b->OkFinishZagruz->isEnabled());
                b->Exit->click();
            });
            script.answer(forms::Button::Ok, "загрузить файл");
            z->OkZagruz->click();
            z->Exit->click();
        });
        r->Zagruz->click();
        r->Exit->click();
    });
    shell::runMenuProcedure(QStringLiteral("ZagruzShtat"));
    // Set only in the innermost handler, so a chain that broke off earlier is noticed here.
    EXPECT_TRUE(listed);
    EXPECT_TRUE(script.messages().contains("Загрузка штатного расписания завершена."))
        << script.messages().join("|").toStdString();
    EXPECT_NE(shtatRows(), before);
    // Leaving the forms has to close the temporary table as well.
    EXPECT_EQ(s().find("ShtatXml"), nullptr);
}
