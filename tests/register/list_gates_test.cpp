// The gates before the personal file opens from the register list, as a table of facts.
#include <gtest/gtest.h>

#include <QMap>

#include "register/list/gates.h"
#include "shell/spislpu.h"

using reglist::GateFacts;
using reglist::GateMessage;
using reglist::PersonalFileGates;
using K = GateMessage::Kind;

namespace {

// The age of a load is counted back from this date. With the limit of 365 days a load of 1
// December 2025 still opens the menu, and one of 30 November 2025 does not.
const QDate kOtch(2026, 12, 1);
// Messages are compared character for character, so their lines must be parted by a lone carriage
// return; a line feed here would fail the comparisons.
const QChar CR('\r');

// The region's lists as LpuInList reads them: organisation 25 on each, with these cut-offs.
const QMap<QString, QDate> kCutOffs{
    {QStringLiteral("ShttFrmo"), QDate(2026, 6, 1)},
    {QStringLiteral("IntegrFrm1"), QDate(2026, 3, 1)},
    {QStringLiteral("IntegrFrm2"), QDate(2026, 9, 1)},
};
// Takes the place of the list lookup that PersonalFileGates receives as a function. True means
// that the list holds the organisation back: a load of 28 February 2026 is held by IntegrFrm1,
// whose cut-off is 1 March, while a load on the cut-off day itself is not.
bool Held(const QString& list, int cLpu, const QDate& load) {
    // An organisation other than 25 is never held, even with no load date, so the row from Open()
    // passes the lists whatever its dates are. A list name missing from the map holds nobody
    // either.
    if (cLpu != 25 || !kCutOffs.contains(list)) return false;
    return !load.isValid() || load < kCutOffs[list];
}

// A registered main-post worker of an organisation on no list, loaded a month ago.
GateFacts Open() {
    // Both load dates lie after the three cut-offs, so switching cLpu to 25 alone would still open
    // the menu. A list case therefore has to move a date as well, and its message can be put down
    // to that date.
    GateFacts f;
    f.cVidOkl = 1;
    f.cPrsnl = 7;
    f.OkPrsnFrmr = true;
    f.frmrShttHasRows = true;
    f.DtIntegrMo = QDate(2026, 11, 1);
    f.DtOtdShtt = QDate(2026, 11, 1);
    f.DateOtch = kOtch;
    f.DniIntegrFrmr = 365;
    // Not 25, so Held lets it through, and a single digit, so the file name in the message shows
    // its padding: r007.txt.
    f.cLpu = 7;
    // The trailing blank must be gone from the finished message: Tail has the full stop directly
    // after the address.
    f.EmailZent = QStringLiteral("zent@mail.zs ");
    return f;
}

// The closing part shared by the yearly and the mismatch blocks; only the file name differs. It
// starts without a carriage return, so the cases add the one that parts it from the first
// sentence.
QString Tail(const char* file) {
    return QStringLiteral(
               "Для разблокировки необходимо загрузить в Лорвек кадровые данные ФРМР (пункт меню "
               "\"Интеграция "
               "(загрузка из ФРМР/ФРМО)\").") +
           CR +
           QStringLiteral(
               "Для этого необходимо отправить запрос на файл кадровых данных FrmrLorvek.txt и отправить "
               "актуальный "
               "файл Лорвека ") +
           QString::fromLatin1(file) + QStringLiteral(" на адрес закрытой сети zent@mail.zs.") + CR +
           QStringLiteral(
               "Если файл Лорвека не выгружается, то создайте и отправьте файл архивной копии (меню "
               "\"Сервис\", "
               "пункт \"Создание архивной копии\").");
}
const QString kYearly = QStringLiteral(
    "Необходимо провести ПЛАНОВУЮ (ЕЖЕГОДНУЮ) интеграцию Лорвека и ФРМР, поэтому занесение данных для ФРМР "
    "заблокировано.");
const QString kMismatch = QStringLiteral(
    "На портале ФРМР выявлено несоответствие данных с Лорвеком, поэтому занесение данных для ФРМР "
    "заблокировано.");
const QString kKind =
    QStringLiteral("Списки (ФРМР) формируются только по <основному окладу> и <внешнему совместительству>.") +
    CR + QStringLiteral("Внутренние совместительства и совмещения заносятся вместе с основным окладом.");
// dolProch chooses the text for an unregistered worker: true gives this one as OkMes, false gives
// kNotInFrmr as ErrorMes. Neither closes the menu on its own.
const QString kNotInFrmrProch =
    QStringLiteral("Работник не будет занесен на ФРМР, так как занимаемой должности нет в справочнике ФРМР.");
const QString kNotInFrmr =
    QStringLiteral("Работник не занесен на ФРМР, поэтому дальнейшее занесение данных не возможно.") + CR +
    QStringLiteral(
        "Для занесения работника на ФРМР необходимо в форме \"Реквизиты персонала\" произвести запись данных "
        "(кнопка \"Записать\").");
// One text for three causes: no rows in the federal schedule, or, for an organisation on the
// ShttFrmo list, a schedule never loaded or loaded before the cut-off.
const QString kNoSchedule = QStringLiteral("Занесение данных для ФРМР заблокировано.") + CR +
                            QStringLiteral("Штатное расписание ФРМО либо отсутствует, либо не актуально.") +
                            CR +
                            QStringLiteral(
                                "Для разблокировки необходимо загрузить актуальное штатное расписание с ФРМО "
                                "(пункт меню \"Интеграция "
                                "(загрузка из ФРМР/ФРМО)\", кнопка \"Загрузить справочник отделений и "
                                "штатное расписание непосредственно "
                                "с ФРМО\").");

struct Case {
    const char* name;
    // Applied to a fresh Open(), so a case states just the facts that differ from an opening row.
    std::function<void(GateFacts&)> set;
    std::vector<GateMessage> messages;
    // False for the cases stopped by the kind of post or a missing worker, true for those stopped
    // later by a load date or the schedule.
    bool context;
    // Not implied by the messages: an unregistered worker gives a message and the menu can open
    // all the same.
    bool opens;
};

// The order shows where two gates fail at once. Post kind 4 with no worker gives just the kind
// message, and a list block hides the yearly one, but an unregistered worker without a schedule
// gets both messages, the worker's first.
TEST(PersonalFileGates, InOrder) {
    const Case cases[] = {
        {"open", [](GateFacts&) {}, {}, true, true},
        {"external part-time post opens too", [](GateFacts& f) { f.cVidOkl = 3; }, {}, true, true},
        {"internal part-time post",
         [](GateFacts& f) { f.cVidOkl = 2; },
         {{K::ErrorMes, kKind}},
         false,
         false},
        {"combined post, also without a worker",
         [](GateFacts& f) { f.cVidOkl = 4, f.cPrsnl = 0; },
         {{K::ErrorMes, kKind}},
         false,
         false},
        {"no worker",
         [](GateFacts& f) { f.cPrsnl = 0; },
         {{K::ErrorMes, QStringLiteral("Не указан работник.")}},
         false,
         false},
        // The yearly load: DniIntegrFrmr days after it still open, one more day does not.
        {"load 365 days old", [](GateFacts& f) { f.DtIntegrMo = kOtch.addDays(-365); }, {}, true, true},
        {"load 366 days old",
         [](GateFacts& f) { f.DtIntegrMo = kOtch.addDays(-366); },
         {{K::OkMes, kYearly + CR + Tail("r007.txt")}},
         true,
         false},
        {"never loaded",
         [](GateFacts& f) { f.DtIntegrMo = QDate(); },
         {{K::OkMes, kYearly + CR + Tail("r007.txt")}},
         true,
         false},
        {"other limit of days",
         [](GateFacts& f) { f.DniIntegrFrmr = 10, f.DtIntegrMo = kOtch.addDays(-11); },
         {{K::OkMes, kYearly + CR + Tail("r007.txt")}},
         true,
         false},
        // Lists 2 and 3: the load before the cut-off holds back, on the cut-off it does not.
        {"list 2 before its cut-off",
         [](GateFacts& f) { f.cLpu = 25, f.DtIntegrMo = QDate(2026, 2, 28); },
         {{K::OkMesAlarm, kMismatch + CR + Tail("r025.txt")}},
         true,
         false},
        {"list 3 before its cut-off",
         [](GateFacts& f) { f.cLpu = 25, f.DtIntegrMo = QDate(2026, 8, 31); },
         {{K::OkMesAlarm, kMismatch + CR + Tail("r025.txt")}},
         true,
         false},
        {"list 3 on its cut-off",
         [](GateFacts& f) { f.cLpu = 25, f.DtIntegrMo = QDate(2026, 9, 1); },
         {},
         true,
         true},
        {"a list wins over the yearly load",
         [](GateFacts& f) { f.cLpu = 25, f.DtIntegrMo = QDate(2025, 1, 1); },
         {{K::OkMesAlarm, kMismatch + CR + Tail("r025.txt")}},
         true,
         false},
        // List 1: the federal staff schedule counts only when loaded on or after its cut-off.
        {"list 1 before its cut-off",
         [](GateFacts& f) { f.cLpu = 25, f.DtOtdShtt = QDate(2026, 5, 31); },
         {{K::OkMesAlarm, kNoSchedule}},
         true,
         false},
        {"list 1 on its cut-off",
         [](GateFacts& f) { f.cLpu = 25, f.DtOtdShtt = QDate(2026, 6, 1); },
         {},
         true,
         true},
        {"list 1 never loaded",
         [](GateFacts& f) { f.cLpu = 25, f.DtOtdShtt = QDate(); },
         {{K::OkMesAlarm, kNoSchedule}},
         true,
         false},
        {"no federal staff schedule",
         [](GateFacts& f) { f.frmrShttHasRows = false; },
         {{K::OkMesAlarm, kNoSchedule}},
         true,
         false},
        // An unregistered worker is told, and the menu still opens with a schedule.
        {"unregistered, post in DolProch",
         [](GateFacts& f) { f.OkPrsnFrmr = false, f.dolProch = true; },
         {{K::OkMes, kNotInFrmrProch}},
         true,
         true},
        {"unregistered, post outside DolProch",
         [](GateFacts& f) { f.OkPrsnFrmr = false; },
         {{K::ErrorMes, kNotInFrmr}},
         true,
         true},
        {"unregistered without a schedule",
         [](GateFacts& f) { f.OkPrsnFrmr = false, f.frmrShttHasRows = false; },
         {{K::ErrorMes, kNotInFrmr}, {K::OkMesAlarm, kNoSchedule}},
         true,
         false},
        // The maker's site passes every block silently but still tells about the worker.
        {"maker site, everything blocked",
         [](GateFacts& f) {
             // For organisation 25 a missing load would trip the lists and the yearly limit, and
             // the empty schedule its own gate; makerSite must silence them all.
             f.makerSite = true, f.cLpu = 25, f.DtIntegrMo = QDate(), f.frmrShttHasRows = false;
             f.OkPrsnFrmr = false;
         },
         {{K::ErrorMes, kNotInFrmr}},
         true,
         true},
        {"maker site, combined post",
         [](GateFacts& f) { f.makerSite = true, f.cVidOkl = 4; },
         {{K::ErrorMes, kKind}},
         false,
         false},
    };
    for (const Case& c : cases) {
        GateFacts f = Open();
        c.set(f);
        const auto out = PersonalFileGates(f, &Held);
        // Not fatal, so a wrong count still lets the loop compare the messages both sides have;
        // taking the smaller size keeps the index in range.
        EXPECT_EQ(out.messages.size(), c.messages.size()) << c.name;
        for (size_t i = 0; i < std::min(out.messages.size(), c.messages.size()); ++i) {
            EXPECT_EQ(int(out.messages[i].kind), int(c.messages[i].kind)) << c.name << " #" << i;
            EXPECT_EQ(out.messages[i].text.toStdString(), c.messages[i].text.toStdString())
                << c.name << " #" << i;
        }
        EXPECT_EQ(out.setsContext, c.context) << c.name;
        EXPECT_EQ(out.opensMenu, c.opens) << c.name;
    }
}

// The number is filled with zeros on the left, so 7 becomes 007 and 25 becomes 025, while 450
// already has three digits and stays as it is.
TEST(PersonalFileGates, TheExportFileNameIsPaddedToThreeDigits) {
    EXPECT_EQ(reglist::ExportFileName(7), QStringLiteral("r007.txt"));
    EXPECT_EQ(reglist::ExportFileName(25), QStringLiteral("r025.txt"));
    EXPECT_EQ(reglist::ExportFileName(450), QStringLiteral("r450.txt"));
}

}  // namespace
