#pragma once
// The export gate over a folder of the test's making: the personal-file checks' staff, the federal
// and local staff schedules, the organisation's comparison dates and the region's lists, every
// print caught in a recording sink.
#include <gtest/gtest.h>

#include "register/commonlorvek.h"
#include "reports_export/gate/gate.h"
#include "reports_export/variables.h"
#include "tests/reports_export/frmrcheck_fixture.h"
#include "tests/support/modal.h"

namespace gatetest {

using frmrtest::D;
using frmrtest::Num;
using frmrtest::V;

inline const QChar kCr(13);
inline QString Err(const QString& text) {
    return QStringLiteral("Ошибочное действие!") + kCr + text;
}
inline QString Q(const char* s) {
    return QString::fromUtf8(s);
}

// The staff and the tables around them.
struct Folder {
    frmrtest::Staff staff;
    std::vector<mkdata::Row> frmrShtt, frmrOtd, shtat, spisLpu;
    // Replaces the demo's staff schedules with the test's own (empty unless given).
    mkdata::FolderOptions options() const {
        mkdata::FolderOptions o = staff.options();
        o.replace["FrmrShtt"] = frmrShtt;
        o.replace["FrmrOtd"] = frmrOtd;
        o.replace["Shtat"] = shtat;
        o.replace["SpisLpu"] = spisLpu;
        return o;
    }
    void position(const char* otd, const char* sub, int dol, const char* stavka) {
        frmrShtt.push_back(
            {{"OtdOid", V(Q(otd))}, {"SubOtdOid", V(Q(sub))}, {"cDolFrmr", V(dol)}, {"Stavka", Num(stavka)}});
    }
    void department(const char* oid, const char* name) {
        frmrOtd.push_back({{"OtdOid", V(Q(oid))}, {"OtdFrmr", V(Q(name))}});
    }
    void staffRow(int dol, int otd, int vid, const char* stav) {
        shtat.push_back({{"cDol", V(dol)}, {"cOtd", V(otd)}, {"cVidOtd", V(vid)}, {"StavShtat", Num(stav)}});
    }
    void list(const char* name, int cLpu, const QDate& date = QDate()) {
        spisLpu.push_back({{"NameSpis", V(Q(name))}, {"cLpu", V(cLpu)}, {"DateSpis", V(date)}});
    }
};

class Gate : public frmrtest::FrmrCheck {
  protected:
    // Starts on the folder; the organisation's comparisons are fresh and sealed and its details
    // confirmed for the month unless the test changes them.
    void startOn(const Folder& f, const QDate& month = QDate(2021, 3, 1)) {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(month.addDays(9), f.options());
        const QString dir = folder->dir();
        const int cLpu = shelltest::readField(dir, QStringLiteral("RecvLpu"), QStringLiteral("cLpu")).toInt();
        const QDate osn =
            shelltest::readField(dir, QStringLiteral("RecvLpu"), QStringLiteral("DateOsnOrg")).date();
        const auto put = [&](const char* field, const V& v) {
            shelltest::writeField(dir, QStringLiteral("RecvLpu"), QLatin1String(field), v);
        };
        put("DateRecv2", V(month));
        put("DtSinhStav", V(month));
        put("CheckSinhr", V(core::Decimal(CheckSummaSinhron(cLpu, month, osn))));
        put("DtSinhFrmr", V(month));
        put("CheckFrmr", V(core::Decimal(CheckMod(cLpu, month, osn))));
        shelltest::StartedShell::start(*folder);
        if (HasFatalFailure()) return;
        SetReportSession(shell::Sess());
        catchPrints();
        shell::var::DateOtch = month;
        script.clear();
    }
    gate::Context ctx(bool makerSite = false) {
        gate::Context c = gate::CurrentContext();
        c.makerSite = makerSite;
        return c;
    }
    // Writes one column of the organisation's row as an edit by hand would.
    static void setRecv(const char* field, const V& v) {
        data::Cursor& c = shell::Sess().cursor(QStringLiteral("RecvLpu"));
        c.goTop();
        c.setValue(QLatin1String(field), v);
        c.commit();
    }
    // Runs the gate; the final form, when it opens, is closed at once and `finalForm` set.
    void runGate(const gate::Context& c) {
        finalForm = false;
        gate::SetFinalFormHook([this](gate::PrtOutLorvekForm& f) {
            finalForm = true;
            f.Exit->click();
        });
        gate::RunGate(c);
        gate::SetFinalFormHook({});
    }
    void TearDown() override {
        gate::SetFinalFormHook({});
        frmrtest::FrmrCheck::TearDown();
    }
    QStringList layouts() const {
        QStringList out;
        for (const auto& p : printed) out << p.layout;
        return out;
    }
    bool finalForm = false;
};

}  // namespace gatetest
