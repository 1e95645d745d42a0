/*
 * Checks the flags that halt the federal sending, without a send around them. FrmrStopped reads
 * them from the one-row Option table, StopFrmrNoAnswer sets StopFrmr there, and FrmrMissingAnswer
 * does the latter when one of its three checks holds. The table is what they share, so a stop set
 * by one call is met by the next. Each test makes the table itself, counts the exits through a
 * lambda and reads the messages from the dialog script.
 */
#include "federal_exchange/frmrstopflags.h"

#include <gtest/gtest.h>

#include <QDir>

#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "tests/support/faketransport.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

class TransportStopFlags : public shelltest::StartedShell {
  protected:
    void SetUp() override {
        folder_ = std::make_unique<shelltest::ShellFolder>(QDate(2026, 6, 10));
        start(*folder_);
        // The shell sees the temporary folder as drive C, so this path and dir_ below lead to the
        // same table.
        shell::SetVar(QStringLiteral("PathZent"), core::Value(QStringLiteral("C:\\Zent\\Net")));
        dir_ = folder_->drive.filePath(QStringLiteral("Zent/Net/CheckFrmr"));
    }
    void makeOption(bool stop, bool brk) {
        QDir().mkpath(dir_);
        const QString file = dir_ + QStringLiteral("/Option.dbf");
        dbf::Table::create(file, OptionFrmrDef().fields);
        auto t = dbf::Table::open(file);
        // The values go by position and must follow the order of OptionFrmrDef: the two flags,
        // then the stop's date and time, both empty. The table is closed again so that the code
        // under test opens it for itself.
        t->append({core::Value(stop), core::Value(brk), core::Value::emptyDate(), core::Value(QString())});
        t->close();
    }
    core::Value field(const char* name) const {
        return shelltest::readField(dir_, QStringLiteral("Option"), QString::fromLatin1(name));
    }

    std::unique_ptr<shelltest::ShellFolder> folder_;
    QString dir_;
};

const QString kRefused = QStringLiteral("Ошибочное действие!\r");
const QString kEnd = QStringLiteral("\rВыполненние программы будет завершено.");

TEST_F(TransportStopFlags, EachFlagStopsTheSendWithItsMessage) {
    // With both flags set only the StopFrmr message is shown and the exit is called once, so
    // StopFrmr is looked at first and ends the look.
    const struct {
        bool stop, brk;
        QString message;  // "" = the send goes on
    } cases[] = {
        {false, false, {}},
        {true, false,
         kRefused + QStringLiteral("Отправка запросов на ФРМР прекращена (переключение провайдера).") + kEnd},
        {false, true,
         kRefused + QStringLiteral("Отправка запросов на ФРМР прекращена (сбои/тормоза ЕГИСЗ).") + kEnd},
        {true, true,
         kRefused + QStringLiteral("Отправка запросов на ФРМР прекращена (переключение провайдера).") + kEnd},
    };
    for (const auto& c : cases) {
        makeOption(c.stop, c.brk);
        script.clear();
        int exits = 0;
        EXPECT_EQ(FrmrStopped(shell::Sess(), [&] { ++exits; }), !c.message.isEmpty()) << c.stop << c.brk;
        EXPECT_EQ(exits, c.message.isEmpty() ? 0 : 1);
        EXPECT_EQ(script.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // An area number of 0 means that no table is open under this name. It must hold after
        // every outcome, including the one where the send goes on.
        EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("OptionFrmr")), 0) << "closed after the look";
        // The next round makes the table anew with its own flags.
        QFile::remove(dir_ + QStringLiteral("/Option.dbf"));
    }
    // Without the table nothing stops.
    EXPECT_FALSE(FrmrStopped(shell::Sess(), [] { ADD_FAILURE() << "exit"; }));
}

TEST_F(TransportStopFlags, TheNoAnswerStopIsKeptForTheNextSend) {
    makeOption(false, false);
    int exits = 0;
    StopFrmrNoAnswer(shell::Sess(), [&] { ++exits; });
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(script.messages(),
              QStringList{kRefused +
                          QStringLiteral("UNIX-машина не видна в Интернете.\r"
                                         "Отправка запросов на ФРМР/ФРМО будет прекращена.") +
                          kEnd});
    // The flag is stored with the date and time of the shell's fixed clock, so the record shows
    // since when the sending is halted.
    EXPECT_EQ(field("StopFrmr"), core::Value(true));
    EXPECT_EQ(field("DStopFrmr"), core::Value(QDate(2026, 6, 10)));
    EXPECT_EQ(field("TStopFrmr").text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(shell::Sess().areaOf(QStringLiteral("OptionFrmr")), 0);
    // Nothing is set in between: the flag just written is enough to refuse the next send, which
    // calls the exit a second time.
    EXPECT_TRUE(FrmrStopped(shell::Sess(), [&] { ++exits; }));
    EXPECT_EQ(exits, 2);

    // Without the table the run still ends with the message.
    QFile::remove(dir_ + QStringLiteral("/Option.dbf"));
    // Clears the two messages shown so far, so the count below is for this call alone.
    script.clear();
    StopFrmrNoAnswer(shell::Sess(), [&] { ++exits; });
    EXPECT_EQ(exits, 3);
    EXPECT_EQ(script.messages().size(), 1);
}

TEST_F(TransportStopFlags, EachNoAnswerCheckAloneStopsTheSending) {
    // The three checks compare against these settings: the address shown on the page with VneshIp,
    // a connection to the host of ZentHost, and an echo from ZentIp.
    shell::SetVar(QStringLiteral("VneshIp"), core::Value(QStringLiteral("203.0.113.7")));
    shell::SetVar(QStringLiteral("ZentHost"), core::Value(QStringLiteral("127.0.0.1:8081")));
    shell::SetVar(QStringLiteral("ZentIp"), core::Value(QStringLiteral("127.0.0.1")));
    // Each stopping case differs from the first in a single input, so the checks are shown to work
    // one by one. An address page that shows the expected address is a reason to stop, not to go
    // on.
    const struct {
        const char* what;
        const char* page;
        bool relayReachable;
        bool echo;
        bool stops;
    } cases[] = {
        {"none holds", "Ваш IP адрес: 198.51.100.1", true, true, false},
        {"the expected external address", "Ваш IP адрес: 203.0.113.7", true, true, true},
        {"the relay cannot be reached", "Ваш IP адрес: 198.51.100.1", false, true, true},
        {"no echo of the relay's address", "Ваш IP адрес: 198.51.100.1", true, false, true},
    };
    for (const auto& c : cases) {
        makeOption(false, false);
        script.clear();
        testsupport::FakeTransport t;
        t.answerWith(QByteArray(c.page));
        t.reachableAnswer = c.relayReachable;
        QStringList echoed;
        int exits = 0;
        const bool stopped = FrmrMissingAnswer(
            t, shell::Sess(), [&] { ++exits; },
            [&](const QString& ip, const QByteArray&, int) {
                // Collects the addresses asked, so that the number of echoes can be checked as
                // well as their target.
                echoed << ip;
                return std::optional<bool>(c.echo);
            });
        EXPECT_EQ(stopped, c.stops) << c.what;
        EXPECT_EQ(exits, c.stops ? 1 : 0) << c.what;
        EXPECT_EQ(field("StopFrmr"), core::Value(c.stops)) << c.what;
        EXPECT_EQ(script.messages().size(), c.stops ? 1 : 0) << c.what;
        if (c.stops) {
            EXPECT_TRUE(script.messages()[0].contains(QStringLiteral("UNIX-машина не видна в Интернете.")));
        }
        // Exactly one echo in every case, also where the page or the connection had already
        // decided: the checks do not end at the first that holds.
        EXPECT_EQ(echoed, QStringList{QStringLiteral("127.0.0.1")}) << c.what;
        ASSERT_FALSE(t.probes().empty());
        EXPECT_EQ(t.probes()[0].host, QStringLiteral("127.0.0.1")) << c.what;
        QFile::remove(dir_ + QStringLiteral("/Option.dbf"));
    }
}

}  // namespace
