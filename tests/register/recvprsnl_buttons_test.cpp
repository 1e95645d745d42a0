// The buttons of the personal-details editor that fill the copy: "Из базы" over the regional
// base of workers and the two loads from the federal register.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "platform/forms/controls.h"
#include "platform/forms/scripteddialogs.h"
#include "register/personal/recvprsnlbuttons.h"
#include "register/personal/recvprsnlform.h"
#include "register/tables.h"
#include "register/variables.h"
#include "shell/globals.h"
#include "tests/register/lorvekfolder.h"
#include "tests/support/frmrfake.h"

using namespace recvprsnl;

namespace {

// Knows a single country, 112, and gives an empty string for other codes, posts and departments.
// When a test finds "Беларусь" in a copy, the name must therefore have been looked up by code
// through this interface, since the rows of the base carry just the number.
class FakeNames : public PrsnlNames {
  public:
    QString dol(int) const override { return {}; }
    QString otd(int) const override { return {}; }
    QString strana(int c) const override { return c == 112 ? QStringLiteral("Беларусь") : QString(); }
};

// The copy as the editor would hold it before a load: the identifying fields (names, birth date,
// SNILS) are filled and the document is blank. Citizenship and cPrichLpu are both 1 because a
// successful fill from inBase() turns both into 2, so the change can be seen.
PrsnlCopy worker() {
    PrsnlCopy c;
    c.row.Fam = QStringLiteral("Сидорова");
    c.row.Im = QStringLiteral("Анна");
    c.row.Otch = QStringLiteral("Павловна");
    c.row.bDate = QDate(1990, 3, 4);
    c.row.PensN = QStringLiteral("112-233-445 95");
    c.row.cGragd = 1;
    c.row.cPrichLpu = 1;
    c.row.cVidOkl = 1;
    return c;
}

// The heading and the text are joined by a bare carriage return, not a line feed. The tests
// compare whole messages, so this separator has to match exactly.
QString errorText(const QString& text) {
    return QStringLiteral("Ошибочное действие!") + QChar(u'\r') + text;
}

class IzBazyTest : public ::testing::Test {
  protected:
    // ModiKarta is a global that outlives a test. It is lowered here because several tests expect
    // it to be still false after a fill, and a value left by an earlier test would spoil that
    // check.
    void SetUp() override { regvar::ModiKarta = false; }
    // LorvekApp.dbf with the rows given, and its index file unless told otherwise.
    void makeBase(const std::vector<LorvekRow>& rows, bool cdx = true) {
        // The table is built from the program's own registered definition, so the columns and
        // their order follow the register if it changes. A catalogue local to this helper is
        // enough, as the definition is used only until the helper returns.
        data::Catalogue catalogue;
        RegisterRegisterTables(catalogue);
        const data::TableDef& def = *catalogue.find(QStringLiteral("LorvekApp"));
        data::create(def, dir.path());
        auto t = dbf::Table::open(data::tablePath(def, dir.path()));
        for (const LorvekRow& r : rows) {
            std::vector<core::Value> values;
            const data::Record rec = r.toRecord();
            // Values are fetched by name but appended by position, so they must be gathered in the
            // order of def.fields. The walk also drops what the base has no column for: Primech
            // set in inBase() never reaches the file.
            for (const dbf::FieldSpec& f : def.fields) values.push_back(rec.get(f.name));
            t->append(values);
        }
        // The rows have to be in the file, and the file released, before the button's code opens
        // the same table.
        t->close();
        if (cdx) {
            // Opening for writing creates a file of zero length. The tests that expect Found pass
            // with this empty index, so the search needs the file to be there but takes nothing
            // from its content.
            QFile f(dir.filePath(QStringLiteral("LorvekApp.cdx")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    // Starts from worker(), so the identifying fields agree and the row is found, then gives the
    // loaded columns values the copy does not have. cPrichLpu is left at worker()'s 1 on purpose:
    // the 2 expected after a fill cannot have come from the base.
    LorvekRow inBase() const {
        LorvekRow r = worker().row;
        r.Fam = QStringLiteral("Сидорова   ");  // stored padded
        r.cVidPasp = 1;
        r.SeriaPasp = QStringLiteral("4510");
        r.NomerPasp = QStringLiteral("654321");
        r.DatePasp = QDate(2010, 4, 1);
        r.KemVidan = QStringLiteral("ОВД района Северный");
        r.TelefonP = QStringLiteral("9165554433");
        r.cVoinObyz = 3;
        r.cGragd = 2;
        r.cStranaGrd = 112;
        r.Pol = QStringLiteral("Ж");
        r.Primech = QStringLiteral("не из базы");  // not a column of the base
        return r;
    }

    QTemporaryDir dir;
    forms::ScriptedDialogs script;
    // Declared after script, so it is destroyed first and the scripted dialogs are still alive
    // while the scope is being undone. Keep the two in this order.
    forms::DialogsScope scope{script};
    FakeNames names;
};

}  // namespace

// Either file missing is enough for the message. The first round has an empty folder, the second
// has the table without its index, and both must give the same text and the same result.
TEST_F(IzBazyTest, MissingFilesNameTheCentresAddress) {
    const QString text = QStringLiteral("Не обнаружена база работников.") + QChar(u'\r') +
                         QStringLiteral(
                             "Запросите в ЗЕНТ файлы LorvekApp.dbf и LorvekApp.cdx, отправив запрос по "
                             "закрытой сети на адрес zent@lorvek.local, разместите файлы в одном "
                             "каталоге с файлом Lorvek.dbf.");
    for (bool dbfThere : {false, true}) {
        SCOPED_TRACE(dbfThere);
        // A folder of its own for each round, so the table made in one round is not met in
        // another.
        QTemporaryDir d;
        if (dbfThere) {
            // Only the table, no index file.
            data::Catalogue catalogue;
            RegisterRegisterTables(catalogue);
            data::create(*catalogue.find(QStringLiteral("LorvekApp")), d.path());
        }
        script.clear();
        PrsnlCopy c = worker();
        // The address is passed with two trailing blanks, while the expected text has a comma
        // straight after it, so it must be trimmed before it goes into the message.
        EXPECT_EQ(IzBazy(c, d.path(), QStringLiteral("zent@lorvek.local  "), names),
                  IzBazyResult::FilesMissing);
        EXPECT_EQ(script.messages(), QStringList{errorText(text)});
        EXPECT_EQ(c.row, worker().row);
    }
}

// The base holds a matching row, so nothing but the typed number can stop the fill. The button is
// offered over an empty document, but the user may type into it before clicking, hence this check
// at the click. The result leaves the button open: once the inputs are cleared, the load can be
// tried again.
TEST_F(IzBazyTest, PartlyTypedDocumentIsNotFilled) {
    makeBase({inBase()});
    PrsnlCopy c = worker();
    c.row.NomerPasp = QStringLiteral("1");
    EXPECT_EQ(IzBazy(c, dir.path(), QString(), names), IzBazyResult::PartlyTyped);
    EXPECT_EQ(script.messages(),
              QStringList{errorText(QStringLiteral("Подружаемые реквизиты частично заполнены."))});
    EXPECT_FALSE(IzBazyCloses(IzBazyResult::PartlyTyped));
    EXPECT_EQ(c.row.SeriaPasp, QString());
}

TEST_F(IzBazyTest, WorkerNotFoundUnlessNamesBirthDateAndSnilsAllAgree) {
    const struct {
        // The change is made to the stored row, not to the copy. The lambdas capture nothing,
        // which is what lets them convert to a plain function pointer.
        const char* name;
        void (*change)(LorvekRow&);
    } cases[] = {
        {"surname", [](LorvekRow& r) { r.Fam = QStringLiteral("Сидорова-Петрова"); }},
        {"name in another case", [](LorvekRow& r) { r.Im = QStringLiteral("анна"); }},
        {"patronymic", [](LorvekRow& r) { r.Otch = QStringLiteral("Петровна"); }},
        {"birth date", [](LorvekRow& r) { r.bDate = QDate(1990, 3, 5); }},
        {"SNILS", [](LorvekRow& r) { r.PensN = QStringLiteral("112-233-445 96"); }},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        QTemporaryDir d;
        // The fixture takes the new empty folder and d takes the previous one, which is deleted at
        // the end of the round. makeBase() writes to dir, so without the swap the rounds would
        // share one LorvekApp.dbf.
        dir.swap(d);
        LorvekRow r = inBase();
        // One identifying field is altered per round and the others still agree, so a comparison
        // that skipped that field would find the worker and fail the round. "анна" against "Анна"
        // shows that case counts; the SNILS differs in its last digit alone.
        k.change(r);
        makeBase({r});
        script.clear();
        PrsnlCopy c = worker();
        const IzBazyResult res = IzBazy(c, dir.path(), QString(), names);
        EXPECT_EQ(res, IzBazyResult::NotFound);
        EXPECT_TRUE(IzBazyCloses(res));
        EXPECT_EQ(script.messages(), QStringList{errorText(QStringLiteral("Работник не найден."))});
        EXPECT_EQ(c.row, worker().row);
        // A null here means that the base is no longer open in the session. It must be closed on
        // the way out of a failed search too, not just after a fill.
        EXPECT_EQ(shell::Sess().find(QStringLiteral("LorvekApp")), nullptr);
    }
}

// Two rows share surname, patronymic, birth date and SNILS, and the wrong one comes first. A
// search that stopped at the surname would bring series 0000 instead of 4510.
TEST_F(IzBazyTest, FoundFillsTheTenFieldsTheReasonAndTheCountry) {
    LorvekRow other = inBase();
    other.Im = QStringLiteral("Мария");
    other.SeriaPasp = QStringLiteral("0000");
    makeBase({other, inBase()});
    PrsnlCopy c = worker();
    // The copy has a leading blank and the stored surname trailing ones: " Сидорова" and "Сидорова
    // " must still be taken as the same name, so blanks at the ends are ignored on both sides.
    c.row.Fam = QStringLiteral(" Сидорова");
    EXPECT_EQ(IzBazy(c, dir.path(), QString(), names), IzBazyResult::Found);
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(c.row.cVidPasp, 1);
    EXPECT_EQ(c.row.SeriaPasp, QStringLiteral("4510"));
    EXPECT_EQ(c.row.NomerPasp, QStringLiteral("654321"));
    EXPECT_EQ(c.row.DatePasp, QDate(2010, 4, 1));
    EXPECT_EQ(c.row.KemVidan, QStringLiteral("ОВД района Северный"));
    EXPECT_EQ(c.row.TelefonP, QStringLiteral("9165554433"));
    EXPECT_EQ(c.row.cVoinObyz, 3);
    EXPECT_EQ(c.row.cGragd, 2);
    EXPECT_EQ(c.row.cStranaGrd, 112);
    EXPECT_EQ(c.row.Pol, QStringLiteral("Ж"));
    // Both the copy and the stored row had 1, so the 2 is set by the fill itself.
    EXPECT_EQ(c.row.cPrichLpu, 2);
    // The base gives only code 112; the name is looked up through names, and the code and the name
    // have to change together.
    EXPECT_EQ(c.StranaGrd, QStringLiteral("Беларусь"));
    EXPECT_EQ(c.row.Primech, QString());
    EXPECT_FALSE(regvar::ModiKarta);
    EXPECT_EQ(shell::Sess().find(QStringLiteral("LorvekApp")), nullptr);
}

// The stored row says citizenship 1 yet still carries country 112 from inBase(). The fill must
// apply the country rule after copying, otherwise the copy would keep 112 and its name for a
// Russian citizen.
TEST_F(IzBazyTest, ARussianCitizenLoadedFromTheBaseHasNoCountry) {
    LorvekRow r = inBase();
    r.cGragd = 1;
    makeBase({r});
    PrsnlCopy c = worker();
    EXPECT_EQ(IzBazy(c, dir.path(), QString(), names), IzBazyResult::Found);
    EXPECT_EQ(c.row.cStranaGrd, 0);
    EXPECT_EQ(c.StranaGrd, QString());
}

// --- Loads from the federal register ------------------------------------------------------------

class LoadButtons : public ::testing::Test {
  protected:
    void SetUp() override { regvar::ModiKarta = false; }
    forms::ScriptedDialogs script;
    forms::DialogsScope scope{script};
    FakeNames names;
};

TEST_F(LoadButtons, DocumentLoadAsksLoadsIntoTheCopyAndSaysItIsOver) {
    testsupport::RecordingFrmr frmr;
    QString pensNSeen;
    // Stands in for the register's answer. The data travels through the shared variables: the
    // button puts the copy's fields there, the load overwrites some, and the button takes its own
    // fields back into the copy.
    frmr.onLoad = [&](const QString&) {
        data::Variables& v = shell::Vars();
        // Read inside the load, so it proves that the copy's SNILS was already in the variables
        // when the request went out.
        pensNSeen = v.get(QStringLiteral("PensN")).text();
        v.assign(QStringLiteral("SeriaPasp"), core::Value(QStringLiteral("4511")));
        v.assign(QStringLiteral("NomerPasp"), core::Value(QStringLiteral("777777")));
        v.assign(QStringLiteral("DatePasp"), core::Value(QDate(2011, 1, 2)));
        v.assign(QStringLiteral("KemVidan"), core::Value(QStringLiteral("УФМС")));
        v.assign(QStringLiteral("cVidPasp"), core::Value(1));
        v.assign(QStringLiteral("Pol"), core::Value(QStringLiteral("М")));  // not this load's
    };
    PrsnlCopy c = worker();
    // The answer has to be scripted before the call, because the question is put and answered
    // inside it.
    script.answer(forms::Button::Ok,
                  QStringLiteral("отправить запрос на документ, удостоверяющий личность работника ФРМР ?"));
    ZagruzPasport(c);
    EXPECT_EQ(frmr.kinds(QStringLiteral("ZaprosZagruzDataFrmr")), QStringList{"LorvekPasport"});
    EXPECT_EQ(pensNSeen, QStringLiteral("112-233-445 95"));
    EXPECT_EQ(c.row.SeriaPasp, QStringLiteral("4511"));
    EXPECT_EQ(c.row.NomerPasp, QStringLiteral("777777"));
    EXPECT_EQ(c.row.DatePasp, QDate(2011, 1, 2));
    EXPECT_EQ(c.row.KemVidan, QStringLiteral("УФМС"));
    EXPECT_EQ(c.row.cVidPasp, 1);
    // The load did assign "М", but the document load takes back the document fields alone, so the
    // sex in the copy stays blank.
    EXPECT_EQ(c.row.Pol, QString());
    EXPECT_EQ(script.messages(),
              QStringList{"Процесс загрузки документа, удостоверяющий личность работника с ФРМР завершен."});
    EXPECT_FALSE(regvar::ModiKarta);
}

// The counterpart of the document load: here sex, citizenship, country, military duty and
// telephone are taken, and KemVidan is left out. The returned value is that of the country rule:
// true for citizenship 3 with country 112, false once the citizenship is 1.
TEST_F(LoadButtons, AdditionalDataLoadFollowsWithTheCountry) {
    testsupport::RecordingFrmr frmr;
    frmr.onLoad = [&](const QString&) {
        data::Variables& v = shell::Vars();
        v.assign(QStringLiteral("Pol"), core::Value(QStringLiteral("Ж")));
        v.assign(QStringLiteral("cGragd"), core::Value(3));
        v.assign(QStringLiteral("cStranaGrd"), core::Value(112));
        v.assign(QStringLiteral("cVoinObyz"), core::Value(2));
        v.assign(QStringLiteral("TelefonP"), core::Value(QStringLiteral("9161234567")));
        v.assign(QStringLiteral("KemVidan"), core::Value(QStringLiteral("не этой загрузки")));
    };
    PrsnlCopy c = worker();
    script.answer(forms::Button::Ok,
                  QStringLiteral("отправить запрос на дополнительные сведения работника ФРМР ?"));
    EXPECT_TRUE(ZagruzDopData(c, names));
    EXPECT_EQ(frmr.kinds(QStringLiteral("ZaprosZagruzDataFrmr")), QStringList{"LorvekDopData"});
    EXPECT_EQ(c.row.Pol, QStringLiteral("Ж"));
    EXPECT_EQ(c.row.cGragd, 3);
    EXPECT_EQ(c.row.cStranaGrd, 112);
    EXPECT_EQ(c.StranaGrd, QStringLiteral("Беларусь"));
    EXPECT_EQ(c.row.cVoinObyz, 2);
    EXPECT_EQ(c.row.TelefonP, QStringLiteral("9161234567"));
    EXPECT_EQ(c.row.KemVidan, QString());
    EXPECT_EQ(script.messages(),
              QStringList{"Процесс загрузки дополнительных сведений работника с ФРМР завершен."});
    EXPECT_FALSE(regvar::ModiKarta);

    // A load that gives a Russian citizen with a country: the country rule empties it.
    frmr.onLoad = [&](const QString&) {
        shell::Vars().assign(QStringLiteral("cGragd"), core::Value(1));
        shell::Vars().assign(QStringLiteral("cStranaGrd"), core::Value(112));
    };
    script.answer(forms::Button::Ok, QStringLiteral("дополнительные сведения"));
    // The copy still holds country 112 and its name from the first load, so this also shows that
    // old values are emptied, not just that new ones are refused.
    EXPECT_FALSE(ZagruzDopData(c, names));
    EXPECT_EQ(c.row.cStranaGrd, 0);
    EXPECT_EQ(c.StranaGrd, QString());
}

// Refusing either question must end the matter before anything is sent: no call is recorded, no
// closing message is shown and the copy stays equal to a fresh worker().
TEST_F(LoadButtons, DeclinedLoadAsksNothingOfTheSlot) {
    testsupport::RecordingFrmr frmr;
    PrsnlCopy c = worker();
    script.answer(forms::Button::Cancel, QStringLiteral("документ"));
    ZagruzPasport(c);
    script.answer(forms::Button::Cancel, QStringLiteral("дополнительные"));
    ZagruzDopData(c, names);
    EXPECT_TRUE(frmr.calls.empty());
    EXPECT_TRUE(script.messages().isEmpty());
    EXPECT_EQ(c.row, worker().row);
}

TEST_F(LoadButtons, WithoutTheLoadInThisBuildOnlyTheNoticeIsShown) {
    // The function named here is reported as absent, which is the state the notices are about.
    testsupport::RecordingFrmr frmr({QStringLiteral("ZaprosZagruzDataFrmr")});
    PrsnlCopy c = worker();
    ZagruzPasport(c);
    ZagruzDopData(c, names);
    // The list stands in its own parentheses because the macro would otherwise split its arguments
    // at the comma inside the braces.
    EXPECT_EQ(
        script.messages(),
        (QStringList{"Функция \"Загрузить документ с ФРМР\" в этой версии программы пока недоступна.",
                     "Функция \"Загрузить доп. сведения с ФРМР\" в этой версии программы пока недоступна."}));
    // No answer is scripted in this test: availability is checked before the user is asked, so a
    // question never comes up.
    EXPECT_EQ(script.shown(forms::Kind::Question).size(), 0);
    EXPECT_EQ(c.row, worker().row);
}

// --- "Из базы" on the form ----------------------------------------------------------------------

class IzBazyOnTheForm : public IzBazyTest {
  protected:
    // The row goes into the table before the editor opens on it. folder and ed are members of the
    // fixture, so they outlive the form, which the test body owns and destroys first.
    std::unique_ptr<RecvPrsnlForm> open(const LorvekRow& row) {
        folder.lorvek().appendRecord(row.toRecord());
        ed = PrsnlEditor::open(folder.lorvek(), names);
        RecvPrsnlSetup s;
        // Organisation code 0 is a condition for showing the button at all; with a code such as
        // 3101 it would be hidden and there would be nothing to click.
        s.cLpu = 0;
        s.programDir = dir.path();
        auto fm = std::make_unique<RecvPrsnlForm>(ed, folder.lorvek(), names, s);
        fm->show();
        // Lets the pending show and layout events run, so that the visible and enabled states read
        // next are settled.
        QApplication::processEvents();
        return fm;
    }
    QString text(RecvPrsnlForm& fm, const char* name) {
        return fm.binding().control(QString::fromLatin1(name))->property("text").toString();
    }
    regtest::LorvekFolder folder;
    PrsnlEditor ed;
};

// The row on file has citizenship 1, so the choice of country starts closed. The base brings 2
// with country 112, and the form must refresh the inputs and also reopen that choice. The button
// then closes, since its work is done.
TEST_F(IzBazyOnTheForm, FoundFillsBothPagesOpensTheCountryAndClosesTheButton) {
    makeBase({inBase()});
    auto fm = open(worker().row);
    ASSERT_TRUE(fm->IzBazy->isVisible());
    ASSERT_FALSE(fm->SelectStrana->isEnabled());
    fm->IzBazy->click();
    EXPECT_EQ(text(*fm, "SeriaPasp"), QStringLiteral("4510"));
    EXPECT_EQ(text(*fm, "KemVidan"), QStringLiteral("ОВД района Северный"));
    EXPECT_EQ(text(*fm, "StranaGrd"), QStringLiteral("Беларусь"));
    EXPECT_EQ(qobject_cast<forms::CodeCombo*>(fm->binding().control(QStringLiteral("cPrichLpu")))->code(), 2);
    EXPECT_TRUE(fm->SelectStrana->isEnabled());
    EXPECT_FALSE(fm->IzBazy->isEnabled());
    EXPECT_FALSE(regvar::ModiKarta);
}

// Clicks twice on one form. The first finds an empty folder, and the button stays open so the user
// can put the files in place and try again. The second finds a base without rows, which is a final
// answer, so the button closes.
TEST_F(IzBazyOnTheForm, MissingFilesLeaveTheButtonOpenNotFoundClosesIt) {
    auto fm = open(worker().row);
    fm->IzBazy->click();
    EXPECT_TRUE(fm->IzBazy->isEnabled());
    makeBase({});
    fm->IzBazy->click();
    // Only the last message is compared, because the one from the first click is still in the
    // list.
    EXPECT_EQ(script.messages().back(), errorText(QStringLiteral("Работник не найден.")));
    EXPECT_FALSE(fm->IzBazy->isEnabled());
    EXPECT_EQ(text(*fm, "SeriaPasp"), QString());
}

// A base that lacks a column, is cut short or has a damaged header: the post editor's messages
// (the file named as the user sees it), nothing copied, the editor stays open.
TEST_F(IzBazyTest, ADamagedBaseCopiesNothingAndSaysWhy) {
    const QString path = dir.filePath(QStringLiteral("LorvekApp.dbf"));
    const QString shown = core::shownPath(path);
    const struct {
        const char* what;
        std::function<void()> damage;
        QString message;
        bool prefixOnly;  // the table's own detail follows
    } cases[] = {
        {"a column missing",
         [&] {
             // The new table has all the identifying columns and cVidPasp but stops before
             // SeriaPasp, so that is the first name missed. It holds no rows either, and the
             // message is still about the column: the columns are checked before the search could
             // say "not found".
             QFile::remove(path);
             dbf::Table::create(path, {{QStringLiteral("Fam"), 'C', 30, 0},
                                       {QStringLiteral("Im"), 'C', 20, 0},
                                       {QStringLiteral("Otch"), 'C', 25, 0},
                                       {QStringLiteral("bDate"), 'D', 8, 0},
                                       {QStringLiteral("PensN"), 'C', 14, 0},
                                       {QStringLiteral("cVidPasp"), 'N', 2, 0}});
         },
         QStringLiteral("В файле ") + shown + QStringLiteral(" нет поля SeriaPasp."), false},
        {"cut short inside the header", [&] { QFile(path).resize(40); },
         QStringLiteral("Файл ") + shown + QStringLiteral(" не может быть прочитан: "), true},
        {"a record count far past the end",
         [&] {
             QFile f(path);
             // Opened for reading and writing because write-only mode would cut the file to
             // nothing and lose the header being damaged.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             // In a dbf header the record count is four bytes at offset 4, lowest byte first. FF
             // FF 00 00 makes it 65535 while the file holds one record. The length 4 is given
             // explicitly, as the zero bytes would otherwise end the string.
             f.seek(4);
             f.write(QByteArray("\xFF\xFF\x00\x00", 4));
         },
         QStringLiteral("Файл ") + shown + QStringLiteral(" не может быть прочитан: "), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round begins with a sound base in which the worker would be found, so the refusal
        // is due to the damage alone.
        makeBase({inBase()});
        c.damage();
        PrsnlCopy copy = worker();
        const LorvekRow before = copy.row;
        script.clear();
        EXPECT_EQ(IzBazy(copy, dir.path(), QString(), names), IzBazyResult::Unreadable);
        ASSERT_EQ(script.messages().size(), 1);
        if (c.prefixOnly)
            EXPECT_TRUE(script.messages()[0].startsWith(errorText(c.message)))
                << script.messages()[0].toStdString();
        else
            EXPECT_EQ(script.messages()[0], errorText(c.message));
        // A successful fill would change both of these, to the issuing authority and citizenship 2
        // of inBase(), so they show whether anything was copied before the failure.
        EXPECT_EQ(copy.row.KemVidan, before.KemVidan);
        EXPECT_EQ(copy.row.cGragd, before.cGragd);
        EXPECT_FALSE(IzBazyCloses(IzBazyResult::Unreadable));
        // The base's work area is given back.
        EXPECT_EQ(shell::Sess().find(QStringLiteral("LorvekApp")), nullptr);
        // The damaged table is removed so that the next round builds its base from scratch.
        QFile::remove(path);
    }
}
