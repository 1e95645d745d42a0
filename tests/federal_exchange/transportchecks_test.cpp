#include "federal_exchange/transportchecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/modules.h"
#include "federal_exchange/frmrxmllrvzent.h"
#include "federal_exchange/transportsettings.h"
#include "platform/core/codepage.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "tests/support/faketransport.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using testsupport::FakeTransport;

const VneshIpPage kPage{QStringLiteral("https://ip.example.test/"), QStringLiteral("Ваш IP адрес:"), 100};

TEST(Transport, OkVneshIpLooksForTheAddressWithinTheMarkersReach) {
    const QString far = QString(90, u'x');
    const struct {
        const char* what;
        QByteArray page;
        const char* expected;
        bool result;
    } cases[] = {
        {"address after the marker", "<p>Ваш IP адрес: 203.0.113.7</p>", "203.0.113.7", true},
        {"marker in another letter case", "<p>ВАШ ip АДРЕС:203.0.113.7</p>", "203.0.113.7", true},
        {"another address", "<p>Ваш IP адрес: 198.51.100.1</p>", "203.0.113.7", false},
        {"address beyond 100 characters", "Ваш IP адрес:" + far.toUtf8() + " 203.0.113.7", "203.0.113.7",
         false},
        {"address before the marker only", "203.0.113.7 Ваш IP адрес: -", "203.0.113.7", false},
        {"no marker", "<p>Your IP: 203.0.113.7</p>", "203.0.113.7", false},
        {"a Windows-1251 page",
         core::encode(QStringLiteral("Ваш IP адрес: 203.0.113.7"), core::CodePage::Cp1251), "203.0.113.7",
         true},
        {"no address expected", "<p>Ваш IP адрес: 203.0.113.7</p>", "", false},
    };
    for (const auto& c : cases) {
        FakeTransport t;
        t.answerWith(c.page);
        EXPECT_EQ(OkVneshIp(t, QString::fromUtf8(c.expected), kPage), c.result) << c.what;
        ASSERT_EQ(t.requests().size(), 1u) << c.what;
        EXPECT_EQ(t.requests()[0].url, kPage.url);
        EXPECT_EQ(t.requests()[0].body, QByteArray("Test"));
    }
}

TEST(Transport, OkVneshIpIsFalseWhenThePageCannotBeRead) {
    FakeTransport t;
    t.answer = [](const net::Request&) { return FakeTransport::failed(net::Failure::Tls); };
    EXPECT_FALSE(OkVneshIp(t, QStringLiteral("203.0.113.7"), kPage));
    t.answer = [](const net::Request&) {
        net::Response r = FakeTransport::ok("Ваш IP адрес: 203.0.113.7");
        r.status = 503;
        return r;
    };
    EXPECT_FALSE(OkVneshIp(t, QStringLiteral("203.0.113.7"), kPage));
}

TEST(Transport, OkPingEchoesOnceOrFallsBackToTheTcpTest) {
    FakeTransport t;
    t.reachableAnswer = false;
    const std::optional<bool> loop = net::icmpEcho(QStringLiteral("127.0.0.1"), "Pinging...", 2000);
    if (loop) {
        EXPECT_TRUE(OkPing(t, QStringLiteral("127.0.0.1")));
        EXPECT_TRUE(t.probes().empty());
    }

    QStringList echoed;
    auto echo = [&](std::optional<bool> answer) {
        return [&echoed, answer](const QString& ip, const QByteArray& data, int timeoutMs) {
            echoed << ip + QLatin1Char('|') + QString::fromLatin1(data) + QLatin1Char('|') +
                          QString::number(timeoutMs);
            return answer;
        };
    };
    EXPECT_FALSE(OkPing(t, QStringLiteral("127.0.0.9"), echo(false)));
    EXPECT_TRUE(OkPing(t, QStringLiteral("127.0.0.9"), echo(true)));
    EXPECT_EQ(echoed, QStringList({"127.0.0.9|Pinging...|2000", "127.0.0.9|Pinging...|2000"}));
    EXPECT_TRUE(t.probes().empty());

    // No ICMP socket allowed: the TCP test of the address decides.
    EXPECT_FALSE(OkPing(t, QStringLiteral("127.0.0.9"), echo(std::nullopt)));
    t.reachableAnswer = true;
    EXPECT_TRUE(OkPing(t, QStringLiteral("127.0.0.9"), echo(std::nullopt)));
    ASSERT_EQ(t.probes().size(), 2u);
    EXPECT_EQ(t.probes()[0].host, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(t.probes()[0].timeoutMs, 2000);
}

class TransportChecksOfRun : public shelltest::StartedShell {};

TEST_F(TransportChecksOfRun, PathNetAndTheAddressPageFromComplect) {
    shelltest::ShellFolder folder(QDate(2026, 6, 10));
    start(folder);
    const VneshIpPage page = VneshIpPageOfRun();
    EXPECT_EQ(page.marker, QStringLiteral("Ваш IP адрес:"));
    EXPECT_EQ(page.length, 100);
    EXPECT_TRUE(page.url.startsWith(QStringLiteral("https://127.0.0.1")));
    shell::SetVar(QStringLiteral("IpDlina"), core::Value(0));
    EXPECT_EQ(VneshIpPageOfRun().length, 100);

    shell::SetVar(QStringLiteral("PathZent"), core::Value(QStringLiteral("\\\\zent\\lorvek\\")));
    shell::SetVar(QStringLiteral("PathZentLc"), core::Value(QStringLiteral("D:\\ZentLc")));
    EXPECT_EQ(PathNet(), QStringLiteral("\\\\zent\\lorvek"));
    const QString marker = folder.drive.filePath(QStringLiteral("MySys/NoteBookWin10.txt"));
    QDir().mkpath(QFileInfo(marker).path());
    QFile f(marker);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(PathNet(), QStringLiteral("D:\\ZentLc"));
}

}  // namespace

namespace {

TEST_F(TransportChecksOfRun, SelectParamZaprosOpensTheSendersTableOnceAndRereadsItsCap) {
    shelltest::ShellFolder folder(QDate(2026, 6, 10));
    start(folder);
    data::Session& s = shell::Sess();
    const QString dir = folder.drive.filePath(QStringLiteral("Sender/Params"));
    shell::SetVar(QStringLiteral("PathParam"), core::Value(QStringLiteral("C:\\Sender\\Params\\")));
    EXPECT_FALSE(SelectParamZapros(s));
    EXPECT_EQ(KolUnxZapr(s), 0);

    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/ParamZapros.dbf");
    dbf::Table::create(file, ParamZaprosDef().fields);
    {
        auto t = dbf::Table::open(file);
        t->append({core::Value(7)});
        t->close();
    }
    const int before = s.selectedArea();
    ASSERT_TRUE(SelectParamZapros(s));
    const int area = s.areaOf(QStringLiteral("ParamZapros"));
    EXPECT_EQ(s.selectedArea(), area);
    EXPECT_EQ(KolUnxZapr(s), 7);
    // The sender raises the cap while the transport waits.
    shelltest::writeField(dir, QStringLiteral("ParamZapros"), QStringLiteral("KolUnxZapr"), core::Value(12));
    EXPECT_EQ(KolUnxZapr(s), 12);
    EXPECT_EQ(s.areaOf(QStringLiteral("ParamZapros")), area);
    EXPECT_NE(before, area);
}

TEST_F(TransportChecksOfRun, TheAnswerFileIsAskedOfTheRelaysFileTextDelete) {
    app::InstallModules(shell::Sess(), shell::Vars());
    shelltest::ShellFolder folder(QDate(2026, 6, 10));
    start(folder);
    shell::SetVar(QStringLiteral("ZentHost"), core::Value(QStringLiteral("127.0.0.1:8081")));
    FakeTransport t;
    t.answerWith("<SOAP-ENV:Envelope><SOAP-ENV:Body>UEFTUw==</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    EXPECT_EQ(FrmrFetchAnswerFile(t, QStringLiteral("files/idab-12.txt")), QStringLiteral("UEFTUw=="));
    ASSERT_EQ(t.requests().size(), 1u);
    EXPECT_EQ(t.requests()[0].url, QStringLiteral("http://127.0.0.1:8081/FileTextDelete/"));
    EXPECT_TRUE(t.requests()[0].body.contains("<FileName>files/idab-12.txt</FileName>"));
    t.answerWith("<SOAP-ENV:Envelope><SOAP-ENV:Body>NotFile</SOAP-ENV:Body></SOAP-ENV:Envelope>");
    EXPECT_EQ(FrmrFileAnswer(FrmrFetchAnswerFile(t, QStringLiteral("files/idab-12.txt"))),
              QStringLiteral("NotFileFrmr"));
}

}  // namespace
