#include "federal_exchange/frmrxmllrvzent.h"

#include <QDir>
#include <QFile>
#include <vector>

#include "federal_exchange/relay.h"
#include "federal_exchange/soapenvelope.h"
#include "platform/core/clock.h"
#include "platform/core/codepage.h"
#include "platform/core/drive.h"
#include "platform/crypto/base64.h"
#include "platform/forms/dialogs.h"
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

bool idCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-';
}

}  // namespace

QString FrmrAnswerId(const QString& answer) {
    const qsizetype open = answer.indexOf(QStringLiteral("<id>"), 0, Qt::CaseInsensitive);
    const qsizetype close = answer.indexOf(QStringLiteral("</id>"), 0, Qt::CaseInsensitive);
    if (open < 0 || close < open + 4) return QString();
    const QString id = answer.mid(open + 4, close - open - 4);
    if (id.isEmpty() || id.size() > kMaxIdLength) return QString();
    for (QChar c : id)
        if (!idCharacter(c)) return QString();
    return id;
}

QString FrmrFileAnswer(const QString& relayResult) {
    if (relayResult.trimmed().isEmpty() || relayResult == QLatin1String("NotFile"))
        return QStringLiteral("NotFileFrmr");
    return relayResult;
}

bool BadAsinhrOtvet(const QString& answer) {
    return answer.isEmpty() || answer.contains(QLatin1String("NotFileFrmr"));
}

QString FrmrAnswerText(const QString& answerFile) {
    return DeUtf8(crypto::deBase64(answerFile))
        .replace(QStringLiteral("UTF-8"), QStringLiteral("WINDOWS-1251"));
}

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

QString CallBackPoll(const QString& id, const QString& service, const FrmrPolling& p) {
    const QString fileName = QStringLiteral("files/id") + id + QStringLiteral(".txt");
    const QDateTime start = core::now();
    QDateTime shown = start;
    QString answer;
    int count = 0;
    int cap = p.cap ? p.cap() : 0;
    while (BadAsinhrOtvet(answer) && count < cap) {
        if (p.sleep) p.sleep(count <= 2 ? 50 : count <= 20 ? 100 : 1000);
        ++count;
        const QDateTime now = core::now();
        if (shown.msecsTo(now) > 1000) {
            shown = now;
            forms::dialogs().showWait(QStringLiteral("Ожидание файла ") + p.relayHost +
                                      QStringLiteral("\\id") + id + QStringLiteral(".txt (") + service +
                                      QStringLiteral(") - ") + QString::number(start.secsTo(now)) +
                                      QStringLiteral("."));
        }
        answer = FrmrFileAnswer(p.fetch ? p.fetch(fileName) : QString());
        cap = p.cap ? p.cap() : 0;
    }
    return answer;
}

QString FrmrFetchAnswerFile(net::Transport& transport, const QString& fileName) {
    return SoapZapros(transport, QStringLiteral("FileTextDelete"), {{QStringLiteral("FileName"), fileName}});
}

namespace {

// Replaces a failure file, readable and writable by its owner only from the start.
void writePrivate(const QString& path, const QByteArray& bytes) {
    QFile::remove(path);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return;
    f.write(bytes);
}

}  // namespace

bool ErrorSendFrmr(const QString& envelope, const QString& document, const std::function<void()>& exit) {
    const QString dir = core::mapPath(QStringLiteral("C:\\MyTemp\\"));
    QDir().mkpath(dir);
    const QString stamp = core::now().toString(QStringLiteral("HHmmss"));
    writePrivate(QDir(dir).filePath(QStringLiteral("eSendZapros") + stamp + QStringLiteral(".xml")),
                 envelope.toUtf8());
    writePrivate(
        QDir(dir).filePath(QStringLiteral("eSendText") + stamp + QStringLiteral(".xml")),
        core::encode(QString(document).replace(QStringLiteral("UTF-8"), QStringLiteral("WINDOWS-1251")),
                     core::CodePage::Cp1251));
    const qsizetype kept =
        QDir(dir).entryList({QStringLiteral("eSendZapros*.xml")}, QDir::Files, QDir::NoSort).size();
    if (kept != 10) return true;
    OkMes(QStringLiteral("Не получены синхронные ответы после 10 запросов к точке доступ ИПС."));
    if (Continue(QStringLiteral("продолжить ?"))) return true;
    if (exit) exit();
    return false;
}
