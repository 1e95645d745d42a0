#pragma once
// The outputs of the second destination dialog that live in other modules (Word, RTF and the two
// Excel outputs): each registers its entry point here at start-up, and the dialog's buttons call
// whatever is registered. A button whose output is not registered tells the user that the output
// is not yet available.
#include <functional>

enum class ReportOutputKind { Word, Rtf, ExcelFree, ExcelForm };

using ReportOutputHandler = std::function<void()>;

// Registers (or, with an empty handler, removes) the entry point of an output.
void RegisterReportOutput(ReportOutputKind kind, ReportOutputHandler handler);
// Runs the registered output; false (after the "not yet available" message) when there is none.
bool RunReportOutput(ReportOutputKind kind);
