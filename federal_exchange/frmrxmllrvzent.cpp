/*
 * Sends one signed request to the federal service and turns the delayed answer into a small result
 * code. FrmrXmlLrvZent builds the document and passes one FrmrSend through FrmrXmlConnect (stop
 * flags, signature), SendToFrmr (post, identifier from the immediate answer) and CallBack (polling
 * the relay for the answer file, classification); each step relies on the fields filled by the one
 * before. A send that must not go on is marked by ended, and its result is 1. Requests and answers
 * are also kept as files, and sends are logged in the sender's tables.
 */
#include "federal_exchange/frmrxmllrvzent.h"

#include <QDir>
#include <QFile>
#include <QThread>
#include <memory>
#include <vector>

#include "federal_exchange/frmrfiles.h"
#include "federal_exchange/frmrstopflags.h"
#include "federal_exchange/relay.h"
#include "federal_exchange/sendertables.h"
#include "federal_exchange/soapenvelope.h"
#include "federal_exchange/transportchecks.h"
#include "federal_exchange/transportsettings.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/core/error.h"
#include "platform/crypto/base64.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "platform/forms/dialogs.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace {

constexpr int kMaxIdLength = 64;

bool has(const QString& text, const QString& marker) {
    return text.contains(marker, Qt::CaseInsensitive);
}

// One test of the classification: when the text holds `within` (or always, when it is empty)
// and any of the markers, the result becomes `code`. The tests run in this order and a later one
// that holds overrides an earlier one.
struct Marker {
    QString within;
    std::vector<QString> any;
    int code;
};

// The order of the rows carries the meaning, because FrmrResultCode keeps the last match. A broad
// row such as the plain validation one gives 3 and the narrower rows below refine it, so a new
// narrow row belongs after its broad one. Markers are compared letter for letter apart from case,
// double blanks included, so their texts must not be tidied.
const std::vector<Marker>& markers() {
    static const QString notFound = QStringLiteral("NOT_FOUND");
    static const QString validation = QStringLiteral("VALIDATION_FAILED");
    static const std::vector<Marker> table = {
        {{}, {notFound}, 2},
        {notFound,
         {QStringLiteral("Сертификат  не найден"),
          QStringLiteral("Сведения о дополнительном образовании не найдены"),
          QStringLiteral("Сведения о профессиональном образовании не найдены"),
          QStringLiteral("Сведения о квалификации не найдены")},
         6},
        {{}, {validation}, 3},
        {validation, {QStringLiteral("уже существует")}, 5},
        {validation,
         {QStringLiteral("Документ медицинского работника не найден"),
          QStringLiteral("Сертификат  не найден"),
          QStringLiteral("Сведения о профессиональном образовании не найдены"),
          QStringLiteral("Личное дело медицинского работника не найден"),
          QStringLiteral("Сведения о дополнительном образовании не найдены"),
          QStringLiteral("Сведения о квалификации не найдены")},
         6},
        {validation,
         {QStringLiteral(
              "Активная запись о трудоустройстве с типом занятия должности \"Основная должность\" уже "
              "существует"),
          QStringLiteral(
              "Тип занятия должности \"Совместительство (внутреннее)\" доступен только для МО, в которой "
              "сотрудник работает по основной должности"),
          QStringLiteral(
              "Тип занятия должности \"Совмещение\" доступен только для МО, в которой сотрудник работает "
              "по основной должности")},
         7},
        {validation,
         {QStringLiteral(
              "Образовательное учреждение недействительно на дату выдачи документа об образовании"),
          QStringLiteral(
              "Образовательное учреждение недействительно на дату сдачи сертификационного экзамена")},
         8},
        {validation,
         {QStringLiteral("Недостаточно ставок в штатном расписании для данной должности"),
          QStringLiteral("Нет доступных должностей, соответствующих штатному расписанию организации")},
         9},
        {{}, {QStringLiteral("SYSTEM_FAILED")}, 4},
    };
    return table;
}

// ASCII ranges are tested by hand, as QChar::isLetter would also accept Cyrillic letters.
bool idCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-';
}

}  // namespace

// Takes the text between the first opening and closing id tags, so an id element holding a1-b2
// gives "a1-b2". The identifier becomes part of the file name CallBackPoll asks for, so a
// character other than a Latin letter, digit or hyphen, or more than 64 characters, gives an empty
// result, which the callers treat as no identifier.
QString FrmrAnswerId(const QString& answer) {
    const qsizetype open = answer.indexOf(QStringLiteral("<id>"), 0, Qt::CaseInsensitive);
    const qsizetype close = answer.indexOf(QStringLiteral("</id>"), 0, Qt::CaseInsensitive);
    // The 4 is the length of the opening tag. The test also covers a closing tag that is missing
    // (-1) or stands before the opening one.
    if (open < 0 || close < open + 4) return QString();
    const QString id = answer.mid(open + 4, close - open - 4);
    if (id.isEmpty() || id.size() > kMaxIdLength) return QString();
    for (QChar c : id)
        if (!idCharacter(c)) return QString();
    return id;
}

// Turns the relay's two ways of saying that there is no file, blank text and NotFile, into the one
// word BadAsinhrOtvet looks for.
QString FrmrFileAnswer(const QString& relayResult) {
    if (relayResult.trimmed().isEmpty() || relayResult == QLatin1String("NotFile"))
        return QStringLiteral("NotFileFrmr");
    return relayResult;
}

bool BadAsinhrOtvet(const QString& answer) {
    return answer.isEmpty() || answer.contains(QLatin1String("NotFileFrmr"));
}

// The text is later written in Windows-1251, so the code page named in its XML declaration is
// changed to match.
QString FrmrAnswerText(const QString& answerFile) {
    return DeUtf8(crypto::deBase64(answerFile))
        .replace(QStringLiteral("UTF-8"), QStringLiteral("WINDOWS-1251"));
}

// Returns 1 for an empty text and 0 when no marker is found. A text holding VALIDATION_FAILED and
// "уже существует" goes from 0 to 3 and then to 5; if it carries the full message about the active
// record of the main post, the later row makes it 7.
int FrmrResultCode(const QString& answerText) {
    if (answerText.isEmpty()) return 1;
    int code = 0;
    for (const Marker& m : markers()) {
        if (!m.within.isEmpty() && !has(answerText, m.within)) continue;
        for (const QString& a : m.any)
            if (has(answerText, a)) {
                code = m.code;
                break;
            }
    }
    return code;
}

// Asks for the answer file until one comes or the number of polls reaches the cap. The return
// value has three forms: empty when the cap allowed no poll, NotFileFrmr when the polls brought
// nothing, otherwise the file's content. CallBack treats the first two differently, so they must
// stay apart.
QString CallBackPoll(const QString& id, const QString& service, const FrmrPolling& p) {
    const QString fileName = QStringLiteral("files/id") + id + QStringLiteral(".txt");
    auto now = [&p] { return p.clock ? p.clock->now() : core::now(); };
    const QDateTime start = now();
    QDateTime shown = start;
    QString answer;
    int count = 0;
    int cap = p.cap ? p.cap() : 0;
    while (BadAsinhrOtvet(answer) && count < cap) {
        // Early polls come quickly and later ones spare the relay: counts 0 to 2 wait 50 ms, 3 to
        // 20 wait 100 ms and later ones 1000 ms, so the first 21 polls spend 1950 ms in sleep.
        if (p.sleep) p.sleep(count <= 2 ? 50 : count <= 20 ? 100 : 1000);
        ++count;
        const QDateTime at = now();
        if (shown.msecsTo(at) > 1000) {
            shown = at;
            forms::dialogs().showWait(QStringLiteral("Ожидание файла ") + p.relayHost +
                                      QStringLiteral("\\id") + id + QStringLiteral(".txt (") + service +
                                      QStringLiteral(") - ") + QString::number(start.secsTo(at)) +
                                      QStringLiteral("."));
        }
        answer = FrmrFileAnswer(p.fetch ? p.fetch(fileName) : QString());
        // The cap is read again after each poll, so a changed limit takes hold during the wait,
        // and a lowered one can end it.
        cap = p.cap ? p.cap() : 0;
    }
    return answer;
}

QString FrmrFetchAnswerFile(net::Transport& transport, const QString& fileName) {
    return SoapZapros(transport, QStringLiteral("FileTextDelete"), {{QStringLiteral("FileName"), fileName}});
}

// Keeps the unanswered request and its document under names with the time of day, and returns
// false only when the user chose not to continue.
bool ErrorSendFrmr(const QString& envelope, const QString& document, const std::function<void()>& exit,
                   const core::Clock* clock) {
    const QString dir = FrmrMyTemp();
    const QString stamp = (clock ? clock->now() : core::now()).toString(QStringLiteral("HHmmss"));
    WriteFrmrFile(QDir(dir).filePath(QStringLiteral("eSendZapros") + stamp + QStringLiteral(".xml")),
                  envelope.toUtf8());
    WriteFrmrFile(
        QDir(dir).filePath(QStringLiteral("eSendText") + stamp + QStringLiteral(".xml")),
        core::encode(QString(document).replace(QStringLiteral("UTF-8"), QStringLiteral("WINDOWS-1251")),
                     core::CodePage::Cp1251));
    // The count covers all such files in the folder, those of earlier runs too, and the question
    // comes at exactly ten: with 9 or 11 files the send goes on without asking.
    const qsizetype kept =
        QDir(dir).entryList({QStringLiteral("eSendZapros*.xml")}, QDir::Files, QDir::NoSort).size();
    if (kept != 10) return true;
    OkMes(QStringLiteral("Не получены синхронные ответы после 10 запросов к точке доступ ИПС."));
    if (Continue(QStringLiteral("продолжить ?"))) return true;
    if (exit) exit();
    return false;
}

namespace {

const QString kNoId = QStringLiteral("ID does not exist");

QDateTime nowOf(const FrmrCaller& c) {
    return c.clock ? c.clock->now() : core::now();
}

FrmrExit exitOf(const FrmrCaller& c) {
    return c.exit ? c.exit : DefaultFrmrExit();
}

// A text written into a transport file: its declaration then names the code page it is in.
QByteArray asCp1251File(const QString& text) {
    return core::encode(QString(text).replace(QStringLiteral("UTF-8"), QStringLiteral("WINDOWS-1251")),
                        core::CodePage::Cp1251);
}

QString inFolder(const QString& folder, const char* name) {
    return QDir(folder).filePath(QString::fromLatin1(name));
}

// The result is set as well, so code that reads only the result does not take the send for a
// success.
void ended(FrmrSend& send) {
    send.ended = true;
    send.result = 1;
}

// The waiting-mode log row of one send, closed with the result once it is known.
class WaitLog {
  public:
    WaitLog(data::Session& session)
        : table_(session, QStringLiteral("IdTimeZapros"),
                 core::joinPath(SenderFolder(), QStringLiteral("IdTimeZapros.dbf"))) {}
    void append(const data::Record& row) { written_ = AppendSenderRow(table_, row, &recno_); }
    // Does nothing when no row was appended, as for a batch sender without okFixZapros, or when
    // the append failed. The record is found by its number, so the close does not depend on where
    // the cursor stands.
    void close(int result, double secs) {
        data::Cursor* c = table_.cursor();
        if (!written_ || !c) return;
        try {
            c->goTo(recno_);
            c->setValue(QStringLiteral("cFrmResult"), core::Value(result));
            // A result of 1 is logged with the fixed duration 10.01 whatever the wait was; a
            // result of 3 after 2.5 seconds is logged with 2.5.
            c->setValue(QStringLiteral("AsinhrDlit"), core::Value::number(result == 1 ? 10.01 : secs, 2));
            c->commit();
        } catch (const std::exception&) {
            // The log is the sender's; the result still goes back to it.
        }
    }

  private:
    SenderTable table_;
    uint32_t recno_ = 0;
    bool written_ = false;
};

}  // namespace

int FrmrXmlLrvZent(const QString& kind, const QString& subfolder, const FrmrCaller& caller) {
    if (!FindRequestKind(kind)) throw core::Error(QStringLiteral("Неизвестный вид запроса к ФРМР: ") + kind);
    // Checked before any file is made: FrmrWorkFolder gives an empty path for such a name, and the
    // work files would then go to the current directory.
    if (!FrmrPlainSubfolder(subfolder))
        throw core::Error(QStringLiteral("Недопустимое имя папки рабочих файлов: ") + subfolder);
    FrmrSend send;
    send.result = 0;
    send.subfolder = subfolder;
    send.document = FrmrRecvZapros(kind, 1, caller.doc);
    send.service = FrmrRecvZapros(kind, 2, caller.doc);
    std::unique_ptr<net::Transport> own;
    net::Transport* transport = caller.transport;
    if (!transport) {
        own = net::makeCurlTransport();
        transport = own.get();
    }
    FrmrXmlConnect(send, caller, *transport);
    return send.ended ? 1 : send.result;
}

void FrmrXmlConnect(FrmrSend& send, const FrmrCaller& caller, net::Transport& transport) {
    const FrmrExit exit = exitOf(caller);
    // Comes first, so a stopped exchange neither writes work files nor loads the keys.
    if (FrmrStopped(shell::Sess(), exit)) return ended(send);
    send.folder = FrmrWorkFolder(send.subfolder);
    send.sentDoc = FrmrDocumentStep(send.document);
    WriteZaprosFrmrText(send.folder, send.sentDoc.copy);
    const FrmrKeys keys = LoadFrmrKeys(KluchB64(), PathCerts(), caller.passphrase);
    const std::optional<SignedEnvelope> envelope = FrmrSignedEnvelope(
        TransportSettingsOfRun(), caller.oid, send.service, send.sentDoc.sent, keys, exit, caller.clock);
    // Without an envelope there is nothing to post, so the send ends before the request reaches
    // the network.
    if (!envelope) return ended(send);
    send.envelope = envelope->text;
    SendToFrmr(send, caller, transport);
}

void SendToFrmr(FrmrSend& send, const FrmrCaller& caller, net::Transport& transport) {
    const QByteArray body = send.envelope.toUtf8();
    // Written before the post, so the request is on disk even when the sending fails.
    WriteFrmrFile(inFolder(send.folder, "ZaprosFrmr.xml"), body);
    forms::Dialogs& d = forms::dialogs();
    d.showWait(QStringLiteral("Идет отправка данных (") + send.service + QLatin1Char(')'));
    net::Request request;
    request.url = AdresTo();
    request.headers = {{"Content-Type", "text/xml; charset=utf-8"}, {"Connection", "Keep-Alive"}};
    request.body = body;
    request.caFile = caller.caFile;
    const QDateTime start = nowOf(caller);
    send.sinhrTime = start.toString(QStringLiteral("HH:mm:ss"));
    // A kept connection is the caller's and stays open; one of the send's own closes with it.
    const net::Response response = net::postKeepingUi(caller.kept ? *caller.kept : transport, request);
    send.sinhrDlit = static_cast<double>(start.msecsTo(nowOf(caller))) / 1000.0;
    d.clearWait();
    send.answer.clear();
    if (!response.ok) {
        // No answer came: the request is kept for the centre, and the send counts as one whose
        // answer named no identifier.
        if (!ErrorSendFrmr(send.envelope, send.sentDoc.sent, exitOf(caller), caller.clock))
            return ended(send);
    } else {
        send.answer = WebText(response.body);
    }
    // With no answer this writes an empty file, so the answer of an earlier send is not taken for
    // this one's.
    WriteFrmrFile(inFolder(send.folder, "Response.xml"), asCp1251File(send.answer));
    if (send.answer.contains(QStringLiteral("Доступ запрещен"), Qt::CaseInsensitive))
        ErrorMes(QStringLiteral("В синхронном ответе ИПС указано \"Доступ запрещен\"."));
    send.id = FrmrAnswerId(send.answer);

    // This mode does not wait for the answer file: the result only says whether an identifier
    // came, and the row records it.
    if (caller.noCallBack) {
        send.result = send.id.isEmpty() ? 1 : 0;
        const SenderTable log(shell::Sess(), QStringLiteral("ZaprosNoCallBack"),
                              core::joinPath(SenderFolder(), QStringLiteral("ZaprosNoCallBack.dbf")));
        data::Record row;
        row.set(QStringLiteral("SinhrTime"), core::Value(send.sinhrTime));
        row.set(QStringLiteral("SinhrDlit"), core::Value::number(send.sinhrDlit, 3));
        row.set(QStringLiteral("PensN"), core::Value(caller.pensN));
        row.set(QStringLiteral("NameZapros"), core::Value(send.service));
        row.set(QStringLiteral("IdFileOtv"), core::Value(send.id.isEmpty() ? kNoId : send.id));
        row.set(QStringLiteral("cLpu"), core::Value(caller.cLpuFilter));
        row.set(QStringLiteral("Date"), core::Value(nowOf(caller).date()));
        row.set(QStringLiteral("ResZapros"), core::Value(send.result));
        AppendSenderRow(log, row);
        return;
    }
    CallBack(send, caller, transport);
}

// Waits for the answer file and sets the final result. Without an identifier no poll is made, yet
// the checks of FrmrMissingAnswer still run, because file keeps its starting value.
void CallBack(FrmrSend& send, const FrmrCaller& caller, net::Transport& transport) {
    data::Session& session = shell::Sess();
    WaitLog log(session);
    const QDateTime asyncStart = nowOf(caller);
    if (!caller.batchSender || caller.okFixZapros) {
        data::Record row;
        row.set(QStringLiteral("Oid"), core::Value(caller.oid));
        row.set(QStringLiteral("NameZapros"), core::Value(send.service));
        row.set(QStringLiteral("SinhrTime"), core::Value(send.sinhrTime));
        row.set(QStringLiteral("SinhrDlit"), core::Value::number(send.sinhrDlit, 3));
        row.set(QStringLiteral("Date"), core::Value(asyncStart.date()));
        row.set(QStringLiteral("AsinhrTime"), core::Value(asyncStart.toString(QStringLiteral("HH:mm:ss"))));
        row.set(QStringLiteral("IdFileOtv"), core::Value(send.id.isEmpty() ? kNoId : send.id));
        // Without an identifier the result is known now, so the row is written complete and the
        // later close calls are skipped. The answer, if there is one, is also kept under a timed
        // name, since Response.xml is replaced by the next send to the same folder.
        if (send.id.isEmpty()) {
            row.set(QStringLiteral("cFrmResult"), core::Value(1));
            if (!send.answer.isEmpty())
                WriteFrmrFile(
                    QDir(FrmrMyTemp())
                        .filePath(QStringLiteral("eResponseText") +
                                  asyncStart.toString(QStringLiteral("HHmmss")) + QStringLiteral(".xml")),
                    asCp1251File(send.answer));
        }
        log.append(row);
    }
    const auto secs = [&] { return static_cast<double>(asyncStart.msecsTo(nowOf(caller))) / 1000.0; };

    QString file = QStringLiteral("NotFileFrmr");
    if (!send.id.isEmpty()) {
        FrmrPolling p;
        p.cap = [&session] { return KolUnxZapr(session); };
        p.fetch = [&transport](const QString& name) { return FrmrFetchAnswerFile(transport, name); };
        p.sleep =
            caller.sleep ? caller.sleep : [](int ms) { QThread::msleep(static_cast<unsigned long>(ms)); };
        p.relayHost = ZentWebServer(1);
        p.clock = caller.clock;
        file = CallBackPoll(send.id, send.service, p);
    }
    if (file.isEmpty()) {
        // A cap that allowed no poll: nothing was asked of the relay, so nothing says it is gone.
        send.result = 1;
        if (!send.id.isEmpty()) log.close(send.result, secs());
        return;
    }
    if (file == QLatin1String("NotFileFrmr")) {
        send.result = 1;
        // Closed before the checks, which may end the run: a row left open would read as success.
        if (!send.id.isEmpty()) log.close(send.result, secs());
        if (FrmrMissingAnswer(transport, session, exitOf(caller), caller.echo, caller.clock))
            send.ended = true;
        return;
    }
    const QString text = FrmrAnswerText(file);
    WriteFrmrFile(inFolder(send.folder, "ResponseText.xml"), core::encode(text, core::CodePage::Cp1251));
    send.result = FrmrResultCode(text);
    // Reached only when a file came, which takes an identifier, so no test for one is needed here.
    log.close(send.result, secs());
}
