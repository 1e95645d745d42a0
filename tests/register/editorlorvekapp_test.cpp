// "Из базы" of the post-assignment editor: the files of the base, the identity that must still be
// empty, a base lacking a column, what a chosen worker brings into the copy, and the picker
// "Выбор работника" with its search.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/modules.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/data/tabledef.h"
#include "platform/dbf/table.h"
#include "platform/forms/grid.h"
#include "register/editor/lorvekapp.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

// Compared by exact equality further down, so the trailing carriage return counts as part of the
// message.
const QString kRefused = QStringLiteral("Ошибочное действие!\r");

// Each test builds the base itself with makeBase, so the first one can start with no files at all.
// SetUp leaves an Append copy whose identity is still blank, the state IzBazy demands. A test then
// passes IzBazy a callback from choose in place of the picker, and the last one drives the real
// dialog through IzBazyDialog.
class EditorLorvekApp : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(QDate(2026, 3, 12));
        start(*folder);
        // The refusal for missing files quotes this address, so it is fixed here for the literal
        // text in the first test.
        shell::var::EmailZent = QStringLiteral("zent@lorvek.test");
        copy = shttdol::PrepareCopy(shttdol::Mode::Append, {}, {}, QDate(2026, 3, 12), names);
    }
    // The base in the program folder with two workers, one with a certificate.
    void makeBase(const QString& without = {}) {
        // Taken by value: dropping a column below changes this definition and leaves the shared
        // catalogue as it was.
        data::TableDef def = *data::Catalogue::instance().find(QStringLiteral("LorvekApp"));
        if (!without.isEmpty())
            std::erase_if(def.fields, [&](const dbf::FieldSpec& f) { return f.name == without; });
        data::create(def, shell::ProgramDir(), true);
        // An empty index file is enough, since the tests that succeed run with one.
        QFile cdx(shell::ProgramFile(QStringLiteral("LorvekApp.cdx")));
        // ASSERT_TRUE leaves with a plain return, so makeBase has to stay void.
        ASSERT_TRUE(cdx.open(QIODevice::WriteOnly));
        cdx.close();
        // Written as the centre's program writes it, past the catalogue's read-only mark.
        auto table = dbf::Table::open(data::tablePath(def, shell::ProgramDir()));
        // Both workers get the same values except the surname and the certificate mark.
        auto add = [&](const char* fam, bool sertif) {
            data::Record r;
            r.set(QStringLiteral("Fam"), core::Value(QString::fromUtf8(fam)));
            r.set(QStringLiteral("Im"), core::Value(QStringLiteral("Анна")));
            r.set(QStringLiteral("Otch"), core::Value(QStringLiteral("Петровна")));
            r.set(QStringLiteral("bDate"), core::Value(QDate(1990, 2, 3)));
            r.set(QStringLiteral("PensN"), core::Value(QStringLiteral("112-233-445 95")));
            r.set(QStringLiteral("Inn"), core::Value(QStringLiteral("500100732259")));
            r.set(QStringLiteral("cUcheb"), core::Value(4601));
            r.set(QStringLiteral("SeriaDipl"), core::Value(QStringLiteral("1035")));
            r.set(QStringLiteral("cSpecDipl"), core::Value(40201));
            r.set(QStringLiteral("cSpcDopObr"), core::Value(103));
            r.set(QStringLiteral("DateDopObr"), core::Value(QDate(2014, 8, 31)));
            r.set(QStringLiteral("cSpec"), core::Value(103));
            r.set(QStringLiteral("OkSertif"), core::Value(sertif));
            // Filled for the worker without a certificate too. The blank SeriaSert and RegNomSert
            // expected for Осипова therefore prove that the mark keeps them out, not an empty
            // base.
            r.set(QStringLiteral("SeriaSert"), core::Value(QStringLiteral("A-1")));
            r.set(QStringLiteral("RegNomSert"), core::Value(QStringLiteral("77")));
            r.set(QStringLiteral("cKateg"), core::Value(2));
            r.set(QStringLiteral("DateKateg"), core::Value(QDate(2022, 1, 1)));
            r.set(QStringLiteral("cGragd"), core::Value(3));  // not read by this editor
            std::vector<core::Value> values;
            // Values are appended by position, so they follow the order of def.fields. A column
            // not set above gets the blank of its own type, and a value whose column was dropped
            // is simply not looked up.
            for (const dbf::FieldSpec& f : def.fields) {
                const core::Value* v = r.find(f.name);
                values.push_back(v ? *v : data::Cursor::blankRecord({f}).valueAt(0));
            }
            table->append(values);
        };
        add("Березина", true);
        add("Осипова", false);
        table->close();
    }
    // Chooses the first row whose surname holds the text.
    std::function<bool(data::Cursor&)> choose(const char* fam) {
        // Sets no filter itself: the cursor handed over must already heed StrPoisk, so goTop lands
        // on the first match, or at the end of file when there is none, which counts as nothing
        // chosen. The captured pointer is good because callers pass literals.
        return [fam](data::Cursor& a) {
            regvar::StrPoisk = QString::fromUtf8(fam);
            a.goTop();
            return !a.eof();
        };
    }
    std::unique_ptr<shelltest::ShellFolder> folder;
    shttdol::TableNames names;
    shttdol::Copy copy;
};

TEST_F(EditorLorvekApp, WithoutBothFilesTheCentreIsToBeAsked) {
    const QString text =
        kRefused + QStringLiteral(
                       "Не обнаружена база работников.\rЗапросите в ЗЕНТ файлы LorvekApp.dbf и "
                       "LorvekApp.cdx, отправив запрос по закрытой сети на адрес zent@lorvek.test, "
                       "разместите файлы в одном каталоге с файлом Lorvek.dbf.");
    EXPECT_FALSE(shttdol::IzBazy(copy, names, choose("Бер")));
    EXPECT_EQ(script.messages(), QStringList{text});
    makeBase();
    // The table stays and the index goes: one missing file gives the same text as two.
    QFile::remove(shell::ProgramFile(QStringLiteral("LorvekApp.cdx")));
    // Messages pile up in the script; without this the next comparison would see two.
    script.clear();
    EXPECT_FALSE(shttdol::IzBazy(copy, names, choose("Бер")));
    EXPECT_EQ(script.messages(), QStringList{text});
}

TEST_F(EditorLorvekApp, AnIdentityPartlyTypedIsRefused) {
    makeBase();
    // One filled field is enough for the refusal, even though it matches a worker of the base.
    copy.row.Fam = QStringLiteral("Березина");
    EXPECT_FALSE(shttdol::IzBazy(copy, names, choose("Бер")));
    EXPECT_EQ(script.messages(),
              QStringList{kRefused + QStringLiteral("Подружаемые реквизиты частично заполнены.")});
    EXPECT_EQ(copy.row.Inn, QString());
}

TEST_F(EditorLorvekApp, ABaseLackingAColumnCopiesNothing) {
    makeBase(QStringLiteral("RegNomSert"));
    // A snapshot of the whole row, so that a partial copy made before the missing column was
    // noticed would show.
    const LorvekRow before = copy.row;
    EXPECT_FALSE(shttdol::IzBazy(copy, names, choose("Бер")));
    ASSERT_EQ(script.messages().size(), 1);
    // Checked in pieces and not as one literal text, unlike the refusals above.
    EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("нет поля RegNomSert.")));
    EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("LorvekApp.dbf")));
    EXPECT_TRUE(copy.row == before);
    // The base must not stay open in the session after a refusal; the next test asks the same
    // after a success.
    EXPECT_EQ(shell::Sess().find(QStringLiteral("LorvekApp")), nullptr);
}

TEST_F(EditorLorvekApp, TheChosenWorkerComesWithHisEducationAndCertificate) {
    makeBase();
    ASSERT_TRUE(shttdol::IzBazy(copy, names, choose("бер")));  // small letters find the capital
    EXPECT_EQ(shell::Sess().find(QStringLiteral("LorvekApp")), nullptr);
    const LorvekRow& r = copy.row;
    EXPECT_EQ(r.Fam, QStringLiteral("Березина"));
    EXPECT_EQ(r.bDate, QDate(1990, 2, 3));
    EXPECT_EQ(r.PensN, QStringLiteral("112-233-445 95"));
    EXPECT_EQ(r.Inn, QStringLiteral("500100732259"));
    EXPECT_EQ(r.cSpcDopObr, 103);
    EXPECT_EQ(r.SeriaSert, QStringLiteral("A-1"));
    EXPECT_EQ(r.RegNomSert, QStringLiteral("77"));
    EXPECT_EQ(r.cKateg, 2);
    EXPECT_EQ(r.cGragd, 1);  // the new row's own, not the base's
    // The base holds codes, the copy also wants their names: 4601 gives the university, while
    // 40201 and 103, though different codes, both read "Педиатрия (Врачи)".
    EXPECT_EQ(copy.Ucheb, QStringLiteral("Северогорский государственный медицинский университет"));
    EXPECT_EQ(copy.SpecDipl, QStringLiteral("Педиатрия (Врачи)"));
    EXPECT_EQ(copy.SpcDopObr, QStringLiteral("Педиатрия (Врачи)"));
    EXPECT_EQ(copy.Spec, QStringLiteral("Педиатрия (Врачи)"));
    // Without a certificate its details stay as the copy had them.
    shttdol::Copy other = shttdol::PrepareCopy(shttdol::Mode::Append, {}, {}, QDate(2026, 3, 12), names);
    // Needs a copy of its own: the first one now has its identity filled and would be refused.
    ASSERT_TRUE(shttdol::IzBazy(other, names, choose("Оси")));
    EXPECT_EQ(other.row.Fam, QStringLiteral("Осипова"));
    EXPECT_FALSE(other.row.OkSertif);
    EXPECT_EQ(other.row.SeriaSert, QString());
    EXPECT_EQ(other.row.RegNomSert, QString());
}

TEST_F(EditorLorvekApp, ThePickerSearchesBySurnameAndKeepsTheFocusWhenNoneIsFound) {
    makeBase();
    // Set up before the dialog is opened, because IzBazyDialog does not return until the dialog
    // closes; the lambda runs while it is open.
    testsupport::whenModal<SelectLorvekApp>([&](SelectLorvekApp* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Выбор работника"));
        // Before a search both workers are listed.
        EXPECT_EQ(d->Grid->model()->rowCount(), 2);
        d->StrPoisk->setFocus();
        d->StrPoisk->setText(QStringLiteral("Нет такой"));
        QTest::keyClick(d->StrPoisk, Qt::Key_Return);
        EXPECT_EQ(script.messages(), QStringList{kRefused + QStringLiteral("Работник не найден.")});
        EXPECT_EQ(d->focusWidget(), d->StrPoisk);
        d->StrPoisk->setText(QStringLiteral("оси"));
        QTest::keyClick(d->StrPoisk, Qt::Key_Return);
        // The search narrows the list from two rows to one, again ignoring case.
        EXPECT_EQ(d->Grid->model()->rowCount(), 1);
        // Still the single message of the failed search: a successful one adds nothing.
        EXPECT_EQ(script.messages().size(), 1);
        // Return in the search field searches, Return in the grid takes the current row and closes
        // the dialog, so the focus has to move first.
        d->Grid->setFocus();
        QTest::keyClick(d->Grid, Qt::Key_Return);
    });
    ASSERT_TRUE(IzBazyDialog(copy, names));
    EXPECT_EQ(copy.row.Fam, QStringLiteral("Осипова"));
}

}  // namespace
