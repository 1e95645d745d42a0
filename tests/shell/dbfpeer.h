#pragma once
// Another workstation as a separate process (tests/shell/dbfpeer.py under /usr/bin/python3): it
// holds a table open shared, or writes a field of its first record under the record's lock.
#include <QString>

#include "tests/support/peer.h"

namespace shelltest {

class DbfPeer {
  public:
    // Starts the peer with its arguments and waits for its first line.
    explicit DbfPeer(const QStringList& args)
        : proc_(QStringLiteral("/usr/bin/python3"),
                QStringList{QStringLiteral(LORVEK_SOURCE_DIR "/tests/shell/dbfpeer.py")} + args,
                testsupport::PeerProcess::Ending::CloseInput, 5000) {
        if (proc_.started()) line_ = proc_.readLine(5000);
    }
    // The peer's answer: "held" or "ok" when it did its part.
    const QString& line() const { return line_; }
    // Lets a holding peer go and waits for it.
    void finish() { proc_.finish(5000); }
    // Holds the table open shared until finish().
    static QStringList hold(const QString& path) { return {QStringLiteral("hold"), path}; }
    // Writes date yyyymmdd into a date field of record 1.
    static QStringList setDate(const QString& path, const QString& field, const QString& yyyymmdd) {
        return {QStringLiteral("setdate"), path, field, yyyymmdd};
    }

  private:
    testsupport::PeerProcess proc_;
    QString line_;
};

}  // namespace shelltest
