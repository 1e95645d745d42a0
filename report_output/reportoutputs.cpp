/*
 * Keeps one handler for each output kind, so the dialog can start outputs without knowing the
 * modules that supply them. Handlers are registered at start-up, and RunReportOutput looks one up
 * when its button is pressed.
 */
#include "report_output/reportoutputs.h"

#include <map>

#include "platform/data/tabledef.h"
#include "shell/messages.h"

namespace {

std::map<ReportOutputKind, ReportOutputHandler>& handlers() {
    // Built on the first call, so registering works however early in start-up it happens.
    static std::map<ReportOutputKind, ReportOutputHandler> h;
    return h;
}

}  // namespace

QString ReportOutputName(ReportOutputKind kind) {
    switch (kind) {
        case ReportOutputKind::Word:
            return QStringLiteral("Вывод в Word");
        case ReportOutputKind::Rtf:
            return QStringLiteral("Вывод в RTF-файл");
        case ReportOutputKind::ExcelFree:
            return QStringLiteral("Вывод в Excel (произвольная форма)");
        case ReportOutputKind::ExcelForm:
            return QStringLiteral("Вывод в Excel (готовая форма)");
    }
    return QString();
}

void RegisterReportOutput(ReportOutputKind kind, ReportOutputHandler handler) {
    if (!handler) {
        // Removing a kind that is not registered does nothing; to replace a handler, remove the
        // old one first.
        handlers().erase(kind);
        return;
    }
    if (handlers().count(kind))
        throw data::DuplicateName(QStringLiteral("report outputs"), ReportOutputName(kind), QString());
    handlers()[kind] = std::move(handler);
}

std::vector<ReportOutputKind> RegisteredReportOutputs() {
    std::vector<ReportOutputKind> r;
    // The map sorts by enum value, so the order of ReportOutputKind decides the order here, not
    // that of registration.
    for (const auto& [kind, handler] : handlers()) r.push_back(kind);
    return r;
}

bool RunReportOutput(ReportOutputKind kind) {
    auto it = handlers().find(kind);
    if (it == handlers().end()) {
        OkMes(ReportOutputName(kind) + QStringLiteral(" пока недоступен."));
        return false;
    }
    it->second();
    return true;
}
