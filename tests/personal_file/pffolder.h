#pragma once
// A started program on a folder with a few workers and their personal-file rows, the worker
// context set from one of them as the register list sets it, and the request queue replaced by
// the recording fake.
#include <gtest/gtest.h>

#include <memory>

#include "app/modules.h"
#include "personal_file/framework/workercontext.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "tests/support/frmrfake.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace pftest {

inline const QDate kToday(2026, 6, 10);

inline mkdata::Row worker(int cPrsnl, const char* fam, const char* pensN, bool okPrsnFrmr = true,
                          int cVidOkl = 1) {
    return {{"cPrsnl", cPrsnl},
            {"cShttLrv", cPrsnl},
            {"Fam", fam},
            {"Im", "Иван"},
            {"Otch", "Петрович"},
            {"bDate", QDate(1965, 5, 1)},
            {"PensN", pensN},
            {"cVidOkl", cVidOkl},
            {"cDol", 4049},
            {"cOtd", 1},
            {"Stav", core::Value(core::Decimal(1))},
            {"DateDol", QDate(2010, 3, 1)},
            {"DateDipl", QDate(1990, 6, 28)},
            {"SeriaDipl", "---"},
            {"NomerDipl", " 1234567 "},
            {"OkPrsnFrmr", okPrsnFrmr},
            {"Akkred", true}};
}

inline mkdata::Row profObr(int cPrsnl, int level, int cSpecObr, const char* seria, const char* nomer,
                           const QDate& d) {
    return {{"cPrsnl", cPrsnl},     {"cMestoObr", 1},    {"cUrovenObr", level}, {"sGodObr", d.year() - 6},
            {"NomerDok", nomer},    {"SeriaDok", seria}, {"DateDok", d},        {"cVuzSuz", 1},
            {"cSpecObr", cSpecObr}, {"cKvalifObr", 9}};
}

// The row with a field's value replaced.
inline mkdata::Row with(mkdata::Row r, const char* field, const core::Value& v) {
    for (auto& [name, value] : r)
        if (name == QLatin1String(field)) {
            value = v;
            return r;
        }
    r.push_back({QString::fromLatin1(field), v});
    return r;
}

// Workers: 1 without any education row, 2 with a level-1 medical diploma, 3 with a non-medical
// one, 4 not registered in the federal register, 5 a second post of worker 1.
inline mkdata::FolderOptions folderOptions() {
    mkdata::FolderOptions o = shelltest::ShellFolder::demoOptions();
    o.replace[QStringLiteral("Lorvek")] = {
        worker(1, "Петров", "111-111-111 11"), with(worker(2, "Сидорова", "222-222-222 22"), "Akkred", false),
        worker(3, "Кузьмин", "333-333-333 33"), worker(4, "Ильина", "444-444-444 44", false),
        with(with(with(worker(1, "Петров", "111-111-111 11", true, 2), "cShttLrv", 5), "cDol", 4051), "Stav",
             core::Value(core::Decimal::fromMantissa(5, 1)))};
    o.replace[QStringLiteral("FrmrProfObr")] = {profObr(2, 1, 7, "АБ", "7654321", QDate(2000, 6, 30)),
                                                profObr(3, 4, 14, "ВГ", "1112223", QDate(1995, 6, 30))};
    for (const char* t : {"FrmrPosleVuz", "FrmrDopProfObr", "FrmrSertif", "FrmrAkkred", "FrmrKateg",
                          "FrmrObshObraz", "FrmrAdres", "FrmrLichDelo", "FrmrNeIspol", "Nagrad"})
        o.replace[QString::fromLatin1(t)] = {};
    o.replace[QStringLiteral("ZaprosFrmr")] = {};
    return o;
}

class PfShell : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        folder = std::make_unique<shelltest::ShellFolder>(kToday, folderOptions());
        app::InstallModules(shell::Sess(), shell::Vars());
        start(*folder);
        frmr = std::make_unique<testsupport::RecordingFrmr>();
    }
    void TearDown() override {
        frmr.reset();
        shelltest::StartedShell::TearDown();
        folder.reset();
    }

    static data::Cursor& cursor(const char* alias) { return shell::Sess().cursor(QLatin1String(alias)); }

    // The register list's steps: Lorvek on the worker's row, the worker context from it.
    void openWorker(int cShttLrv) {
        data::Cursor& l = cursor("Lorvek");
        ASSERT_TRUE(l.locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        }));
        pf::SetWorkerContext(l);
    }

    // The visible rows of a table (its filter and order as they stand).
    static std::vector<data::Record> rows(const char* alias) {
        std::vector<data::Record> out;
        data::Cursor& c = cursor(alias);
        for (const uint32_t n : c.visibleRecnos()) {
            c.goTo(n);
            out.push_back(c.scatter());
        }
        return out;
    }

    std::unique_ptr<shelltest::ShellFolder> folder;
    std::unique_ptr<testsupport::RecordingFrmr> frmr;
};

}  // namespace pftest
