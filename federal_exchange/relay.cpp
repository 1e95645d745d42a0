/*
 * Posts a SOAP envelope to a service of the relay, cuts the body out of the reply and sorts the
 * result into no connection, not processed, failed or decoded. ZentZapros runs the whole sequence:
 * access test, request, reading and message. The full reply travels beside the result in
 * StrOutVse, and its raw bytes in a static buffer, because a failure message quotes the full reply
 * and not the extracted part. StrOutVse must therefore be emptied before each request. Failed or
 * empty calls also pass through a log that writes only in the centre's sender.
 */
#include "federal_exchange/relay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "federal_exchange/frmrfiles.h"
#include "federal_exchange/sendertables.h"
#include "federal_exchange/variables.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/error.h"
#include "platform/crypto/base64.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace {

// ReadZentOtvet both tests for this mark and uses its length to find where the Base64 begins.
const QString kOk = QStringLiteral("OkZapros");
constexpr int kDefaultTimeSecs = 15;
// The access test waits no longer than this for the connection.
constexpr int kAccessTestMs = 5000;
// Answers of this many characters or more are written to Otvet.txt instead of being quoted.
constexpr int kQuotedMax = 500;

// Works character by character, so the ampersand of an entity just written is not escaped a second
// time, as it could be with successive replacements over the whole string.
QString xmlEscaped(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
            case '&':
                out += QStringLiteral("&amp;");
                break;
            case '<':
                out += QStringLiteral("&lt;");
                break;
            case '>':
                out += QStringLiteral("&gt;");
                break;
            case '"':
                out += QStringLiteral("&quot;");
                break;
            case '\'':
                out += QStringLiteral("&apos;");
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Gives both the address posted to and the ns2 namespace inside the envelope, which keeps the two
// identical.
QString ServiceUrl(const QString& host, const QString& service) {
    return QStringLiteral("http://") + host + QLatin1Char('/') + service + QLatin1Char('/');
}

// The bytes of the last answer that came, so Otvet.txt holds them as received.
QByteArray& lastAnswerBytes() {
    // Lives until the program ends. A failed transfer does not clear it, so it may hold an older
    // reply than the one being reported; ZentFailureComment checks for that.
    static QByteArray bytes;
    return bytes;
}

// A function, so the initialisers of kCallers can use it without relying on another static object
// being ready.
QString crText() {
    return QString(QChar(13));
}

// Each entry is filled by position: service, waitText, noConnection, notProcessed, failure. Four
// of these are plain strings for the user, so swapping two still compiles and shows the wrong
// message.
const ZentCaller kCallers[] = {
    {QStringLiteral("KadriZapros"), QStringLiteral("Идет выполнение запроса (не более 15 секунд) ..."),
     QStringLiteral("Нет связи с сервером (ЗЕНТ), проверьте наличие подключения к интернет."),
     QStringLiteral("Запрос на данные получен сервером (ЗЕНТ), но управляющая машина (ЗЕНТ) не обработала "
                    "запрос.") +
         crText() + QStringLiteral("Рекомендуется повторить запрос не раньше, чем через один час."),
     QStringLiteral("Запрос на данные ФРМР выполнен некорректно.")},
    {QStringLiteral("ToFrmrZapros"), QStringLiteral("Идет выполнение запроса (не более 15 секунд) ..."),
     QStringLiteral("Нет связи  с сервером, проверьте наличие подключения к интернет."),
     QStringLiteral("Данные получены сервером (ЗЕНТ), но управляющая машина (ЗЕНТ) не обработала запрос.") +
         crText() + QStringLiteral("Данные не отправлены на портал ФРМР.") + crText() +
         QStringLiteral("Рекомендуется повторить запрос не раньше, чем через один час."),
     QStringLiteral("Запрос на данные ФРМР выполнен некорректно.")},
    {QStringLiteral("ZagruzShtatOtdZapros"),
     QStringLiteral("Идет выполнение запроса (не более 15 секунд)..."),
     QStringLiteral("Нет связи с сервером (ЗЕНТ), проверьте наличие подключения к интернет."),
     QStringLiteral("Запрос на данные получен сервером (ЗЕНТ), но управляющая машина (ЗЕНТ) не обработала "
                    "запрос.") +
         crText() + QStringLiteral("Рекомендуется повторить запрос не раньше, чем через один час."),
     QStringLiteral("Запрос на справочник отделений и штатное расписание ФРМО выполнен некорректно.")},
};

}  // namespace

QString ZentWebServer(int kind) {
    return shell::VarText(kind == 1 ? QStringLiteral("ZentHost") : QStringLiteral("ZentIp")).trimmed();
}

int ZentTime() {
    const int secs = shell::VarInt(QStringLiteral("ZentTime"));
    return secs > 0 ? secs : kDefaultTimeSecs;
}

bool OkInetResourse(net::Transport& transport, const QString& host) {
    forms::dialogs().showWait(QStringLiteral("Идет проверка связи с сервером (максимум 45 с) ..."));
    // Port 80 stands in when the host setting names none. Without a positive port no connection is
    // tried and the test counts as failed.
    const net::HostPort hp = net::splitHostPort(host, 80);
    const bool ok = hp.port > 0 && net::reachableKeepingUi(transport, hp.host, hp.port, kAccessTestMs);
    forms::dialogs().clearWait();
    return ok;
}

// The text is encoded last, as Windows-1251, to agree with the encoding named in the XML
// declaration.
QByteArray SoapEnvelope(const QString& host, const QString& service, const SoapPayload& payload) {
    QString env = QStringLiteral(
                      "<?xml version=\"1.0\" encoding=\"WINDOWS-1251\"?><SOAP-ENV:Envelope "
                      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
                      "<ns2:sendResponse xmlns:ns2=\"") +
                  xmlEscaped(ServiceUrl(host, service)) + QStringLiteral("\">");
    // Elements keep the order of the payload. Only values are escaped; names go in as they are and
    // must be valid XML names.
    for (const auto& [name, value] : payload)
        env += QLatin1Char('<') + name + QLatin1Char('>') + xmlEscaped(value) + QStringLiteral("</") + name +
               QLatin1Char('>');
    env += QStringLiteral("</ns2:sendResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>");
    return core::encode(env, core::CodePage::Cp1251);
}

// Keeps a broken transfer apart from a whole reply with nothing usable in it: the latter leaves
// failed false, and the log tells the two apart by this flag.
void OkSoapError(SoapCall& call, const net::Response& response) {
    call.failed = true;
    call.failure = response.failure;
    call.error = response.error;
}

QString SoapZapros(net::Transport& transport, const QString& service, const SoapPayload& payload,
                   SoapCall* call) {
    SoapCall local;
    // With no SoapCall from the caller a local one is used, so the log below has a record either
    // way.
    SoapCall& c = call ? *call : local;
    // Clears what an earlier call left, so a reused SoapCall cannot still count as failed.
    c = SoapCall();
    c.startSecs = core::secondsOfDay();
    const QString host = ZentWebServer(1);
    net::Request req;
    req.url = ServiceUrl(host, service);
    req.headers = {{"Content-Type", "text/xml"}};
    req.body = SoapEnvelope(host, service, payload);
    // Seconds to milliseconds: the default of 15 gives 15000. Connecting may use up the whole of
    // that time.
    req.timeoutMs = ZentTime() * 1000;
    req.connectTimeoutMs = req.timeoutMs;
    const net::Response r = net::postKeepingUi(transport, req);
    QString result;
    if (!r.ok) {
        OkSoapError(c, r);
    } else {
        // The bytes are kept before decoding, so Otvet.txt does not depend on the text converting
        // back to the same bytes.
        lastAnswerBytes() = r.body;
        const QString whole = core::decode(r.body, core::CodePage::Cp1251);
        fxvar::StrOutVse.set(whole);
        const QString open = QStringLiteral("<SOAP-ENV:Body>");
        const QString close = QStringLiteral("</SOAP-ENV:Body>");
        const qsizetype from = whole.indexOf(open, 0, Qt::CaseInsensitive);
        const qsizetype to = whole.indexOf(close, 0, Qt::CaseInsensitive);
        // The closing tag must not start before the opening one ends, or the length would be
        // negative. With the opening tag at 0 (15 characters) and the closing one at 23, mid(15,
        // 8) yields the 8 characters "OkZapros".
        if (from >= 0 && to >= from + open.size())
            result = whole.mid(from + open.size(), to - from - open.size());
    }
    // A whole reply lacking the body tags, or with nothing between them, is logged too, though
    // failed is false.
    if (c.failed || result.isEmpty()) LogSenderRelayCall(c);
    return result;
}

void LogSenderRelayCall(const SoapCall& call) {
    data::Session& session = shell::Sess();
    // The organisation's program always has its details open; only the centre's sender runs
    // without them, and only it keeps these logs.
    const bool recvLpu = session.find(QStringLiteral("RecvLpu")) != nullptr;
    if (recvLpu) return;
    const QDateTime now = core::now();
    if (!session.find(QStringLiteral("Lpu"))) {
        try {
            const SenderTable soap(session, QStringLiteral("Soap"), SoapLogPath());
            data::Record row;
            row.set(QStringLiteral("Date"), core::Value(now.date()));
            row.set(QStringLiteral("Time"), core::Value(now.toString(QStringLiteral("HH:mm:ss"))));
            row.set(QStringLiteral("Module"), core::Value(RunningModule()));
            row.set(QStringLiteral("Error"), core::Value(call.failed ? 1 : 2));
            AppendSenderRow(soap, row);
        } catch (const std::exception&) {
            // The log must never stop a send.
        }
    }
    // An empty reply ends here with at most its log row; the text file is for failed transfers.
    if (!call.failed) return;
    // A call begun at 86395 and ended at 5 gives -86390, and adding a day makes it 10 seconds.
    double secs = core::secondsOfDay() - call.startSecs;
    if (secs < 0) secs += 86400;  // the call went past midnight
    const QString text = (call.error.isEmpty() ? QStringLiteral("Ответ не пришел.") : call.error) +
                         QStringLiteral("\r\nСекунд - ") + QString::number(secs, 'f', 3);
    WriteFrmrFile(QDir(FrmrWorkFolder(QString()))
                      .filePath(QStringLiteral("SoapError") + now.toString(QStringLiteral("HHmmss")) +
                                QStringLiteral(".txt")),
                  core::encode(text, core::CodePage::Cp1251));
}

// The file path needs an application object, so without one the fixed name is returned. Only the
// last suffix is removed: "a.b.exe" gives "a.b".
QString RunningModule() {
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    return path.isEmpty() ? QStringLiteral("SoapZapros") : QFileInfo(path).completeBaseName();
}

QString Base64(const QByteArray& bytes) {
    return crypto::base64(bytes);
}

QByteArray DeBase64(const QString& text) {
    return crypto::deBase64(text);
}

// The name must match in letter case as well. The pointer leads into the static table, so callers
// may keep it but not free it.
const ZentCaller* FindZentCaller(const QString& service) {
    for (const ZentCaller& c : kCallers)
        if (c.service == service) return &c;
    return nullptr;
}

QString ZentFailureComment(const QString& strOutVse) {
    if (strOutVse.isEmpty()) return QStringLiteral("Ответ не пришел.");
    // A text of 499 characters is still quoted in the message; one of 500 goes to the file.
    if (strOutVse.size() < kQuotedMax) return QStringLiteral("Получен следующий ответ: ") + strOutVse;
    // The answer as it came; it may carry what the organisation should not show to others.
    QSaveFile f(shell::ProgramFile(QStringLiteral("Otvet.txt")));
    // QSaveFile writes to a temporary file and puts it in place on commit. The permissions are
    // narrowed before the first byte is written, so the content does not appear first under wider
    // ones.
    if (f.open(QIODevice::WriteOnly)) {
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray& last = lastAnswerBytes();
        // The kept bytes are used only if they decode to the text in hand.
        // OkOtpravOsnDataProfObrFrmr passes the decoded inner text, not the whole envelope, and
        // then that text is encoded and written instead.
        f.write(core::decode(last, core::CodePage::Cp1251) == strOutVse
                    ? last
                    : core::encode(strOutVse, core::CodePage::Cp1251));
        f.commit();
    }
    return QStringLiteral("Ответ содержится в файле Otvet.txt.");
}

ZentAnswer ReadZentOtvet(const QString& result) {
    ZentAnswer a;
    if (result.startsWith(kOk)) {
        // The mark alone means the relay took the request but sent no data, which is neither a
        // failure nor an empty decoded answer.
        if (result.size() == kOk.size()) {
            a.kind = ZentAnswer::Kind::NotProcessed;
            return a;
        }
        a.kind = ZentAnswer::Kind::Decoded;
        // Whatever follows the mark is taken as Base64: "OkZaprosT2s=" gives the bytes and the
        // text "Ok".
        a.bytes = DeBase64(result.mid(kOk.size()));
        a.text = core::decode(a.bytes, core::CodePage::Cp1251);
        return a;
    }
    a.kind = ZentAnswer::Kind::Failed;
    // The comment comes from the full reply, since result is empty when the tags are missing. It
    // is right only if StrOutVse was emptied before the call.
    a.comment = ZentFailureComment(fxvar::StrOutVse.get());
    return a;
}

ZentAnswer ZentZapros(net::Transport& transport, const QString& service, const SoapPayload& payload) {
    const ZentCaller* caller = FindZentCaller(service);
    // An unlisted service is a programming error and is thrown before any window opens or anything
    // is sent.
    if (!caller) throw core::Error(QStringLiteral("Неизвестная служба сервера ЗЕНТ: ") + service);
    if (!OkInetResourse(transport, ZentWebServer(1))) {
        ErrorMes(caller->noConnection);
        ZentAnswer a;
        a.kind = ZentAnswer::Kind::NoConnection;
        return a;
    }
    forms::dialogs().showWait(caller->waitText);
    // A failed transfer leaves StrOutVse untouched; without this line its message would quote the
    // reply to an earlier request.
    fxvar::StrOutVse.set(QString());
    const QString result = SoapZapros(transport, service, payload);
    // The wait window goes before the reply is read, so it does not stay up behind the messages
    // below.
    forms::dialogs().clearWait();
    ZentAnswer a = ReadZentOtvet(result);
    // At most one of these two messages appears. A decoded answer shows neither, and its text is
    // left for the caller to judge.
    if (a.kind == ZentAnswer::Kind::NotProcessed) OkMesAlarm(caller->notProcessed);
    if (a.kind == ZentAnswer::Kind::Failed) ErrorMes(caller->failure + crText() + a.comment);
    return a;
}
