/*
 * Drives the accreditation list, its editor and the load from the federal register on a data
 * folder made anew for each test. The fixture gives the table one record, opens the gate flag and
 * installs a recorder for register calls; a test then chooses a worker, enters the section and
 * clicks buttons, building the editor itself inside the list's opener hook. Results are read from
 * the scripted dialogs, the recorded calls and the table's files on disk. Answers to questions are
 * queued before the click that asks them. The closing test needs no shell and checks the enabling
 * rules as a plain function.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include "personal_file/akkred/frmrakkred.h"
#include "personal_file/variables.h"
#include "platform/forms/scripteddialogs.h"
#include "shell/messages.h"
#include "tests/personal_file/pffolder.h"

namespace {

const char* const kClosing = "Процесс загрузки данных об аккредитации с ФРМР завершен.";

// A complete record, so the tests can watch fields being emptied. The editor shows place 5 as the
// Северогорск institute and additional speciality 1 as "Терапия".
mkdata::Row akkred(int cPrsnl) {
    return {{"cPrsnl", cPrsnl},      {"NomerDok", "94679017"}, {"SeriaDok", "3500"},
            {"RegNomer", "3521802"}, {"cVidAkkred", 3},        {"DateAkkred", QDate(2024, 5, 10)},
            {"cVuzSuz", 5},          {"cSpecObr", 0},          {"cSpecDop", 1}};
}

// Worker 2 has one accreditation record, worker 1 none.
class Akkred : public pftest::PfShell {
  protected:
    void SetUp() override {
        mkdata::FolderOptions o = pftest::folderOptions();
        // Replaces the table's demo rows before the folder is written, so the row counts in the
        // tests depend on this one record alone.
        o.replace[QStringLiteral("FrmrAkkred")] = {akkred(2)};
        folder = std::make_unique<shelltest::ShellFolder>(pftest::kToday, o);
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
        frmr = std::make_unique<testsupport::RecordingFrmr>();
        // The gate is a global, set again for each test; the test of the closed gate turns it off
        // before it builds its list.
        pfvar::OkAkkred = true;
    }
    void inSection(const std::function<void()>& body) { pf::OpenSection(pf::AkkredSection(), body); }

    // Every file of the table in the data folder (the table and its change journal), byte by byte.
    static QMap<QString, QByteArray> tableFiles() {
        // The map is keyed by file name, so comparing two of them also notices a file that
        // appeared or vanished, not just changed bytes.
        QMap<QString, QByteArray> out;
        const QDir dir(shell::Vars().get(QStringLiteral("PathDbf")).text());
        for (const QString& name : dir.entryList(QDir::Files))
            if (name.startsWith(QLatin1String("frmrakkred"), Qt::CaseInsensitive)) {
                QFile f(dir.filePath(name));
                EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
                out[name] = f.readAll();
            }
        return out;
    }
};

TEST_F(Akkred, AddSaveAndDeleteRefuseAndLeaveTheTableAndTheQueueAlone) {
    const QMap<QString, QByteArray> before = tableFiles();
    // Two empty maps would compare equal at the end and prove nothing, so the snapshot must hold
    // at least one file.
    ASSERT_FALSE(before.isEmpty());
    // Worker 1: an empty list. "Добавить" opens a blank first accreditation; its "Записать" refuses.
    openWorker(1);
    inSection([&] {
        data::Cursor& t = cursor("FrmrAkkred");
        pf::FrmrAkkredList list(t);
        int opened = 0;
        // The hook receives what the list prepared for the editor. The form is built here on that
        // row, so the test can press its buttons directly.
        list.editorOpener = [&](const QString& mode, data::Record row, uint32_t recno) {
            ++opened;
            EXPECT_EQ(mode, QStringLiteral("APPEND"));
            pf::EditFrmrAkkred f(t, std::move(row), mode, recno);
            f.Init();
            EXPECT_EQ(f.cVidAkkred->currentText(), QStringLiteral("Первичная аккредитация"));
            // The button stays enabled: the refusal is a message given on the click, not a greyed
            // button.
            EXPECT_TRUE(f.Zapisat->isEnabled());
            f.DateAkkred->setValue(QDate(2025, 6, 1));
            f.NomerDok->setText(QStringLiteral("12345678"));
            f.Zapisat->click();
        };
        list.Dobavit->click();
        // The checks inside the hook run only if the hook is called, so the count shows that they
        // did.
        EXPECT_EQ(opened, 1);
        list.Udalit->click();  // no row of the worker: nothing
    });
    // Worker 2: his record opens, its "Записать" refuses, "Удалить" refuses, a second "Добавить" too.
    openWorker(2);
    inSection([&] {
        data::Cursor& t = cursor("FrmrAkkred");
        pf::FrmrAkkredList list(t);
        // This hook expects EDIT. If the "Добавить" below got as far as opening an editor, the
        // mode would differ and the check would fail.
        list.editorOpener = [&](const QString& mode, data::Record row, uint32_t recno) {
            EXPECT_EQ(mode, QStringLiteral("EDIT"));
            pf::EditFrmrAkkred f(t, std::move(row), mode, recno);
            f.Init();
            EXPECT_EQ(
                f.VuzSuz->text(),
                QStringLiteral("Северогорский институт повышения квалификации специалистов здравоохранения"));
            EXPECT_EQ(f.Spec->text(), QStringLiteral("Терапия"));
            // A changed value gives the save something to write; the byte comparison at the end
            // shows that it never reached the table.
            f.RegNomer->setText(QStringLiteral("999"));
            f.Zapisat->click();
        };
        list.Redaktirovat->click();
        list.Udalit->click();
        list.Dobavit->click();
        EXPECT_EQ(t.count(), 1);
    });
    const QString save = pf::AkkredSaveRefusal();
    // The whole log in order: the save for worker 1, the save for worker 2, the deletion, the
    // second addition. Four entries for five refusable clicks also prove that "Удалить" on the
    // empty list of worker 1 said nothing.
    EXPECT_EQ(
        script.messages(),
        (QStringList{
            QStringLiteral("Ошибочное действие!\r") + save, QStringLiteral("Ошибочное действие!\r") + save,
            QStringLiteral("Ошибочное действие!\rУдаление для МО отключено.\rИнформация об аккредитации "
                           "медицинских работников будет вноситься или удаляться Минздравом России."),
            QStringLiteral("Ошибочное действие!\rНа данный момент можно занести только одну запись по "
                           "аккредитации.")}));
    // Above, the save text is compared with what the same function returns, so its wording is
    // pinned down here, line by line.
    EXPECT_EQ(
        save.split(QLatin1Char('\r')),
        (QStringList{
            "Запись для МО отключена.",
            "Информация об аккредитации медицинских работников будет вноситься Минздравом России.",
            "На портале ФРМР в блоке <Образование> имеется возможность заполнить вкладку "
            "<Свидетельство об аккредитации специалиста> сведениями из регистра обучающихся (при их "
            "наличии).",
            "Если информация об аккредитации на портале ФРМР отсутствует, то обратитесь в СТП ЕГИСЗ."}));
    EXPECT_TRUE(frmr->calls.empty());
    EXPECT_EQ(tableFiles(), before);
}

TEST_F(Akkred, TheTemporaryCertificateAndTheDateClearWhatTheyMakeMeaningless) {
    openWorker(2);
    inSection([&] {
        data::Cursor& t = cursor("FrmrAkkred");
        pf::FrmrAkkredList list(t);
        list.editorOpener = [&](const QString& mode, data::Record row, uint32_t recno) {
            pf::EditFrmrAkkred f(t, std::move(row), mode, recno);
            f.Init();
            EXPECT_TRUE(f.VibratVuzSuz->isEnabled());
            EXPECT_TRUE(f.SeriaDok->isEnabled());
            // The click ticks the temporary certificate. The serial, the number and the place are
            // closed and emptied, and the place loses its code in the row as well as its text on
            // the form.
            f.OkVremSvid->click();
            EXPECT_FALSE(f.SeriaDok->isEnabled());
            EXPECT_FALSE(f.NomerDok->isEnabled());
            EXPECT_EQ(f.SeriaDok->text(), QString());
            EXPECT_EQ(f.NomerDok->text(), QString());
            EXPECT_EQ(f.VuzSuz->text(), QString());
            EXPECT_EQ(f.row().get(QStringLiteral("cVuzSuz")).toInt(), 0);
            EXPECT_FALSE(f.VibratVuzSuz->isEnabled());
            // The second click unticks it. The place can be chosen again because the date of
            // 10.05.2024 is still there.
            f.OkVremSvid->click();
            EXPECT_TRUE(f.SeriaDok->isEnabled());
            EXPECT_TRUE(f.VibratVuzSuz->isEnabled());
            // Typing in the date clears the speciality; clearing it disables the place.
            EXPECT_EQ(f.Spec->text(), QStringLiteral("Терапия"));
            f.DateAkkred->setFocus();
            f.DateAkkred->selectAll();
            // A real key press is used instead of setValue, since it is typing that clears the
            // speciality. The code in the row goes to 0 along with the text, before the field is
            // left.
            QTest::keyClick(f.DateAkkred, Qt::Key_Delete);
            EXPECT_EQ(f.Spec->text(), QString());
            EXPECT_EQ(f.row().get(QStringLiteral("cSpecDop")).toInt(), 0);
            // The focus never leaves the field in this test, so the signal is sent by hand; the
            // place is checked after it.
            emit f.DateAkkred->editingFinished();
            EXPECT_FALSE(f.VibratVuzSuz->isEnabled());
        };
        list.Redaktirovat->click();
    });
}

TEST_F(Akkred, TheLoadEndsWithItsClosingNoticeWhateverItGave) {
    openWorker(1);
    // One result of a load: load plays the register's part while the request runs, messages is the
    // full list of notices expected, and rows is what the list's table must hold afterwards.
    struct Case {
        const char* outcome;
        std::function<void()> load;
        QStringList messages;
        int rows;
    };
    const Case cases[] = {
        {"declined", [] {}, {kClosing}, 0},
        {"no connection",
         [] { ErrorMes(QStringLiteral("Нет соединения с сервером.")); },
         {"Ошибочное действие!\rНет соединения с сервером.", kClosing},
         0},
        {"rows replaced",
         [] {
             data::Cursor& t = cursor("FrmrAkkred");
             t.appendBlank();
             t.setValue(QStringLiteral("cPrsnl"), 1);
             t.setValue(QStringLiteral("cVidAkkred"), 1);
             t.setValue(QStringLiteral("DateAkkred"), QDate(2025, 7, 1));
             t.commit();
             // Leaves another table current on purpose, so the check of the current alias after
             // the click has something to detect.
             shell::Sess().select(QStringLiteral("FrmrVuzSuz"));
         },
         {kClosing},
         1},
    };
    // The cases share one folder and the last one adds a row for worker 1, so the cases that
    // expect 0 rows have to come before it.
    for (const Case& c : cases) {
        // Both logs are emptied for each case, so the exact comparisons below see that case alone.
        script.clear();
        frmr->calls.clear();
        // The capture refers to an element of the cases array, which outlives the hook's use.
        frmr->onLoad = [&c](const QString&) { c.load(); };
        inSection([&] {
            data::Cursor& t = cursor("FrmrAkkred");
            pf::FrmrAkkredList list(t);
            script.answer(forms::Button::Ok,
                          QStringLiteral("отправить запрос на данные об аккредитации ФРМР ?"));
            list.Zagruz->click();
            EXPECT_EQ(shell::Sess().current().alias(), QStringLiteral("FrmrAkkred")) << c.outcome;
            EXPECT_EQ(t.count(), c.rows) << c.outcome;
        });
        // The question itself is not among the messages, only the notices are. With no connection
        // the error comes first and the closing notice still follows.
        EXPECT_EQ(script.messages(), c.messages) << c.outcome;
        // The size is asserted because the next lines index the first call.
        ASSERT_EQ(frmr->calls.size(), 1u) << c.outcome;
        EXPECT_EQ(frmr->calls[0].slot, QStringLiteral("ZaprosZagruzDataFrmr"));
        EXPECT_EQ(frmr->calls[0].kind, QStringLiteral("FrmrAkkred"));
    }
    // Declining the question asks nothing of the federal register.
    script.clear();
    frmr->calls.clear();
    inSection([&] {
        pf::FrmrAkkredList list(cursor("FrmrAkkred"));
        script.answer(forms::Button::Cancel, QStringLiteral("отправить запрос"));
        list.Zagruz->click();
    });
    EXPECT_TRUE(frmr->calls.empty());
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(Akkred, WithoutTheGateAddingAndDeletingAreOffAndTheLoadIsOn) {
    // The flag is cleared after SetUp has set it and before the list is built.
    pfvar::OkAkkred = false;
    openWorker(1);
    inSection([&] {
        pf::FrmrAkkredList list(cursor("FrmrAkkred"));
        EXPECT_FALSE(list.Dobavit->isEnabled());
        EXPECT_FALSE(list.Udalit->isEnabled());
        EXPECT_TRUE(list.Zagruz->isEnabled());
    });
}

}  // namespace

namespace {

// The viewer's inputs without a form: a temporary certificate closes the serial, the number and
// the place and empties them; a permanent one without a date closes and empties only the place.
TEST(AkkredEnabling, TheTemporaryCertificateAndTheDate) {
    pf::AkkredRow full;
    full.SeriaDok = QStringLiteral("3500");
    full.NomerDok = QStringLiteral("94679017");
    full.RegNomer = QStringLiteral("3521802");
    full.DateAkkred = QDate(2024, 5, 10);
    full.cVuzSuz = 5;
    full.cSpecDop = 1;
    const pf::AkkredTexts texts{QStringLiteral("Северогорский институт"), QStringLiteral("Терапия")};
    struct Case {
        const char* name;
        bool vrem;
        QDate date;
        // docOpen covers the serial and the number together, placeOpen the choice of the
        // institution.
        bool docOpen, placeOpen;
    };
    // All four combinations of the two inputs. The place is open in just one of them, permanent
    // and dated, while the serial and the number do not depend on the date.
    const Case cases[] = {
        {"permanent, dated", false, QDate(2024, 5, 10), true, true},
        {"permanent, no date", false, QDate(), true, false},
        {"temporary, dated", true, QDate(2024, 5, 10), false, false},
        {"temporary, no date", true, QDate(), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes its own copy, so full keeps the values that the results are compared
        // with.
        pf::AkkredRow copy = full;
        copy.OkVremSvid = c.vrem;
        copy.DateAkkred = c.date;
        const pf::AkkredEnabled e = pf::AkkredEnabling(copy, texts);
        EXPECT_EQ(e.SeriaDok, c.docOpen);
        EXPECT_EQ(e.NomerDok, c.docOpen);
        EXPECT_EQ(e.VibratVuzSuz, c.placeOpen);
        EXPECT_EQ(e.row.SeriaDok, c.docOpen ? full.SeriaDok : QString());
        EXPECT_EQ(e.row.NomerDok, c.docOpen ? full.NomerDok : QString());
        EXPECT_EQ(e.row.cVuzSuz, c.placeOpen ? 5 : 0);
        EXPECT_EQ(e.texts.VuzSuz, c.placeOpen ? texts.VuzSuz : QString());
        // The names here are short, so the hint is the whole text, and it is empty when the place
        // is closed.
        EXPECT_EQ(e.VuzSuzTip, e.texts.VuzSuz);
        // The speciality stays even without a date. Clearing it belongs to typing in the date
        // field, which the form test above covers, and not to this function.
        EXPECT_EQ(e.texts.Spec, texts.Spec);
        // What no input closes stays.
        EXPECT_EQ(e.row.RegNomer, full.RegNomer);
        EXPECT_EQ(e.row.cSpecDop, 1);
        EXPECT_EQ(e.row.DateAkkred, c.date);
    }
    // A long name's hint is its end.
    const QString longName = QString(10, QLatin1Char('a')) + QString(127, QLatin1Char('b'));
    EXPECT_EQ(pf::AkkredEnabling(full, pf::AkkredTexts{longName, {}}).VuzSuzTip,
              QString(127, QLatin1Char('b')));
}

}  // namespace
