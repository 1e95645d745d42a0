#pragma once
// The started program over a small register, with every print caught by a recording sink: what
// the report tests share.
#include <gtest/gtest.h>

#include <QDate>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <vector>

#include "app/modules.h"
#include "platform/data/session.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "shell/globals.h"
#include "shell/menu.h"
#include "shell/printrep.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace reptest {

// Texts of a recorded report that the preview and the PDF would cut: wider than their box on one
// line or, for a text that wraps, taller than its box. Measured as the painter lays them out.
inline QStringList cutTexts(const report::RecordingSink& rec) {
    QStringList cut;
    QTemporaryDir dir;
    QPdfWriter device(dir.filePath("m.pdf"));
    device.setResolution(1200);
    const double scale = 1200 / 72.0;
    for (const report::TextItem& t : rec.texts()) {
        QFont f(t.font.face);
        f.setPointSizeF(t.font.size);
        f.setBold(t.font.bold);
        f.setItalic(t.font.italic);
        const QFontMetricsF fm(f, &device);
        const QRectF box(0, 0, t.w * scale, t.h * scale);
        const QRectF need =
            fm.boundingRect(box, Qt::AlignTop | Qt::AlignLeft | (t.wrap ? Qt::TextWordWrap : 0),
                            QString(t.text).replace('\r', '\n').trimmed());
        if (need.width() > box.width() + 0.5 || (t.wrap && need.height() > box.height() * 1.15))
            cut << t.text;
    }
    return cut;
}

using Fields = std::vector<std::pair<QString, core::Value>>;

// A register row: the surname, then the fields that differ from a plain row (a main post of a
// district doctor, rate 1, department 1, born on the n-th of January 1980, a recent training).
inline mkdata::Row worker(int n, const char* fam, const Fields& fields = {}) {
    mkdata::Row r = {{"cPrsnl", core::Value(n)},
                     {"cShttLrv", core::Value(n)},
                     {"Fam", core::Value(QString::fromUtf8(fam))},
                     {"Im", core::Value(QStringLiteral("Иван"))},
                     {"Otch", core::Value(QStringLiteral("Петрович"))},
                     {"bDate", core::Value(QDate(1980, 1, n))},
                     {"cDol", core::Value(4001)},
                     {"cOtd", core::Value(1)},
                     {"cVidOtd", core::Value(1)},
                     {"cVidOkl", core::Value(1)},
                     {"Stav", core::Value(core::Decimal(1))},
                     {"DtPovKv", core::Value(QDate(2020, 1, 1))}};
    for (const auto& [name, v] : fields) {
        bool replaced = false;
        for (auto& [have, value] : r)
            if (have.compare(name, Qt::CaseInsensitive) == 0) {
                value = v;
                replaced = true;
            }
        if (!replaced) r.emplace_back(name, v);
    }
    return r;
}

// The demo folder with these register rows instead of the demo's (and further tables' rows).
inline mkdata::FolderOptions withRegister(std::vector<mkdata::Row> rows, mkdata::TableRows other = {},
                                          mkdata::TableRows append = {}) {
    mkdata::FolderOptions o = shelltest::ShellFolder::demoOptions();
    o.replace["Lorvek"] = std::move(rows);
    for (auto& [t, r] : other) o.replace[t] = std::move(r);
    o.append = std::move(append);
    return o;
}

class ReportsTest : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        app::InstallModules(shell::Sess(), shell::Vars());
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        SetAskRepHook([this] {
            ++printed;
            sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
            repName = PrintJob().RepName;
            nullRecord = PrintJob().NullRecord;
            if (onPrint) onPrint();
        });
    }
    void TearDown() override {
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        shelltest::StartedShell::TearDown();
        shell::clearMenuHandlers();
    }
    void start(shelltest::ShellFolder& f) {
        shelltest::StartedShell::start(f);
        if (!HasFatalFailure()) SetReportSession(shell::Sess());
    }
    void clear() {
        sink.reset();
        script.clear();
        repName.clear();
        printed = 0;
    }
    // The texts of one kind of band, one line per row as "a|b|c" (texts of a row at one height).
    QStringList lines(report::BandCode band = report::BandCode::Detail) const {
        QStringList out;
        if (!sink) return out;
        int page = -1;
        double y = -1;
        for (const auto& e : sink->events()) {
            if (e.kind != report::RecordingSink::Kind::Text || e.text.band != band) continue;
            if (e.page != page || std::abs(e.text.y - y) > 0.5) {
                out << e.text.text;
                page = e.page;
                y = e.text.y;
            } else {
                out.last() += u'|' + e.text.text;
            }
        }
        return out;
    }
    // The second text of every detail line (after the line number): the worker's name.
    QStringList names() const {
        QStringList out;
        for (const QString& l : lines()) out << l.section(u'|', 1, 1);
        return out;
    }
    bool printedText(const QString& t) const { return sink && sink->textStrings().contains(t); }

    std::unique_ptr<report::RecordingSink> sink;
    std::function<void()> onPrint;
    QString repName;
    bool nullRecord = false;
    int printed = 0;
};

}  // namespace reptest
