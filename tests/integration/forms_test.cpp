// The worker import as the user goes through it: the menu bar, the two dialogs, the file in C:\,
// the list, a department mapped from the list, "Справочно" and "Продолжить загрузку".
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QTest>

#include "integration/sootv.h"
#include "integration/variables.h"
#include "integration/zagruzlrv.h"
#include "platform/core/drive.h"
#include "register/pickers/picker.h"
#include "shell/menu.h"
#include "shell/variables.h"
#include "tests/integration/fixture.h"

using inttest::withElement;

namespace {

// With LORVEK_SHOTS set (a folder), the screen is saved there as it stands (run under Xvfb).
void shot(const char* name) {
    // An unset variable reads as an empty array, so an ordinary run takes no pictures and skips
    // the waiting below.
    const QByteArray dir = qgetenv("LORVEK_SHOTS");
    if (dir.isEmpty()) return;
    // Ten rounds of 50 ms give the dialog about half a second to be laid out and painted before
    // the screen is grabbed.
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(50);
    }
    // Blocks until the tool exits, so the dialog cannot change under it; the exit code is dropped,
    // so a failed grab does not fail the test.
    QProcess::execute("import", {"-window", "root", QString::fromLocal8Bit(dir) + "/" + name + ".png"});
}

}  // namespace

class ZagruzForms : public inttest::Started {};

// Each dialog blocks the click or key that opens it, so its handler is registered beforehand and
// the handlers nest as the dialogs do. Code after an opening click runs once that dialog has
// closed.
TEST_F(ZagruzForms, FromTheMenuThroughTheListToTheProtocol) {
    hrfile::mapAll(s());
    // A copy of one worker with another СНИЛС, so it counts as a new person, and with a department
    // that has no counterpart yet. withElement returns the record unchanged if the element is
    // missing.
    const QString added =
        withElement(withElement(rowXml(26), "СНИЛС", "111-222-333 44"), "Отделение", "Кабинет УЗИ");
    // Put in before the closing tag, the new worker is the last in the file, which is why the grid
    // checks look for it at index 28.
    const QByteArray bytes =
        hrfile::cp1251(hrfile::registerXml(s()).replace("</Работники>", added + "</Работники>"));
    const QString c = core::mapPath("C:\\");
    QDir().mkpath(c);
    QFile out(c + "/Lorvek.xml");
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();

    script.answer(forms::Button::Ok, "загрузить файл " + core::shownPath("C:\\Lorvek.xml") + " ?");
    // An expectation in a handler that never runs cannot fail; these flags, checked at the end,
    // show that the inner dialogs were reached.
    bool listed = false, mapped = false;
    testsupport::whenModal<zagruzlrv::RegimZagruzLrvLpuForm>([&](zagruzlrv::RegimZagruzLrvLpuForm* r) {
        EXPECT_EQ(r->windowTitle(), "Интеграция (загрузка из кадровой программы МО, персонал)");
        shot("i46-regim");
        testsupport::whenModal<zagruzlrv::ZagruzLrvLpuXmlForm>([&](zagruzlrv::ZagruzLrvLpuXmlForm* z) {
            // The demo organisation takes the diplomas and the appointment data from the file.
            EXPECT_TRUE(z->findChild<QCheckBox*>("OkObnovDipl")->isChecked());
            EXPECT_FALSE(z->findChild<QCheckBox*>("OkObnovDipl")->isEnabled());
            shot("i46-zagruz");
            testsupport::whenModal<zagruzlrv::BrowZagruzForm>([&](zagruzlrv::BrowZagruzForm* b) {
                listed = true;
                QStringList waits;
                for (const forms::Shown& w : script.shown(forms::Kind::Wait)) waits << w.text;
                EXPECT_TRUE(waits.contains("Идет считывание файла ...")) << waits.join('|').toStdString();
                EXPECT_TRUE(waits.contains("Идет считывание файла: 100 %")) << waits.join('|').toStdString();
                EXPECT_TRUE(waits.contains("Идет проверка таблиц соответствия ..."))
                    << waits.join('|').toStdString();
                QAbstractItemModel* m = b->Grid1->model();
                // A failed ASSERT leaves only this handler, not the test; mapped then stays false
                // and is reported at the end as well.
                ASSERT_EQ(m->rowCount(), 29);  // 28 rows in use and the new one
                EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), "Не загр.");
                EXPECT_EQ(m->headerData(8, Qt::Horizontal).toString(), "Вид оклада");
                EXPECT_EQ(m->data(m->index(0, 8)).toString(), "основной");
                // Only the unmapped department holds the new row back: its tick is set here and
                // must be gone after the mapping below.
                EXPECT_EQ(m->data(m->index(28, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
                EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
                // Tab has to leave the grid for the button instead of moving to the next cell.
                b->Grid1->setFocus();
                QTest::keyClick(b->Grid1, Qt::Key_Tab);
                EXPECT_EQ(b->focusWidget(), b->SootvOtd);
                b->Grid1->selectRow(28);
                shot("i46-browzagruz");

                testsupport::whenModal<sootv::SootvForm>([&](sootv::SootvForm* so) {
                    EXPECT_EQ(so->windowTitle(), "Соответствие отделений");
                    QAbstractItemModel* sm = so->Grid1->model();
                    // The row is sought by name, so the test does not depend on the sort order; -1
                    // means not found and stops at the assertion.
                    int row = -1;
                    for (int i = 0; i < sm->rowCount(); ++i)
                        if (sm->data(sm->index(i, 0)).toString() == "Кабинет УЗИ") row = i;
                    ASSERT_GE(row, 0);
                    EXPECT_EQ(sm->data(sm->index(row, 1)).toString(), "");
                    EXPECT_FALSE(sm->data(sm->index(0, 1)).toString().isEmpty());
                    so->Grid1->selectRow(row);
                    shot("i46-sootvotd");
                    testsupport::whenModal<sootv::EditSootvForm>([&](sootv::EditSootvForm* e) {
                        EXPECT_EQ(e->NameLpu->text(), "Кабинет УЗИ");
                        testsupport::whenModal<pickers::PickerForm>([&](pickers::PickerForm* p) {
                            EXPECT_EQ(p->objectName(), "SelectOtd");
                            p->Grid1->selectRow(0);
                            p->OkSelect->click();
                        });
                        e->Vibor->click();
                        EXPECT_FALSE(e->NameLrv->text().isEmpty());
                        e->cVidOtd->setCurrentIndex(0);
                        e->cVidMp->setCurrentIndex(0);
                        e->cVidStruct->setCurrentIndex(3);
                        shot("i46-editsootvotd");
                        // Queued before the click, because the question is asked while the click
                        // is still running.
                        script.answer(forms::Button::Ok, "записать ?");
                        e->Zapis->click();
                        mapped = true;
                        e->Exit->click();
                    });
                    // Return opens the edit dialog on the selected row and comes back when it is
                    // closed; Escape then closes this one.
                    QTest::keyClick(so->Grid1, Qt::Key_Return);
                    QTest::keyClick(so->Grid1, Qt::Key_Escape);
                });
                b->SootvOtd->click();
                EXPECT_EQ(m->data(m->index(28, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
                // Forgets the earlier messages, since the next check compares the whole list.
                script.clear();
                b->Spravka->click();
                EXPECT_EQ(
                    script.messages(),
                    QStringList{"Всего обнаружено записей в файле Lorvek.xml: 29.\rБудет загружено записей: "
                                "29.\rНЕ будет загружено записей: 0."});
                script.clear();
                // A row in the middle, so that a comparison leaving the cursor at the top or the
                // end would be noticed.
                b->Grid1->selectRow(5);
                const uint32_t at = s().cursor("LorvekXml").recno();
                b->ZagruzToLrv->click();
                EXPECT_EQ(script.messages(),
                          QStringList{shell::notAvailableText("Завершающий этап загрузки данных")});
                EXPECT_EQ(script.shown(forms::Kind::Wait).front().text, "Идет сравнение данных ...");
                EXPECT_EQ(s().cursor("LorvekXml").recno(), at);
                // The 28 workers written from the register match it and the one with the changed
                // СНИЛС does not: 28 + 1 = 29, the rows of the file.
                EXPECT_EQ(intvar::KolApp.get(), 1);
                EXPECT_EQ(intvar::KolDel.get(), 0);
                EXPECT_EQ(intvar::KolSovp.get(), 28);
                EXPECT_EQ(s().find("ProtokolZagrLrvXml"), nullptr);
                QTest::keyClick(b->Grid1, Qt::Key_Escape);
            });
            z->OkZagruz->click();
            // The cursor that the list was working on is closed by the time the list has returned.
            EXPECT_EQ(s().find("LorvekXml"), nullptr);
            z->Exit->click();
        });
        r->Zagruz->click();
        r->Exit->click();
    });
    shell::runMenuProcedure("ZagruzLrvLpu");
    EXPECT_TRUE(listed) << script.messages().join(" // ").toStdString()
                        << script.failures().join(" // ").toStdString();
    EXPECT_TRUE(mapped);
    EXPECT_EQ(shell::var::Lpu.get(), shelltest::readField(dir(), "RecvLpu", "Lpu").text());
}
