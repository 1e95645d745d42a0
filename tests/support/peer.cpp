/*
 * Drives a child process by lines of text, with time limits on the waits so that a silent peer
 * cannot hang the test. The constructor starts the program, send and readLine carry the exchange,
 * and finish closes the input and kills the peer only if it does not exit in time. The destructor
 * covers a peer that was never finished.
 */
#include "tests/support/peer.h"

#include <QElapsedTimer>
#include <algorithm>

namespace testsupport {

PeerProcess::PeerProcess(const QString& program, const QStringList& args, Ending ending, int startTimeoutMs)
    : ending_(ending) {
    p_.setProgram(program);
    p_.setArguments(args);
    p_.start();
    started_ = p_.waitForStarted(startTimeoutMs);
}

PeerProcess::~PeerProcess() {
    if (p_.state() == QProcess::NotRunning) return;
    if (ending_ == Ending::CloseInput) {
        p_.closeWriteChannel();
        if (p_.waitForFinished(5000)) return;
    }
    kill();
}

void PeerProcess::send(const QString& line) {
    p_.write((line + QLatin1Char('\n')).toUtf8());
    p_.waitForBytesWritten(5000);
}

QString PeerProcess::readLine(int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!p_.canReadLine()) {
        // Waits in slices of at most 100 ms against one overall limit: 250 ms gives slices of
        // about 100, 100 and 50. The loop is needed because the data that arrives may be only part
        // of a line.
        const qint64 left = timeoutMs - t.elapsed();
        if (left <= 0) return QString();
        // The last line can arrive together with the exit, so a stopped process ends the wait only
        // when no whole line is buffered.
        if (!p_.waitForReadyRead(int(std::min<qint64>(left, 100))) && p_.state() == QProcess::NotRunning &&
            !p_.canReadLine())
            return QString();
    }
    return QString::fromUtf8(p_.readLine()).trimmed();
}

bool PeerProcess::answered(int waitMs) {
    return p_.canReadLine() || p_.waitForReadyRead(waitMs);
}

int PeerProcess::finish(int timeoutMs) {
    if (p_.state() != QProcess::NotRunning) {
        p_.closeWriteChannel();
        if (!p_.waitForFinished(timeoutMs)) {
            kill();
            return -1;
        }
    }
    return p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
}

void PeerProcess::kill() {
    if (p_.state() == QProcess::NotRunning) return;
    p_.kill();
    p_.waitForFinished(5000);
}

}  // namespace testsupport
