// The save's own queueing (FrmrXmlOnce) and taking back what a failed save queued (UnqueueSince):
// a save cut after it queued and repeated sends nothing twice, a person or a post record is not
// created twice, and a save whose row write failed leaves the queue as it found it.
#include <gtest/gtest.h>

#include <memory>

#include "app/modules.h"
#include "federal_exchange/zaprosfrmr.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "shell/frmrhooks.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shelltest::ShellFolder;

class ZaprosOnce : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        mkdata::FolderOptions o = ShellFolder::demoOptions();
        o.replace[QStringLiteral("ZaprosFrmr")] = {};
        folder = std::make_unique<ShellFolder>(QDate(2026, 6, 10), o);
        start(*folder);
        lorvek = &shell::Sess().cursor(QStringLiteral("Lorvek"));
        lorvek->goTo(1);
    }
    // The live requests: service name and surname of the document.
    QStringList queue() const {
        QStringList out;
        auto t = dbf::Table::open(shell::Sess().cursor(QStringLiteral("ZaprosFrmr")).path());
        for (uint32_t n = 1; n <= t->recordCount(); ++n) {
            t->goTo(n);
            if (t->deleted()) continue;
            const QString text = t->value(QStringLiteral("TextZapros")).text();
            const qsizetype at = text.indexOf(QLatin1String("<lastName>"));
            QString row = t->value(QStringLiteral("NameZapros")).text();
            if (at >= 0)
                row +=
                    QLatin1Char(' ') + text.mid(at + 10, text.indexOf(QLatin1Char('<'), at + 10) - at - 10);
            if (!t->value(QStringLiteral("TimeDelete")).text().isEmpty())
                row += QStringLiteral(" (withdrawn)");
            out << row;
        }
        return out;
    }
    data::Record person(const char* fam) const {
        data::Record r = lorvek->scatter();
        r.set(QStringLiteral("Fam"), QString::fromUtf8(fam));
        return r;
    }
    std::unique_ptr<ShellFolder> folder;
    data::Cursor* lorvek = nullptr;
};

TEST_F(ZaprosOnce, ARepeatedDocumentIsQueuedOnceAndAnyOtherInItsOrder) {
    // The same update twice in a row: once. A, B, A: all three (the last live one is B).
    shell::FrmrXmlOnce(QStringLiteral("PersonUpdate"), person("Андреев"));
    shell::FrmrXmlOnce(QStringLiteral("PersonUpdate"), person("Андреев"));
    shell::FrmrXmlOnce(QStringLiteral("PersonUpdate"), person("Борисов"));
    shell::FrmrXmlOnce(QStringLiteral("PersonUpdate"), person("Андреев"));
    EXPECT_EQ(queue(),
              QStringList({"person.update Андреев", "person.update Борисов", "person.update Андреев"}));
    // Queueing as such keeps every call.
    shell::FrmrXml(QStringLiteral("PersonUpdate"), person("Андреев"));
    EXPECT_EQ(queue().size(), 4);
}

TEST_F(ZaprosOnce, APersonIsCreatedOnceWhileItsCreationIsLive) {
    shell::FrmrXmlOnce(QStringLiteral("PersonCreate"), person("Андреев"));
    // The repeat of a cut save, the surname corrected meanwhile: no second creation.
    shell::FrmrXmlOnce(QStringLiteral("PersonCreate"), person("Андреева"));
    EXPECT_EQ(queue(), QStringList{"person.create Андреев"});
    // Another register row is another person.
    lorvek->goTo(2);
    shell::FrmrXmlOnce(QStringLiteral("PersonCreate"), person("Борисов"));
    EXPECT_EQ(queue().size(), 2);
    // A withdrawn creation is no creation.
    lorvek->goTo(1);
    const QString pensN = lorvek->value(QStringLiteral("PensN")).text();
    OtzivZaprosFrmr(pensN, QStringLiteral("person.create"));
    shell::FrmrXmlOnce(QStringLiteral("PersonCreate"), person("Андреева"));
    EXPECT_EQ(queue(), QStringList({"person.create Андреев (withdrawn)", "person.create Борисов",
                                    "person.create Андреева"}));
}

TEST_F(ZaprosOnce, UndoTakesBackOnlyWhatWasQueuedSinceTheMark) {
    shell::FrmrXml(QStringLiteral("PersonUpdate"), person("Андреев"));
    {
        shell::FrmrUndo undo;
        shell::FrmrXml(QStringLiteral("PersonUpdate"), person("Борисов"));
        shell::FrmrXml(QStringLiteral("DeleteCreatePasport"), person("Борисов"));
        undo.undo();
    }
    EXPECT_EQ(queue(), QStringList{"person.update Андреев"});
    // A request queued once is not taken back twice, and a later one gets the next number.
    shell::FrmrUndo undo;
    undo.undo();
    shell::FrmrXml(QStringLiteral("PersonUpdate"), person("Васильев"));
    EXPECT_EQ(queue(), QStringList({"person.update Андреев", "person.update Васильев"}));
    // A request deduplicated away is nothing to take back.
    shell::FrmrUndo again;
    shell::FrmrXmlOnce(QStringLiteral("PersonUpdate"), person("Васильев"));
    again.undo();
    EXPECT_EQ(queue().size(), 2);
}

}  // namespace
