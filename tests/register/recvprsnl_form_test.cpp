// The form RecvPrsnl over a worker of a register: what it opens with, what typing and leaving
// its inputs does, Esc, and "Записать" writing the row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/forms/controls.h"
#include "platform/forms/scripteddialogs.h"
#include "register/personal/recvprsnlform.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "tests/register/lorvekfolder.h"
#include "tests/support/frmrfake.h"

using namespace recvprsnl;

namespace {

// Gives the same post and department for any code, so the expected texts do not depend on name
// tables. Only country 112 has a name; any other code gives an empty string.
class FakeNames : public PrsnlNames {
  public:
    QString dol(int) const override { return QStringLiteral("Медицинская сестра палатная"); }
    QString otd(int) const override { return QStringLiteral("Хирургическое отделение"); }
    QString strana(int c) const override { return c == 112 ? QStringLiteral("Беларусь") : QString(); }
};

class RecvPrsnlFormTest : public ::testing::Test {
  protected:
    // The row leaves Pol unset and cGragd at 0, which gives the editor something to guess when it
    // opens. The editor opens after the append because it reads the row the cursor stands on.
    // ModiKarta is shared by the whole program, so it is cleared here in case an earlier test left
    // it set.
    void SetUp() override {
        LorvekRow r;
        r.cPrsnl = 1;
        r.cShttLrv = 1;
        r.Fam = QStringLiteral("Кузнецова");
        r.Im = QStringLiteral("Ольга");
        r.Otch = QStringLiteral("Игоревна");
        r.bDate = QDate(1985, 7, 12);
        r.cDol = 4285;
        r.cVidOkl = 1;
        r.cGragd = 0;
        // A marker in a column that these tests never edit; the save test reads it back to see
        // that it survived.
        r.Primech = QStringLiteral("не трогать");
        f.lorvek().appendRecord(r.toRecord());
        recno = f.lorvek().recno();
        ed = PrsnlEditor::open(f.lorvek(), names);
        regvar::ModiKarta = false;
    }
    // The form works on the fixture's own editor, so a test may change ed.copy before this call to
    // choose what the form opens with, and may read ed.copy afterwards to see what the form
    // stored.
    std::unique_ptr<RecvPrsnlForm> form(int cLpu = 3101, StranaPicker picker = {}) {
        RecvPrsnlSetup s;
        s.cLpu = cLpu;
        // An empty string means that no rule objects, so a save from this form gets as far as its
        // confirmation question.
        s.rules = [](const PrsnlCopy&) { return QString(); };
        s.selectStrana = std::move(picker);
        auto fm = std::make_unique<RecvPrsnlForm>(ed, f.lorvek(), names, s);
        fm->show();
        QApplication::processEvents();
        return fm;
    }
    template <class T>
    T* control(RecvPrsnlForm& fm, const char* name) {
        // The cast gives null when the control is of another type, and the tests use the result
        // directly, so T must fit the named control.
        return qobject_cast<T*>(fm.binding().control(QString::fromLatin1(name)));
    }
    // Chooses a code in a combo box as the user does.
    void choose(forms::CodeCombo* c, int code) {
        c->setCode(code);
        // Qt sends activated for a user's choice and not for an index set from code, so it is
        // emitted by hand to start whatever the form does on a choice.
        emit c->activated(c->currentIndex());
    }
    // Esc as the user presses it: to the control that has the focus.
    void escape(RecvPrsnlForm& fm) {
        // With no focused control the key goes to the form itself, so the press has a receiver
        // either way.
        QWidget* target = fm.focusWidget() ? fm.focusWidget() : &fm;
        QTest::keyClick(target, Qt::Key_Escape);
    }
    // Reads the row back from the table instead of from ed.copy, so a value that reached the copy
    // but was not written is noticed. It moves the cursor that the form also uses.
    LorvekRow stored() {
        f.lorvek().refresh();
        f.lorvek().goTo(recno);
        return ReadLorvekRow(f.lorvek());
    }

    regtest::LorvekFolder f;
    uint32_t recno = 0;
    FakeNames names;
    PrsnlEditor ed;
    forms::ScriptedDialogs script;
    // Takes a reference to script, so it must be declared after it; members are destroyed in
    // reverse order, and the scope ends first.
    forms::DialogsScope scope{script};
    testsupport::RecordingFrmr frmr;
};

}  // namespace

// The patronymic Игоревна gives the sex Ж and citizenship 0 opens as 1. Citizenship 1 needs no
// country, so the country button is disabled.
TEST_F(RecvPrsnlFormTest, OpensWithTheGuessesAndTheCountryRule) {
    auto fm = form();
    EXPECT_EQ(fm->windowTitle(), QStringLiteral("Реквизиты персонала"));
    EXPECT_EQ(fm->PageFrame1->tabText(0), QStringLiteral("Реквизиты документа, удостоверяющего личность"));
    EXPECT_EQ(fm->PageFrame1->tabText(1), QStringLiteral("Дополнительные сведения"));
    EXPECT_EQ(control<QComboBox>(*fm, "Pol")->currentText(), QStringLiteral("Ж"));
    EXPECT_EQ(control<forms::CodeCombo>(*fm, "cGragd")->code(), 1);
    EXPECT_FALSE(fm->SelectStrana->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*fm, "Dol")->text(), QStringLiteral("Медицинская сестра палатная"));
    EXPECT_FALSE(fm->IzBazy->isVisible());
    EXPECT_TRUE(fm->ZagruzPasportFrmr->isEnabled() && fm->SaveRecvPrsnl->isEnabled() &&
                fm->ZagruzDopDataFrmr->isEnabled());
    // The guesses already differ from the stored row, yet they do not count as an edit.
    EXPECT_FALSE(regvar::ModiKarta);
    // Without an organisation code and with an empty document "Из базы" is offered.
    fm.reset();
    auto bare = form(0);
    EXPECT_TRUE(bare->IzBazy->isVisible());
}

TEST_F(RecvPrsnlFormTest, CitizenshipSwitchedFromForeignToRussianEmptiesTheCountryAtOnce) {
    // Set before the form is built, so that it opens with a foreign citizen, citizenship 3 and
    // country 112.
    ed.copy.row.cGragd = 3;
    ed.copy.row.cStranaGrd = 112;
    ed.copy.StranaGrd = QStringLiteral("Беларусь");
    auto fm = form();
    EXPECT_TRUE(fm->SelectStrana->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*fm, "StranaGrd")->text(), QStringLiteral("Беларусь"));
    // Going from 3 to 1 must clear both the name on screen and the code in the copy; a code left
    // behind would be saved with a citizenship that has no country.
    choose(control<forms::CodeCombo>(*fm, "cGragd"), 1);
    EXPECT_FALSE(fm->SelectStrana->isEnabled());
    EXPECT_EQ(control<QLineEdit>(*fm, "StranaGrd")->text(), QString());
    EXPECT_EQ(ed.copy.row.cStranaGrd, 0);
    EXPECT_TRUE(regvar::ModiKarta);
}

TEST_F(RecvPrsnlFormTest, TypingMarksTheCopyAndLeavingNormalises) {
    auto fm = form();
    // An input on a hidden tab page cannot take the focus, so the page is brought forward first.
    fm->PageFrame1->setCurrentIndex(0);
    auto* seria = control<QLineEdit>(*fm, "SeriaPasp");
    seria->setFocus();
    QTest::keyClicks(seria, QStringLiteral("45 06"));
    EXPECT_TRUE(regvar::ModiKarta);
    // Emitted directly, so the step does not depend on the focus really moving. Leaving the input
    // drops the inner space: "45 06" becomes "4506".
    emit seria->editingFinished();
    EXPECT_EQ(seria->text(), QStringLiteral("4506"));
    auto* kem = control<QLineEdit>(*fm, "KemVidan");
    // One text covers three corrections: the double space shrinks to one, a space is added after
    // the comma, and the space after the hyphen goes.
    kem->setText(QStringLiteral("ОВД  района,Центральный- округ"));
    emit kem->editingFinished();
    EXPECT_EQ(kem->text(), QStringLiteral("ОВД района, Центральный-округ"));
}

TEST_F(RecvPrsnlFormTest, EscAsksOnlyWhileSomethingIsUnsaved) {
    {
        auto fm = form();
        // Nothing has been edited, so Esc closes the form at once and no question is recorded.
        escape(*fm);
        EXPECT_FALSE(fm->isVisible());
        EXPECT_TRUE(script.shown(forms::Kind::Question).isEmpty());
    }
    auto fm = form();
    // Set by hand with no input touched, which shows that the question depends on this flag alone
    // and not on a comparison of values.
    regvar::ModiKarta = true;
    // The answer has to be queued before the key press, because the question is asked while the
    // key is handled. Cancel keeps the form open, and the Ok queued next lets it close.
    script.answer(forms::Button::Cancel, QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"));
    escape(*fm);
    EXPECT_TRUE(fm->isVisible());
    script.answer(forms::Button::Ok, QStringLiteral("выйти БЕЗ ЗАПИСИ ДАННЫХ ?"));
    escape(*fm);
    EXPECT_FALSE(fm->isVisible());
    // "Выйти" closes without asking.
    auto again = form();
    regvar::ModiKarta = true;
    again->Exit->click();
    EXPECT_FALSE(again->isVisible());
    // Nothing is left in the queue, so both Esc presses did ask their question.
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(RecvPrsnlFormTest, SaveWritesWhatWasTypedAndTheFormStaysOpen) {
    auto fm = form();
    // No editingFinished follows, yet the number must be stored: a save cannot rely on the clerk
    // having left the input first.
    control<QLineEdit>(*fm, "NomerPasp")->setText(QStringLiteral("123456"));
    choose(control<forms::CodeCombo>(*fm, "cVoinObyz"), 3);
    script.answer(forms::Button::Ok, QStringLiteral("записать данные ?"));
    fm->SaveRecvPrsnl->click();
    EXPECT_TRUE(fm->isVisible());
    const LorvekRow s = stored();
    EXPECT_EQ(s.NomerPasp, QStringLiteral("123456"));
    EXPECT_EQ(s.cVoinObyz, 3);
    // The clerk touched neither sex nor citizenship; the values guessed at opening are written
    // along with the edits because the row held none.
    EXPECT_EQ(s.Pol, QStringLiteral("Ж"));
    EXPECT_EQ(s.cGragd, 1);
    EXPECT_EQ(s.Primech, QStringLiteral("не трогать"));
    EXPECT_FALSE(regvar::ModiKarta);
    EXPECT_TRUE(frmr.calls.empty());  // a post without a federal counterpart, not registered
}

TEST_F(RecvPrsnlFormTest, CountryPickedOrLeftWithoutAChoice) {
    ed.copy.row.cGragd = 2;
    QString picked = QStringLiteral("Беларусь");
    // The picker holds picked by reference, so clearing that string later makes the second click
    // act as a dialog closed without a choice. It returns nothing and passes its result through
    // the shell variables.
    auto fm = form(3101, [&] {
        // The form has to reset cStrana before each call. Otherwise the second click would still
        // find 112 from the first and take it for a new choice.
        EXPECT_EQ(shell::Vars().get(QStringLiteral("cStrana")).toInt(), 0);
        if (!picked.isEmpty()) {
            shell::Vars().assign(QStringLiteral("cStrana"), core::Value(112));
            shell::Vars().assign(QStringLiteral("Strana"), core::Value(picked));
        }
    });
    ASSERT_TRUE(fm->SelectStrana->isEnabled());
    fm->SelectStrana->click();
    EXPECT_EQ(control<QLineEdit>(*fm, "StranaGrd")->text(), QStringLiteral("Беларусь"));
    EXPECT_EQ(ed.copy.row.cStranaGrd, 112);
    EXPECT_TRUE(regvar::ModiKarta);
    picked.clear();
    fm->SelectStrana->click();
    // Leaving without a choice empties the earlier country instead of keeping it.
    EXPECT_EQ(control<QLineEdit>(*fm, "StranaGrd")->text(), QString());
    EXPECT_EQ(ed.copy.row.cStranaGrd, 0);
}

TEST_F(RecvPrsnlFormTest, LoadButtonsShowWhatTheLoadGaveWithoutMarkingTheCopy) {
    // Stands in for the register's reply: the values go into the shell variables, from which the
    // form fills its inputs. The kind tells which of the two buttons asked.
    frmr.onLoad = [](const QString& kind) {
        data::Variables& v = shell::Vars();
        if (kind == QLatin1String("LorvekPasport")) {
            v.assign(QStringLiteral("cVidPasp"), core::Value(1));
            v.assign(QStringLiteral("SeriaPasp"), core::Value(QStringLiteral("4512")));
            v.assign(QStringLiteral("NomerPasp"), core::Value(QStringLiteral("100200")));
            v.assign(QStringLiteral("DatePasp"), core::Value(QDate(2012, 5, 6)));
            v.assign(QStringLiteral("KemVidan"), core::Value(QStringLiteral("УФМС России")));
        } else {
            v.assign(QStringLiteral("Pol"), core::Value(QStringLiteral("Ж")));
            v.assign(QStringLiteral("cGragd"), core::Value(2));
            // Only the code is supplied; the name Беларусь expected below comes from
            // FakeNames::strana(112).
            v.assign(QStringLiteral("cStranaGrd"), core::Value(112));
            v.assign(QStringLiteral("cVoinObyz"), core::Value(3));
            v.assign(QStringLiteral("TelefonP"), core::Value(QStringLiteral("9160001122")));
        }
    };
    auto fm = form();
    script.answer(forms::Button::Ok, QStringLiteral("документ, удостоверяющий личность"));
    fm->ZagruzPasportFrmr->click();
    EXPECT_EQ(control<QLineEdit>(*fm, "SeriaPasp")->text(), QStringLiteral("4512"));
    EXPECT_EQ(control<QLineEdit>(*fm, "KemVidan")->text(), QStringLiteral("УФМС России"));
    EXPECT_EQ(control<forms::CodeCombo>(*fm, "cVidPasp")->code(), 1);
    script.answer(forms::Button::Ok, QStringLiteral("дополнительные сведения"));
    fm->ZagruzDopDataFrmr->click();
    EXPECT_EQ(control<QLineEdit>(*fm, "StranaGrd")->text(), QStringLiteral("Беларусь"));
    // The form opened with citizenship 1 and this button disabled; the loaded citizenship 2 must
    // enable it, just as a choice by hand would.
    EXPECT_TRUE(fm->SelectStrana->isEnabled());
    EXPECT_EQ(control<forms::CodeCombo>(*fm, "cVoinObyz")->code(), 3);
    EXPECT_EQ(control<forms::MaskedEdit>(*fm, "TelefonP")->value(), QStringLiteral("9160001122"));
    EXPECT_EQ(script.messages(),
              (QStringList{"Процесс загрузки документа, удостоверяющий личность работника с ФРМР завершен.",
                           "Процесс загрузки дополнительных сведений работника с ФРМР завершен."}));
    // Loaded values change the inputs but do not count as the clerk's edits, so the flag stays
    // clear after both loads.
    EXPECT_FALSE(regvar::ModiKarta);
    EXPECT_EQ(frmr.kinds(QStringLiteral("ZaprosZagruzDataFrmr")),
              (QStringList{"LorvekPasport", "LorvekDopData"}));
}
