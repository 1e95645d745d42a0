/*
 * Drives the personal-file menu and the dialogs around it: section buttons, refusals, the add-mode
 * question, the post chooser and the way in from the register list. For most section checks
 * probeLists() puts a probe in place of the real list; a click then fills the seen map with the
 * table's rows, order and links, and the test compares them. Real dialogs block their caller, so
 * their handler is registered with whenModal() before the call that opens them. TearDown() puts
 * the program's own lists back, since the openers outlive a test.
 */
#include "personal_file/menu/prsnlspis.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QTest>

#include "personal_file/forms/frmrappregimask.h"
#include "personal_file/pickers/frmrselectrecvdol.h"
#include "personal_file/sertif/frmrsertif.h"
#include "personal_file/variables.h"
#include "register/list/browlorvek.h"
#include "shell/variables.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/addmode.h"
#include "tests/support/modal.h"

namespace {

using pftest::PfShell;

// Refusals are shown with this heading in front, so expected messages are put together as kRefused
// plus the section's text.
const QString kRefused = QStringLiteral("Ошибочное действие!\r");

// A key as the user types it: to the control that has the keyboard.
void key(QWidget* form, Qt::Key k) {
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, k);
}

// What a probe list saw of its table while it was open.
struct Seen {
    bool opened = false;
    long long rows = 0;
    QString order;
    QStringList relations;
};

class PrsnlSpisMenu : public PfShell {
  protected:
    // Every section's list replaced by a probe that notes its table's state.
    void probeLists() {
        for (const pf::MenuSection& s : pf::MenuSections()) {
            const QString table = s.def.table;
            // The table name is captured by value because the probe runs at a later click, when
            // the loop is over. It also captures the fixture, so it must not stay installed after
            // the test.
            pf::SetSectionListOpener(table, [this, table] {
                data::Cursor& c = shell::Sess().cursor(table);
                // The entry is created here on first use, so the size of the map tells how many
                // different lists were opened since the last clear().
                Seen& v = seen[table];
                v.opened = true;
                v.rows = c.count();
                v.order = c.order();
                v.relations = c.relationKeys();
            });
        }
    }
    void TearDown() override {
        // The program's own lists back for the next test.
        for (const pf::MenuSection& s : pf::MenuSections()) pf::SetSectionListOpener(s.def.table, {});
        // Clearing alone is not enough: a section with an empty opener only shows the
        // not-yet-available notice. Installing the modules fills the openers again, also for the
        // test that removes one itself.
        app::InstallModules(shell::Sess(), shell::Vars());
        PfShell::TearDown();
    }
    std::map<QString, Seen> seen;
};

TEST_F(PrsnlSpisMenu, TitleHeadingAndTheWorkersName) {
    openWorker(1);
    pf::PrsnlSpisForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Списки по персоналу (ФРМР)"));
    auto* heading = form.findChild<QLabel*>(QStringLiteral("Heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->text(), QStringLiteral("Федеральный регистр медицинских работников (ФРМР)"));
    EXPECT_EQ(form.Fio->text(), QStringLiteral("Петров Иван Петрович"));
    EXPECT_TRUE(form.Fio->isReadOnly());
}

TEST_F(PrsnlSpisMenu, AWorkerUnknownToTheFederalRegisterKeepsTwoButtons) {
    openWorker(4);
    pf::PrsnlSpisForm form;
    QStringList enabled;
    for (QPushButton* b : form.sections)
        if (b->isEnabled()) enabled << b->objectName();
    // OldFrmr is not one of form.sections, so it is asked separately; that is why two names are
    // expected though the sections hold ten buttons.
    if (form.OldFrmr->isEnabled()) enabled << form.OldFrmr->objectName();
    EXPECT_EQ(enabled, (QStringList{"Nagrad", "OldFrmr"}));
    EXPECT_EQ(form.sections.size(), 10u);
}

// Which buttons refuse for which worker, and that every list opens all the same.
TEST_F(PrsnlSpisMenu, GateRefusals) {
    struct Case {
        int cShttLrv;
        const char* button;
        QString refusal;  // empty: none
        long long rows;   // what the list shows
    };
    const Case cases[] = {
        // Worker 1: no education row at all.
        {1, "PosleVuz", pf::kRefusalPosleVuz, 0},
        {1, "DopProfObr", pf::kRefusalDopProfObr, 0},
        {1, "Sertif", pf::kRefusalSertif, 0},
        {1, "Akkred", pf::kRefusalAkkred, 0},
        {1, "Kateg", pf::kRefusalKateg, 0},
        {1, "ProfObr", {}, 0},
        {1, "ObshObraz", {}, 0},
        {1, "LichDelo", {}, 0},
        {1, "Adres", {}, 0},
        // Worker 2: level 1 with a medical speciality: certificate and accreditation, not
        // postgraduate education.
        {2, "PosleVuz", pf::kRefusalPosleVuz, 0},
        {2, "Sertif", {}, 0},
        {2, "Akkred", {}, 0},
        {2, "DopProfObr", {}, 0},
        {2, "Kateg", pf::kRefusalKateg, 0},
        {2, "ProfObr", {}, 1},
        // Worker 3: only a non-medical speciality: categories through OkKategNeMed.
        {3, "PosleVuz", pf::kRefusalPosleVuz, 0},
        {3, "Sertif", pf::kRefusalSertif, 0},
        {3, "Kateg", {}, 0},
        {3, "Akkred", {}, 0},
        {3, "ProfObr", {}, 1},
    };
    probeLists();
    for (const Case& c : cases) {
        openWorker(c.cShttLrv);
        // A new form for each case, made after openWorker(), so that nothing from the worker
        // before it remains.
        pf::PrsnlSpisForm form;
        script.clear();
        seen.clear();
        QPushButton* b = form.button(QString::fromLatin1(c.button));
        ASSERT_NE(b, nullptr) << c.button;
        b->click();
        const QString what = QStringLiteral("%1 %2").arg(c.cShttLrv).arg(QLatin1String(c.button));
        // For example, worker 1 on Sertif expects the one message kRefused + kRefusalSertif, while
        // ProfObr with its empty refusal expects no message at all.
        const QStringList expected = c.refusal.isEmpty() ? QStringList{} : QStringList{kRefused + c.refusal};
        EXPECT_EQ(script.messages(), expected) << what.toStdString();
        // Exactly one list opened, refused or not: a refusal is a message and does not keep the
        // list shut.
        ASSERT_EQ(seen.size(), 1u) << what.toStdString();
        EXPECT_TRUE(seen.begin()->second.opened);
        EXPECT_EQ(seen.begin()->second.rows, c.rows) << what.toStdString();
    }
}

TEST_F(PrsnlSpisMenu, EachListSeesItsWorkersRowsLinkedAndOrderedAndLeavesTheTableAsItWas) {
    probeLists();
    openWorker(2);
    pf::PrsnlSpisForm form;
    for (const pf::MenuSection& s : pf::MenuSections()) {
        data::Cursor& t = shell::Sess().cursor(s.def.table);
        const QString orderBefore = t.order();
        seen.clear();
        form.button(s.button)->click();
        // If the probe did not run, this lookup creates an empty entry with opened false, and the
        // next line stops the test.
        const Seen& v = seen[s.def.table];
        ASSERT_TRUE(v.opened) << s.button.toStdString();
        if (!s.def.listTag.isEmpty()) {
            EXPECT_EQ(v.order.toLower(), s.def.listTag.toLower()) << s.button.toStdString();
        }
        EXPECT_EQ(v.relations.size(), qsizetype(s.def.relations.size())) << s.button.toStdString();
        // Back unfiltered, without links, in cPrsnl order (the addresses keep their own).
        EXPECT_FALSE(t.hasFilter()) << s.button.toStdString();
        EXPECT_TRUE(t.relationKeys().isEmpty()) << s.button.toStdString();
        // A section with a list tag is switched to that order and must come back in cPrsnl order;
        // one without a tag must end in the order noted before the click.
        const QString expectedOrder = s.def.listTag.isEmpty() ? orderBefore : QStringLiteral("cPrsnl");
        EXPECT_EQ(t.order().toLower(), expectedOrder.toLower()) << s.button.toStdString();
    }
}

TEST_F(PrsnlSpisMenu, TheFlagsAreComputedAtTheClickAndTheSectionWithoutListSaysSo) {
    // A section whose list is not installed (the accreditation list taken away for the test).
    pf::SetSectionListOpener(QStringLiteral("FrmrAkkred"), {});
    openWorker(1);
    pf::PrsnlSpisForm form;
    form.button(QStringLiteral("Akkred"))->click();
    // Worker 1 has no education row at this point, so the first click finds nothing that allows
    // accreditation.
    EXPECT_FALSE(pfvar::OkAkkred.get());
    // A row added meanwhile counts for the next click.
    data::Cursor& p = cursor("FrmrProfObr");
    // A row with level 2 and a speciality. It is added while the same form stays open, so flags
    // worked out when the form was built would miss it and the second click would still refuse.
    data::Record r = data::Cursor::blankRecord(p.fields());
    r.set(QStringLiteral("cPrsnl"), 1);
    r.set(QStringLiteral("cUrovenObr"), 2);
    r.set(QStringLiteral("cSpecObr"), 7);
    p.appendRecord(r);
    // Drops the first click's messages, so that the list compared below belongs to the second
    // click alone and also shows that no refusal came.
    script.clear();
    form.button(QStringLiteral("Akkred"))->click();
    EXPECT_TRUE(pfvar::OkAkkred.get());
    EXPECT_TRUE(pfvar::OkPosleVuz.get());
    // No accreditation list: the not-yet-available notice.
    EXPECT_EQ(
        script.messages(),
        QStringList{shell::notAvailableText(QStringLiteral("Свидетельство об аккредитации специалиста"))});
}

TEST_F(PrsnlSpisMenu, TheAddressButtonTakesItsFlagFromTheRegisterRow) {
    probeLists();
    openWorker(1);
    // Set to true beforehand, so that the false checked below can only come from the click and not
    // from a default.
    pfvar::OkAdrFrmr = true;
    pf::PrsnlSpisForm form;
    form.button(QStringLiteral("Adres"))->click();
    EXPECT_FALSE(pfvar::OkAdrFrmr.get());
}

TEST_F(PrsnlSpisMenu, TheSlotOpensTheMenu) {
    frmr.reset();  // the program's own slots
    openWorker(1);
    // The handler comes first because the call below does not return until the menu is closed,
    // which the handler does through Exit.
    testsupport::whenModal<pf::PrsnlSpisForm>([](pf::PrsnlSpisForm* f) {
        EXPECT_EQ(f->Fio->text(), QStringLiteral("Петров Иван Петрович"));
        f->Exit->click();
    });
    shell::PrsnlSpis();
}

// --- Add mode ------------------------------------------------------------------------------------

TEST_F(PrsnlSpisMenu, EscInTheAddModeDialogGivesOne) {
    testsupport::whenModal<pf::FrmrAppRegimAskForm>([](pf::FrmrAppRegimAskForm* f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Режим добавления"));
        key(f, Qt::Key_Escape);
    });
    EXPECT_EQ(pf::FrmrAppRegimAsk(), 1);
    // The Exit button is the other way to leave without choosing, and it has to give the same 1 as
    // Esc.
    testsupport::answerAddMode("Exit");
    EXPECT_EQ(pf::FrmrAppRegimAsk(), 1);
}

TEST_F(PrsnlSpisMenu, EachModeButtonSetsItsMode) {
    struct Case {
        const char* button;
        int mode;
    };
    // Mode 1 is also what leaving the dialog gives, so it is modes 2 and 3 that show a button's
    // choice really reaches the caller.
    for (const Case& c : {Case{"Regim2", 2}, Case{"Regim3", 3}, Case{"Regim1", 1}}) {
        testsupport::answerAddMode(c.button);
        EXPECT_EQ(pf::FrmrAppRegimAsk(), c.mode) << c.button;
    }
}

TEST_F(PrsnlSpisMenu, ModeFourOnlyOverThePostsHeldTable) {
    for (const char* table : {"FrmrPosleVuz", "FrmrDopProfObr", "FrmrSertif", "FrmrKateg", "Lorvek"}) {
        // The fourth button depends on the table selected at the time, so the selection has to be
        // made before the form is built.
        shell::Sess().select(QLatin1String(table));
        pf::FrmrAppRegimAskForm f;
        EXPECT_FALSE(f.Regim4->isEnabled()) << table;
    }
    shell::Sess().select(QStringLiteral("FrmrLichDelo"));
    testsupport::answerAddMode("Regim4",
                               [](pf::FrmrAppRegimAskForm* f) { ASSERT_TRUE(f->Regim4->isEnabled()); });
    EXPECT_EQ(pf::FrmrAppRegimAsk(), 4);
    EXPECT_EQ(script.messages(),
              QStringList{"Загрузка данных работника с портала ФРМР производится по согласованию с ЗЕНТ."});
}

// --- Post chooser --------------------------------------------------------------------------------

TEST_F(PrsnlSpisMenu, TheChooserTakesTheRowCurrentWhenItOpensAndLeavesLorvekAsItFoundIt) {
    openWorker(5);
    data::Cursor& l = cursor("Lorvek");
    // Record, order and filter are compared after the chooser closes: it works on this same cursor
    // and has to give it back unchanged.
    const uint32_t recno = l.recno();
    const QString order = l.order();
    // Another table is made current, so that the alias check below would notice a chooser that
    // leaves Lorvek selected.
    shell::Sess().select(QStringLiteral("FrmrProfObr"));
    testsupport::whenModal<pf::FrmrSelectRecvDolForm>([](pf::FrmrSelectRecvDolForm* f) {
        EXPECT_EQ(f->windowTitle(),
                  QStringLiteral("Выбор занятых должностей, форма \"Реквизиты должности\""));
        EXPECT_EQ(f->grid()->cursorModel()->rowCount(), 2);
        // Esc does not give an empty result: ChoosePost() still returns the row that was current
        // when the chooser opened.
        key(f, Qt::Key_Escape);
    });
    const data::Record first = pf::ChoosePost();
    // Without a row change the values are those of the first of the worker's rows.
    ASSERT_TRUE(first.has(QStringLiteral("cDol")));
    EXPECT_EQ(first.get(QStringLiteral("cDol")).toInt(), 4049);
    EXPECT_EQ(l.recno(), recno);
    EXPECT_EQ(l.order(), order);
    EXPECT_FALSE(l.hasFilter());
    EXPECT_EQ(shell::Sess().current().alias(), QStringLiteral("FrmrProfObr"));

    testsupport::answerPostChooser(1);
    const data::Record second = pf::ChoosePost();
    // The two posts are 4049 and 4051. Index 1 counts from zero, so it gives the second, and a
    // different value from the Esc case above.
    EXPECT_EQ(second.get(QStringLiteral("cDol")).toInt(), 4051);
    EXPECT_EQ(second.get(QStringLiteral("Stav")).num(), core::Decimal::fromMantissa(5, 1));
    EXPECT_EQ(l.recno(), recno);
}

}  // namespace

namespace {

// The road from the register list: its button's procedure sets the worker context and opens the
// menu through the slot the personal file's module fills; Lorvek stays on the worker's row.
TEST_F(PrsnlSpisMenu, TheRegisterListOpensTheMenuOnItsRow) {
    frmr.reset();  // the program's own slots
    // Set relative to DateOtch and not as a fixed date, so the two stay 30 days apart whatever
    // DateOtch holds.
    shell::SetVar(QStringLiteral("DtIntegrMo"), core::Value(shell::var::DateOtch.get().addDays(-30)));
    data::Cursor& l = cursor("Lorvek");
    // There is no openWorker() here: the cursor is only moved to the row, and the procedure under
    // test has to set the worker context from it.
    ASSERT_TRUE(
        l.locate([](const data::Cursor& c) { return c.value(QStringLiteral("cShttLrv")).toInt() == 3; }));
    const uint32_t recno = l.recno();
    QString fio;
    // The name is copied out to be checked later, as the form must not be used once it has closed.
    // The handler for the certificate list is registered inside this one, just before the click
    // that opens that list and blocks until it closes.
    testsupport::whenModal<pf::PrsnlSpisForm>([&](pf::PrsnlSpisForm* f) {
        fio = f->Fio->text();
        // refused (a non-medical diploma only), the list opens all the same
        testsupport::whenModal<pf::FrmrSertifList>([](pf::FrmrSertifList* list) {
            // What a refusal does take away is adding: the list can be looked at, but its add
            // button is off.
            EXPECT_FALSE(list->Dobavit->isEnabled());
            list->Exit->click();
        });
        f->button(QStringLiteral("Sertif"))->click();
        // Checked while the menu is still open, so a section that moves Lorvek is caught even if
        // closing the menu would put it back.
        EXPECT_EQ(cursor("Lorvek").recno(), recno);
        f->Exit->click();
    });
    reglist::OpenPrsnlSpis();
    EXPECT_EQ(fio, QStringLiteral("Кузьмин Иван Петрович"));
    EXPECT_EQ(l.recno(), recno);
    EXPECT_TRUE(script.messages().contains(kRefused + pf::kRefusalSertif));
}

}  // namespace

// Every caption of every section list stands whole in its column at the design size: no word
// wider than the column, and the header high enough for the lines the caption takes.
TEST_F(PrsnlSpisMenu, EveryListsCaptionsFitTheirColumns) {
    openWorker(2);
    pf::PrsnlSpisForm form;
    for (const pf::MenuSection& s : pf::MenuSections()) {
        SCOPED_TRACE(s.button.toStdString());
        // The checks sit in a handler that runs only if a list opens. Without this flag a section
        // that opened nothing would pass unseen.
        bool checked = false;
        // The handler waits for the common form type, so the same one serves all the sections; the
        // real lists are opened here, not probes.
        testsupport::whenModal<myformbezknop>([&](myformbezknop* list) {
            const QList<forms::Grid*> grids = list->findChildren<forms::Grid*>();
            EXPECT_FALSE(grids.isEmpty());
            for (forms::Grid* g : grids) {
                QHeaderView* h = g->horizontalHeader();
                // Measured with the header's own font, since that is the one the captions are
                // drawn in.
                const QFontMetrics fm(h->font());
                for (int c = 0; c < g->model()->columnCount(); ++c) {
                    if (g->isColumnHidden(c)) continue;
                    const QString caption = g->model()->headerData(c, Qt::Horizontal).toString();
                    // Keeps 8 pixels of the column for margins: a column of 108 leaves 100 for
                    // text.
                    const int room = h->sectionSize(c) - 8;
                    // Wrapping breaks between words only, so a single word wider than the room
                    // would be cut however high the header is.
                    for (const QString& w : caption.split(' ', Qt::SkipEmptyParts))
                        EXPECT_LE(fm.horizontalAdvance(w), room) << caption.toStdString();
                    // The height of 1000 is only generous space; the returned rectangle is as high
                    // as the wrapped lines need at this width.
                    const QRect r =
                        fm.boundingRect(QRect(0, 0, room, 1000), Qt::AlignCenter | Qt::TextWordWrap, caption);
                    // The header keeps 4 pixels for itself: at a height of 40 the caption may take
                    // 36.
                    EXPECT_LE(r.height(), h->height() - 4) << caption.toStdString();
                }
            }
            checked = true;
            // Closes the list so that the click below returns and the loop can go on to the next
            // section.
            list->reject();
        });
        form.button(s.button)->click();
        EXPECT_TRUE(checked);
    }
}
