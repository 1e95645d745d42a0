#pragma once
// The one entry of every printed report, and the printer and preview outputs it leads to.
// PrintRep keeps its four values (RepName, For, NameFileMyTemp, NullRecord) for the whole call
// in PrintJob(), where the destination dialogs and every output read them; the layout's
// expressions see them as variables of those names.
#include <QString>
#include <functional>
#include <memory>

#include "platform/core/value.h"
#include "platform/report/datasource.h"

namespace report {
class Sink;
}
namespace data {
class Session;
}

struct PrintJobVars {
    QString RepName;
    QString For;
    core::Value NameFileMyTemp;
    bool NullRecord = false;
};
// The values of the running (or last) print job.
PrintJobVars& PrintJob();

// Prints the layout RepName over the report cursor through the destination dialog AskRep.
// With NullRecord true and no visible row: "Записи для отчета отсутствуют." and nothing else.
void PrintRep(const QString& RepName, const QString& For = QString(),
              const core::Value& NameFileMyTemp = core::Value(), bool NullRecord = false);
// Printer after the system's print dialog; its "print to file" choice writes the PDF
// "C:\MyTemp\" + RepFileName() + ".pdf" through Qt's PDF writer.
void RepToPrt();
// Preview in a maximised window "Просмотр" (object name wPreview) with zoom.
void RepToScreen();

// Walks the layout RepName over the report cursor (restricted by For) into a sink; the outputs
// of the destination dialogs use this. A missing layout, a layout expression that fails, or an
// output file that cannot be written is reported through ErrorMes and ends this output only;
// false then. With bandProgress false the wait window shows only the share of rows done, not
// the captions of the bands; with applyFor false every row of the report cursor is walked,
// whatever For says (the Word and RTF outputs).
bool RepToSink(report::Sink& sink, bool bandProgress = true, bool applyFor = true);
// The output file name without extension: NameFileMyTemp when it is non-empty text, else "Отчет".
QString RepFileName();

// The report cursor as the walker reads it: the selected work area of the data session, made by
// the factory that the data layer installs at start-up (tests install their own). RepToSink
// throws core::Error through ErrorMes when none is installed.
using ReportSourceFactory = std::function<std::unique_ptr<report::DataSource>()>;
void SetReportSourceFactory(ReportSourceFactory factory);
// Installs the factory over a data session: the report cursor is the session's selected area.
void SetReportSession(data::Session& session);
std::unique_ptr<report::DataSource> ReportSource();

// The destination dialog that PrintRep opens; the report output subsystem installs AskRep here
// at start-up (InstallReportOutputs()).
void SetAskRepHook(std::function<void()> hook);
