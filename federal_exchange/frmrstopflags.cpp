/*
 * Keeps a lasting stop switch for sends in a table shared over the network. FrmrStopped reads it
 * before a send; FrmrMissingAnswer probes the network after a send got no answer and may set it
 * through StopFrmrNoAnswer. The table is opened anew for each look, and its first record is the
 * one read and written. The exit callback may be empty or may return, so a caller must go by the
 * returned flag.
 */
#include "federal_exchange/frmrstopflags.h"

#include "federal_exchange/relay.h"
#include "federal_exchange/sendertables.h"
#include "federal_exchange/transportchecks.h"
#include "platform/core/clock.h"
#include "platform/data/cursor.h"
#include "platform/data/session.h"
#include "shell/globals.h"
#include "shell/messages.h"

namespace {

const QString kAlias = QStringLiteral("OptionFrmr");
const QString kEnd = QStringLiteral("Выполненние программы будет завершено.");

// A field that holds no logical value counts as not set.
bool flag(data::Cursor& c, const char* name) {
    const core::Value v = c.value(QString::fromLatin1(name));
    return v.isLogical() && v.logical();
}

}  // namespace

data::TableDef OptionFrmrDef() {
    data::TableDef d;
    d.name = QStringLiteral("Option");
    d.fields = {{QStringLiteral("StopFrmr"), 'L', 1, 0},
                {QStringLiteral("BreakFrmr"), 'L', 1, 0},
                {QStringLiteral("DStopFrmr"), 'D', 8, 0},
                {QStringLiteral("TStopFrmr"), 'C', 8, 0}};
    d.owner = QStringLiteral("federal_exchange");
    return d;
}

QString OptionFrmrPath() {
    return PathNet() + QStringLiteral("\\CheckFrmr\\Option.dbf");
}

bool FrmrStopped(data::Session& session, const FrmrExit& exit) {
    const SenderTable option(session, kAlias, OptionFrmrPath());
    data::Cursor* c = option.cursor();
    if (!c) return false;
    // Another workstation of the centre may have set or cleared a flag since the last look.
    c->refresh();
    c->goTop();
    // An empty table stops nothing, just like one that cannot be opened.
    if (c->eof()) return false;
    QString why;
    // With both flags set, the message about the provider wins.
    if (flag(*c, "StopFrmr"))
        why = QStringLiteral("Отправка запросов на ФРМР прекращена (переключение провайдера).");
    else if (flag(*c, "BreakFrmr"))
        why = QStringLiteral("Отправка запросов на ФРМР прекращена (сбои/тормоза ЕГИСЗ).");
    else
        return false;
    ErrorMes(why + QLatin1Char('\r') + kEnd);
    if (exit) exit();
    return true;
}

void StopFrmrNoAnswer(data::Session& session, const FrmrExit& exit, const core::Clock* clock) {
    {
        // The inner block closes the table before the message is shown and before exit, which may
        // end the run.
        const SenderTable option(session, kAlias, OptionFrmrPath());
        if (data::Cursor* c = option.cursor()) {
            c->refresh();
            c->goTop();
            if (!c->eof()) {
                try {
                    // One reading of the clock serves both fields, so the date and the time agree
                    // even across midnight.
                    const QDateTime now = clock ? clock->now() : core::now();
                    c->setValue(QStringLiteral("StopFrmr"), core::Value(true));
                    c->setValue(QStringLiteral("DStopFrmr"), core::Value(now.date()));
                    c->setValue(QStringLiteral("TStopFrmr"),
                                core::Value(now.toString(QStringLiteral("HH:mm:ss"))));
                    c->commit();
                } catch (const std::exception&) {
                    // The run ends anyway; the next send finds the flag unset and checks again.
                }
            }
        }
    }
    ErrorMes(QStringLiteral("UNIX-машина не видна в Интернете.") + QLatin1Char('\r') +
             QStringLiteral("Отправка запросов на ФРМР/ФРМО будет прекращена.") + QLatin1Char('\r') + kEnd);
    if (exit) exit();
}

bool FrmrMissingAnswer(net::Transport& transport, data::Session& session, const FrmrExit& exit,
                       const net::IcmpEcho& echo, const core::Clock* clock) {
    // All three checks run each time, as each result is stored before the test below. A missing
    // variable gives an empty expected address.
    const core::Value* expected = shell::Vars().find(QStringLiteral("VneshIp"));
    const bool sameAddress = OkVneshIp(transport, expected ? expected->text().trimmed() : QString());
    const bool noRelay = !OkInetResourse(transport, ZentWebServer(1));
    const bool noEcho = !OkPing(transport, ZentWebServer(2), echo);
    if (!sameAddress && !noRelay && !noEcho) return false;
    StopFrmrNoAnswer(session, exit, clock);
    return true;
}
