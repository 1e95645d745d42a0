/*
 * Drives the relay client from two sides. A real curl transport talks to a local server where the
 * bytes on the wire and the time-outs matter; a fake transport stands in where the order of calls,
 * the messages and the reading of the answer matter. The fixture's tests run in a started shell:
 * its variables ZentHost, ZentIp and ZentTime steer the client, and its script records the
 * messages and wait windows. StrOutVse is shared state that holds the last raw answer. Loops over
 * several cases clear the script first, so the messages compared belong to one case.
 */
#include "federal_exchange/relay.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <memory>

#include "app/modules.h"
#include "federal_exchange/variables.h"
#include "platform/core/codepage.h"
#include "tests/federal_exchange/fakeserver.h"
#include "tests/support/faketransport.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using shelltest::ShellFolder;
using testsupport::FakeTransport;

const QDate kToday(2026, 6, 10);
// A lone carriage return, with no line feed, parts the lines of the expected messages.
const QString kCr = QString(QChar(13));
// Ends with the carriage return already, so the text of a particular failure is appended directly.
const QString kRefused = QStringLiteral("Ошибочное действие!") + kCr;

QByteArray soapBody(const QByteArray& inner) {
    return fakeserver::soapAnswer(inner);
}

// The text is turned into Windows-1251 bytes before Base64, so Cyrillic survives only if the
// client decodes with the same code page. The text "NoFrmo" gives "OkZaprosTm9Gcm1v".
QByteArray okZapros(const QString& text) {
    return "OkZapros" + Base64(core::encode(text, core::CodePage::Cp1251)).toLatin1();
}

class RelayClient : public shelltest::StartedShell {
  protected:
    // The modules are installed before the shell starts. The folder is kept in a member because
    // the tests go on using the started program after SetUp returns.
    void SetUp() override {
        app::InstallModules(shell::Sess(), shell::Vars());
        folder = std::make_unique<ShellFolder>(kToday);
        start(*folder);
    }
    void useHost(const QString& host) { shell::SetVar(QStringLiteral("ZentHost"), host); }
    // The expected texts come from the client's own caller table, so the tests check which text is
    // chosen and not its wording. The service must be one that FindZentCaller knows, as the result
    // is dereferenced.
    static const ZentCaller& caller(const char* service) {
        const ZentCaller* c = FindZentCaller(QString::fromLatin1(service));
        EXPECT_NE(c, nullptr);
        return *c;
    }
    std::unique_ptr<ShellFolder> folder;
};

// --- The wire ----------------------------------------------------------------------------------

TEST_F(RelayClient, SendsTheFourServicesExactlyToTheHostWithItsPort) {
    fakeserver::Server server;
    // Any path gets the same answer, so the path in the request is proved by the comparison of the
    // raw bytes below and not by the server's choice of answer.
    server.setFallback(
        [](const fakeserver::Recorded&) { return fakeserver::framed(QStringLiteral("NoFrmo")); });
    useHost(server.hostPort());
    auto transport = net::makeCurlTransport();
    struct Case {
        const char* service;
        SoapPayload payload;
        const char* inner;
    };
    // Payload pairs become elements in the order given. The Base64 signs "+", "/" and "=" pass
    // unchanged, while markup signs are escaped: "Otv<1>&.xml" goes out as
    // "Otv&lt;1&gt;&amp;.xml".
    const Case cases[] = {
        {"KadriZapros",
         {{"cLpu", "12"}, {"Snils", "11122233344"}, {"VidZapros", "Adres"}},
         "<cLpu>12</cLpu><Snils>11122233344</Snils><VidZapros>Adres</VidZapros>"},
        {"ToFrmrZapros",
         {{"cLpu", "12"}, {"Snils", "11122233344"}, {"StrData", "QUJD+/=="}},
         "<cLpu>12</cLpu><Snils>11122233344</Snils><StrData>QUJD+/==</StrData>"},
        {"ZagruzShtatOtdZapros", {{"cLpu", "12"}}, "<cLpu>12</cLpu>"},
        {"FileTextDelete", {{"FileName", "Otv<1>&.xml"}}, "<FileName>Otv&lt;1&gt;&amp;.xml</FileName>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        server.clearRequests();
        const QString service = QString::fromLatin1(c.service);
        const QString result = SoapZapros(*transport, service, c.payload);
        // SoapZapros only takes the text out of the envelope; the Base64 part is still encoded
        // here. ZentZapros, used in the tests further down, is the step that decodes it.
        EXPECT_EQ(result, QStringLiteral("OkZapros") + Base64("NoFrmo"));
        ASSERT_EQ(server.requestCount(), 1);
        const fakeserver::Recorded r = server.requests().front();
        // The same address, port and closing slash included, is also the ns2 namespace inside the
        // body, so a change of host changes Content-Length too.
        const QByteArray url = "http://" + server.hostPort().toLatin1() + "/" + c.service + "/";
        const QByteArray body =
            "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><SOAP-ENV:Envelope "
            "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><ns2:sendResponse "
            "xmlns:ns2=\"" +
            url + "\">" + c.inner + "</ns2:sendResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        // The whole request is compared byte for byte. This fixes the order of the headers and
        // rules out extra ones, such as the Accept header curl adds by itself.
        const QByteArray expected =
            "POST /" + QByteArray(c.service) + "/ HTTP/1.1\r\nHost: " + server.hostPort().toLatin1() +
            "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" +
            body;
        EXPECT_EQ(r.raw, expected);
        // StrOutVse keeps the complete envelope, not the extracted text that SoapZapros returns.
        EXPECT_EQ(fxvar::StrOutVse.get(), QString::fromLatin1(soapBody(okZapros("NoFrmo"))));
    }
}

TEST_F(RelayClient, ADroppedOrSlowServerGivesNoAnswerAfterAboutTheTimeOut) {
    fakeserver::Server server;
    server.answer("/KadriZapros/", fakeserver::delayed(fakeserver::framed(QStringLiteral("NoPrsnl")), 2500));
    server.answer("/ToFrmrZapros/", fakeserver::dropped());
    useHost(server.hostPort());
    // The setting is in seconds. The delayed answer comes after 2500 ms and the limit checked
    // below is 2200 ms, so the test passes only if the client gave up by itself at about one
    // second.
    shell::SetVar(QStringLiteral("ZentTime"), 1);
    auto transport = net::makeCurlTransport();
    for (const char* service : {"KadriZapros", "ToFrmrZapros"}) {
        SCOPED_TRACE(service);
        script.clear();
        QElapsedTimer t;
        t.start();
        const ZentAnswer a = ZentZapros(*transport, QString::fromLatin1(service), {{"cLpu", "12"}});
        EXPECT_LT(t.elapsed(), 2200);
        // The listener is up, so the access test succeeds and the request itself fails. That gives
        // Failed with the "no answer" line, and not NoConnection.
        EXPECT_EQ(a.kind, ZentAnswer::Kind::Failed);
        EXPECT_EQ(script.messages(),
                  QStringList{kRefused + caller(service).failure + kCr + QStringLiteral("Ответ не пришел.")});
        EXPECT_TRUE(fxvar::StrOutVse.get().isEmpty());
    }
    // With the listener closed the access test already fails, so the outcome changes to
    // NoConnection and the message has no line about an answer.
    server.closeListener();
    script.clear();
    const ZentAnswer a = ZentZapros(*transport, QStringLiteral("ZagruzShtatOtdZapros"), {{"cLpu", "12"}});
    EXPECT_EQ(a.kind, ZentAnswer::Kind::NoConnection);
    EXPECT_EQ(script.messages(), QStringList{kRefused + caller("ZagruzShtatOtdZapros").noConnection});
}

TEST_F(RelayClient, TheDemoHostRefusesAtOnce) {
    // The delivered settings name a loopback port where nothing listens.
    EXPECT_EQ(ZentWebServer(1), QStringLiteral("127.0.0.1:1"));
    auto transport = net::makeCurlTransport();
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(OkInetResourse(*transport, ZentWebServer(1)));
    // A refused connection must be reported at once and not after the access test's own time-out
    // has run out.
    EXPECT_LT(t.elapsed(), 1000);
}

// --- The calling order and the reading of the answer -------------------------------------------

TEST_F(RelayClient, AFailedAccessTestSendsNothingAndShowsOnlyTheNoConnectionError) {
    for (const char* service : {"KadriZapros", "ToFrmrZapros", "ZagruzShtatOtdZapros"}) {
        SCOPED_TRACE(service);
        FakeTransport t;
        t.reachableAnswer = false;
        script.clear();
        fxvar::StrOutVse.set(QStringLiteral("earlier"));
        const ZentAnswer a = ZentZapros(t, QString::fromLatin1(service), {{"cLpu", "12"}});
        EXPECT_EQ(a.kind, ZentAnswer::Kind::NoConnection);
        EXPECT_TRUE(t.requests().empty());
        ASSERT_EQ(t.probes().size(), 1u);
        EXPECT_EQ(t.probes()[0].host, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(t.probes()[0].port, 1);
        EXPECT_LE(t.probes()[0].timeoutMs, 10000);
        EXPECT_EQ(script.messages(), QStringList{kRefused + caller(service).noConnection});
        // The wait window of the test was shown and cleared again.
        EXPECT_EQ(script.shown(forms::Kind::Wait).size(), 1);
        EXPECT_FALSE(script.waitShown());
    }
    // These texts are spelt out because the loop above takes its expectations from the same table
    // as the client and would not notice a changed wording. The double blank in the first belongs
    // to it.
    EXPECT_EQ(caller("ToFrmrZapros").noConnection,
              QStringLiteral("Нет связи  с сервером, проверьте наличие подключения к интернет."));
    EXPECT_EQ(caller("ZagruzShtatOtdZapros").waitText,
              QStringLiteral("Идет выполнение запроса (не более 15 секунд)..."));
}

TEST_F(RelayClient, ReadsTheAnswerAsTheCallersDo) {
    struct Case {
        const char* what;
        QByteArray answer;
        ZentAnswer::Kind kind;
        QString decoded;
        QString message;  // "" for none
    };
    const QString notProcessed = caller("ZagruzShtatOtdZapros").notProcessed;
    const QString failure = kRefused + caller("ZagruzShtatOtdZapros").failure + kCr;
    const QByteArray lower = soapBody("okzapros" + Base64("NoFrmo").toLatin1());
    // The body tags are matched in any letter case, but OkZapros must be spelt exactly and follow
    // the opening tag directly. "okzapros" or a blank before the word is a failure that quotes the
    // raw answer, envelope included. A bare OkZapros with nothing after it is NotProcessed, whose
    // message lacks the common first line.
    const Case cases[] = {
        {"framed text", soapBody(okZapros(QStringLiteral("Отделение 1\tСтрока"))), ZentAnswer::Kind::Decoded,
         QStringLiteral("Отделение 1\tСтрока"), ""},
        {"body tags in other case",
         "<soap-env:body>" + okZapros(QStringLiteral("NoFrmo")) + "</SOAP-ENV:BODY>",
         ZentAnswer::Kind::Decoded, QStringLiteral("NoFrmo"), ""},
        {"bare OkZapros", soapBody("OkZapros"), ZentAnswer::Kind::NotProcessed, "", notProcessed},
        {"word in other case", lower, ZentAnswer::Kind::Failed, "",
         failure + QStringLiteral("Получен следующий ответ: ") + QString::fromLatin1(lower)},
        {"blank before the word", soapBody(" OkZapros"), ZentAnswer::Kind::Failed, "",
         failure + QStringLiteral("Получен следующий ответ: ") + QString::fromLatin1(soapBody(" OkZapros"))},
        {"no body tags", "OkZapros" + Base64("NoFrmo").toLatin1(), ZentAnswer::Kind::Failed, "",
         failure + QStringLiteral("Получен следующий ответ: OkZapros") + Base64("NoFrmo")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTransport t;
        t.answerWith(c.answer);
        script.clear();
        const ZentAnswer a = ZentZapros(t, QStringLiteral("ZagruzShtatOtdZapros"), {{"cLpu", "12"}});
        EXPECT_EQ(a.kind, c.kind);
        EXPECT_EQ(a.text, c.decoded);
        // An empty expected message means that no message at all may appear.
        EXPECT_EQ(script.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        ASSERT_EQ(t.requests().size(), 1u);
        // Fifteen seconds in milliseconds, the same limit the service's wait text names to the
        // user.
        EXPECT_EQ(t.requests()[0].timeoutMs, 15000);
        const QStringList waits = [&] {
            QStringList w;
            for (const forms::Shown& s : script.shown(forms::Kind::Wait)) w << s.text;
            return w;
        }();
        // The order matters: the window of the access test comes first, then that of the request.
        EXPECT_EQ(waits, QStringList({QStringLiteral("Идет проверка связи с сервером (максимум 45 с) ..."),
                                      caller("ZagruzShtatOtdZapros").waitText}));
    }
}

TEST_F(RelayClient, ALongAnswerGoesToOtvetTxtAsItCame) {
    const QString otvet = shell::ProgramFile(QStringLiteral("Otvet.txt"));
    // The two sides of the limit. An answer of 499 is quoted in the message; one of 500 goes to
    // the file and the message only names it. The letter takes one byte in Windows-1251, so bytes
    // and characters count the same.
    for (int length : {499, 500}) {
        SCOPED_TRACE(length);
        // A file left by an earlier case would make the checks on its existence meaningless.
        QFile::remove(otvet);
        // Cyrillic text, so the file shows the bytes and not the characters.
        const QByteArray answer = core::encode(QString(length, QChar(0x0416)), core::CodePage::Cp1251);
        FakeTransport t;
        t.answerWith(answer);
        script.clear();
        ZentZapros(t, QStringLiteral("KadriZapros"), {{"cLpu", "12"}});
        const QString first = kRefused + caller("KadriZapros").failure + kCr;
        if (length == 499) {
            EXPECT_EQ(script.messages(), QStringList{first + QStringLiteral("Получен следующий ответ: ") +
                                                     QString(499, QChar(0x0416))});
            EXPECT_FALSE(QFile::exists(otvet));
        } else {
            EXPECT_EQ(script.messages(),
                      QStringList{first + QStringLiteral("Ответ содержится в файле Otvet.txt.")});
            QFile f(otvet);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), answer);
            // The file must not be readable by the group or by others.
            EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                      QFileDevice::Permissions());
        }
    }
}

TEST_F(RelayClient, AFailedTransferKeepsTheEmptiedAnswer) {
    FakeTransport t;
    t.answer = [](const net::Request&) { return FakeTransport::failed(net::Failure::Transfer); };
    // A failed transfer returns just an empty string, so its cause reaches the caller through this
    // optional last argument.
    SoapCall call;
    fxvar::StrOutVse.set(QString());
    EXPECT_EQ(SoapZapros(t, QStringLiteral("FileTextDelete"), {{"FileName", "a.xml"}}, &call), QString());
    EXPECT_TRUE(call.failed);
    EXPECT_EQ(call.failure, net::Failure::Transfer);
    EXPECT_TRUE(fxvar::StrOutVse.get().isEmpty());
}

TEST_F(RelayClient, SettingsOfTheRelay) {
    shell::SetVar(QStringLiteral("ZentIp"), QStringLiteral("10.1.2.3"));
    // Kinds 2 and 0 both take the address from ZentIp; kind 1 gives the host with its port, as the
    // demo host test shows.
    EXPECT_EQ(ZentWebServer(2), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(ZentWebServer(0), QStringLiteral("10.1.2.3"));
    // Zero does not mean "no wait": it is replaced by 15 seconds, while 40 is taken as it stands.
    shell::SetVar(QStringLiteral("ZentTime"), 0);
    EXPECT_EQ(ZentTime(), 15);
    shell::SetVar(QStringLiteral("ZentTime"), 40);
    EXPECT_EQ(ZentTime(), 40);
}

TEST(RelayBase64, EveryByteValueGoesAndComesBackOnOneLine) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(char(i));
    // The lengths cover each padding: 1 byte ends in two "=", 2 bytes in one, 3 in none. The 256
    // bytes make 344 characters, long enough for an encoder that wraps lines to show itself.
    for (int n : {0, 1, 2, 3, 255, 256}) {
        const QString text = Base64(all.left(n));
        EXPECT_FALSE(text.contains(u'\n'));
        EXPECT_FALSE(text.contains(u'\r'));
        EXPECT_EQ(DeBase64(text), all.left(n)) << n;
    }
    EXPECT_EQ(DeBase64(QStringLiteral("Tm9Gcm1v")), QByteArray("NoFrmo"));
    // Line breaks inside the text are skipped. Any other foreign sign, or a last group cut short
    // (7 characters instead of 8), rejects the whole text and gives an empty result, not the part
    // decoded so far.
    EXPECT_EQ(DeBase64(QStringLiteral("Tm9G\r\ncm1v")), QByteArray("NoFrmo"));
    EXPECT_TRUE(DeBase64(QStringLiteral("Tm9G*cm1v")).isEmpty());
    EXPECT_TRUE(DeBase64(QStringLiteral("Tm9Gcm1")).isEmpty());
}

}  // namespace
