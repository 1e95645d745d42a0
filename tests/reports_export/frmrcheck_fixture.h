#pragma once
// A program folder for the personal-file check reports: the demo's dictionaries, a register and
// section tables written by each test, the reporting month fixed, and every print caught in a
// recording sink (layout name, detail rows and the remaining texts).
#include <gtest/gtest.h>

#include <QDate>
#include <memory>

#include "app/modules.h"
#include "platform/core/decimal.h"
#include "platform/data/session.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "reports_export/frmrcheck/frmrcheck.h"
#include "reports_export/frmrcheck/variables.h"
#include "shell/printrep.h"
#include "shell/variables.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace frmrtest {

using V = core::Value;

inline QDate D(const char* ddmmyyyy) {
    return QDate::fromString(QString::fromLatin1(ddmmyyyy), QStringLiteral("dd.MM.yyyy"));
}
inline V Num(const char* text) {
    return V(*core::Decimal::parse(text));
}

// The register and the section tables of one test.
class Staff {
  public:
    // A worker's row: a doctor's main post (4001, department 1) registered in the federal
    // register with rate 1.00, unless `fields` says otherwise. Returns its cPrsnl.
    int worker(const QString& fam, const mkdata::Row& fields = {}) {
        const int id = ++next_;
        mkdata::Row r = {{"cPrsnl", V(id)},
                         {"Fam", V(fam)},
                         {"Im", V(QStringLiteral("Анна"))},
                         {"Otch", V(QStringLiteral("Ивановна"))},
                         {"bDate", V(QDate(1980, 1, 1))},
                         {"PensN", V(QStringLiteral("%1-000-000 00").arg(100 + id))},
                         {"cDol", V(4101)},
                         {"cOtd", V(1)},
                         {"cVidOkl", V(1)},
                         {"OkPrsnFrmr", V(true)},
                         {"DateDopObr", V(QDate(2000, 8, 31))},
                         {"Stav", Num("1.00")}};
        for (const auto& [name, value] : fields) set(r, name, value);
        lorvek_.push_back(r);
        return id;
    }
    // A row of another table (a section table: cPrsnl is added).
    void row(const QString& table, int cPrsnl, mkdata::Row fields) {
        if (cPrsnl) fields.insert(fields.begin(), {QStringLiteral("cPrsnl"), V(cPrsnl)});
        rows_[table].push_back(std::move(fields));
    }
    // Rows added to a delivered dictionary.
    void dictionary(const QString& table, mkdata::Row fields) { extra_[table].push_back(std::move(fields)); }

    mkdata::FolderOptions options() const {
        mkdata::FolderOptions o = shelltest::ShellFolder::demoOptions();
        o.replace["Lorvek"] = lorvek_;
        for (const char* t : {"FrmrProfObr", "FrmrPosleVuz", "FrmrDopProfObr", "FrmrSertif", "FrmrAkkred",
                              "FrmrKateg", "FrmrObshObraz", "FrmrAdres", "FrmrLichDelo", "FrmrNeIspol"}) {
            const auto it = rows_.find(QString::fromLatin1(t));
            o.replace[QString::fromLatin1(t)] = it == rows_.end() ? std::vector<mkdata::Row>{} : it->second;
        }
        o.append = extra_;
        return o;
    }

  private:
    static void set(mkdata::Row& r, const QString& name, const V& v) {
        for (auto& [n, value] : r)
            if (n.compare(name, Qt::CaseInsensitive) == 0) {
                value = v;
                return;
            }
        r.push_back({name, v});
    }
    int next_ = 0;
    std::vector<mkdata::Row> lorvek_;
    mkdata::TableRows rows_;
    mkdata::TableRows extra_;
};

// One print: its layout and what the walker drew.
struct Printed {
    QString layout;
    std::unique_ptr<report::RecordingSink> sink;
    // The detail band's texts, one list per row (rows told apart by page and position).
    std::vector<QStringList> rows() const {
        std::vector<QStringList> out;
        int page = -1;
        double y = -1;
        for (const auto& e : sink->events()) {
            if (e.kind != report::RecordingSink::Kind::Text) continue;
            const report::TextItem& t = e.text;
            if (t.band != report::BandCode::Detail) continue;
            const int p = e.page;
            if (out.empty() || t.y != y || p != page) out.emplace_back();
            y = t.y;
            page = p;
            out.back() << t.text;
        }
        return out;
    }
    // The texts of the other bands.
    QStringList others() const {
        QStringList out;
        for (const auto& t : sink->texts())
            if (t.band != report::BandCode::Detail) out << t.text;
        return out;
    }
};

class FrmrCheck : public shelltest::StartedShell {
  protected:
    void SetUp() override { report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts")); }
    // Every print goes into a recording sink instead of the destination dialog.
    void catchPrints() {
        SetAskRepHook([this] {
            Printed p;
            p.layout = PrintJob().RepName;
            p.sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*p.sink)) << script.messages().join("|").toStdString();
            printed.push_back(std::move(p));
        });
    }
    void TearDown() override {
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        shelltest::StartedShell::TearDown();
    }
    // Starts the program on the staff, with the reporting month given.
    void start(const Staff& staff, const QDate& month = QDate(2021, 3, 1)) {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(month.addDays(9), staff.options());
        shelltest::StartedShell::start(*folder);
        if (HasFatalFailure()) return;
        SetReportSession(shell::Sess());
        catchPrints();
        shell::var::DateOtch = month;
        script.clear();
    }
    // Runs one check as a list; its print (nullptr when nothing was printed).
    const Printed* list(const char* check) {
        printed.clear();
        script.clear();
        frmrcheck::RunCheck(QString::fromLatin1(check), frmrcheck::Regim::SPIS);
        return printed.empty() ? nullptr : &printed.back();
    }
    // The rows of one check as a list, without the running number.
    std::vector<QStringList> listRows(const char* check) {
        const Printed* p = list(check);
        std::vector<QStringList> out;
        if (!p) return out;
        for (QStringList r : p->rows()) {
            r.removeFirst();
            out.push_back(r);
        }
        return out;
    }
    frmrcheck::Counts count(const char* check) {
        return frmrcheck::RunCheck(QString::fromLatin1(check), frmrcheck::Regim::SVOD);
    }

    std::unique_ptr<shelltest::ShellFolder> folder;
    std::vector<Printed> printed;
};

}  // namespace frmrtest
