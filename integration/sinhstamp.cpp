/*
 * Counts a comparison in the RecvLpu row and, after a successful one, stamps the month and a check
 * value made from it; the row is written under one lock and then copied into the globals of the
 * same names.
 */
#include "integration/sinhstamp.h"

#include "platform/core/clock.h"
#include "platform/data/guards.h"
#include "platform/data/session.h"
#include "register/commonlorvek.h"
#include "shell/globals.h"
#include "shell/variables.h"

namespace sinhstamp {

void StampSinhr(bool success, bool xmlZagr) {
    data::Cursor& recv = shell::Sess().cursor(QStringLiteral("RecvLpu"));
    {
        data::RecordLock lock(recv, 1);
        // The count as the row holds it now: another workstation's comparison is not lost.
        const long long kol = recv.value(QStringLiteral("KolSinhr")).num().toInt64();
        recv.setValue(QStringLiteral("KolSinhr"), core::Value(core::Decimal(kol + 1)));
        if (success) {
            // Read once and used for both the stamp and the check value, so the two agree.
            const QDate month = shell::var::DateOtch.get();
            const int cLpu = recv.value(QStringLiteral("cLpu")).toInt();
            const QDate osn = recv.value(QStringLiteral("DateOsnOrg")).date();
            recv.setValue(QStringLiteral("DtSinhStav"), core::Value(month));
            recv.setValue(QStringLiteral("CheckSinhr"),
                          core::Value(core::Decimal(CheckSummaSinhron(cLpu, month, osn))));
        }
        if (xmlZagr) recv.setValue(QStringLiteral("DtXmlZagr"), core::Value(core::today()));
        lock.commit();
    }
    // Runs after the commit, so the globals take what the row now holds; an undeclared name is
    // passed over.
    for (const char* name : {"KolSinhr", "DtSinhStav", "CheckSinhr", "DtXmlZagr"}) {
        const QString n = QString::fromLatin1(name);
        if (shell::Vars().isDeclared(n)) shell::SetVar(n, recv.value(n));
    }
}

}  // namespace sinhstamp
