#pragma once
// The client of the regional centre's relay web server: one plain SOAP request over HTTP to a
// service of the relay, and the one way every caller of the organisation's program reads the
// answer ("OkZapros" + Base64 of a Windows-1251 text).
//
// The relay's host ("name" or "name:port"), its IPv4 address and the time-out of a call in
// seconds are settings of the installation (Complect: ZentHost, ZentIp, ZentTime). The transport
// is the caller's (net::makeCurlTransport() in the program, a fake or the loopback server in
// tests). Every transfer runs off the UI thread while the wait window stays painted.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/net/transport.h"

// Kind 1: the relay's host name (with its port when one is set); any other kind: its IPv4
// address.
QString ZentWebServer(int kind);
// The time-out of one relay call, in seconds (ZentTime; 15 when the setting is not a positive
// number).
int ZentTime();

// The Internet-access test of the relay's host: a TCP connection to it within a few seconds,
// under the wait window "Идет проверка связи с сервером (максимум 45 с) ...".
bool OkInetResourse(net::Transport& transport, const QString& host);

// A payload element of a request: its name and its text (escaped as XML text when sent).
using SoapPayload = QList<QPair<QString, QString>>;

// The one-line request envelope (Windows-1251) of a service of the relay at `host`.
QByteArray SoapEnvelope(const QString& host, const QString& service, const SoapPayload& payload);

// What one call did, for the callers that report more than the answer (the signed transport).
struct SoapCall {
    bool failed = false;   // marked by OkSoapError: no answer came whole
    double startSecs = 0;  // the time of day in seconds when the call began
    net::Failure failure = net::Failure::None;
    QString error;
};

// One request to the relay: POST to "http://" + host + "/" + service + "/" with the one header
// Content-Type "text/xml" and the envelope. The whole answer, as Windows-1251 text, goes into
// StrOutVse; the result is the text between the first "<SOAP-ENV:Body>" and the first
// "</SOAP-ENV:Body>" (letter case ignored), unchanged; empty without those tags or when the call
// failed (which the centre's sender logs: LogSenderRelayCall). No retry.
QString SoapZapros(net::Transport& transport, const QString& service, const SoapPayload& payload,
                   SoapCall* call = nullptr);
// Marks a call as failed: a transfer that did not give a whole answer leaves StrOutVse as the
// caller set it.
void OkSoapError(SoapCall& call, const net::Response& response);
// A call that failed or gave nothing, when the centre's sender makes it (neither the organisation
// table Lpu nor RecvLpu open): a row of the Soap log when that table is there (Error 1 failed, 2
// empty), and for a failed call C:\MyTemp\FrmrXmlTmp\SoapError + hhmmss + ".txt" with the error
// and the seconds the call took. The organisation's program (RecvLpu open) writes nothing.
void LogSenderRelayCall(const SoapCall& call);
// The name the Soap log gives the running program.
QString RunningModule();

// Base64 of the exchange (one line) and its strict decoding (empty for a text that is not
// Base64).
QString Base64(const QByteArray& bytes);
QByteArray DeBase64(const QString& text);

// The texts of one caller of the relay, exactly as its user sees them.
struct ZentCaller {
    QString service;
    QString waitText;
    QString noConnection;  // ErrorMes
    QString notProcessed;  // OkMesAlarm
    QString failure;       // ErrorMes, first line
};
// The callers KadriZapros, ToFrmrZapros and ZagruzShtatOtdZapros (nullptr for another name).
const ZentCaller* FindZentCaller(const QString& service);

// The reading of an answer of the organisation's three services.
struct ZentAnswer {
    enum class Kind { NoConnection, NotProcessed, Failed, Decoded };
    Kind kind = Kind::Failed;
    QByteArray bytes;  // Decoded: the bytes behind "OkZapros"
    QString text;      // Decoded: those bytes as Windows-1251 text
    QString comment;   // Failed: what the failure message adds
};
// Reads the result of SoapZapros: "OkZapros" (letter case counts) and more → decoded; bare
// "OkZapros" → not processed; anything else → failed, the comment made from StrOutVse (an answer
// of 500 characters or more is written to Otvet.txt in the program folder).
ZentAnswer ReadZentOtvet(const QString& result);
// The comment of a failed call, from the whole answer text.
QString ZentFailureComment(const QString& strOutVse);

// The whole calling order of one caller: the access test (its no-connection error when it
// fails, nothing sent), the wait window with the caller's text, StrOutVse emptied, SoapZapros,
// the reading; the caller's not-processed alarm or failure error is shown here. Only a Decoded
// answer is left for the caller to act on.
ZentAnswer ZentZapros(net::Transport& transport, const QString& service, const SoapPayload& payload);
