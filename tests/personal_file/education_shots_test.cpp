// The professional-education editor as the clerk sees it, for a look under a display: with
// LORVEK_SHOT_DIR set (e.g. under xvfb-run) it writes pictures of the editor opened on a worker's
// diploma and of the same editor after the place was set to abroad into that folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>

#include "personal_file/profobr/frmrprofobr.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/modal.h"

namespace {

using EducationShots = pftest::PfShell;

void shoot(const QString& path) {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
}

TEST_F(EducationShots, TheProfessionalEducationEditorInRussiaAndAbroad) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOT_DIR not set";
    openWorker(2);
    int shots = 0;
    pf::OpenSection(pf::ProfObrSection(), [&] {
        pf::FrmrProfObrList list(cursor("FrmrProfObr"));
        testsupport::whenModal<pf::EditFrmrProfObr>([&](pf::EditFrmrProfObr* e) {
            shoot(QDir(dir).filePath(QStringLiteral("profobr-EditFrmrProfObr.png")));
            e->cMestoObr->setCode(3);
            e->fire(QStringLiteral("cMestoObr"));
            shoot(QDir(dir).filePath(QStringLiteral("profobr-EditFrmrProfObr-abroad.png")));
            shots += 2;
            e->reject();
        });
        list.Edit();
    });
    EXPECT_EQ(shots, 2);
}

}  // namespace
