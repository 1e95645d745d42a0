/*
 * Prints the acceptance act and the export check report, both from a pass of the register's batch
 * check. OtchetDokum() picks the procedure by name and first clears the state the rules carry
 * between rows. PrintAkt() sums the staff schedule, counts the occupied rates during the pass and
 * leaves the sums and remarks in shared variables before it prints. OtchetVigruzLrv() only opens a
 * form, whose print button makes the pass through OkOtchetVigruzLrv(). Each pass returns a table
 * that its caller closes, also when printing throws.
 */
#include "reports_export/akt.h"

#include <QLabel>

#include "platform/core/clock.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "platform/expr/expr.h"
#include "platform/forms/dialogs.h"
#include "register/batch/batchcheck.h"
#include "register/variables.h"
#include "reports_export/variables.h"
#include "shell/commondlg.h"
#include "shell/errorv.h"
#include "shell/globals.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/recvlpu.h"
#include "shell/spislpu.h"
#include "shell/startup.h"
#include "shell/variables.h"

namespace akt {

using shell::Sess;

namespace {

// Carriage return that separates the remarks in the act's comment.
const QChar kCr(13);

// The rule set's carried state back to its start, before every pass of either output.
void ResetCarried() {
    regvar::FioPred = QString();
    regvar::bDatePred = QDate();
    regvar::StatusPred = 0;
    regvar::OsnVneshFlag = false;
    regvar::OkErrorUcheb = false;
    regvar::OkErrorUchebPred = false;
    regvar::ProsrochUcheb = false;
    regvar::ProsrochUchebPred = false;
    regvar::KolErrorUcheb = 0;
    regvar::KolProsrochUcheb = 0;
    regvar::OkTestPensInn = false;
}

// The staff schedule's rates in all and by post group (rDol.Status of each row's post).
void SumShtat() {
    using namespace expvar;
    // Indexed directly by the post's status, 1 to 6; element 0 stays unused.
    core::Decimal groups[7];
    core::Decimal all(0);
    data::Cursor& shtat = Sess().cursor(QStringLiteral("Shtat"));
    data::Cursor& rdol = Sess().cursor(QStringLiteral("rDol"));
    // Both tables are shared with the rest of the program. The keepers are made before filters,
    // relations and order are changed, so that the tables get their state back on leaving.
    data::CursorState keepShtat(shtat);
    data::CursorState keepDol(rdol);
    shtat.clearRelations();
    shtat.clearFilter();
    rdol.clearFilter();
    // The seek by post code below needs this order.
    rdol.setOrder(QStringLiteral("cDol"));
    const int fDol = shtat.field(QStringLiteral("cDol"));
    const int fStav = shtat.field(QStringLiteral("StavShtat"));
    const int fStatus = rdol.field(QStringLiteral("Status"));
    for (shtat.goTop(); !shtat.eof(); shtat.skip()) {
        const core::Decimal stav = shtat.number(fStav);
        // Every row counts in the total, even when its post is not found or has a status outside 1
        // to 6. The total can therefore be larger than the six groups together.
        all += stav;
        if (rdol.seek(core::Value(shtat.number(fDol)))) {
            const int status = static_cast<int>(rdol.number(fStatus).toInt64());
            if (status >= 1 && status <= 6) groups[status] += stav;
        }
    }
    KolShtat = all;
    KolAdmShtat = groups[1];
    KolVrachShtat = groups[2];
    KolSredShtat = groups[3];
    KolProvShtat = groups[4];
    KolFarmShtat = groups[5];
    KolProchShtat = groups[6];
}

// The divisor must not be zero; StaffingRemark() checks that before it calls this.
QString Percent(const core::Decimal& part, const core::Decimal& divisor) {
    return (core::Decimal(100) * part / divisor).round(0).toString(0);
}

// The pass of both outputs, with the department names; `onRow` sees every row taken.
data::Cursor& Pass(const std::function<void(const lorvekbatch::PassRow&)>& onRow = {}) {
    // An empty onRow is allowed: the check report passes none and uses only the returned table.
    lorvekbatch::PassOptions o;
    o.departments = true;
    o.onRow = onRow;
    return lorvekbatch::LorvekPass(o);
}

}  // namespace

QString StaffingRemark(const core::Decimal& kolShtat, const core::Decimal& kolProchShtat,
                       const core::Decimal& kolZanStav, int kolFizLic) {
    // Group 6 posts are taken out of the base. With 100 rates in all, 20 of them in group 6, 60
    // occupied rates and 50 persons, the divisor is 80, and the shares are 75 % and 62.5 %,
    // printed as 63 %.
    const core::Decimal divisor = kolShtat - kolProchShtat;
    if (!(kolShtat > core::Decimal(0)) || !(divisor > core::Decimal(0))) return QString();
    return QStringLiteral("Укомплектованность по занятым ставкам - ") + Percent(kolZanStav, divisor) +
           QStringLiteral(" %, по физическим лицам - ") + Percent(core::Decimal(kolFizLic), divisor) +
           QStringLiteral(" %.");
}

QString FormatStav(const core::Decimal& rate, int mode) {
    // Both modes start from the same rounded cents, so the two printed parts always fit together:
    // 1.999 becomes 200 cents, which gives "2" and an empty fraction. The sign is dropped.
    const int64_t cents = rate.abs().round(2).withScale(2).mantissa();
    if (mode == 1) return QString::number(cents / 100);
    if (mode != 2) return QString();
    const int64_t fraction = cents % 100;
    if (fraction == 0) return QString();
    // A trailing zero is left out: 2.50 has the fraction 50 and gives ".5".
    if (fraction % 10 == 0) return QStringLiteral(".") + QString::number(fraction / 10);
    // Padding keeps the place value: 2.05 has the fraction 5 and gives ".05", not ".5".
    return QStringLiteral(".") + QString::number(fraction).rightJustified(2, QLatin1Char('0'));
}

void RegisterFormatStav() {
    expr::Functions::global().add(QStringLiteral("FormatStav"), 2, 2,
                                  [](const std::vector<core::Value>& a, expr::Context&) {
                                      return core::Value(FormatStav(a[0].num(), a[1].toInt()));
                                  });
}

void PrintAkt() {
    using namespace expvar;
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет формирование акта приема-передачи..."));
    SumShtat();
    core::Decimal zanStav(0);
    int fizLic = 0;
    data::Cursor& out = Pass([&](const lorvekbatch::PassRow& r) {
        // Rows kept out of the register and posts of group 6 do not count as occupied. This
        // matches the divisor in StaffingRemark(), which leaves group 6 out as well.
        if (r.row.NoLorvek || r.post.Status == 6) return;
        zanStav += r.row.Stav;
        // Persons are counted by rows with cVidOkl equal to 1, so further rows with another value
        // add their rate but no person.
        if (r.row.cVidOkl == 1) ++fizLic;
    });
    KolZanStav = zanStav;
    KolFizLic = fizLic;

    const bool makerSite = shell::OkLrvLpuDir();
    const int cLpu = shell::var::cLpu.get();
    // The slots fix the order of the remarks in the act. A slot left empty is skipped when the
    // comment is put together.
    QString remarks[6];
    const QString zapr = shell::var::StrZapr.get().trimmed();
    if (shell::var::OkStrZapr.get() && !zapr.isEmpty()) remarks[0] = zapr;
    if (KolNotFrmo.get() > 0)
        remarks[1] = QStringLiteral("На ФРМО не указано позиций штатного расписания - ") +
                     QString::number(KolNotFrmo.get()) + QStringLiteral(".");
    const QDate sinh = shell::VarDate(QStringLiteral("DtSinhStav"));
    if (sinh != shell::var::DateOtch.get() && !LpuInList(spislpu::BezSinhAkt, cLpu)) {
        remarks[2] = QStringLiteral("Синхронизация по занятым ставкам в текущем месяце не проводилась.");
        // With makerSite set, the message box is skipped, but the remark still goes into the act.
        if (!makerSite) OkMes(remarks[2]);
    }
    remarks[3] = StaffingRemark(KolShtat, KolProchShtat, KolZanStav, KolFizLic);
    if (!shell::NoErrorRecvLpu()) {
        remarks[4] = QStringLiteral("Реквизиты организации либо указаны не полностью, либо некорректны.");
        OkMes(remarks[4]);
    }
    const QDate prog = shell::var::DateProg.get();
    // A gap of 62 days between the program's date and the reporting date still passes; 63 days
    // give the remark. An invalid program date skips the test.
    if (prog.isValid() && prog.daysTo(shell::var::DateOtch.get()) > 62) {
        remarks[5] = QStringLiteral("Версия программы устарела. Программу необходимо обновить.");
        OkMes(remarks[5]);
    }
    QString comment;
    // The first five remarks each end with a carriage return, the sixth does not. With only slots
    // 0 and 3 filled, the comment is two lines, each closed by a return.
    for (int i = 0; i < 5; ++i)
        if (!remarks[i].isEmpty()) comment += remarks[i] + kCr;
    comment += remarks[5];
    StrCommentAkt = comment;

    // An act without comments prints one empty row for its empty list.
    if (out.recordCount() == 0) out.appendBlank();
    d.clearWait();
    // The area number is kept so that both the normal way out and the handler can close the table
    // after printing.
    const int area = out.area();
    try {
        Sess().select(area);
        out.goTop();
        PrintRep(QStringLiteral("Akt"), QString(), core::Value(QStringLiteral("Акт")));
    } catch (...) {
        Sess().close(area);
        throw;
    }
    Sess().close(area);
}

void OtchetDokum(const QString& name) {
    // A fixed table: the name picks a procedure, it is never run as text.
    static const struct {
        const char* name;
        void (*run)();
    } kProcedures[] = {{"PrintAkt", &PrintAkt}, {"OtchetVigruzLrv", &OtchetVigruzLrv}};
    for (const auto& p : kProcedures) {
        // Case does not matter, so "printakt" finds PrintAkt.
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) != 0) continue;
        ResetCarried();
        p.run();
        return;
    }
    ErrorMes(QStringLiteral("Неизвестный отчет: ") + name + QStringLiteral("."));
}

OtchetVigruzLrvForm::OtchetVigruzLrvForm()
    : myform(470, 330), binding_(this, shell::Vars(), shell::RunHandler) {
    setObjectName(QStringLiteral("OtchetVigruzLrv"));
    setWindowTitle(QStringLiteral("Печать отчета о выгрузке файла Лорвека"));
    auto* caption = new QLabel(QStringLiteral("Упорядочить отчет о выгрузке по:"), this);
    caption->setGeometry(20, 12, 430, 22);
    OrderError = new forms::OptionGroup(this);
    OrderError->setGeometry(20, 36, 430, 134);
    // The position of an option is the number stored in OrderError, counted from 1. The list must
    // keep the same order as kTags in OkOtchetVigruzLrv().
    const char* options[] = {"Комментариям", "Ф.И.О.", "Отделению и комментариям", "Отделению и Ф.И.О.",
                             "Комметариям и отделению"};
    int top = 4;
    for (const char* o : options) {
        OrderError->addButton(QString::fromUtf8(o), QRect(10, top, 400, 22));
        top += 25;
    }
    binding_.bind(OrderError, QStringLiteral("OrderError"));
    OkOtdPrt = binding_.bind(new QCheckBox(QStringLiteral("Указывать в отчете наименование отделения"), this),
                             QStringLiteral("OkOtdPrt"));
    OkOtdPrt->setGeometry(20, 176, 430, 24);
    auto* note = new QLabel(
        QStringLiteral("Отчет о выгрузке файла Лорвека предоставлять в ЗЕНТ не надо. Его необходимо "
                       "сформировать перед выгрузкой файла Лорвека и печатью акта приема-передачи, чтобы "
                       "свести количество комментариев к минимуму."),
        this);
    note->setWordWrap(true);
    note->setGeometry(20, 206, 430, 70);
    // The qualified name is needed: inside the class the plain name means the button member, which
    // hides the function.
    OkOtchetVigruzLrv = binding_.addButton(QStringLiteral("OkOtchetVigruzLrv"), QStringLiteral("Печать"),
                                           QRect(110, 288, 110, 28), [] { akt::OkOtchetVigruzLrv(); });
    Exit->setGeometry(250, 288, 110, 28);
}

void OtchetVigruzLrv() {
    shell::ShowInformZapros();
    // The choices go back to their defaults before the form is built on them, so nothing is
    // carried over from the last time it was open.
    expvar::OrderError = 1;
    expvar::OkOtdPrt = false;
    const QDate month = shell::var::DateOtch.get();
    if (!shell::OkLrvLpuDir() && shell::VarDate(QStringLiteral("DateRecv1")) != month) {
        OkMes(
            QStringLiteral("В следующей форме необходимо подтвердить достоверность реквизитов организации."));
        shell::RecvLpu();
        // However the details form closed, the month counts as confirmed: one column under the
        // row's lock, so what the form or another copy wrote into the row stays.
        data::Cursor& recv = Sess().cursor(QStringLiteral("RecvLpu"));
        {
            data::RecordLock lock(recv, 1);
            recv.setValue(QStringLiteral("DateRecv1"), core::Value(month));
            lock.commit();
        }
        // The variable is set along with the table column, because the test above reads the
        // variable. Otherwise the next call in the same run would ask for the confirmation again.
        shell::SetVar(QStringLiteral("DateRecv1"), core::Value(month));
    }
    OtchetVigruzLrvForm dlg;
    dlg.exec();
}

void OkOtchetVigruzLrv() {
    // Index orders of the result table, one for each option of the form and in the same sequence.
    static const char* const kTags[] = {"StrText", "Fio", "OtdStrText", "OtdFio", "StrTextOtd"};
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет формирование отчета о выгрузке файла Лорвека..."));
    // Cleared before the pass, since its value afterwards decides between the notice and the
    // printed report.
    regvar::KolError = 0;
    data::Cursor& out = Pass();
    d.clearWait();
    const int area = out.area();
    try {
        if (regvar::KolError.get() == 0) {
            OkMes(QStringLiteral("В Лорвеке нет работников с предположительно НЕКОРРЕКТНЫМИ данными."));
        } else {
            // Keeps the index inside kTags: 0 is treated as 1 and 7 as 5.
            const int order = std::clamp(expvar::OrderError.get(), 1, 5);
            Sess().select(area);
            out.setOrder(QString::fromLatin1(kTags[order - 1]));
            // The first row depends on the order, so the cursor goes to the top only after the
            // order is set.
            out.goTop();
            PrintRep(expvar::OkOtdPrt.get() ? QStringLiteral("ErrorPrsnlOtd")
                                            : QStringLiteral("ErrorPersonal"));
        }
    } catch (...) {
        Sess().close(area);
        throw;
    }
    Sess().close(area);
}

}  // namespace akt
