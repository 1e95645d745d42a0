#pragma once
// The outputs of the second destination dialog that live in other modules (Word, RTF and the two
// Excel outputs): each registers its entry point here at start-up, and the dialog's buttons call
// whatever is registered. A button whose output is not registered tells the user that the output
// is not yet available.
#include <QString>
#include <functional>
#include <vector>

enum class ReportOutputKind { Word, Rtf, ExcelFree, ExcelForm };

using ReportOutputHandler = std::function<void()>;

// Registers (or, with an empty handler, removes) the entry point of an output. An output has one
// entry point: registering a second one throws data::DuplicateName.
void RegisterReportOutput(ReportOutputKind kind, ReportOutputHandler handler);
// The outputs that have an entry point, in the dialog's order.
std::vector<ReportOutputKind> RegisteredReportOutputs();
// The name the dialog gives the output ("Вывод в Word" ...).
QString ReportOutputName(ReportOutputKind kind);
// Runs the registered output; false (after the "not yet available" message) when there is none.
bool RunReportOutput(ReportOutputKind kind);
