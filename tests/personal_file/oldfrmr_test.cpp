// The older personal file's viewer: its display texts, notices and page rules (pure), then the
// menu, the lists and the viewers over a started program, and that nothing of theirs writes.
#include "personal_file/oldfrmr/oldfrmr.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QLabel>
#include <QTest>
#include <functional>

#include "personal_file/adres/frmradres.h"
#include "personal_file/menu/prsnlspis.h"
#include "personal_file/oldfrmr/oldtexts.h"
#include "register/lorvekrow.h"
#include "register/variables.h"
#include "shell/messages.h"
#include "shell/variables.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/modal.h"

namespace {

using forms::Button;
using namespace pf::old;

// Opens each refusal the tests expect; kNoAdd, kNoDelete or kNoSave follows the carriage return.
const QString kRefused = QStringLiteral("Ошибочное действие!\r");
// Each name serves as the table's file name, the cursor's name and the key for OldListOf and
// OldNotice, so all of these must agree.
const QStringList kTables = {"Diplom", "PosleVuz", "Sertif", "Kateg", "PerePodg", "Povish", "LichDelo"};

TEST(OldTexts, SpecialitiesAndPosts) {
    // Both parts are trimmed and the level loses its closing point: " 1.2. " becomes "1.2". An
    // empty level still leaves its brackets, as the next case shows.
    EXPECT_EQ(FedSpecText(QStringLiteral(" Терапия "), QStringLiteral(" 1.2. ")),
              QStringLiteral("Терапия (1.2)"));
    EXPECT_EQ(FedSpecText(QStringLiteral("Терапия"), QString()), QStringLiteral("Терапия ()"));
    EXPECT_EQ(FedSpcDpText(QStringLiteral(" Здравоохранение "), QStringLiteral("Лечебное дело ")),
              QStringLiteral("Здравоохранение\\Лечебное дело"));
    struct Case {
        const char* level;
        const char* expected;
    };
    // A leading number goes, with or without a point after it, and a level of blanks leaves empty
    // brackets. The number is removed before the cut: in the first long case the 50 characters
    // counted after "2. " end on the blank behind "и", and the trim takes that blank away. The
    // second long case is 48 characters with its trailing blanks, so the trim alone shortens it.
    const Case cases[] = {
        {"1. Врачи", "Врач-терапевт (Врачи)"},
        {"12 Руководители", "Врач-терапевт (Руководители)"},
        {"Врачи", "Врач-терапевт (Врачи)"},
        {"  ", "Врач-терапевт ()"},
        // Cut to 50 characters, then trimmed.
        {"2. Специалисты с высшим немедицинским образованием и прочие должности",
         "Врач-терапевт (Специалисты с высшим немедицинским образованием и)"},
        {"3. Медицинский персонал среднего звена и младший   ",
         "Врач-терапевт (Медицинский персонал среднего звена и младший)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FedDolText(QStringLiteral("Врач-терапевт"), QString::fromUtf8(c.level)),
                  QString::fromUtf8(c.expected))
            << c.level;
}

TEST(OldTexts, TheNoticesOfTheViewers) {
    // A default row has no dates and no certificate, so it brings up each notice there is; the
    // diploma and post lists have none even then.
    LorvekRow empty;
    const std::pair<const char*, const char*> expected[] = {
        {"Diplom", ""},
        {"PosleVuz", "В реквизитах должности интернатура (ординатура) не указана."},
        {"Sertif", "В реквизитах должности сертификат не указан."},
        {"Povish", "В реквизитах должности дата повышения квалификации не указана."},
        {"Kateg", "В реквизитах должности категория не указана."},
        {"PerePodg", "В реквизитах должности дата повышения квалификации (переподготовки) не указана."},
        {"LichDelo", ""},
    };
    LorvekRow full;
    // Fills the columns that the notices read, so that the full row gives no notice for any table.
    full.DateDopObr = full.DtPovKv = full.DateKateg = QDate(2010, 1, 1);
    full.OkSertif = true;
    for (const auto& [table, text] : expected) {
        EXPECT_EQ(OldNotice(QString::fromLatin1(table), empty), QString::fromUtf8(text)) << table;
        EXPECT_EQ(OldNotice(QString::fromLatin1(table), full), QString()) << table;
    }
    // Each notice reads its own column: every other one given, its own missing, it still shows
    // (the retraining notice reads the date of further training too).
    const std::pair<const char*, std::function<void(LorvekRow&)>> own[] = {
        {"PosleVuz", [](LorvekRow& r) { r.DateDopObr = QDate(); }},
        {"Sertif", [](LorvekRow& r) { r.OkSertif = false; }},
        {"Povish", [](LorvekRow& r) { r.DtPovKv = QDate(); }},
        {"Kateg", [](LorvekRow& r) { r.DateKateg = QDate(); }},
        {"PerePodg", [](LorvekRow& r) { r.DtPovKv = QDate(); }},
    };
    for (const auto& [table, lacks] : own) {
        // Starts from the full row each time, so that exactly one column is missing when the
        // notice is asked for.
        LorvekRow r = full;
        lacks(r);
        EXPECT_FALSE(OldNotice(QString::fromLatin1(table), r).isEmpty()) << table;
    }
}

TEST(OldTexts, TheRulesOfThePostsSecondPage) {
    // Fills the fields on both sides before applying the rules, so a field found empty afterwards
    // was cleared by them and had not simply been left out. The arguments are the kinds of start
    // and end.
    auto page = [](int start, int end) {
        LichDeloPage2 p;
        p.cVidStart = start;
        p.cUchStart = 2;
        p.celevStart = true;
        p.regionSt = "Р1";
        p.stranaSt = "С1";
        p.cVidEnd = end;
        p.eDateTrud = QDate(2009, 12, 31);
        p.eNomerPrik = "301-к";
        p.regionEnd = "Р2";
        p.stranaEnd = "С2";
        ApplyLichDeloRules(p);
        return p;
    };
    // Start kind 5 keeps the postgraduate study and drops both region and country. End kind 0
    // means the post has not ended, so the end date, order number and region are emptied although
    // they were filled in.
    LichDeloPage2 p = page(5, 0);
    EXPECT_TRUE(p.studyEnabled);
    EXPECT_EQ(p.cUchStart, 2);
    EXPECT_TRUE(p.celevStart);
    EXPECT_EQ(p.regionSt, QString());
    EXPECT_EQ(p.stranaSt, QString());
    EXPECT_FALSE(p.endEnabled);
    EXPECT_EQ(p.eDateTrud, QDate());
    EXPECT_EQ(p.eNomerPrik, QString());
    EXPECT_EQ(p.regionEnd, QString());
    // Start kind 7 keeps the region, drops the country and clears the study; end kind 10 likewise
    // keeps just the region of the two places.
    p = page(7, 10);
    EXPECT_FALSE(p.studyEnabled);
    EXPECT_EQ(p.cUchStart, 0);
    EXPECT_FALSE(p.celevStart);
    EXPECT_EQ(p.regionSt, QStringLiteral("Р1"));
    EXPECT_EQ(p.stranaSt, QString());
    EXPECT_TRUE(p.endEnabled);
    EXPECT_EQ(p.eNomerPrik, QStringLiteral("301-к"));
    EXPECT_EQ(p.regionEnd, QStringLiteral("Р2"));
    EXPECT_EQ(p.stranaEnd, QString());
    // Start kind 8 and end kind 11 are the opposite: the country stays and the region is emptied.
    p = page(8, 11);
    EXPECT_EQ(p.regionSt, QString());
    EXPECT_EQ(p.stranaSt, QStringLiteral("С1"));
    EXPECT_EQ(p.regionEnd, QString());
    EXPECT_EQ(p.stranaEnd, QStringLiteral("С2"));
}

// Takes the shared folder options and replaces the tables the viewer tests depend on. The expected
// texts are built from these rows: level "1. Врачи" gives "Врач-терапевт (Врачи)", and level
// "1.2." gives "Терапия (1.2)".
mkdata::FolderOptions oldOptions() {
    mkdata::FolderOptions o = pftest::folderOptions();
    // Worker 1's register row has no certificate and no dates of training, category or internship.
    o.replace[QStringLiteral("FedDol")] = {
        {{"cFedDol", 2}, {"FedDol", "Врач-терапевт"}, {"StrLevel", "1. Врачи"}}};
    o.replace[QStringLiteral("FedSpec")] = {{{"cFedSpec", 1}, {"FedSpec", "Терапия"}, {"StrLevel", "1.2."}}};
    // Worker 1's post has start kind 7 with study values filled in, and an end date and order but
    // no end kind, so the page rules have something to clear. Worker 2's row is there to show that
    // the list leaves out other workers.
    o.replace[QStringLiteral("LichDelo")] = {{{"cPrsnl", 1},
                                              {"cFedDol", 2},
                                              {"cFedOtd", 1},
                                              {"cVidOklFed", 1},
                                              {"StavFed", core::Value(core::Decimal(1))},
                                              {"sDateTrud", QDate(1993, 9, 1)},
                                              {"cVidStart", 7},
                                              {"sNomerPrik", "112-к"},
                                              {"cRegionSt", 35},
                                              {"cUchStart", 2},
                                              {"CelevStart", true},
                                              {"eDateTrud", QDate(2009, 12, 31)},
                                              {"eNomerPrik", "301-к"},
                                              {"Organiz", ""}},
                                             {{"cPrsnl", 2},
                                              {"cFedDol", 2},
                                              {"sDateTrud", QDate(1998, 9, 1)},
                                              {"cVidStart", 5},
                                              {"cUchStart", 1},
                                              {"cVidEnd", 11},
                                              {"cStranaEnd", 3},
                                              {"eDateTrud", QDate(2004, 1, 1)},
                                              {"Organiz", "Другая больница"}}};
    // The second certificate has speciality code 0, which has to give an empty text and not
    // brackets around nothing.
    o.replace[QStringLiteral("Sertif")] = {{{"cPrsnl", 1},
                                            {"cFedUcheb", 1},
                                            {"cFedSpec", 1},
                                            {"DateSert", QDate(2005, 3, 15)},
                                            {"SeriaSert", "А"},
                                            {"NomerSert", "1122334"}},
                                           {{"cPrsnl", 1},
                                            {"cFedUcheb", 2},
                                            {"cFedSpec", 0},
                                            {"DateSert", QDate(2010, 3, 15)},
                                            {"SeriaSert", "Б"},
                                            {"NomerSert", "2233445"}}};
    // An empty table, so that one list has no row to open.
    o.replace[QStringLiteral("Kateg")] = {};
    return o;
}

// Runs the lists and viewers over a folder with the rows of oldOptions() and worker 1 open.
class OldFrmr : public pftest::PfShell {
  protected:
    // Does the steps of the set-up itself and does not call PfShell::SetUp(), because the folder
    // must be built with these options before the program starts on it. The modules are installed
    // before start(), and the worker is opened last.
    void SetUp() override {
        folder = std::make_unique<shelltest::ShellFolder>(pftest::kToday, oldOptions());
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
        frmr = std::make_unique<testsupport::RecordingFrmr>();
        openWorker(1);
    }
    // The seven tables' files (and anything written beside them) as digests.
    std::map<QString, QByteArray> files() const {
        std::map<QString, QByteArray> out;
        QDir d(folder->dir());
        // The names are compared without their last extension and without regard to case, so any
        // companion of a table's file is picked up as well. A file that appears later adds an
        // entry and makes the maps differ even if the table's own bytes are unchanged.
        for (const QFileInfo& fi : d.entryInfoList(QDir::Files))
            for (const QString& t : kTables)
                if (fi.completeBaseName().compare(t, Qt::CaseInsensitive) == 0) {
                    QFile f(fi.filePath());
                    // EXPECT and not ASSERT, since GoogleTest's fatal checks cannot be used in a
                    // function that returns a value.
                    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
                    out[fi.fileName()] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
                }
        return out;
    }
    // Runs a menu button with the list handed to `body` instead of shown.
    void withList(const QString& table, const std::function<void(OldFrmrList&)>& body) {
        // The menu lives until `body` has returned, and listShown must be set before Run(), which
        // is what calls it. The list is gone or closed for the test's purposes once this returns,
        // so checks on the table's restored state belong after it.
        PrsnlSpisOldFrmrForm menu;
        menu.listShown = body;
        menu.Run(OldListOf(table));
    }
};

TEST_F(OldFrmr, TheMenu) {
    PrsnlSpisOldFrmrForm menu;
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Списки для старого ФРМР (формат 2010 года)"));
    EXPECT_EQ(
        menu.findChild<QLabel*>(QStringLiteral("Text"))->text(),
        QStringLiteral("На данный момент занесение данных по старому ФРМР прекращено (формат 2010 года). "
                       "Оставлена возможность просмотра данных."));
    // The captions are taken in the order of the menu's buttons, which is the same order as
    // kTables.
    QStringList captions;
    for (QPushButton* b : menu.buttons) captions << b->text();
    EXPECT_EQ(captions, (QStringList{"Дипломы", "Послевузовское образование", "Сертификат специалиста",
                                     "Квалификационная категория", "Переподготовка", "Повышение квалификации",
                                     "Личное дело"}));
}

TEST_F(OldFrmr, EveryButtonOfEveryListWritesNothing) {
    // Taken before the first list opens and compared once after the last, so a write by any list
    // or viewer in the loop shows up.
    const auto before = files();
    // One file for each table; the exact count guards against a wrong folder or name, where two
    // empty maps would compare equal.
    ASSERT_EQ(before.size(), 7u);
    for (const QString& table : kTables) {
        script.clear();
        // The refusals and notices have no scripted answer here; they are to be collected and
        // compared as a list below, not to end the test.
        script.setThrowOnUnexpected(false);
        QStringList seen;
        withList(table, [&](OldFrmrList& list) {
            data::Cursor& t = cursor(table.toLatin1().constData());
            EXPECT_EQ(t.order().toLower(), OldListOf(table).order.toLower()) << table.toStdString();
            // The rows left visible by the list's filter must all belong to worker 1.
            for (const uint32_t n : t.visibleRecnos()) {
                t.goTo(n);
                EXPECT_EQ(t.value(QStringLiteral("cPrsnl")).toInt(), 1) << table.toStdString();
            }
            for (QPushButton* b : list.addButtons) b->click();
            list.Udalit->click();
            // Takes the place of showing the viewer, so the body can work its controls directly.
            // The inputs are changed first, because saving an untouched viewer would prove less.
            list.viewerShown = [&](myform& viewer) {
                // Change every input, then "Записать" and "Выйти".
                for (QLineEdit* e : viewer.findChildren<QLineEdit*>())
                    if (!e->isReadOnly() && e->isEnabled()) e->setText(QStringLiteral("1"));
                // Sets the first choice whatever was selected before, which for a list already
                // standing there changes nothing.
                for (QComboBox* c : viewer.findChildren<QComboBox*>()) c->setCurrentIndex(0);
                viewer.findChild<QPushButton*>(QStringLiteral("Zapisat"))->click();
                seen << viewer.objectName();
            };
            // The walk over the visible rows has moved the cursor, and Edit() opens the current
            // row.
            t.goTop();
            list.Edit();
        });
        // The messages are expected in the order of the clicks: one refusal for each add button,
        // one for delete, then the notice that comes before the viewer, and last the refusal to
        // save.
        QStringList expected = {kRefused + kNoAdd};
        if (OldListOf(table).addButtons.size() == 2) expected << kRefused + kNoAdd;
        expected << kRefused + kNoDelete;
        // Worker 1's register row lacks the certificate and the dates, as a default row does, so
        // both give the same notice.
        const QString notice = OldNotice(table, LorvekRow{});
        // The table of categories is empty, so its list yields just the refusals to add and
        // delete, and no viewer name.
        const bool hasRow = table != QLatin1String("Kateg");
        if (hasRow && !notice.isEmpty()) expected << notice;
        if (hasRow) expected << kRefused + kNoSave;
        EXPECT_EQ(script.messages(), expected) << table.toStdString();
        EXPECT_EQ(seen, hasRow ? QStringList{OldListOf(table).viewer} : QStringList{}) << table.toStdString();
        data::Cursor& t = cursor(table.toLatin1().constData());
        // Once the list has closed, the shared cursor must be free of its filter and relations and
        // back in the order by worker, or the next user of the table would see the list's
        // settings.
        EXPECT_FALSE(t.hasFilter()) << table.toStdString();
        EXPECT_TRUE(t.relationKeys().isEmpty()) << table.toStdString();
        EXPECT_EQ(t.order(), QStringLiteral("cPrsnl")) << table.toStdString();
    }
    EXPECT_EQ(files(), before);
}

TEST_F(OldFrmr, TheCertificateList) {
    withList(QStringLiteral("Sertif"), [&](OldFrmrList& list) {
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Сертификаты специалиста"));
        auto* m = list.grid()->cursorModel();
        QStringList headers;
        for (int c = 0; c < m->columnCount(); ++c) headers << m->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{"Учебное заведение", "Дата получения", "Серия сертификата",
                                        "Номер сертификата", "Специальность"}));
        ASSERT_EQ(m->rowCount(), 2);
        // The list shows the bare speciality; the level in brackets is added for the viewer, as
        // the end of this test checks. The second row has code 0 and stays empty.
        EXPECT_EQ(m->data(m->index(0, 4)).toString(), QStringLiteral("Терапия"));
        EXPECT_EQ(m->data(m->index(1, 4)).toString(), QString());
        // The list is really shown and its events are processed first, because the focus that Tab
        // moves needs a visible window.
        list.show();
        QApplication::processEvents();
        list.grid()->setFocus();
        // Tab must leave the grid for the first button under it and not step from cell to cell.
        QTest::keyClick(list.grid(), Qt::Key_Tab);
        EXPECT_EQ(list.focusWidget()->objectName(), QStringLiteral("DobavitRekv"));
        // The viewer's texts: the speciality with its level, none without one.
        const OldList& def = OldListOf(QStringLiteral("Sertif"));
        data::Cursor& t = list.grid()->cursorModel()->cursor();
        t.goTop();
        // PrepareOldRow works on the cursor's current row, so moving the cursor is what chooses
        // the certificate.
        EXPECT_EQ(PrepareOldRow(def, t).get("SpecName").text(), QStringLiteral("Терапия (1.2)"));
        t.skip();
        EXPECT_EQ(PrepareOldRow(def, t).get("SpecName").text(), QString());
        list.close();
    });
}

TEST_F(OldFrmr, AListWithoutRowsOpensNothing) {
    withList(QStringLiteral("Kateg"), [&](OldFrmrList& list) {
        bool opened = false;
        list.viewerShown = [&](myform&) { opened = true; };
        // Kateg has a notice for a register row without a category date, so the empty message list
        // below also shows that Edit() stops on an empty table before it gets to the notice.
        list.Edit();
        EXPECT_FALSE(opened);
    });
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(OldFrmr, ThePostsViewer) {
    withList(QStringLiteral("LichDelo"), [&](OldFrmrList& list) {
        list.show();
        QApplication::processEvents();
        // The heading shows the organisation from the program's variable and not the Organiz
        // field, which is empty in worker 1's row.
        EXPECT_EQ(list.Organiz->text(), shell::var::Lpu.get());
        EXPECT_TRUE(list.windowFlags() & Qt::WindowMinimizeButtonHint);
        data::Cursor& t = list.grid()->cursorModel()->cursor();
        t.goTop();
        EditLichDelo v(PrepareLichDelo(t));
        v.show();
        QApplication::processEvents();
        EXPECT_TRUE(v.windowFlags() & Qt::WindowMaximizeButtonHint);
        // The stored code 2 has been turned into the post's name and its level, with the number in
        // front of the level removed.
        EXPECT_EQ(v.copy().get("DolName").text(), QStringLiteral("Врач-терапевт (Врачи)"));
        // Region code 35 appears by name, and it stays visible because start kind 7 keeps the
        // region.
        EXPECT_EQ(v.RegionSt->text(), QStringLiteral("Вологодская область"));
        // Start kind 7: no postgraduate study; no end kind: the end date and order cleared and off.
        EXPECT_FALSE(v.cUchStart->isEnabled());
        // The file holds study code 2 and a ticked box; the page rules cleared them in the
        // viewer's copy.
        EXPECT_EQ(v.cUchStart->code(), 0);
        EXPECT_FALSE(v.CelevStart->isChecked());
        EXPECT_FALSE(v.eDateTrud->isEnabled());
        EXPECT_TRUE(v.eDateTrud->value().isNull());
        EXPECT_EQ(v.eNomerPrik->text(), QString());
        // Confirming start kind 5 enables the study.
        v.cVidStart->setCode(5);
        emit v.cVidStart->activated(4);
        EXPECT_TRUE(v.cUchStart->isEnabled());
        EXPECT_EQ(v.RegionSt->text(), QString());
        v.close();
        // Worker 1 has a single post, so one step from the top reaches the end while the list's
        // filter stands.
        t.skip();
        EXPECT_EQ(t.eof(), true);  // the other worker's row is not in the list
    });
}

TEST_F(OldFrmr, EscOnThePostsViewer) {
    data::Cursor& t = cursor("LichDelo");
    // No list is open here, so the cursor is not filtered; the first row is worker 1's post, as
    // the order number compared at the end confirms.
    t.goTop();
    // Sends Esc to the control that has the focus, as a user would, or to the viewer if none has
    // it, and returns whether the viewer is still open afterwards.
    auto escape = [](EditLichDelo& v) {
        QTest::keyClick(v.focusWidget() ? v.focusWidget() : &v, Qt::Key_Escape);
        QApplication::processEvents();
        return v.isVisible();
    };
    {
        EditLichDelo v(PrepareLichDelo(t));
        v.show();
        QApplication::processEvents();
        // An untouched viewer must not count as changed, even though the page rules have already
        // emptied some of its fields.
        EXPECT_FALSE(escape(v));  // no change: closes at once
        EXPECT_TRUE(script.shown(forms::Kind::Question).isEmpty());
    }
    {
        EditLichDelo v(PrepareLichDelo(t));
        v.show();
        QApplication::processEvents();
        // The rate changed, as the user types it over the shown value.
        v.StavFed->setFocus();
        // The shown value is selected so that typing replaces it; otherwise the digits would be
        // added to it.
        v.StavFed->selectAll();
        QTest::keyClicks(v.StavFed, "0.5");
        EXPECT_EQ(v.StavFed->text(), QStringLiteral("0.5"));
        // Cancel keeps the viewer open with the change still in it, which is why the second Esc
        // asks again; Ok then closes it.
        script.answer(Button::Cancel, QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"));
        EXPECT_TRUE(escape(v));
        script.answer(Button::Ok, QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"));
        EXPECT_FALSE(escape(v));
    }
    {
        // Without editing rights the question is refused: a changed viewer stays; "Выйти" closes it.
        SetModify(false);
        EditLichDelo v(PrepareLichDelo(t));
        v.show();
        QApplication::processEvents();
        v.sNomerPrik->setFocus();
        QTest::keyClicks(v.sNomerPrik, "9");
        // Clears what earlier blocks left in the script and lets the refusal pass without a
        // prepared answer.
        script.clear();
        script.setThrowOnUnexpected(false);
        EXPECT_TRUE(escape(v));
        // The exit button is the way out that remains: it closes the changed viewer where Esc
        // could not.
        v.Exit->click();
        QApplication::processEvents();
        EXPECT_FALSE(v.isVisible());
        // Editing rights are given back so that they do not stay off after this block.
        SetModify(true);
    }
    // The typed order number and the changed rate stayed in the viewers; the table still has the
    // number it started with.
    EXPECT_EQ(t.value(QStringLiteral("sNomerPrik")).text(), QStringLiteral("112-к"));
}

}  // namespace

namespace {

// The section menu's button opens the older file's menu; the address button opens the address list.
class OldFrmrFromTheMenu : public pftest::PfShell {};

TEST_F(OldFrmrFromTheMenu, TheMenuButtonsOpenTheirForms) {
    openWorker(3);
    pf::PrsnlSpisForm menu;
    menu.show();
    QApplication::processEvents();
    bool oldOpened = false;
    // The handler must be set before the click, because the click does not return until the modal
    // form has closed, and it is the handler that closes it.
    testsupport::whenModal<pf::old::PrsnlSpisOldFrmrForm>([&](pf::old::PrsnlSpisOldFrmrForm* f) {
        oldOpened = true;
        f->Exit->click();
    });
    menu.button(QStringLiteral("OldFrmr"))->click();
    // Without this flag the test would also pass if the button opened nothing at all.
    EXPECT_TRUE(oldOpened);
    QString title;
    testsupport::whenModal<pf::FrmrAdresList>([&](pf::FrmrAdresList* l) {
        // The title is copied while the list is open, since the comparison comes after the click
        // has returned and the list has closed.
        title = l->windowTitle();
        l->Exit->click();
    });
    menu.button(QStringLiteral("Adres"))->click();
    EXPECT_EQ(title, QStringLiteral("Адреса регистрации (проживания)"));
    menu.close();
}

}  // namespace
