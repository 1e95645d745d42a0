/*
 * Prints two staff reports, doctors without residency and workers with training in a period, from
 * prepared register rows and checks what comes out. The fixture installs a hook that renders a
 * print into a RecordingSink, and the tests then read the recorded texts, the counters in shell
 * variables and the messages kept by script. A folder has to be filled before start(), which hands
 * the session to the reports. Further tests check that a print puts the caller's cursors back, and
 * measure the recorded texts against their boxes.
 */
#include "shell/trainingreports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "platform/data/session.h"
#include "platform/report/layout.h"
#include "platform/report/recordingsink.h"
#include "shell/globals.h"
#include "shell/mainform.h"
#include "shell/printrep.h"
#include "shell/startup.h"
#include "shell/variables.h"
#include "tests/support/modal.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

using shelltest::ShellFolder;

namespace {

// One register row as a test varies it. A null dateDopObr means no residency, a null dtPovKv no
// training date, and excluded goes into the NoLorvek field.
struct Worker {
    const char* fam;
    int cDol;
    int cUtochDol;
    int cVidOkl;
    QDate dateDopObr;
    QDate dtPovKv;
    bool excluded = false;
};

// Posts of the delivered dictionary: 4049 head doctor (group 1), 4001 district doctor (2),
// 4101 district nurse (3), 4281 accountant (6).
mkdata::FolderOptions withWorkers(const std::vector<Worker>& workers) {
    mkdata::FolderOptions o = ShellFolder::demoOptions();
    std::vector<mkdata::Row> rows;
    int n = 0;
    for (const Worker& w : workers) {
        // n numbers the rows from 1 in list order and is also the day of birth in January 1980, so
        // a list can hold 31 workers before the date turns invalid. First name and patronymic are
        // the same throughout, which leaves the surname to decide the name order.
        rows.push_back({{"cPrsnl", core::Value(++n)},
                        {"Fam", core::Value(QString::fromUtf8(w.fam))},
                        {"Im", core::Value(QStringLiteral("Иван"))},
                        {"Otch", core::Value(QStringLiteral("Петрович"))},
                        {"bDate", core::Value(QDate(1980, 1, n))},
                        {"cDol", core::Value(w.cDol)},
                        {"cOtd", core::Value(1)},
                        {"cVidOkl", core::Value(w.cVidOkl)},
                        {"cUtochDol", core::Value(w.cUtochDol)},
                        {"DateDopObr", core::Value(w.dateDopObr)},
                        {"DtPovKv", core::Value(w.dtPovKv)},
                        {"NoLorvek", core::Value(w.excluded)}});
    }
    o.replace["Lorvek"] = rows;
    return o;
}

class Reports : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        report::setLayoutsDir(QStringLiteral(LORVEK_SOURCE_DIR "/data/layouts"));
        // Runs in the middle of a print, while the report's own filter is still set on the
        // register. The sink is new each time, so the texts of two prints do not mix.
        SetAskRepHook([this] {
            ++printed;
            sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*sink)) << script.messages().join("|").toStdString();
            lorvekFilter = shell::Sess().cursor("Lorvek").filterText();
        });
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to be gone before the fixture is. The base
        // class tears down last, after the report settings are back to empty.
        SetAskRepHook({});
        SetReportSourceFactory({});
        report::setLayoutsDir(QString());
        shelltest::StartedShell::TearDown();
    }
    void start(ShellFolder& f) {
        shelltest::StartedShell::start(f);
        // A failed ASSERT inside the base start() only returns from that function, so the session
        // is used only when no fatal failure was recorded.
        if (!HasFatalFailure()) SetReportSession(shell::Sess());
    }
    // The surnames the report printed, in order.
    QStringList surnames(const QStringList& candidates) const {
        // A text counts when it begins with a candidate and a blank: "Волков Иван Петрович" yields
        // "Волков". The outer loop follows the sink, so the result has the order of printing and
        // keeps duplicates, whatever the order of the candidates. Without a sink the list is
        // empty.
        QStringList out;
        if (!sink) return out;
        for (const QString& t : sink->textStrings())
            for (const QString& c : candidates)
                if (t.startsWith(c + " ")) out << c;
        return out;
    }
    // Null until a print reaches the hook. Tests with several prints reset it in between, so that
    // null afterwards means nothing was printed.
    std::unique_ptr<report::RecordingSink> sink;
    // Has to be taken inside the hook, because the register is without the report's filter once
    // the print returns.
    QString lorvekFilter;
    int printed = 0;
};

const QStringList kNames = {"Аистов", "Бобров", "Волков", "Гусев", "Дятлов", "Ежов", "Жуков", "Зайцев"};

}  // namespace

TEST_F(Reports, DoctorsWithoutResidencyByKindOfPost) {
    const std::vector<Worker> workers = {
        {"Жуков", 4049, 2, 1, {}, {}},                  // a head doctor's post counts whatever its group
        {"Бобров", 4001, 2, 1, {}, {}},                 // a doctor's post with refinement 2 does not
        {"Волков", 4001, 0, 3, {}, {}},                 // external part-time doctor
        {"Гусев", 4001, 0, 3, QDate(2001, 8, 31), {}},  // has had residency
        {"Дятлов", 4101, 1, 1, {}, {}},                 // refinement 1 makes a doctor
        {"Аистов", 4001, 1, 3, {}, {}, true},           // excluded workers are listed too
        {"Ежов", 4281, 0, 1, {}, {}},                   // not a doctor
    };
    ShellFolder f(QDate(2026, 6, 10), withWorkers(workers));
    start(f);
    // Filter 0 lets any cVidOkl through. Filter 3 keeps Аистов and Волков; Гусев has kind 3 too,
    // but also a residency date. No row has kind 2, so filter 2 leads to the empty report.
    struct Case {
        int filter;
        QStringList expected;
    } cases[] = {{0, {"Аистов", "Волков", "Дятлов", "Жуков"}}, {3, {"Аистов", "Волков"}}, {2, {}}};
    for (const Case& c : cases) {
        // Messages and sink of the previous case would otherwise pass for this one's, above all in
        // the last case, which expects no sink.
        script.clear();
        sink.reset();
        shell::var::cVidOklFilter.set(c.filter);
        shell::OkPrintVrachBezDopObr();
        EXPECT_EQ(shell::var::KolBezDopObr.get(), c.expected.size()) << c.filter;
        EXPECT_EQ(surnames(kNames), c.expected) << c.filter;
        if (c.expected.isEmpty()) {
            EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Записи для отчета отсутствуют.")});
            EXPECT_EQ(sink, nullptr);
        } else {
            ASSERT_NE(sink, nullptr);
            EXPECT_TRUE(sink->finished());
            EXPECT_FALSE(lorvekFilter.isEmpty());
            EXPECT_TRUE(sink->textStrings().contains(
                QStringLiteral("Всего врачей без ординатуры или интернатуры: %1").arg(c.expected.size())));
        }
        // The register is left without the report's filter and relations.
        data::Cursor& lorvek = shell::Sess().cursor("Lorvek");
        EXPECT_FALSE(lorvek.hasFilter());
        // With the filter gone the count covers the whole table again, here 7 rows including the
        // excluded worker.
        EXPECT_EQ(lorvek.count(), static_cast<long long>(workers.size()));
    }
}

TEST_F(Reports, TrainingInThePresetPeriodAndByPostGroup) {
    const std::vector<Worker> workers = {
        {"Аистов", 4001, 0, 1, {}, QDate(2026, 12, 31)},  // last day of the year: in
        {"Бобров", 4001, 0, 1, {}, QDate(2027, 1, 1)},    // next year: out
        {"Волков", 4101, 0, 1, {}, QDate(2026, 1, 1)},    // first day: in
        {"Гусев", 4101, 0, 2, {}, {}},                    // no training date: never
        {"Дятлов", 4101, 0, 1, {}, QDate(2026, 3, 5), true},
        {"Ежов", 4281, 0, 1, {}, QDate(2025, 12, 31)},  // last year: out
    };
    ShellFolder f(QDate(2026, 6, 10), withWorkers(workers));
    start(f);
    // Status 0 takes any post group, so the dates alone decide. Status 3 keeps post 4101: Волков
    // and the excluded Дятлов, but not Гусев, who has no date. The one accountant, Ежов, has a
    // date one day before the year begins, which leaves status 6 empty.
    struct Case {
        int status;
        QStringList expected;
    } cases[] = {{0, {"Аистов", "Волков", "Дятлов"}}, {3, {"Волков", "Дятлов"}}, {6, {}}};
    for (const Case& c : cases) {
        script.clear();
        sink.reset();
        // Stays false if the handler does not run, so the check after the call also proves that
        // the dialog opened. For a folder dated 10 June 2026 the preset period is that whole
        // calendar year, with both end days counted in.
        bool preset = false;
        // Set up before PrintUcheb(), which opens the dialog. The handler reads the presets first
        // and only then changes the group and prints.
        testsupport::whenModal<shell::PrintUchebForm>([&](shell::PrintUchebForm* d) {
            preset = d->DateUchebTemp1->value() == QDate(2026, 1, 1) &&
                     d->DateUchebTemp2->value() == QDate(2026, 12, 31) && d->StatusDol->code() == 0;
            EXPECT_EQ(d->windowTitle(),
                      QStringLiteral("Список работников, прошедших повышение квалификации"));
            d->StatusDol->setCode(c.status);
            d->OkPrintUcheb->click();
            EXPECT_TRUE(d->isVisible());  // the dialog stays for another print
            d->close();
        });
        shell::PrintUcheb();
        EXPECT_TRUE(preset) << c.status;
        EXPECT_EQ(shell::var::KolRec.get(), c.expected.size()) << c.status;
        EXPECT_EQ(surnames(kNames), c.expected) << c.status;
        if (c.expected.isEmpty())
            EXPECT_EQ(script.messages(), QStringList{QStringLiteral("Записи для отчета отсутствуют.")});
        else
            EXPECT_TRUE(
                sink->textStrings().contains(QStringLiteral("Всего работников: %1").arg(c.expected.size())));
        EXPECT_FALSE(shell::Sess().cursor("Lorvek").hasFilter());
    }
}

TEST_F(Reports, BothPrintOnTheDemoData) {
    ShellFolder f(QDate(2026, 6, 10));
    // The head doctor of the demo organisation without his residency date, and the two young
    // doctors of the demo who never had one.
    shelltest::writeField(f.dir(), "Lorvek", "DateDopObr", core::Value(QDate()));
    start(f);
    testsupport::whenModal<shell::PrintVrachBezDopObrForm>([](shell::PrintVrachBezDopObrForm* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Врачи без ординатуры или интернатуры"));
        EXPECT_EQ(d->cVidOklFilter->count(), 4);
        EXPECT_EQ(d->cVidOklFilter->code(), 0);
        d->OkPrintVrachBezDopObr->click();
        d->close();
    });
    shell::PrintVrachBezDopObr();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(shell::var::KolBezDopObr.get(), 3);
    EXPECT_EQ(sink->pages(), 1);
    const QStringList doctors = sink->textStrings();
    EXPECT_TRUE(
        doctors.contains(QStringLiteral("Список врачей, у которых отсутствует ординатура или интернатура")));
    // The row with its post and department through the relations.
    EXPECT_TRUE(doctors.contains(QStringLiteral("Соколов Андрей Викторович")));
    EXPECT_TRUE(doctors.contains(QStringLiteral("Главный врач")));
    EXPECT_TRUE(doctors.contains(QStringLiteral("12.04.1968")));
    EXPECT_TRUE(doctors.contains(QStringLiteral("Лебедева Ольга Игоревна")));
    EXPECT_TRUE(doctors.contains(QStringLiteral("Ершов Денис Павлович")));
    EXPECT_TRUE(doctors.contains(QStringLiteral("внешн. совмест.")));
    // Dropped so that the next null check proves a second print and cannot be met by the first
    // one.
    sink.reset();
    // No dialog is opened for this report: OkPrintUcheb() takes the group and the period from
    // these variables, so they are set before the call.
    shell::var::StatusDol.set(0);
    shell::var::DateUchebTemp1.set(QDate(2020, 1, 1));
    shell::var::DateUchebTemp2.set(QDate(2026, 12, 31));
    shell::OkPrintUcheb();
    ASSERT_NE(sink, nullptr);
    EXPECT_EQ(shell::var::KolRec.get(), 23);  // every demo row with a training date
    EXPECT_TRUE(sink->textStrings().contains(QStringLiteral("за период с 01.01.2020 по 31.12.2026")));
    EXPECT_TRUE(sink->textStrings().contains(QStringLiteral("Всего работников: 23")));
    EXPECT_TRUE(sink->textStrings().contains(QStringLiteral("Страница 1")));
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
    // One print for each report, both through the fixture's hook.
    EXPECT_EQ(printed, 2);
}

TEST_F(Reports, TheCallersRegisterAndDictionariesComeBackAsTheyWereEvenWhenThePrintFails) {
    const std::vector<Worker> workers = {
        {"Жуков", 4049, 2, 1, {}, {}},  {"Бобров", 4001, 2, 1, {}, {}}, {"Волков", 4001, 0, 3, {}, {}},
        {"Дятлов", 4101, 1, 1, {}, {}}, {"Ежов", 4281, 0, 1, {}, {}},
    };
    ShellFolder f(QDate(2026, 6, 10), withWorkers(workers));
    start(f);
    data::Cursor& lorvek = shell::Sess().cursor("Lorvek");
    data::Cursor& rdol = shell::Sess().cursor("rDol");
    // The first pass prints normally, the second throws out of the hook. The same checks follow
    // both, so the cursors must be put back on the exception path too.
    for (bool fails : {false, true}) {
        // The caller: the register in natural order under its own filter on its third row, the
        // post dictionary filtered by a picker on a nurse's post.
        lorvek.setOrder("");
        lorvek.setFilter("cVidOkl=1");
        // Record 3 is Волков with kind 3, a row that the filter cVidOkl=1 hides. The position
        // therefore has to come back by record number and not as the nearest visible row.
        lorvek.goTo(3);
        rdol.setOrder("");
        rdol.setFilter("Status=3");
        rdol.goTop();
        // Remembered instead of written as a number, since it depends on where the first post of
        // group 3 stands in the dictionary.
        const uint32_t rdolRow = rdol.recno();
        QString orderWhilePrinting, dictFilterWhilePrinting;
        // Takes the place of the fixture's hook and is installed anew in each pass, because it
        // captures strings that live for one pass only.
        SetAskRepHook([&] {
            ++printed;
            orderWhilePrinting = lorvek.order();
            dictFilterWhilePrinting = rdol.filterText();
            sink = std::make_unique<report::RecordingSink>();
            EXPECT_TRUE(RepToSink(*sink));
            // Thrown after the report is fully recorded, so the surnames can be compared in the
            // failing pass as well.
            if (fails) throw std::runtime_error("the printer went away");
        });
        sink.reset();
        shell::var::cVidOklFilter.set(0);
        try {
            shell::OkPrintVrachBezDopObr();
            // Reached only when the call returned normally. If the print swallowed the exception,
            // the second pass would fail here.
            EXPECT_FALSE(fails);
        } catch (const std::runtime_error&) {
            EXPECT_TRUE(fails);
        }
        // The report saw every row in name order, whatever the caller's filter and order.
        EXPECT_EQ(orderWhilePrinting.toLower(), "fio") << fails;
        EXPECT_TRUE(dictFilterWhilePrinting.isEmpty()) << fails;
        // Бобров is missing for his refinement 2 and Ежов for his post. The rows were entered as
        // Жуков, Волков, Дятлов, so this sequence also shows the name order at work.
        EXPECT_EQ(surnames(kNames), (QStringList{"Волков", "Дятлов", "Жуков"})) << fails;
        EXPECT_EQ(lorvek.filterText(), "cVidOkl=1") << fails;
        EXPECT_EQ(lorvek.order(), QString()) << fails;
        EXPECT_EQ(lorvek.recno(), 3u) << fails;
        EXPECT_TRUE(lorvek.relationChildren().empty()) << fails;
        EXPECT_EQ(rdol.filterText(), "Status=3") << fails;
        EXPECT_EQ(rdol.order(), QString()) << fails;
        EXPECT_EQ(rdol.recno(), rdolRow) << fails;
    }
    lorvek.clearFilter();
    rdol.clearFilter();
}

namespace {

// Texts of a recorded report that the preview and the PDF would cut: wider than their box on one
// line or, for a text that wraps, taller than its box. Measured as the painter lays them out.
QStringList cutTexts(const report::RecordingSink& rec) {
    QStringList cut;
    QTemporaryDir dir;
    // Serves only as a device to measure fonts against; nothing is painted on it.
    QPdfWriter device(dir.filePath("m.pdf"));
    device.setResolution(1200);
    // Converts points, 72 to the inch, to device units at 1200 dpi: a box 72 points wide becomes
    // 1200 units. Box and font metrics must use the same units to be comparable.
    const double scale = 1200 / 72.0;
    for (const report::TextItem& t : rec.texts()) {
        QFont f(t.font.face);
        f.setPointSizeF(t.font.size);
        f.setBold(t.font.bold);
        f.setItalic(t.font.italic);
        const QFontMetricsF fm(f, &device);
        const QRectF box(0, 0, t.w * scale, t.h * scale);
        // The box only guides the wrapping; the result may be larger than the box, and that excess
        // is what is looked for. Carriage returns become line breaks, and outer blanks are trimmed
        // so that they do not count as width.
        const QRectF need =
            fm.boundingRect(box, Qt::AlignTop | Qt::AlignLeft | (t.wrap ? Qt::TextWordWrap : 0),
                            QString(t.text).replace('\r', '\n').trimmed());
        // Half a unit of width is allowed for rounding and 15 % of height for wrapped texts: a box
        // 200 units high accepts up to 230. Width is checked for wrapped texts as well, since a
        // single word longer than the line cannot be broken.
        if (need.width() > box.width() + 0.5 || (t.wrap && need.height() > box.height() * 1.15))
            cut << t.text;
    }
    return cut;
}

}  // namespace

// The delivered layouts' columns hold the demo data: no name, post, department, specialty or
// kind of post is cut in the preview.
TEST_F(Reports, DeliveredLayoutsHoldTheDemoDataUncut) {
    ShellFolder f(QDate(2026, 6, 10));
    shelltest::writeField(f.dir(), "Lorvek", "DateDopObr", core::Value(QDate()));  // the head doctor too
    start(f);
    shell::var::cVidOklFilter.set(0);
    shell::OkPrintVrachBezDopObr();
    ASSERT_NE(sink, nullptr);
    // Guards the next check, which an almost empty report would pass without showing anything.
    EXPECT_GE(sink->texts().size(), 20u);
    EXPECT_EQ(cutTexts(*sink), QStringList()) << "SpisVrachBezDopObr";
    shell::var::StatusDol.set(0);
    shell::var::DateUchebTemp1.set(QDate(2020, 1, 1));
    shell::var::DateUchebTemp2.set(QDate(2026, 12, 31));
    shell::OkPrintUcheb();
    EXPECT_EQ(cutTexts(*sink), QStringList()) << "UchebRabot";
}
