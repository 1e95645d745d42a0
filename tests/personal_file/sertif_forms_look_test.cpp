// The editors of certificates, categories, general education and awards at their design size:
// every caption in full. With LORVEK_SHOT_DIR set (and a display, e.g. under xvfb-run) the last
// test writes pictures of EditFrmrKateg and EditNagrad opened on demo rows into that folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "personal_file/kateg/frmrkateg.h"
#include "personal_file/nagrad/nagrad.h"
#include "personal_file/obshobraz/frmrobshobraz.h"
#include "personal_file/sertif/frmrsertif.h"
#include "personal_file/variables.h"
#include "tests/personal_file/pffolder.h"
#include "tests/support/modal.h"

namespace {

using pftest::PfShell;

// Captions that do not fit their control.
QStringList cut(QWidget* form) {
    // Compares the width each child's caption needs, in that widget's own font, with the width the
    // widget has. What is returned is the caption's text, so a failed check names the control to
    // widen.
    QStringList out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QFontMetrics fm = w->fontMetrics();
        int need = 0;
        QString text;
        // A label that wraps fails this condition and matches neither cast below, so its text
        // stays empty and it is passed over: its caption may take several lines.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap()) {
            text = l->text();
            need = fm.horizontalAdvance(text);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            text = c->text();
            // The size hint counts the box beside the text as well, which the text's advance alone
            // would leave out.
            need = c->sizeHint().width();
        } else if (auto* p = qobject_cast<QPushButton*>(w)) {
            text = p->text();
            // Six pixels are kept for the button's edges: a caption 100 wide needs a button of at
            // least 106.
            need = fm.horizontalAdvance(text) + 6;
        }
        if (!text.isEmpty() && need > w->width()) out << text;
    }
    return out;
}

data::Record blank(const char* table, std::initializer_list<const char*> texts) {
    // The record is built from the table's fields alone; the names the form shows beside its codes
    // are then added as empty strings.
    data::Record r = data::Cursor::blankRecord(shell::Sess().cursor(QLatin1String(table)).fields());
    for (const char* t : texts) r.set(QString::fromLatin1(t), QString());
    return r;
}

using SectionFormsLook = PfShell;

TEST_F(SectionFormsLook, CaptionsFit) {
    openWorker(1);
    pf::EditFrmrSertif s(cursor("FrmrSertif"), blank("FrmrSertif", {"VuzSuz", "SpecDop"}), "APPEND", 0);
    pf::EditFrmrKateg k(cursor("FrmrKateg"), blank("FrmrKateg", {"SpecDop", "DolFrmr"}), "APPEND", 0);
    pf::EditFrmrObshObraz o(cursor("FrmrObshObraz"), blank("FrmrObshObraz", {}), "APPEND", 0);
    pf::EditNagrad n(cursor("Nagrad"), blank("Nagrad", {"VidNagr"}), "APPEND", 0);
    pf::FrmrObshObrazList ol(cursor("FrmrObshObraz"));
    pf::FrmrSertifList sl(cursor("FrmrSertif"));
    // The list's type is spelled out because the six addresses have different types, from which no
    // common element type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{&s, &k, &o, &n, &ol, &sl})
        EXPECT_EQ(cut(w), QStringList()) << w->objectName().toStdString();
    EXPECT_EQ(s.windowTitle(), QStringLiteral("Редактирование сертификата специалиста"));
    EXPECT_EQ(k.windowTitle(), QStringLiteral("Редактирование квалификационной категории"));
    EXPECT_EQ(o.windowTitle(), QStringLiteral("Редактирование среднего (общего) образования"));
    EXPECT_EQ(n.windowTitle(),
              QStringLiteral("Редактирование награды (поощрения), присвоенной за работу в здравоохранении"));
}

void shoot(const QString& path) {
    // Lets pending layout and paint events run first, or the picture could show a half-drawn
    // window. execute() then waits for the capture to end, so the editor is still open while it is
    // taken.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), path});
}

using SectionFormsShot = shelltest::StartedShell;

TEST_F(SectionFormsShot, CategoryAndAwardOfDemoWorkers) {
    const QString dir = qEnvironmentVariable("LORVEK_SHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "LORVEK_SHOT_DIR not set";
    shelltest::ShellFolder f(QDate::currentDate());
    app::InstallModules(shell::Sess(), shell::Vars());
    start(f);
    data::Cursor& l = shell::Sess().cursor(QStringLiteral("Lorvek"));
    // Moves the shared register cursor to the worker and then sets the worker context from that
    // row, so the locate has to come first.
    auto onWorker = [&l](int cPrsnl) {
        EXPECT_TRUE(l.locate(
            [cPrsnl](const data::Cursor& c) { return c.value(QStringLiteral("cPrsnl")).toInt() == cPrsnl; }));
        pf::SetWorkerContext(l);
    };
    // The economist with a category tied to her post.
    onWorker(19);
    pfvar::OkKategNeMed = true;
    pfvar::OkObshObraz = false;
    pfvar::OkKateg = false;
    int shots = 0;
    pf::OpenSection(pf::KategSection(), [&] {
        pf::FrmrKategList list(shell::Sess().cursor(QStringLiteral("FrmrKateg")));
        // Registered before Edit(), which opens the editor modally; the handler's reject() is what
        // lets Edit() return.
        testsupport::whenModal<pf::EditFrmrKateg>([&](pf::EditFrmrKateg* e) {
            EXPECT_EQ(e->DolFrmr->text(), QStringLiteral("Экономист (Немедицинский персонал)"));
            shoot(QDir(dir).filePath(QStringLiteral("sertif-EditFrmrKateg.png")));
            ++shots;
            e->reject();
        });
        list.Edit();
    });
    // A local award with its detailed name, received in another organisation.
    onWorker(3);
    pf::OpenSection(pf::NagradSection(), [&] {
        pf::NagradList list(shell::Sess().cursor(QStringLiteral("Nagrad")));
        testsupport::whenModal<pf::EditNagrad>([&](pf::EditNagrad* e) {
            shoot(QDir(dir).filePath(QStringLiteral("sertif-EditNagrad.png")));
            ++shots;
            e->reject();
        });
        list.Edit();
    });
    // Counted in the handlers, so an editor that never opened fails here instead of passing with
    // its checks unrun.
    EXPECT_EQ(shots, 2);
}

}  // namespace
