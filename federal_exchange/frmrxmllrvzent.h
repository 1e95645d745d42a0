#pragma once
// The signed transport's send of one request to the federal register of medical workers, for the
// centre's sender (no menu or form of the organisation's program reaches it): the stop flags, the
// signed envelope posted to the receiver over verified https, the identifier of the asynchronous
// answer, the wait for the answer file on the relay, and the result code of the answer.
//
// Result codes: 0 an answer without an error marker; 1 no answer (a failed send, no identifier,
// no answer file within the cap, or a file that decodes to nothing); 2 "NOT_FOUND";
// 3 "VALIDATION_FAILED"; 4 "SYSTEM_FAILED"; 5 a record that already exists; 6 a record referred
// to that was not found; 7 a conflict of the kind of post occupation; 8 an educational
// institution not valid on the document's date; 9 no free rate or position in the staff schedule.
#include <QString>
#include <functional>

#include "federal_exchange/requestdocs.h"
#include "federal_exchange/soapenvelope.h"
#include "platform/core/clock.h"
#include "platform/crypto/gost.h"
#include "platform/net/icmp.h"
#include "platform/net/transport.h"

// What the caller of a send gives, in place of the variables the sender sets before the call.
struct FrmrCaller {
    QString oid;               // Oid: the organisation's OID, the envelope's oid
    QString pensN;             // PensN: the worker's SNILS, for the no-wait log
    ReqContext doc;            // what the document builders read
    bool noCallBack = false;   // NoCallBack: send without waiting for the answer
    bool okFixZapros = false;  // OkFixZapros: the batch sender logs its waits too
    int cLpuFilter = 0;        // cLpuFilter: the organisation code of the no-wait log
    bool batchSender = false;  // the centre's batch sender is the caller
    // The caller's kept connection to the receiver (RegimSoap), left open between sends
    // (net::makeKeptCurlTransport()); null: a connection of the send's own, closed after it.
    net::Transport* kept = nullptr;
    // Everything else: the receiver when no connection is kept, the relay, the checks. Null: a
    // libcurl transport of the send.
    net::Transport* transport = nullptr;
    QString caFile;                       // CA bundle that verifies the receiver (empty: the system's)
    crypto::PassphraseSource passphrase;  // the signing key's passphrase, asked when it is needed
    std::function<void(int ms)> sleep;    // the pauses of the wait (null: a real pause)
    const core::Clock* clock = nullptr;   // the stamps of the send (null: the run's clock)
    FrmrExit exit;                        // how the run ends (null: the program's normal exit)
    net::IcmpEcho echo = net::icmpEcho;   // the echo of the no-answer checks
};

// Sends the request of `kind` built from caller.doc and returns its result code (below). The work
// files go to C:\MyTemp\FrmrXmlTmp\ + `subfolder` (a plain name; empty: the folder itself). After
// the run has been ended through caller.exit the result is 1. core::Error for a kind that is not
// one of the request kinds, or a subfolder that is not a plain name (nothing is sent).
int FrmrXmlLrvZent(const QString& kind, const QString& subfolder, const FrmrCaller& caller);

// What one send carries from step to step.
struct FrmrSend {
    QString subfolder;
    QString service;
    QString document;
    QString folder;  // the work folder, a real path
    FrmrDocument sentDoc;
    QString envelope;
    QString sinhrTime;  // hh:mm:ss when the envelope went out
    double sinhrDlit = 0;
    QString answer;  // the synchronous answer as text
    QString id;      // the answer's identifier, "" when none
    int result = 0;
    bool ended = false;  // the run was ended through the caller's exit
};
// The stop flags, the document step, the signed envelope, then SendToFrmr.
void FrmrXmlConnect(FrmrSend& send, const FrmrCaller& caller, net::Transport& transport);
// The synchronous send and its answer; the no-wait log, or CallBack.
void SendToFrmr(FrmrSend& send, const FrmrCaller& caller, net::Transport& transport);
// The waiting-mode log, the wait for the answer file, the no-answer checks, the classification.
void CallBack(FrmrSend& send, const FrmrCaller& caller, net::Transport& transport);

// The identifier between the first "<id>" and the first "</id>" of the synchronous answer (letter
// case ignored). It names a file on the relay, so only letters, digits and hyphens, at most 64 of
// them, count as an identifier; anything else gives "" (no identifier).
QString FrmrAnswerId(const QString& answer);

// What the relay's FileTextDelete gave, as the polling sees it: an empty (blank) result or exactly
// "NotFile" is "NotFileFrmr"; anything else stands.
QString FrmrFileAnswer(const QString& relayResult);
// Whether the polling goes on: the answer is still empty or holds "NotFileFrmr".
bool BadAsinhrOtvet(const QString& answer);

// The answer file's text: Base64 of UTF-8 bytes decoded into a text of the system, every "UTF-8"
// replaced by "WINDOWS-1251" (what ResponseText.xml holds). Empty when the file is not Base64 or
// decodes to nothing.
QString FrmrAnswerText(const QString& answerFile);

// The result code of an answer's text (0 to 9, see above); 1 for an empty text.
int FrmrResultCode(const QString& answerText);

// Waiting for the answer file of one identifier. Before each poll a pause: 50 ms before the first
// three, 100 ms before the next eighteen, one second before every later one; the cap is read
// before the first poll and again after each (the sender may change it meanwhile). The wait
// window names the file and the seconds waited, renewed when more than a second has passed.
struct FrmrPolling {
    std::function<int()> cap;                               // the polling cap (KolUnxZapr)
    std::function<QString(const QString& fileName)> fetch;  // the relay's FileTextDelete
    std::function<void(int ms)> sleep;                      // the pause
    QString relayHost;                                      // for the wait window
    const core::Clock* clock = nullptr;                     // null: the run's clock
};
// The answer file's Base64 text, or "NotFileFrmr" when none came within the cap ("" when the cap
// allowed no poll).
QString CallBackPoll(const QString& id, const QString& service, const FrmrPolling& p);
// The relay's FileTextDelete for "files/id" + id + ".txt", as the polling sees its result.
QString FrmrFetchAnswerFile(net::Transport& transport, const QString& fileName);

// A send that failed: the envelope (as sent, UTF-8) and the document (its "UTF-8" read
// "WINDOWS-1251", in Windows-1251) are kept as C:\MyTemp\eSendZapros + hhmmss + ".xml" and
// eSendText + hhmmss + ".xml", readable by their owner only (they hold signed personal data), and
// never erased here. When C:\MyTemp\ then holds exactly ten eSendZapros*.xml, the user is told and
// asked "продолжить ?"; a refusal ends the run through `exit`. false when the run is to end. The
// stamp is of `clock` (the run's clock when null).
bool ErrorSendFrmr(const QString& envelope, const QString& document, const std::function<void()>& exit,
                   const core::Clock* clock = nullptr);
