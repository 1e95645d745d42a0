// The batch check over the demo register, on the started program with its own tables, as the
// acceptance act runs it: the demo's two namesakes are two persons with no clash, and the elder's
// out-of-date passport is listed as an advisory alone.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "app/modules.h"
#include "platform/data/session.h"
#include "register/batch/batchcheck.h"
#include "register/rules/lookups.h"
#include "register/variables.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

const QDate kToday(2026, 6, 10);

// The rows of a demo file as name → value.
std::vector<QJsonObject> DemoRows(const char* table) {
    QFile f(QStringLiteral(LORVEK_SOURCE_DIR "/data/demo/demo/%1.json").arg(QString::fromLatin1(table)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << table;
    const QJsonObject doc = QJsonDocument::fromJson(f.readAll()).object();
    const QJsonArray fields = doc[QStringLiteral("fields")].toArray();
    std::vector<QJsonObject> rows;
    for (const QJsonValue& row : doc[QStringLiteral("rows")].toArray()) {
        QJsonObject o;
        for (qsizetype i = 0; i < fields.size(); ++i) o[fields[i].toString()] = row.toArray()[i];
        rows.push_back(o);
    }
    return rows;
}

class DemoPass : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<shelltest::ShellFolder>(kToday);
        start(*folder);
    }
    std::unique_ptr<shelltest::ShellFolder> folder;
};

TEST_F(DemoPass, TheNamesakesAreTwoPersonsAndTheElderHasAnAdvisory) {
    // What the demo's rows hold: the active rows and the persons among them.
    int active = 0;
    QSet<QString> persons;
    int namesakes = 0;
    for (const QJsonObject& r : DemoRows("Lorvek")) {
        if (r["Fam"].toString() == QStringLiteral("Тарасов")) ++namesakes;
        if (r["NoLorvek"].toBool()) continue;
        ++active;
        persons.insert(r["Fam"].toString() + u' ' + r["Im"].toString() + u' ' + r["Otch"].toString() + u' ' +
                       r["bDate"].toString());
    }
    ASSERT_EQ(namesakes, 2);

    regvar::ErrorVigruz = false;
    regvar::KolError = 0;
    data::Cursor& out = lorvekbatch::LorvekPass();
    EXPECT_EQ(regvar::KolDol.get(), active);
    EXPECT_EQ(regvar::KolChel.get(), persons.size());
    EXPECT_FALSE(regvar::ErrorVigruz.get());
    EXPECT_FALSE(regvar::OkTestPensInn.get());

    QStringList tarasov;
    int listed = 0;
    for (out.goTop(); !out.eof(); out.skip()) {
        ++listed;
        const QString text = out.value(QStringLiteral("StrText")).text();
        EXPECT_FALSE(text.startsWith(QStringLiteral("Работник: "))) << text.toStdString();
        if (out.value(QStringLiteral("Fam")).text() == QStringLiteral("Тарасов")) tarasov << text;
    }
    EXPECT_EQ(tarasov,
              QStringList{QStringLiteral("Паспорт гражданина РФ просрочен или даты рождения (02.11.1975) "
                                         "и выдачи паспорта указаны неверно.")});
    EXPECT_EQ(regvar::KolError.get(), listed);
    EXPECT_TRUE(script.messages().isEmpty());  // no clarification asked in the demo
}

// The pass reads each personnel list once; what it finds is what the seek per row finds.
TEST_F(DemoPass, ThePassFindsWhatTheTablesLookupsFind) {
    const auto listing = [](data::Cursor& out) {
        QStringList rows;
        for (out.goTop(); !out.eof(); out.skip())
            rows << out.value(QStringLiteral("Fam")).text() + u'|' + out.value(QStringLiteral("Dol")).text() +
                        u'|' + out.value(QStringLiteral("StrText")).text();
        return rows;
    };
    const QStringList once = listing(lorvekbatch::LorvekPass());
    const int counted = regvar::KolChel;
    const lorvekrules::TableLookups tables(shell::Sess());
    const QStringList perRow =
        listing(lorvekbatch::LorvekPass(shell::Sess(), tables, lorvekbatch::PassContext()));
    EXPECT_EQ(once, perRow);
    EXPECT_EQ(regvar::KolChel.get(), counted);
    EXPECT_GE(once.size(), 2);
}

}  // namespace
