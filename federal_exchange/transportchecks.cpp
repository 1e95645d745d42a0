/*
 * Tests the way out to the Internet, by posting to an address page and by probing one IPv4
 * address, and also decodes web answers and picks the shared folder. Page settings come from the
 * run's variables at the time of the call. Both checks clear their wait message before they judge
 * the result.
 */
#include "federal_exchange/transportchecks.h"

#include <QStringDecoder>

#include "federal_exchange/relay.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/data/variables.h"
#include "platform/forms/dialogs.h"
#include "shell/globals.h"

namespace {

constexpr int kPageTimeoutMs = 15000;
constexpr int kEchoTimeoutMs = 2000;

// Null when the run has no such variable, so callers test the pointer before using it.
const core::Value* setting(const char* name) {
    return shell::Vars().find(QString::fromLatin1(name));
}

QString text(const char* name) {
    const core::Value* v = setting(name);
    return v ? v->text().trimmed() : QString();
}

}  // namespace

QString WebText(const QByteArray& body) {
    // Stateless makes a sequence cut off at the end of the body an error instead of holding it for
    // a next call. The decoder converts only when the result becomes a QString, so hasError() has
    // to be asked after that.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString t = utf8(body);
    if (!utf8.hasError()) return t;
    return core::decode(body, core::CodePage::Cp1251);
}

QString PathNet() {
    QString p = core::fileExists(QStringLiteral("C:\\MySys\\NoteBookWin10.txt")) ? text("PathZentLc")
                                                                                 : text("PathZent");
    while (p.endsWith(QLatin1Char('\\')) || p.endsWith(QLatin1Char('/'))) p.chop(1);
    return p;
}

VneshIpPage VneshIpPageOfRun() {
    VneshIpPage p;
    p.url = text("IpPageUrl");
    p.marker = text("IpMarker");
    const core::Value* n = setting("IpDlina");
    const int length = n && n->isNumber() ? n->toInt() : 0;
    if (length > 0) p.length = length;
    return p;
}

bool OkVneshIp(net::Transport& transport, const QString& expected) {
    return OkVneshIp(transport, expected, VneshIpPageOfRun());
}

bool OkVneshIp(net::Transport& transport, const QString& expected, const VneshIpPage& page) {
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет проверка внешнего IP-адреса выхода в интернет ..."));
    net::Request r;
    r.url = page.url;
    r.body = "Test";
    r.timeoutMs = kPageTimeoutMs;
    const net::Response answer = net::postKeepingUi(transport, r);
    d.clearWait();
    // An empty string is found in any text, so a blank expected address or marker would otherwise
    // pass the searches below.
    if (expected.trimmed().isEmpty() || page.marker.isEmpty()) return false;
    if (!answer.ok || answer.status < 200 || answer.status > 299) return false;
    const QString body = WebText(answer.body);
    const qsizetype at = body.indexOf(page.marker, 0, Qt::CaseInsensitive);
    if (at < 0) return false;
    // The window starts at the marker itself: found at 40 with length 100, it covers characters 40
    // to 139, or fewer when the body ends sooner.
    return body.mid(at, page.length).contains(expected.trimmed(), Qt::CaseInsensitive);
}

bool OkPing(net::Transport& transport, const QString& ipv4, const net::IcmpEcho& echo) {
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет проверка соединения с ресурсом интернет ..."));
    std::optional<bool> answered =
        echo ? echo(ipv4, QByteArrayLiteral("Pinging..."), kEchoTimeoutMs) : std::nullopt;
    // No value means the echo could not be tried. An echo that was sent and not answered is false,
    // which is final and is not retried over TCP.
    if (!answered) {
        int port = net::splitHostPort(ZentWebServer(1), 80).port;
        if (port <= 0) port = 80;
        answered = net::reachableKeepingUi(transport, ipv4, port, kEchoTimeoutMs);
    }
    d.clearWait();
    return *answered;
}
