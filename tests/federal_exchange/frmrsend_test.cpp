// The whole send of the signed transport over an in-process transport: the receiver, the relay
// and the address page answer from the test's script, the pauses move the fixed clock, the exit
// is counted. The sender's tables and the centre's folder are made in the temporary drive C.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <map>
#include <memory>
#include <vector>

#include "app/modules.h"
#include "federal_exchange/frmrstopflags.h"
#include "federal_exchange/frmrxmllrvzent.h"
#include "federal_exchange/relay.h"
#include "federal_exchange/sendertables.h"
#include "federal_exchange/transportsettings.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/crypto/base64.h"
#include "platform/data/session.h"
#include "platform/dbf/table.h"
#include "tests/federal_exchange/senderfolder.h"
#include "tests/support/faketransport.h"
#include "tests/support/printers.h"
#include "tests/support/shell_fixture.h"

namespace {

using testsupport::FakeTransport;
// A row's values as texts, by field name in any letter case.
struct Row {
    // Keys are upper-case field names: rowsOf stores them so and at() raises its argument the same
    // way, so "Oid" and "OID" find one value.
    std::map<QString, QString> values;
    QString at(const char* name) const {
        const auto it = values.find(QString::fromLatin1(name).toUpper());
        // A missing field fails the test but does not end it: the caller gets an empty text and
        // its own comparison still runs.
        if (it == values.end()) ADD_FAILURE() << "no field " << name;
        return it == values.end() ? QString() : it->second;
    }
};

// Files of signed requests and answers are for their owner only.
bool ownerOnly(const QString& path) {
    // Qt reports the current user's rights beside the owner's, so those bits are masked out first.
    // The rest must be exactly owner read and write: any right of the group or of others, or an
    // execute bit, gives false. A missing file has no rights at all and gives false too.
    return (QFile(path).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser)) ==
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray cp1251(const QString& s) {
    return core::encode(s, core::CodePage::Cp1251);
}

// Every row of a table as its texts, as another program reads them.
std::vector<Row> rowsOf(const QString& path) {
    // The table is opened apart from the shell's session, so the rows are what the code under test
    // has written to the file. Records count from 1, and the padding of character fields is
    // trimmed so that texts compare directly.
    std::vector<Row> rows;
    auto t = dbf::Table::open(path);
    for (uint32_t n = 1; n <= t->recordCount(); ++n) {
        t->goTo(n);
        Row r;
        for (const auto& f : t->fields()) r.values[f.name.toUpper()] = t->value(f.name).toDisplay().trimmed();
        rows.push_back(r);
    }
    t->close();
    return rows;
}

QString soapBody(const QString& text) {
    return QStringLiteral("<SOAP-ENV:Envelope><SOAP-ENV:Body>") + text +
           QStringLiteral("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
}

// The federal answer file as the relay gives it: Base64 of the answer's UTF-8 bytes.
QString answerFile(const QString& xml) {
    return crypto::base64(xml.toUtf8());
}

// Each constant carries the line break on its inner side, so a case writes only the middle of the
// message.
const QString kStopEnd = QStringLiteral("\rВыполненние программы будет завершено.");
const QString kError = QStringLiteral("Ошибочное действие!\r");

// Runs FrmrXmlLrvZent with every way out replaced. A test sets the script members (syncAnswer,
// missing, file, page, echoAnswers), calls send(), and then reads what was requested, paused,
// shown and written. The counters run on over several sends in one test, so a loop over cases
// resets those that it compares.
class TransportSend : public fxtest::SenderShell {
  protected:
    void SetUp() override {
        fxtest::SenderShell::SetUp();
        fxtest::SetSetting("ZentHost", QStringLiteral("127.0.0.1:8081"));
        fxtest::SetSetting("ZentIp", QStringLiteral("127.0.0.1"));
        fxtest::SetSetting("VneshIp", QStringLiteral("203.0.113.7"));
        // The script is read at the time of each request, so a test may change the answers between
        // sends, or during one from onPause.
        transport.answer = [this](const net::Request& r) { return route(r); };
    }

    // The script of the three peers.
    net::Response route(const net::Request& r) {
        // The URL alone chooses the peer. A request that is neither to the receiver nor for
        // FileTextDelete gets the address page, so the page's branch must stay last.
        if (r.url == AdresTo()) {
            if (receiverFails) return FakeTransport::failed(net::Failure::Connect);
            return FakeTransport::ok(syncAnswer);
        }
        if (r.url.endsWith(QStringLiteral("/FileTextDelete/"))) {
            // The call is counted before the choice: with missing = 3, calls 1 to 3 say NotFile
            // and call 4 gives the file. The count is not per send, so relayCalls goes back to 0
            // wherever a new case relies on missing.
            const int n = ++relayCalls;
            if (n <= missing) return FakeTransport::ok(soapBody(QStringLiteral("NotFile")).toLatin1());
            return FakeTransport::ok(soapBody(file).toLatin1());
        }
        return FakeTransport::ok(cp1251(page));
    }

    // The hooks hold the fixture's address, and the transport and clock are borrowed, so the
    // returned caller must not outlive the test.
    FrmrCaller caller() {
        FrmrCaller c = fxtest::PersonCreateCaller();
        c.cLpuFilter = 12;
        c.transport = &transport;
        c.clock = folder_->clock.get();
        // No real time passes: the pause is recorded, the fixed clock moves by the same amount,
        // and only then does the hook run. So onPause gets the pause's number counted from 1 and
        // sees the clock already moved.
        c.sleep = [this](int ms) {
            pauses.push_back(ms);
            folder_->clock->set(folder_->clock->now().addMSecs(ms));
            if (onPause) onPause(static_cast<int>(pauses.size()));
        };
        // The hook returns, so the code after it still runs. The tests that expect an exit
        // therefore also check that send() comes back with 1 and did nothing further.
        c.exit = [this] { ++exits; };
        c.echo = [this](const QString&, const QByteArray&, int) { return std::optional<bool>(echoAnswers); };
        return c;
    }

    int send(const FrmrCaller& c, const QString& sub = QString()) {
        return FrmrXmlLrvZent(QStringLiteral("PersonCreate"), sub, c);
    }

    QString work(const char* name) const {
        return drive_ + QStringLiteral("/MyTemp/FrmrXmlTmp/") + QString::fromLatin1(name);
    }
    std::vector<Row> waitLog() const { return rowsOf(drive_ + QStringLiteral("/Sender/IdTimeZapros.dbf")); }
    std::vector<Row> noWaitLog() const {
        return rowsOf(drive_ + QStringLiteral("/Sender/ZaprosNoCallBack.dbf"));
    }
    core::Value option(const char* field) const {
        return shelltest::readField(drive_ + QStringLiteral("/Zent/Net/CheckFrmr"), QStringLiteral("Option"),
                                    QString::fromLatin1(field));
    }
    // Counts over all requests since the test began, not only those of the last send.
    int posts(const QString& urlEnd) const {
        int n = 0;
        for (const net::Request& r : transport.requests()) n += r.url.endsWith(urlEnd);
        return n;
    }
    int receiverPosts() const { return posts(QStringLiteral("/57406573a4083")); }
    int relayPosts() const { return posts(QStringLiteral("/FileTextDelete/")); }
    // Names come sorted; a missing folder gives an empty list, so the same call also shows that
    // nothing was written.
    QStringList filesIn(const QString& rel, const QString& pattern) const {
        return QDir(drive_ + rel).entryList({pattern}, QDir::Files, QDir::Name);
    }

    FakeTransport transport;
    QByteArray syncAnswer =
        "<soap:Envelope><soap:Body><response><id>ab-12</id></response></soap:Body></soap:Envelope>";
    bool receiverFails = false;
    int missing = 0;
    int relayCalls = 0;
    QString file =
        answerFile(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><status>OK</status>"));
    QString page = QStringLiteral("<p>Ваш IP адрес: 198.51.100.1</p>");
    bool echoAnswers = true;
    std::vector<int> pauses;
    // Empty unless a test sets it; gets the number of pauses so far.
    std::function<void(int)> onPause;
    int exits = 0;
};

// Takes each result code through one whole send, and checks that the return value, the work files
// and the log row agree on it. The cases share one log, which grows by a row per case.
TEST_F(TransportSend, AnAnswerGivesItsResultCodeKeptInTheFilesAndTheLogRow) {
    // Several markers may stand in one answer. The certificate text added to the "already exists"
    // answer turns 5 into 6, so it takes precedence. A file that cannot be decoded gives 1, the
    // same code as no answer at all.
    const struct {
        const char* what;
        QString answer;  // the answer's XML (UTF-8 declared)
        QString file;    // what the relay gives ("" = Base64 of the answer)
        int code;
    } cases[] = {
        {"no error marker", QStringLiteral("<status>OK</status>"), {}, 0},
        {"NOT_FOUND and SYSTEM_FAILED", QStringLiteral("<e>NOT_FOUND</e><e>SYSTEM_FAILED</e>"), {}, 4},
        {"VALIDATION_FAILED, уже существует",
         QStringLiteral("<e>VALIDATION_FAILED</e><m>Запись уже существует</m>"),
         {},
         5},
        {"the same and Сертификат  не найден",
         QStringLiteral("<e>VALIDATION_FAILED</e><m>уже существует</m><m>Сертификат  не найден</m>"),
         {},
         6},
        {"a file that is not Base64", {}, QStringLiteral("<not base64>"), 1},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + c.answer;
        // An empty file text in the case means the well-formed path, where the XML is wrapped in
        // Base64; otherwise the relay gives the case's text as it is.
        file = c.file.isEmpty() ? answerFile(xml) : c.file;
        missing = 3;
        relayCalls = 0;
        pauses.clear();
        // The number makes the identifier differ in each case and is also the count of log rows
        // expected below, so a row left from an earlier case cannot pass for this one.
        syncAnswer = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><r><id>ab-%1</id></r>")
                         .arg(++n)
                         .toUtf8();
        EXPECT_EQ(send(caller()), c.code);
        EXPECT_EQ(exits, 0);
        // There is one pause for each poll: three NotFile answers and the file make four. The
        // first three last 50 ms and the fourth 100 ms, 250 ms in all, which is the 0.25 seconds
        // in the log row.
        EXPECT_EQ(pauses, std::vector<int>({50, 50, 50, 100}));
        EXPECT_EQ(relayCalls, 4);

        // The work files, each replaced by this send, for their owner only.
        EXPECT_EQ(fxtest::FileBytes(work("Response.xml")),
                  QStringLiteral("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><r><id>ab-%1</id></r>")
                      .arg(n)
                      .toLatin1());
        // The Cyrillic letters must be single code page 1251 bytes to match the new declaration.
        // When the relay's text is not Base64 the file is left empty, not missing, since the check
        // of its rights below would fail without it.
        EXPECT_EQ(fxtest::FileBytes(work("ResponseText.xml")),
                  c.file.isEmpty()
                      ? cp1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?>") + c.answer)
                      : QByteArray());
        for (const char* name : {"ZaprosFrmrText.xml", "ZaprosFrmr.xml", "Response.xml", "ResponseText.xml"})
            EXPECT_TRUE(ownerOnly(work(name))) << name;

        const std::vector<Row> log = waitLog();
        // Stops the test here on a wrong count, because back() on an empty list is undefined.
        ASSERT_EQ(log.size(), static_cast<size_t>(n));
        const Row& row = log.back();
        EXPECT_EQ(row.at("Oid"), fxtest::PersonCreateCaller().oid);
        EXPECT_EQ(row.at("NameZapros"), QStringLiteral("person.create"));
        EXPECT_EQ(row.at("IdFileOtv"), QStringLiteral("ab-%1").arg(n));
        EXPECT_EQ(row.at("Date"), QStringLiteral("10.06.2026"));
        EXPECT_EQ(row.at("cFrmResult").toInt(), c.code);
        // Four pauses of 250 ms in all, or the fixed mark of no answer.
        EXPECT_EQ(row.at("AsinhrDlit"), c.code == 1 ? QStringLiteral("10.01") : QStringLiteral("0.25"));
    }
    // Result codes above 0 are only returned and logged; none of them shows the user a message.
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(TransportSend, TheSignedEnvelopeGoesToTheReceiverWithItsHeadersAndIsKeptAsSent) {
    EXPECT_EQ(send(caller()), 0);
    ASSERT_EQ(receiverPosts(), 1);
    // The receiver's post is the first request of the send and the relay's poll the second, which
    // is why index 1 is read further down.
    const net::Request post = transport.requests().front();
    EXPECT_EQ(post.url, AdresTo());
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    EXPECT_EQ(post.headers,
              Headers({{"Content-Type", "text/xml; charset=utf-8"}, {"Connection", "Keep-Alive"}}));
    // Compared byte for byte: a signed envelope that was re-encoded or reformatted on its way to
    // the file would no longer carry a matching signature.
    EXPECT_EQ(fxtest::FileBytes(work("ZaprosFrmr.xml")), post.body);
    EXPECT_TRUE(post.body.startsWith("<?xml version=\"1.0\"?><soap:Envelope"));
    EXPECT_TRUE(post.body.contains(
        ("<oid>" + fxtest::PersonCreateCaller().oid + "</oid><service>person.create</service>").toLatin1()));
    // This is the request in readable form: it is declared and encoded as WINDOWS-1251, so the
    // patient's surname is looked for in that encoding and not in UTF-8.
    const QByteArray copy = fxtest::FileBytes(work("ZaprosFrmrText.xml"));
    EXPECT_TRUE(copy.startsWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\" standalone=\"yes\"?>"));
    EXPECT_TRUE(copy.contains(cp1251(QStringLiteral("Иванова"))));
    // The answer file was asked for the identifier of the synchronous answer.
    ASSERT_EQ(relayPosts(), 1);
    // The file name is built around the identifier: ab-12 becomes files/idab-12.txt.
    EXPECT_TRUE(transport.requests()[1].body.contains("<FileName>files/idab-12.txt</FileName>"));

    // A subfolder of the work folder takes the files; a name that leads elsewhere is refused and
    // nothing is sent.
    EXPECT_EQ(send(caller(), QStringLiteral("Lpu12")), 0);
    EXPECT_TRUE(QFile::exists(work("Lpu12/ZaprosFrmr.xml")));
    // Taken after the two good sends. Each refusal must come before any request, so the count has
    // to stay the same through all the bad names and the unknown kind.
    const int before = static_cast<int>(transport.requests().size());
    for (const QString& bad : {QStringLiteral(".."), QStringLiteral("../x"), QStringLiteral("a\\b"),
                               QStringLiteral("a/b"), QStringLiteral("..\\..\\Windows")})
        EXPECT_THROW(send(caller(), bad), core::Error) << bad.toStdString();
    EXPECT_THROW(FrmrXmlLrvZent(QStringLiteral("NoSuchKind"), QString(), caller()), core::Error);
    EXPECT_EQ(static_cast<int>(transport.requests().size()), before);
}

TEST_F(TransportSend, TheCapIsTheSendersAndIsReadAfreshDuringTheWait) {
    const QString sender = drive_ + QStringLiteral("/Sender");
    // With five NotFile answers the file comes at the sixth poll. A cap of 3 therefore ends in 1
    // after three polls, while a cap of 2 raised to 6 during the second pause lets the sixth poll
    // through and ends in 0. If the cap were read once, that case would stop after two polls.
    const struct {
        const char* what;
        int cap;
        int raisedTo;  // after the second pause, 0: unchanged
        int polls;
        int code;
    } cases[] = {
        {"no file within the cap", 3, 0, 3, 1},
        {"the cap raised during the wait", 2, 6, 6, 0},
        {"cap 0: no poll", 0, 0, 0, 1},
        {"cap below 0: no poll", -2, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shelltest::writeField(sender, QStringLiteral("ParamZapros"), QStringLiteral("KolUnxZapr"),
                              core::Value(c.cap));
        missing = 5;
        relayCalls = 0;
        pauses.clear();
        // The hook refers to the loop's current case, so it is set again in every round and must
        // not be used by a send after the loop.
        onPause = [&](int count) {
            if (count == 2 && c.raisedTo)
                shelltest::writeField(sender, QStringLiteral("ParamZapros"), QStringLiteral("KolUnxZapr"),
                                      core::Value(c.raisedTo));
        };
        EXPECT_EQ(send(caller()), c.code);
        EXPECT_EQ(relayCalls, c.polls);
        // One pause per poll also holds without an answer, and a cap of 0 or below means no pause
        // either.
        EXPECT_EQ(static_cast<int>(pauses.size()), c.polls);
        EXPECT_EQ(waitLog().back().at("cFrmResult").toInt(), c.code);
        if (c.code == 1) {
            EXPECT_EQ(waitLog().back().at("AsinhrDlit"), QStringLiteral("10.01"));
        }
    }
    // None of the no-answer checks held: the sending goes on.
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(option("StopFrmr"), core::Value(false));
    EXPECT_TRUE(script.messages().isEmpty());
}

TEST_F(TransportSend, AnAnswerWithoutAnIdentifierIsResultOneWithoutPolling) {
    // The identifier becomes part of the file name asked of the relay, so one with a path in it or
    // one of 65 characters counts as no identifier. A fault text without an <id> gives 1 and not
    // the 5 or 6 that the same marker can give in the relay's file.
    const struct {
        const char* what;
        QByteArray answer;
    } cases[] = {
        {"no <id>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><fault>VALIDATION_FAILED</fault>"},
        {"an identifier that names another path", "<r><id>../x</id></r>"},
        {"an identifier of 65 characters", "<r><id>" + QByteArray(65, 'a') + "</id></r>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        syncAnswer = c.answer;
        // The kept file is named by the time to the second, so each case needs its own second or
        // it would replace the file before it. The stamp can be taken before the send because
        // without polling no pause moves the clock.
        folder_->clock->advanceSecs(1);
        const QString stamp = folder_->clock->now().toString(QStringLiteral("HHmmss"));
        EXPECT_EQ(send(caller()), 1);
        EXPECT_EQ(relayPosts(), 0);
        EXPECT_TRUE(pauses.empty());
        const Row row = waitLog().back();
        EXPECT_EQ(row.at("IdFileOtv"), QStringLiteral("ID does not exist"));
        EXPECT_EQ(row.at("cFrmResult"), QStringLiteral("1"));
        const QString kept =
            drive_ + QStringLiteral("/MyTemp/eResponseText") + stamp + QStringLiteral(".xml");
        // These answers are plain ASCII, so code page 1251 changes nothing but the declaration. In
        // the two cases without a declaration the replacement finds nothing and the bytes stay as
        // received.
        EXPECT_EQ(fxtest::FileBytes(kept), QByteArray(c.answer).replace("UTF-8", "WINDOWS-1251"));
        EXPECT_TRUE(ownerOnly(kept));
    }
    // The no-answer checks ran and none held.
    EXPECT_FALSE(transport.probes().empty());
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(waitLog().size(), 3u);

    // An empty answer leaves no eResponseText.
    syncAnswer.clear();
    folder_->clock->advanceSecs(1);
    EXPECT_EQ(send(caller()), 1);
    // Still the three files of the cases above, although the clock had moved to a new second.
    EXPECT_EQ(filesIn(QStringLiteral("/MyTemp"), QStringLiteral("eResponseText*")).size(), 3);
}

TEST_F(TransportSend, WithoutWaitingTheSendIsLoggedWithItsIdentifierOrItsAbsence) {
    FrmrCaller c = caller();
    // In this mode the result tells only whether the receiver gave an identifier: 0 with ab-12, 1
    // without one. The federal answer itself is not fetched.
    c.noCallBack = true;
    EXPECT_EQ(send(c), 0);
    syncAnswer = "<r>no identifier</r>";
    EXPECT_EQ(send(c), 1);
    const std::vector<Row> log = noWaitLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].at("IdFileOtv"), QStringLiteral("ab-12"));
    EXPECT_EQ(log[0].at("ResZapros"), QStringLiteral("0"));
    EXPECT_EQ(log[1].at("IdFileOtv"), QStringLiteral("ID does not exist"));
    EXPECT_EQ(log[1].at("ResZapros"), QStringLiteral("1"));
    for (const Row& r : log) {
        EXPECT_EQ(r.at("PensN"), QStringLiteral("123-456-789 64"));
        EXPECT_EQ(r.at("NameZapros"), QStringLiteral("person.create"));
        // The caller's cLpuFilter, set to 12 by the fixture, comes back as text.
        EXPECT_EQ(r.at("cLpu"), QStringLiteral("12"));
        // Both rows have the same time because nothing was awaited: without pauses the fixed clock
        // does not move between the sends.
        EXPECT_EQ(r.at("SinhrTime"), QStringLiteral("10:00:00"));
        EXPECT_EQ(r.at("Date"), QStringLiteral("10.06.2026"));
    }
    // No wait, no check, no waiting-mode row.
    EXPECT_EQ(relayPosts(), 0);
    EXPECT_TRUE(transport.probes().empty());
    EXPECT_TRUE(waitLog().empty());
}

TEST_F(TransportSend, TheBatchSenderLogsItsWaitsOnlyWhenAskedTo) {
    FrmrCaller c = caller();
    // The three sends cover the rule: batch without okFixZapros logs nothing, batch with it adds
    // the first row, and a caller that is not a batch adds the second even with okFixZapros off.
    // The result is 0 each time, so logging does not affect it.
    c.batchSender = true;
    EXPECT_EQ(send(c), 0);
    EXPECT_TRUE(waitLog().empty());
    c.okFixZapros = true;
    EXPECT_EQ(send(c), 0);
    ASSERT_EQ(waitLog().size(), 1u);
    EXPECT_EQ(waitLog()[0].at("cFrmResult"), QStringLiteral("0"));
    // Any other caller logs whatever OkFixZapros says.
    c.batchSender = false;
    c.okFixZapros = false;
    EXPECT_EQ(send(c), 0);
    EXPECT_EQ(waitLog().size(), 2u);
}

TEST_F(TransportSend, EitherStopFlagEndsTheRunBeforeAnythingIsWritten) {
    const struct {
        const char* flag;
        QString message;
    } cases[] = {
        {"StopFrmr", kError +
                         QStringLiteral("Отправка запросов на ФРМР прекращена (переключение провайдера).") +
                         kStopEnd},
        {"BreakFrmr",
         kError + QStringLiteral("Отправка запросов на ФРМР прекращена (сбои/тормоза ЕГИСЗ).") + kStopEnd},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        // One flag at a time: it is cleared again at the end of the round, so the second case
        // shows BreakFrmr working without StopFrmr.
        shelltest::writeField(drive_ + QStringLiteral("/Zent/Net/CheckFrmr"), QStringLiteral("Option"),
                              QString::fromLatin1(c.flag), core::Value(true));
        script.clear();
        exits = 0;
        EXPECT_EQ(send(caller()), 1);
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(script.messages(), QStringList{c.message});
        EXPECT_TRUE(transport.requests().empty());
        // The missing work folder shows that the flags are looked at before the send prepares any
        // file.
        EXPECT_FALSE(QDir(drive_ + QStringLiteral("/MyTemp/FrmrXmlTmp")).exists());
        EXPECT_TRUE(waitLog().empty());
        shelltest::writeField(drive_ + QStringLiteral("/Zent/Net/CheckFrmr"), QStringLiteral("Option"),
                              QString::fromLatin1(c.flag), core::Value(false));
    }
}

TEST_F(TransportSend, EachNoAnswerCheckAloneStopsTheSendingNoneGivesResultOne) {
    shelltest::writeField(drive_ + QStringLiteral("/Sender"), QStringLiteral("ParamZapros"),
                          QStringLiteral("KolUnxZapr"), core::Value(2));
    // More than the polls of the whole test: four cases with a cap of 2 make eight, so relayCalls
    // needs no reset and the relay never gives the file.
    missing = 1000;
    // The first case is the base in which no check holds; each of the others changes one input, so
    // a stop can only come from that check.
    const struct {
        const char* what;
        const char* page;
        bool reachable;
        bool echo;
        bool stops;
    } cases[] = {
        {"none holds", "Ваш IP адрес: 198.51.100.1", true, true, false},
        {"the expected external address", "Ваш IP адрес: 203.0.113.7", true, true, true},
        {"the relay's host cannot be reached", "Ваш IP адрес: 198.51.100.1", false, true, true},
        {"the relay's address gives no echo", "Ваш IP адрес: 198.51.100.1", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A stopping case leaves StopFrmr set, and the next send would then end before its first
        // request.
        shelltest::writeField(drive_ + QStringLiteral("/Zent/Net/CheckFrmr"), QStringLiteral("Option"),
                              QStringLiteral("StopFrmr"), core::Value(false));
        page = QString::fromUtf8(c.page);
        transport.reachableAnswer = c.reachable;
        echoAnswers = c.echo;
        script.clear();
        exits = 0;
        // The clock is set anew because the pauses of the case before moved it.
        folder_->clock->set(QDateTime(QDate(2026, 6, 10), QTime(11, 30, 15)));
        EXPECT_EQ(send(caller()), 1);
        EXPECT_EQ(exits, c.stops ? 1 : 0);
        EXPECT_EQ(option("StopFrmr"), core::Value(c.stops));
        if (c.stops) {
            EXPECT_EQ(option("DStopFrmr"), core::Value(QDate(2026, 6, 10)));
            // The clock moved by the two pauses before the checks.
            EXPECT_EQ(option("TStopFrmr").text(), QStringLiteral("11:30:15"));
            EXPECT_EQ(script.messages(),
                      QStringList{kError +
                                  QStringLiteral("UNIX-машина не видна в Интернете.\r"
                                                 "Отправка запросов на ФРМР/ФРМО будет прекращена.") +
                                  kStopEnd});
        } else {
            EXPECT_TRUE(script.messages().isEmpty());
        }
        // The row was closed as no answer before the checks could end the run.
        EXPECT_EQ(waitLog().back().at("cFrmResult"), QStringLiteral("1"));
        EXPECT_EQ(waitLog().back().at("AsinhrDlit"), QStringLiteral("10.01"));
    }
    // The flag set by the last case stops the next send at once.
    exits = 0;
    EXPECT_EQ(send(caller()), 1);
    EXPECT_EQ(exits, 1);
}

TEST_F(TransportSend, AFailedSendKeepsTheRequestAsksAtTheTenthAndGivesResultOne) {
    receiverFails = true;
    const QString myTemp = drive_ + QStringLiteral("/MyTemp");
    QDir().mkpath(myTemp);
    // The count of failures is the count of kept eSendZapros files. Nine from earlier in the day
    // and the one of this send make ten.
    for (int i = 0; i < 9; ++i)
        fxtest::PutFile(myTemp + QStringLiteral("/eSendZapros0800%1.xml").arg(i), "<e/>");
    const QString ten = QStringLiteral("Не получены синхронные ответы после 10 запросов к точке доступ ИПС.");

    // The tenth: told and asked; going on gives result 1 with nothing polled.
    script.answer(forms::Button::Ok, QStringLiteral("продолжить ?"));
    EXPECT_EQ(send(caller()), 1);
    EXPECT_EQ(script.messages(), QStringList{ten});
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(relayPosts(), 0);
    EXPECT_TRUE(pauses.empty());
    EXPECT_EQ(filesIn(QStringLiteral("/MyTemp"), QStringLiteral("eSendZapros*.xml")).size(), 10);
    // The copy is named by the time of the send, 10:00:00, and has the same bytes as the request
    // in the work folder. The work file is replaced by the next send, while this one stays.
    EXPECT_EQ(fxtest::FileBytes(myTemp + QStringLiteral("/eSendZapros100000.xml")),
              fxtest::FileBytes(work("ZaprosFrmr.xml")));
    EXPECT_TRUE(fxtest::FileBytes(myTemp + QStringLiteral("/eSendText100000.xml"))
                    .startsWith("<?xml version=\"1.0\" encoding=\"WINDOWS-1251\" standalone=\"yes\"?>"));
    EXPECT_EQ(waitLog().back().at("IdFileOtv"), QStringLiteral("ID does not exist"));

    // The eleventh asks nothing.
    script.clear();
    // A new second gives the eleventh request its own name; at the same time of day it would
    // replace the tenth and the count would stay at ten.
    folder_->clock->advanceSecs(1);
    EXPECT_EQ(send(caller()), 1);
    // The question comes at exactly ten files, not at every failure from the tenth on.
    EXPECT_TRUE(script.shown(forms::Kind::Message).isEmpty());
    EXPECT_EQ(filesIn(QStringLiteral("/MyTemp"), QStringLiteral("eSendZapros*.xml")).size(), 11);
}

TEST_F(TransportSend, RefusingToGoOnAfterTheTenthFailureEndsTheRun) {
    receiverFails = true;
    const QString myTemp = drive_ + QStringLiteral("/MyTemp");
    for (int i = 0; i < 9; ++i)
        fxtest::PutFile(myTemp + QStringLiteral("/eSendZapros0800%1.xml").arg(i), "<e/>");
    script.answer(forms::Button::Cancel, QStringLiteral("продолжить ?"));
    EXPECT_EQ(send(caller()), 1);
    EXPECT_EQ(exits, 1);
    // Nothing pending means that the question was really asked and took the Cancel.
    EXPECT_EQ(script.pending(), 0);
    // The refusal ends the send before the log row and before Response.xml, unlike Ok, after which
    // the send is logged as one without an identifier.
    EXPECT_TRUE(waitLog().empty());
    EXPECT_FALSE(QFile::exists(work("Response.xml")));
}

TEST_F(TransportSend, AccessDeniedInTheAnswerIsShownAndTheSendGoesOn) {
    // The phrase is in capitals here, while the message shown has its own fixed spelling. The
    // answer also holds an identifier, so the warning does not replace the polling and the result
    // comes from the relay's file.
    syncAnswer = QStringLiteral("<r><m>ДОСТУП ЗАПРЕЩЕН</m><id>ab-12</id></r>").toUtf8();
    EXPECT_EQ(send(caller()), 0);
    EXPECT_EQ(script.messages(),
              QStringList{kError + QStringLiteral("В синхронном ответе ИПС указано \"Доступ запрещен\".")});
    EXPECT_EQ(relayPosts(), 1);
}

// The relay's failures are the centre's sender's to log: only without the organisation's details.
TEST_F(TransportSend, TheRelaysFailuresAreLoggedForTheSenderOnly) {
    const QString soap = drive_ + QStringLiteral("/Zent/Net/ZaprosExe/Soap.dbf");
    FakeTransport relay;
    // A transport of its own: SoapZapros is called directly, without the fixture's script or a
    // whole send.
    relay.answer = [](const net::Request&) { return FakeTransport::failed(net::Failure::TimedOut); };
    EXPECT_EQ(SoapZapros(relay, QStringLiteral("FileTextDelete"),
                         {{QStringLiteral("FileName"), QStringLiteral("f")}}),
              QString());
    EXPECT_TRUE(rowsOf(soap).empty());
    EXPECT_TRUE(filesIn(QStringLiteral("/MyTemp/FrmrXmlTmp"), QStringLiteral("SoapError*")).isEmpty());

    // With this table open the calls above logged nothing. Closing it is the only change before
    // the same call is repeated, and now its failure is logged.
    shell::Sess().close(shell::Sess().areaOf(QStringLiteral("RecvLpu")));
    EXPECT_EQ(SoapZapros(relay, QStringLiteral("FileTextDelete"),
                         {{QStringLiteral("FileName"), QStringLiteral("f")}}),
              QString());
    // Sets the rows apart by time: the failed call has 10:00:00 and the empty answer 10:00:02.
    folder_->clock->advanceSecs(2);
    relay.answerWith(soapBody(QString()).toLatin1());
    EXPECT_EQ(SoapZapros(relay, QStringLiteral("FileTextDelete"),
                         {{QStringLiteral("FileName"), QStringLiteral("f")}}),
              QString());
    // The text comes back just as the relay gave it, still in Base64, and a call that succeeds
    // adds no row.
    relay.answerWith(soapBody(QStringLiteral("UEFTUw==")).toLatin1());
    EXPECT_EQ(SoapZapros(relay, QStringLiteral("FileTextDelete"),
                         {{QStringLiteral("FileName"), QStringLiteral("f")}}),
              QStringLiteral("UEFTUw=="));

    const std::vector<Row> rows = rowsOf(soap);
    ASSERT_EQ(rows.size(), 2u);
    // The code tells the two failures apart: 1 when the transport failed, 2 when the relay
    // answered with an empty body. Both look alike to the caller, which gets an empty text.
    EXPECT_EQ(rows[0].at("Error"), QStringLiteral("1"));
    EXPECT_EQ(rows[1].at("Error"), QStringLiteral("2"));
    EXPECT_EQ(rows[0].at("Date"), QStringLiteral("10.06.2026"));
    EXPECT_EQ(rows[0].at("Time"), QStringLiteral("10:00:00"));
    EXPECT_EQ(rows[1].at("Time"), QStringLiteral("10:00:02"));
    EXPECT_FALSE(rows[0].at("Module").isEmpty());
    // Only the failed call leaves its error, for the owner only.
    EXPECT_EQ(filesIn(QStringLiteral("/MyTemp/FrmrXmlTmp"), QStringLiteral("SoapError*")),
              QStringList{QStringLiteral("SoapError100000.txt")});
    const QString error = work("SoapError100000.txt");
    // The failure's text comes first on a line of its own, then the line with the seconds in code
    // page 1251. Only the start is compared.
    EXPECT_TRUE(fxtest::FileBytes(error).startsWith("fake failure\r\n" + cp1251(QStringLiteral("Секунд - "))))
        << fxtest::FileBytes(error).constData();
    EXPECT_TRUE(ownerOnly(error));

    // Without the log table nothing is written and nothing fails.
    QFile::remove(soap);
    // The relay still gives its last good answer here; the empty one set next would have been
    // logged as 2, and the table must not be created for it.
    EXPECT_EQ(SoapZapros(relay, QStringLiteral("FileTextDelete"), {}), QStringLiteral("UEFTUw=="));
    relay.answerWith(soapBody(QString()).toLatin1());
    EXPECT_EQ(SoapZapros(relay, QStringLiteral("FileTextDelete"), {}), QString());
    EXPECT_FALSE(QFile::exists(soap));
}

}  // namespace
