/*
 * Turns the current report cursor into a workbook by the ready-made form that matches
 * PrintJob().RepName. RepFlds is opened shared in a free area and searched; FillRepForm then fills
 * a sheet, which is saved and opened. Without a matching form the user gets a list of the forms
 * there are, and nothing is written.
 */
#include <QFile>

#include "platform/core/drive.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "platform/office/sheet.h"
#include "report_output/browexcelform.h"
#include "report_output/outputfiles.h"
#include "report_output/repflds.h"
#include "shell/messages.h"
#include "shell/printrep.h"
#include "shell/utils.h"

void MyReportForm(data::Session& session) {
    data::Cursor& report = session.current();
    const QString alias = report.alias();
    const data::Variables& vars = session.variables();
    const QString pathDbf =
        vars.has(QStringLiteral("PathDbf")) ? vars.get(QStringLiteral("PathDbf")).text() : QString();
    const QString file = core::joinPath(pathDbf, QStringLiteral("RepFlds.dbf"));
    if (!core::fileExists(file)) {
        ErrorMes(QStringLiteral("Готовые формы для данного модуля не предусмотрены."));
        session.select(alias);
        return;
    }
    const QString repName = PrintJob().RepName;

    data::UseOptions o;
    o.area = session.freeArea();
    o.alias = QStringLiteral("RepFlds");
    o.mode = dbf::OpenMode::Shared;
    o.tags = std::vector<data::TagDef>{};
    data::Cursor& repFlds = session.use(core::mapPath(file), o);
    // Runs on every way out from here, exceptions included: RepFlds is closed and the report's
    // area selected again, so the caller finds its cursor current.
    struct Closer {
        data::Session& s;
        QString alias;
        ~Closer() {
            s.close(QStringLiteral("RepFlds"));
            s.select(alias);
        }
    } closer{session, alias};

    const std::optional<RepForm> form = FindRepForm(repFlds, repName);
    if (!form) {
        ErrorMes(QStringLiteral("Готовая форма для отчета ") + repName + QStringLiteral(" отсутствует."));
        // Row kind 1 holds the titles, so a form is listed by that row and not once for each of
        // its kinds.
        repFlds.setFilter(QStringLiteral("NomerStr = 1"));
        repFlds.goTop();
        {
            // The inner block destroys the dialog before the filter it browses under is cleared.
            BrowExcelForm dlg(repFlds);
            dlg.Show();
        }
        repFlds.clearFilter();
        return;
    }

    forms::dialogs().showWait(QStringLiteral("Идет загрузка готовой формы ..."));
    office::Sheet sheet;
    session.select(alias);
    try {
        FillRepForm(session, report, &repFlds, *form, sheet);
    } catch (const core::Error& e) {
        forms::dialogs().clearWait();
        ErrorMes(e.message());
        return;
    }
    forms::dialogs().clearWait();
    OkMyTempDir();
    const QString shown = QStringLiteral("C:\\MyTemp\\") + RepFileName() + QStringLiteral(".xlsx");
    try {
        // Saving comes after the whole fill, so a form with a faulty expression leaves an earlier
        // workbook as it was.
        sheet.saveXlsx(core::mapPath(shown));
    } catch (const core::Error&) {
        ErrorMes(QStringLiteral("Конфликт доступа к редактору Excel.") + QChar(13) +
                 QStringLiteral("Excel-форма уже открыта. Закройте Excel-форму."));
        return;
    }
    OpenOutputFile(shown);
}
