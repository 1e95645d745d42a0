#include "shell/recvlpu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "dbfpeer.h"
#include "platform/core/dates.h"
#include "platform/data/session.h"
#include "platform/dbf/error.h"
#include "platform/dbf/table.h"
#include "platform/forms/controls.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

const QChar kCr(13);

// Details that pass every check.
void setGoodDetails() {
    auto set = [](const char* n, const core::Value& v) { shell::SetVar(QString::fromLatin1(n), v); };
    auto txt = [](const char* s) { return core::Value(QString::fromUtf8(s)); };
    set("Lpu", txt("БУЗ «Северогорская районная больница»"));
    set("Ogrn", txt("1103500001230"));
    set("InnLpu", txt("3512000129"));
    set("Kpp", txt("351201001"));
    set("DateOsnOrg", core::Value(QDate(1998, 3, 15)));
    set("RukFio", txt("Соколов Андрей Викторович"));
    set("RukTelef", txt("21345"));
    set("MobTelef", txt("89000000001"));
    set("OtvFio", txt("Лебедева Ольга Петровна"));
    set("OtvDol", txt("Специалист по кадрам"));
    set("OtvTelef", txt("21346"));
    set("KodTelef", txt("81799"));
    set("rKoef", core::Value(*core::Decimal::parse(QStringLiteral("1.15"))));
    set("Index", core::Value(161999));
    set("Raion", txt("Северогорский район"));
    set("Gorod", txt("Северогорск"));
    set("NasPunkt", txt(""));
    set("Ulica", txt("ул. Лесная"));
    set("Dom", txt("12"));
    set("Email1", txt("lorvek@example.org"));
    set("Email2", txt(""));
}

core::Value num(const char* s) {
    return core::Value(*core::Decimal::parse(QString::fromLatin1(s)));
}
core::Value txt(const char* s) {
    return core::Value(QString::fromUtf8(s));
}

// The dialog's fields, in its order: the columns its save writes and the fields a check names.
const QStringList kDialogFields = {"Lpu",      "Ogrn",     "InnLpu",   "Kpp",    "DateOsnOrg", "RukFio",
                                   "RukTelef", "MobTelef", "OtvFio",   "OtvDol", "OtvTelef",   "Index",
                                   "Raion",    "Gorod",    "NasPunkt", "Ulica",  "Dom",        "KodTelef",
                                   "rKoef",    "Email1",   "Email2"};

struct Change {
    const char* name;
    core::Value value;
};

struct CheckCase {
    const char* what;
    std::vector<Change> changes;
    QString expected;  // empty: the details pass
};

}  // namespace

TEST(NoErrorRecvLpu, EachCheckAtItsBoundariesAndTheLastFailingOneWins) {
    const QString poln = QStringLiteral("ФИО руководителя необходимо указывать полностью.") + kCr +
                         QStringLiteral("Например, Иванов Иван Иванович.");
    const QString koef = QStringLiteral("районный коэффициент либо не указан, либо указан некорректно.") +
                         kCr + QStringLiteral("Вероятные значения 1.15 или 1.25");
    const QString otvTel = QStringLiteral(
        "в номере телефона ответственного за ведение Лорвека необходимо указывать один телефон и без кода "
        "города.");
    const CheckCase cases[] = {
        {"good", {}, ""},
        {"no e-mail",
         {{"Email1", txt("")}, {"Email2", txt(" ")}},
         "не указано ни одного адреса электронной почты."},
        {"blank inside",
         {{"Email1", txt("lor vek@example.org")}},
         "основной адрес электронной почты занесен некорректно."},
        {"no @",
         {{"Email1", txt("lorvek.example.org")}},
         "основной адрес электронной почты занесен некорректно."},
        {"padded is fine", {{"Email1", txt("  lorvek@example.org  ")}}, ""},
        {"apostrophe",
         {{"Email1", txt("lor'vek@example.org")}},
         "кавычек в адресе электронной почты быть не должно."},
        {"apostrophe wins over no @",
         {{"Email1", txt("lor'vek")}},
         "кавычек в адресе электронной почты быть не должно."},
        {"second only", {{"Email1", txt("")}, {"Email2", txt("x@y.ru")}}, ""},
        {"second bad after first quote",
         {{"Email1", txt("a'b@x.ru")}, {"Email2", txt("bad")}},
         "дополнительный адрес электронной почты занесен некорректно."},
        {"no founding date",
         {{"DateOsnOrg", core::Value(QDate())}},
         "не указана дата основания организации."},
        {"no name", {{"Lpu", txt("  ")}}, "не указано наименование организации."},
        {"head initials", {{"RukFio", txt("Соколов А.В.")}}, poln},
        {"head empty", {{"RukFio", txt("")}}, "не указано ФИО руководителя."},
        {"head phone empty", {{"RukTelef", txt("")}}, "не указан номер телефона руководителя."},
        {"head phone 8", {{"RukTelef", txt("12-34-56")}}, ""},
        {"head phone 9",
         {{"RukTelef", txt("123456789")}},
         "в номере телефона руководителя необходимо указывать один телефон и без кода города."},
        {"keeper initials",
         {{"OtvFio", txt("Лебедева О.П.")}},
         QStringLiteral("ФИО ответственного за ведение Лорвека необходимо указывать полностью.") + kCr +
             "Например, Иванова Анна Ивановна."},
        {"keeper empty", {{"OtvFio", txt("")}}, "не указано ФИО ответственного за ведение Лорвека."},
        {"keeper post", {{"OtvDol", txt("")}}, "не указана должность ответственного за ведение Лорвека."},
        {"keeper phone empty",
         {{"OtvTelef", txt("")}},
         "не указан номер телефона ответственного за ведение Лорвека."},
        {"keeper phone 9", {{"OtvTelef", txt("123456789")}}, otvTel},
        {"keeper phone 15 with доб", {{"OtvTelef", txt("21-34-56 доб.12")}}, ""},
        {"keeper phone with ДОБ", {{"OtvTelef", txt("2134567 ДОБ 3")}}, ""},
        {"city code empty", {{"KodTelef", txt("")}}, "не указан телефонный код города."},
        {"city code 3", {{"KodTelef", txt("817")}}, "телефонный код города указан некорректно."},
        {"city code 4", {{"KodTelef", txt("8172")}}, ""},
        {"OGRN zero", {{"Ogrn", txt("0000000000000")}}, "ОГРН не должен быть нулевым."},
        {"OGRN empty", {{"Ogrn", txt("")}}, "ОГРН не должен быть нулевым."},
        {"OGRN 12 digits", {{"Ogrn", txt("110350000123")}}, "длина ОГРН должна быть 13 знаков."},
        {"OGRN check digit", {{"Ogrn", txt("1103500001231")}}, "указан неправильный ОГРН."},
        {"INN empty", {{"InnLpu", txt("")}}, "ИНН организации не указан."},
        {"INN check digit", {{"InnLpu", txt("3512000128")}}, "ИНН организации указан некорректно."},
        {"INN 9 digits", {{"InnLpu", txt("351200012")}}, "ИНН организации указан некорректно."},
        {"KPP empty", {{"Kpp", txt("")}}, "КПП не указан."},
        {"KPP 8", {{"Kpp", txt("35120100")}}, "КПП указан некорректно."},
        {"rKoef 1.00", {{"rKoef", num("1.00")}}, koef},
        {"rKoef 1.50", {{"rKoef", num("1.50")}}, koef},
        {"rKoef 0", {{"rKoef", num("0")}}, koef},
        {"rKoef 1.01", {{"rKoef", num("1.01")}}, ""},
        {"rKoef 1.49", {{"rKoef", num("1.49")}}, ""},
        {"index 99999",
         {{"Index", core::Value(99999)}},
         "почтовый индекс либо отсутствует, либо указан некорректно."},
        {"index 100000", {{"Index", core::Value(100000)}}, ""},
        {"no address", {{"Raion", txt("")}, {"Gorod", txt("")}}, "не указан адрес организации."},
        {"no street", {{"Ulica", txt("")}}, "не указан населенный пункт или улица."},
        {"settlement without street", {{"Ulica", txt("")}, {"NasPunkt", txt("с. Озёрное")}}, ""},
        // The last failing check in the order is reported.
        {"name and OGRN",
         {{"Lpu", txt("")}, {"Ogrn", txt("110350000123")}},
         "длина ОГРН должна быть 13 знаков."},
        {"e-mail and index",
         {{"Email1", txt("")}, {"Index", core::Value(0)}},
         "почтовый индекс либо отсутствует, либо указан некорректно."},
        {"both address checks",
         {{"Raion", txt("")}, {"Gorod", txt("")}, {"Ulica", txt("")}},
         "не указан населенный пункт или улица."},
        {"koef before index", {{"rKoef", num("2")}, {"KodTelef", txt("1")}}, koef},
    };
    shell::ResetSession();
    for (const CheckCase& c : cases) {
        setGoodDetails();
        for (const Change& ch : c.changes) shell::SetVar(QString::fromLatin1(ch.name), ch.value);
        EXPECT_EQ(shell::NoErrorRecvLpuText(), c.expected) << c.what;
        const core::Verdict v = shell::NoErrorRecvLpuVerdict();
        EXPECT_EQ(v.blocked(), !c.expected.isEmpty()) << c.what;
        if (v.blocked()) {
            EXPECT_TRUE(kDialogFields.contains(v.focus)) << c.what << " " << v.focus.toStdString();
        }
    }
}

TEST(NoErrorRecvLpu, ShowsTheMessageInTheFormsFrame) {
    shelltest::ensureApplication();
    forms::ScriptedDialogs script;
    forms::DialogsScope scope(script);
    shell::ResetSession();
    setGoodDetails();
    EXPECT_TRUE(shell::NoErrorRecvLpu());
    EXPECT_TRUE(script.messages().isEmpty());
    shell::SetVar("Kpp", txt(""));
    EXPECT_FALSE(shell::NoErrorRecvLpu());
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Ошибочное действие!") + kCr +
                          "В форме <Реквизиты организации> (пункт меню <Сервис>) " + kCr + "КПП не указан."});
}

namespace {

// Runs the procedure RecvLpu; once its dialog is up, `act` works in it, then the dialog closes.
void withDialog(const std::function<void(shell::RecvLpuForm&)>& act) {
    testsupport::whenModal<shell::RecvLpuForm>([&](shell::RecvLpuForm* f) {
        act(*f);
        f->close();
    });
    shell::RecvLpu();
}

void type(shell::RecvLpuForm& f, const QString& name, const QString& text) {
    auto* e = qobject_cast<QLineEdit*>(f.field(name));
    ASSERT_NE(e, nullptr) << name.toStdString();
    e->setText(text);
}

class Details : public shelltest::StartedShell {};

}  // namespace

TEST_F(Details, DialogShowsTheRowAndAFailingRecordIsSavedAfterTheConfirmation) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    script.answer(forms::Button::Ok, QStringLiteral("записать реквизиты медицинской организации ?"));
    QString shownLpu;
    withDialog([&](shell::RecvLpuForm& form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Реквизиты медицинской организации (МО)"));
        EXPECT_EQ(form.binding().names(), kDialogFields);
        shownLpu = qobject_cast<QLineEdit*>(form.field("Lpu"))->text();
        type(form, "Kpp", "");
        type(form, "Ulica", QStringLiteral("ул. Новая"));
        // The head's name is formatted when the field is left.
        auto* ruk = qobject_cast<QLineEdit*>(form.field("RukFio"));
        ruk->setText(QStringLiteral("петров пётр петрович"));
        emit ruk->editingFinished();
        form.SaveRecvLpu->click();
    });
    EXPECT_EQ(shownLpu, shelltest::readField(f.dir(), "RecvLpu", "Lpu").text());
    EXPECT_EQ(script.messages(),
              QStringList{QStringLiteral("Ошибочное действие!") + kCr +
                          "В форме <Реквизиты организации> (пункт меню <Сервис>) " + kCr + "КПП не указан."});
    EXPECT_EQ(script.shown(forms::Kind::Wait).last().text, QStringLiteral("Реквизиты записаны."));
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "Kpp").text(), QString());
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "Ulica").text(), QStringLiteral("ул. Новая"));
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "RukFio").text(),
              QStringLiteral("Петров Пётр Петрович"));
    EXPECT_EQ(shell::var::Adres.get(), QStringLiteral("Северогорский район, Северогорск, ул. Новая, 12"));
    EXPECT_EQ(script.pending(), 0);
}

TEST_F(Details, RefusedConfirmationWritesNothing) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    const core::Value before = shelltest::readField(f.dir(), "RecvLpu", "Lpu");
    script.answer(forms::Button::Cancel, QStringLiteral("записать реквизиты"));
    withDialog([&](shell::RecvLpuForm& form) {
        type(form, "Lpu", QStringLiteral("Другое имя"));
        form.SaveRecvLpu->click();
    });
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "Lpu").text(), before.text());
    EXPECT_TRUE(script.shown(forms::Kind::Wait).isEmpty() ||
                script.shown(forms::Kind::Wait).last().text != QStringLiteral("Реквизиты записаны."));
}

TEST_F(Details, AStampWrittenByAnotherWorkstationWhileTheDialogIsOpenSurvivesTheSave) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    const QString recv = f.dir() + "/RecvLpu.dbf";
    const QDate before = shelltest::readField(f.dir(), "RecvLpu", "DtSinhFrmr").date();
    const QDate stamped(2026, 6, 9);
    ASSERT_NE(before, stamped);
    script.answer(forms::Button::Ok, QStringLiteral("записать реквизиты"));
    withDialog([&](shell::RecvLpuForm& form) {
        // The dialog holds the stamp as it was when it opened; the other copy now stamps anew.
        EXPECT_EQ(shell::var::DtSinhFrmr.get(), before);
        shelltest::DbfPeer other(shelltest::DbfPeer::setDate(recv, "DtSinhFrmr", "20260609"));
        ASSERT_EQ(other.line(), "ok");
        type(form, "Lpu", QStringLiteral("БУЗ «Северогорская ЦРБ»"));
        form.SaveRecvLpu->click();
    });
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "Lpu").text(),
              QStringLiteral("БУЗ «Северогорская ЦРБ»"));
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "DtSinhFrmr").date(), stamped);
    EXPECT_EQ(shell::var::DtSinhFrmr.get(), stamped);
}

TEST_F(Details, ASaveThatFailsHalfwayWritesNothingAndLeavesTheRowFree) {
    ShellFolder f(QDate(2026, 6, 10));
    start(f);
    const QString before = shelltest::readField(f.dir(), "RecvLpu", "Lpu").text();
    script.answer(forms::Button::Ok, QStringLiteral("записать реквизиты"));
    // The name goes in first; the postcode does not fit its column of six digits.
    data::Record edited;
    edited.set("Lpu", core::Value(QStringLiteral("Новое имя")));
    edited.set("Index", core::Value(1234567));
    EXPECT_THROW(shell::SaveRecvLpu(edited), dbf::Error);
    EXPECT_EQ(shelltest::readField(f.dir(), "RecvLpu", "Lpu").text(), before);
    data::Cursor& recv = shell::Sess().cursor("RecvLpu");
    EXPECT_FALSE(recv.table()->isLocked(1));
    recv.goTo(1);
    EXPECT_EQ(recv.value("Lpu").text(), before);
    // Another copy can write the row at once.
    shelltest::DbfPeer other(shelltest::DbfPeer::setDate(f.dir() + "/RecvLpu.dbf", "DtSinhFrmr", "20260609"));
    EXPECT_EQ(other.line(), "ok");
}
