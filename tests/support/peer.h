#pragma once
// A second program of a test, driven over its standard input and output: one line a command, one
// line an answer. Tests of several processes on one folder use it for the table engine's peer,
// the data session's peer, the program's second copy and the python workstation.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

class PeerProcess {
  public:
    // How the destructor ends a peer that still runs: by closing its input (it ends its loop and
    // exits as it would normally) or by killing it (a workstation that went away).
    enum class Ending { CloseInput, Kill };

    PeerProcess(const QString& program, const QStringList& args, Ending ending = Ending::CloseInput,
                int startTimeoutMs = 10000);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool started() const { return started_; }
    // Writes one line to the peer without waiting for its answer.
    void send(const QString& line);
    // The next line of the peer, trimmed; empty when none came within the time or the peer ended.
    QString readLine(int timeoutMs = 10000);
    QString run(const QString& line, int timeoutMs = 10000) {
        send(line);
        return readLine(timeoutMs);
    }
    // Whether a line (or part of one) is waiting to be read, or comes within waitMs.
    bool answered(int waitMs = 0);
    // Closes the peer's input and waits for its exit; its exit code, -1 when it had to be killed.
    int finish(int timeoutMs = 20000);
    void kill();
    QProcess& process() { return p_; }

  private:
    QProcess p_;
    Ending ending_;
    bool started_ = false;
};

}  // namespace testsupport
