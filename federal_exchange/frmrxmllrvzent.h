#pragma once
// The reading of the federal service's answers by the signed transport: the identifier of the
// asynchronous answer in the synchronous one, the relay's answer file as text, and the result
// code of an answer.
//
// Result codes: 0 an answer without an error marker; 1 no answer (no identifier, no answer file,
// or a file that decodes to nothing); 2 "NOT_FOUND"; 3 "VALIDATION_FAILED"; 4 "SYSTEM_FAILED";
// 5 a record that already exists; 6 a record referred to that was not found; 7 a conflict of the
// kind of post occupation; 8 an educational institution not valid on the document's date; 9 no
// free rate or position in the staff schedule.
#include <QString>
#include <functional>

#include "platform/net/transport.h"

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
// asked "продолжить ?"; a refusal ends the run through `exit`. false when the run is to end.
bool ErrorSendFrmr(const QString& envelope, const QString& document, const std::function<void()>& exit);
