/*
 * Takes a report from its four job values to a printer, a PDF or a preview. PrintRep stores the
 * values in the run state and calls the hook that offers the destinations. An output then calls
 * RepToSink, which reads the same values again, takes a new source from the installed factory and
 * walks the layout into a sink. The printer and the preview first record the whole walk and replay
 * it later, so no row is read while pages are painted. The source factory and the hook must be
 * installed before PrintRep is called.
 */
#include "shell/printrep.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include "common/myform.h"
#include "platform/core/drive.h"
#include "platform/forms/dialogs.h"
#include "platform/report/cursorsource.h"
#include "platform/report/layout.h"
#include "platform/report/paintersink.h"
#include "platform/report/recordingsink.h"
#include "platform/report/walker.h"
#include "shell/messages.h"
#include "shell/runstate.h"
#include "shell/utils.h"

namespace {

ReportSourceFactory g_sourceFactory;
std::function<void()> g_askRep;

// The report cursor restricted by a condition (For).
class ForSource : public report::DataSource {
  public:
    // Compiling through the inner source yields a handle which that same source can evaluate. A
    // condition that does not compile throws from here, before a row is read.
    ForSource(std::unique_ptr<report::DataSource> inner, const QString& condition)
        : inner_(std::move(inner)), text_(condition) {
        cond_ = inner_->compile(condition);
    }
    void goFirst() override {
        inner_->goFirst();
        settle();
    }
    void skip() override {
        inner_->skip();
        settle();
    }
    bool eof() const override { return inner_->eof(); }
    int64_t position() const override { return inner_->position(); }
    // Moves without testing the condition, so a place noted with position() comes back exactly.
    // Calling settle() here could slide on to a later row.
    void goTo(int64_t p) override { inner_->goTo(p); }
    Handle compile(const QString& e) override { return inner_->compile(e); }
    core::Value evaluate(Handle h) override { return inner_->evaluate(h); }
    void setVariable(const QString& n, const core::Value& v) override { inner_->setVariable(n, v); }

  private:
    // Leaves the cursor on the first row, from the current one onward, that meets the condition,
    // or at the end. It must follow each forward move; with rows 1 to 5 and a condition true for 2
    // and 5, goFirst() stops on 2 and skip() on 5. A value that is not logical counts as a
    // refusal.
    void settle() {
        while (!inner_->eof()) {
            const core::Value ok = inner_->evaluate(cond_);
            if (ok.isLogical() && ok.logical()) return;
            inner_->skip();
        }
    }
    std::unique_ptr<report::DataSource> inner_;
    QString text_;
    Handle cond_ = 0;
};

void setJobVariables(report::DataSource& src) {
    const PrintJobVars& j = PrintJob();
    src.setVariable(QStringLiteral("RepName"), j.RepName);
    src.setVariable(QStringLiteral("For"), j.For);
    src.setVariable(QStringLiteral("NameFileMyTemp"), j.NameFileMyTemp);
    src.setVariable(QStringLiteral("NullRecord"), j.NullRecord);
}

QPageLayout a4Layout(report::Orientation o) {
    QPageLayout pl(QPageSize(QPageSize::A4),
                   o == report::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                   QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    // Full page mode with zero margins puts the origin at the corner of the sheet instead of the
    // printer's printable area.
    pl.setMode(QPageLayout::FullPageMode);
    return pl;
}

}  // namespace

PrintJobVars& PrintJob() {
    return shell::Run().printJob;
}

void SetReportSourceFactory(ReportSourceFactory factory) {
    g_sourceFactory = std::move(factory);
}

// The lambda keeps a reference, so the session must outlive the installed factory. Every call
// makes a new CursorSource over it.
void SetReportSession(data::Session& session) {
    g_sourceFactory = [&session]() -> std::unique_ptr<report::DataSource> {
        return std::make_unique<report::CursorSource>(session);
    };
}

std::unique_ptr<report::DataSource> ReportSource() {
    if (!g_sourceFactory) throw core::Error(QStringLiteral("Не выбрана таблица отчета"));
    auto src = g_sourceFactory();
    // A factory that returns null gives the same error as no factory, so callers can use the
    // result without a test.
    if (!src) throw core::Error(QStringLiteral("Не выбрана таблица отчета"));
    return src;
}

void SetAskRepHook(std::function<void()> hook) {
    g_askRep = std::move(hook);
}

QString RepFileName() {
    const core::Value& v = PrintJob().NameFileMyTemp;
    // Blanks are trimmed for the test alone; the name is returned as it was given. A number or an
    // empty value falls back to the default name.
    if (v.isText() && !v.text().trimmed().isEmpty()) return v.text();
    return QStringLiteral("Отчет");
}

bool RepToSink(report::Sink& sink, bool bandProgress, bool applyFor) {
    try {
        const report::Layout layout = report::loadLayout(PrintJob().RepName);
        std::unique_ptr<report::DataSource> src = ReportSource();
        // The variables go in before the condition is compiled, so a For that uses their names can
        // find them.
        setJobVariables(*src);
        if (applyFor && !PrintJob().For.trimmed().isEmpty()) {
            try {
                src = std::make_unique<ForSource>(std::move(src), PrintJob().For.trimmed());
            } catch (const core::Error& e) {
                // Here src has already been moved from, so the walk cannot go on unrestricted. The
                // new error adds the layout's name and the condition to the message.
                throw report::WalkError(layout.name, PrintJob().For.trimmed(), e.message());
            }
        }
        report::WalkOptions opt;
        opt.progress = [bandProgress](const QString& caption, int percent) {
            if (!bandProgress && caption != QStringLiteral("Обработано записей")) return;
            forms::dialogs().showWait(caption + QStringLiteral(": ") + QString::number(percent) +
                                      QStringLiteral(" %"));
        };
        report::walkReport(layout, *src, sink, opt);
        forms::dialogs().clearWait();
        return true;
    } catch (const core::Error& e) {
        // The wait window goes before the message is shown, so a failed walk does not leave its
        // percentage standing.
        forms::dialogs().clearWait();
        ErrorMes(e.message());
        return false;
    }
}

void PrintRep(const QString& RepName, const QString& For, const core::Value& NameFileMyTemp,
              bool NullRecord) {
    forms::dialogs().clearWait();
    PrintJobVars& job = PrintJob();
    job.RepName = RepName;
    job.For = For;
    job.NameFileMyTemp = NameFileMyTemp;
    job.NullRecord = NullRecord;
    bool empty = false;
    try {
        // The four values are variables of the run for the whole call.
        std::unique_ptr<report::DataSource> src = ReportSource();
        // A source is made even when NullRecord is false, so a missing report table is reported
        // before the destination dialog opens. This source ends with the block; the outputs make
        // their own.
        setJobVariables(*src);
        if (NullRecord) {
            // The emptiness test reads the source without For, so it asks whether the report
            // cursor has a row, not whether one meets the condition.
            src->goFirst();
            empty = src->eof();
        }
    } catch (const core::Error& e) {
        ErrorMes(e.message());
        return;
    }
    if (NullRecord) {
        if (empty) {
            OkMes(QStringLiteral("Записи для отчета отсутствуют."));
            return;
        }
    }
    if (!g_askRep) {
        ErrorMes(QStringLiteral("Вывод отчетов не установлен."));
        return;
    }
    // The PDF of the printer dialog is written straight under its final name in C:\MyTemp\, so
    // nothing is left to rename after the dialog closes.
    g_askRep();
    OkMyTempDir();
}

void RepToPrt() {
    report::RecordingSink rec;
    // The walk comes before the print dialog, so a report that fails never asks for a printer. The
    // recording also supplies the page orientation needed below.
    if (!RepToSink(rec)) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(RepFileName());
    printer.setPageLayout(a4Layout(rec.info().page.orientation));
    OkMyTempDir();
    const QString pdf =
        core::mapPath(QStringLiteral("C:\\MyTemp\\") + RepFileName() + QStringLiteral(".pdf"));
    // A name ending in .pdf sets QPrinter to PDF output, so the dialog opens with this path
    // preset. The format is read again after the dialog, as the user may have chosen a real
    // printer.
    printer.setOutputFileName(pdf);
    if (!forms::dialogs().print(printer)) return;
    try {
        if (printer.outputFormat() == QPrinter::PdfFormat) {
            report::writePdf(rec, printer.outputFileName().isEmpty() ? pdf : printer.outputFileName());
        } else {
            report::PainterSink sink(&printer);
            report::replay(rec, sink);
        }
    } catch (const core::Error& e) {
        ErrorMes(e.message());
    }
}

void RepToScreen() {
    report::RecordingSink rec;
    if (!RepToSink(rec)) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(RepFileName());
    printer.setPageLayout(a4Layout(rec.info().page.orientation));
    // Where no window manager maximises it, the preview takes the main window's place.
    QWidget* main = MainWindow();
    // The callback may run more than once, as Qt's preview repaints on a change of page setup;
    // each run replays the same recording. It holds rec by reference, so it is valid only until
    // this function returns.
    forms::dialogs().preview(printer, QStringLiteral("wPreview"), QStringLiteral("Просмотр"),
                             main && main->isVisible() ? main : nullptr, [&rec](QPrinter* p) {
                                 report::PainterSink sink(p);
                                 report::replay(rec, sink);
                             });
}
