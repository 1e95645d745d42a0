#pragma once
// The peer program of the data tests (peer/peer.cpp): the same table open in another process,
// one command a line; it ends its loop when its input is closed.
#include <QString>

#include "tests/support/peer.h"

namespace fx {

class DataPeer : public testsupport::PeerProcess {
  public:
    explicit DataPeer(const QString& table) : PeerProcess(QStringLiteral(DATA_PEER_PATH), {table}) {
        ok_ = started() && readLine() == "ready";
    }
    bool ok() const { return ok_; }

  private:
    bool ok_ = false;
};

}  // namespace fx
