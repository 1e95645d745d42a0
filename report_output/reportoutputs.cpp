#include "report_output/reportoutputs.h"

#include <map>

#include "shell/messages.h"

namespace {

std::map<ReportOutputKind, ReportOutputHandler>& handlers() {
    static std::map<ReportOutputKind, ReportOutputHandler> h;
    return h;
}

QString outputName(ReportOutputKind kind) {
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

}  // namespace

void RegisterReportOutput(ReportOutputKind kind, ReportOutputHandler handler) {
    if (handler)
        handlers()[kind] = std::move(handler);
    else
        handlers().erase(kind);
}

bool RunReportOutput(ReportOutputKind kind) {
    auto it = handlers().find(kind);
    if (it == handlers().end()) {
        OkMes(outputName(kind) + QStringLiteral(" пока недоступен."));
        return false;
    }
    it->second();
    return true;
}
