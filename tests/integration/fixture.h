#pragma once
// The demo program started on a temporary folder, with the import's cursors at hand.
#include <gtest/gtest.h>

#include <memory>

#include "app/modules.h"
#include "integration/zagruzlrv.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/tempcursors.h"
#include "shell/xmlline.h"
#include "tests/integration/hrfile.h"
#include "tests/support/modal.h"
#include "tests/support/shell_fixture.h"

// Readable texts in the failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << l.join(QStringLiteral(" | ")).toStdString();
}

namespace inttest {

class Started : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        shelltest::ensureApplication();
        // The menu handlers, start hooks and variables of every module, as the program has them.
        app::InstallModules(shell::Sess(), shell::Vars());
        // The mapping tables start empty: each test maps what it needs.
        mkdata::FolderOptions o = shelltest::ShellFolder::demoOptions();
        for (const char* t : {"sOtd", "sDol", "sUcheb", "sSpec"}) o.replace[QString::fromLatin1(t)] = {};
        f = std::make_unique<shelltest::ShellFolder>(QDate::currentDate(), o);
        start(*f);
    }
    void TearDown() override {
        testsupport::closeModals();
        shelltest::StartedShell::TearDown();
        f.reset();
    }
    data::Session& s() { return shell::Sess(); }
    QString dir() const { return f->dir(); }
    data::Cursor& cur(const char* alias) { return s().cursor(QString::fromLatin1(alias)); }

    // The record of the register row with that cShttLrv, as the HR program writes it.
    QString rowXml(int cShttLrv) {
        data::Cursor& l = cur("Lorvek");
        data::CursorState keep(l);
        l.clearFilter();
        l.setOrder(QString());
        EXPECT_TRUE(l.locate([cShttLrv](const data::Cursor& c) {
            return c.value(QStringLiteral("cShttLrv")).toInt() == cShttLrv;
        })) << cShttLrv;
        return hrfile::workerXml(s(), l);
    }
    // Reads the text (written as Windows-1251 and decoded back) into a fresh LorvekXml and looks
    // the names up.
    data::Cursor& load(const QString& xml) {
        const auto workers = zagruzlrv::ReadWorkers(xmlline::DecodeFile(hrfile::cp1251(xml)));
        data::Cursor& lx = UseTempPrg(s(), QStringLiteral("LorvekXml"));
        zagruzlrv::FillLorvekXml(lx, workers);
        zagruzlrv::LookupMappings(lx);
        return lx;
    }
    zagruzlrv::Counts compare(data::Cursor& lx, const zagruzlrv::Switches& sw = {}) {
        data::Cursor& p = UseTempPrg(s(), QStringLiteral("ProtokolZagrLrvXml"));
        return zagruzlrv::BuildProtokol(lx, p, sw);
    }

    std::unique_ptr<shelltest::ShellFolder> f;
};

// Replaces the text of one element of a record.
inline QString withElement(QString record, const char* name, const QString& value) {
    const QString n = QString::fromUtf8(name);
    const QString open = QLatin1Char('<') + n + QLatin1Char('>');
    const qsizetype a = record.indexOf(open);
    const qsizetype b = record.indexOf(QStringLiteral("</") + n + QLatin1Char('>'));
    if (a < 0 || b < 0) return record;
    return record.left(a + open.size()) + value + record.mid(b);
}

}  // namespace inttest
