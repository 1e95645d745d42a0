#pragma once
// Another workstation as a separate process (tests/shell/dbfpeer.py under /usr/bin/python3): it
// holds a table open shared, or writes a field of its first record under the record's lock.
#include <QProcess>
#include <QString>

namespace shelltest {

class DbfPeer {
  public:
    // Starts the peer with its arguments and waits for its first line.
    explicit DbfPeer(const QStringList& args) {
        proc_.setProgram(QStringLiteral("/usr/bin/python3"));
        proc_.setArguments(QStringList{QStringLiteral(LORVEK_SOURCE_DIR "/tests/shell/dbfpeer.py")} + args);
        proc_.start();
        if (proc_.waitForStarted(5000)) {
            while (!proc_.canReadLine() && proc_.waitForReadyRead(5000)) {
            }
            line_ = QString::fromUtf8(proc_.readLine()).trimmed();
        }
    }
    ~DbfPeer() { finish(); }
    // The peer's answer: "held" or "ok" when it did its part.
    const QString& line() const { return line_; }
    // Lets a holding peer go and waits for it.
    void finish() {
        if (proc_.state() == QProcess::NotRunning) return;
        proc_.closeWriteChannel();
        if (!proc_.waitForFinished(5000)) proc_.kill(), proc_.waitForFinished(1000);
    }
    // Holds the table open shared until finish().
    static QStringList hold(const QString& path) { return {QStringLiteral("hold"), path}; }
    // Writes date yyyymmdd into a date field of record 1.
    static QStringList setDate(const QString& path, const QString& field, const QString& yyyymmdd) {
        return {QStringLiteral("setdate"), path, field, yyyymmdd};
    }

  private:
    QProcess proc_;
    QString line_;
};

}  // namespace shelltest
