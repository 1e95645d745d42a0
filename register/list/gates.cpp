/*
 * Decides whether the current register row may lead to the worker's personal file, and words what
 * the user is told. CurrentGateFacts copies the row, the run's variables and the state of FrmrShtt
 * into one GateFacts. PersonalFileGates then judges that snapshot without touching the session,
 * and reaches the SpisLpu lists through the callback it is given. The gatetext functions build the
 * messages, with a carriage return as the line break inside a text.
 */
#include "register/list/gates.h"

#include "platform/data/session.h"
#include "shell/dolfilters.h"
#include "shell/globals.h"
#include "shell/spislpu.h"
#include "shell/startup.h"
#include "shell/variables.h"

namespace reglist {

namespace gatetext {
QString KindRefused() {
    return QStringLiteral(
               "Списки (ФРМР) формируются только по <основному окладу> и <внешнему совместительству>.") +
           QChar('\r') +
           QStringLiteral("Внутренние совместительства и совмещения заносятся вместе с основным окладом.");
}
QString NoWorker() {
    return QStringLiteral("Не указан работник.");
}
QString Mismatch() {
    return QStringLiteral("На портале ФРМР выявлено несоответствие данных с Лорвеком, ") +
           QStringLiteral("поэтому занесение данных для ФРМР заблокировано.");
}
QString YearlyLoad() {
    return QStringLiteral("Необходимо провести ПЛАНОВУЮ (ЕЖЕГОДНУЮ) интеграцию Лорвека и ФРМР, ") +
           QStringLiteral("поэтому занесение данных для ФРМР заблокировано.");
}
// Follows either Mismatch or YearlyLoad after a line break, so it must read as a continuation of
// both.
QString HowToUnblock(int cLpu, const QString& emailZent) {
    const QChar cr('\r');
    return QStringLiteral("Для разблокировки необходимо загрузить в Лорвек кадровые данные ФРМР ") +
           QStringLiteral("(пункт меню \"Интеграция (загрузка из ФРМР/ФРМО)\").") + cr +
           QStringLiteral(
               "Для этого необходимо отправить запрос на файл кадровых данных FrmrLorvek.txt и отправить ") +
           QStringLiteral("актуальный файл Лорвека ") + ExportFileName(cLpu) +
           QStringLiteral(" на адрес закрытой сети ") + emailZent.trimmed() + QStringLiteral(".") + cr +
           QStringLiteral("Если файл Лорвека не выгружается, то создайте и отправьте файл архивной копии ") +
           QStringLiteral("(меню \"Сервис\", пункт \"Создание архивной копии\").");
}
QString NotInFrmrProch() {
    return QStringLiteral(
        "Работник не будет занесен на ФРМР, так как занимаемой должности нет в справочнике ФРМР.");
}
QString NotInFrmr() {
    return QStringLiteral("Работник не занесен на ФРМР, поэтому дальнейшее занесение данных не возможно.") +
           QChar('\r') +
           QStringLiteral(
               "Для занесения работника на ФРМР необходимо в форме \"Реквизиты персонала\" произвести "
               "запись данных ") +
           QStringLiteral("(кнопка \"Записать\").");
}
QString NoFrmoSchedule() {
    const QChar cr('\r');
    return QStringLiteral("Занесение данных для ФРМР заблокировано.") + cr +
           QStringLiteral("Штатное расписание ФРМО либо отсутствует, либо не актуально.") + cr +
           QStringLiteral("Для разблокировки необходимо загрузить актуальное штатное расписание с ФРМО ") +
           QStringLiteral("(пункт меню \"Интеграция (загрузка из ФРМР/ФРМО)\", кнопка ") +
           QStringLiteral("\"Загрузить справочник отделений и штатное расписание непосредственно с ФРМО\"") +
           QStringLiteral(").");
}
}  // namespace gatetext

// The width of three is a minimum, not a cut: 7 gives r007.txt, 45 gives r045.txt and 1234 gives
// r1234.txt.
QString ExportFileName(int cLpu) {
    return QStringLiteral("r") + QStringLiteral("%1").arg(cLpu, 3, 10, QLatin1Char('0')) +
           QStringLiteral(".txt");
}

GateOutcome PersonalFileGates(const GateFacts& f, const HeldByList& held) {
    using K = GateMessage::Kind;
    GateOutcome out;
    // Both halves are needed: rows in FrmrShtt, and no hold on the organisation for the date those
    // rows were loaded. The list is not asked when the table has no rows.
    const bool schedulePresent = f.frmrShttHasRows && !held(spislpu::ShttFrmo, f.cLpu, f.DtOtdShtt);
    if (f.cVidOkl == 2 || f.cVidOkl == 4) {
        out.messages.push_back({K::ErrorMes, gatetext::KindRefused()});
        return out;
    }
    if (f.cPrsnl == 0) {
        out.messages.push_back({K::ErrorMes, gatetext::NoWorker()});
        return out;
    }
    // The two refusals above return before this point and leave the context unset. The block below
    // returns after it, so the worker context is set even though the menu stays closed.
    out.setsContext = true;
    // A load that never took place is older than any limit.
    const bool yearly = !f.DtIntegrMo.isValid() || f.DtIntegrMo.daysTo(f.DateOtch) > f.DniIntegrFrmr;
    const bool list2 = held(spislpu::IntegrFrm1, f.cLpu, f.DtIntegrMo);
    const bool list3 = held(spislpu::IntegrFrm2, f.cLpu, f.DtIntegrMo);
    // With a limit of 365, a load 365 days before DateOtch still passes and one of 366 days
    // blocks. makerSite lifts the yearly limit and both list holds together.
    if ((yearly || list2 || list3) && !f.makerSite) {
        // A list hold outranks the yearly limit: when both apply, the user gets the mismatch text
        // as an alarm, not the yearly one.
        const bool byList = list2 || list3;
        const QString text = (byList ? gatetext::Mismatch() : gatetext::YearlyLoad()) + QChar('\r') +
                             gatetext::HowToUnblock(f.cLpu, f.EmailZent);
        out.messages.push_back({byList ? K::OkMesAlarm : K::OkMes, text});
        return out;
    }
    // There is no return here. The message is a notice, and the schedule check below still decides
    // about the menu, so an outcome can carry two messages, or one message and an open menu.
    if (!f.OkPrsnFrmr) {
        if (f.dolProch)
            out.messages.push_back({K::OkMes, gatetext::NotInFrmrProch()});
        else
            out.messages.push_back({K::ErrorMes, gatetext::NotInFrmr()});
    }
    if (schedulePresent || f.makerSite)
        out.opensMenu = true;
    else
        out.messages.push_back({K::OkMesAlarm, gatetext::NoFrmoSchedule()});
    return out;
}

// Reads the row Lorvek stands on, so the caller must have positioned the cursor first. The result
// is a snapshot and has to be taken again after the row or the variables change.
GateFacts CurrentGateFacts() {
    data::Session& s = shell::Sess();
    const data::Cursor& lorvek = s.cursor(QStringLiteral("Lorvek"));
    GateFacts f;
    f.cVidOkl = lorvek.value(QStringLiteral("cVidOkl")).toInt();
    f.cPrsnl = lorvek.value(QStringLiteral("cPrsnl")).toInt();
    f.OkPrsnFrmr = lorvek.value(QStringLiteral("OkPrsnFrmr")).logical();
    f.dolProch = DolProch(lorvek.value(QStringLiteral("cDol")).toInt());
    // When find yields no cursor the flag stays false, which counts as a missing schedule and
    // keeps the menu closed unless makerSite is set.
    if (data::Cursor* shtt = s.find(QStringLiteral("FrmrShtt"))) f.frmrShttHasRows = shtt->count() > 0;
    f.DtIntegrMo = shell::var::DtIntegrMo.get();
    f.DtOtdShtt = shell::var::DtOtdShtt.get();
    f.DateOtch = shell::var::DateOtch;
    f.DniIntegrFrmr = shell::var::DniIntegrFrmr;
    f.cLpu = shell::var::cLpu.get();
    f.makerSite = shell::OkLrvLpuDir();
    f.EmailZent = shell::var::EmailZent;
    return f;
}

}  // namespace reglist
