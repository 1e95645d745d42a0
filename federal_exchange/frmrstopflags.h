#pragma once
// The stop flags of the signed transport in the centre's options table: Option.dbf in the
// subfolder CheckFrmr of the centre's shared folder, opened under the alias OptionFrmr for each
// look and closed after it. A flag once set outlives the run: every later send stops at once
// until somebody at the centre clears it.
#include <QString>

#include "federal_exchange/soapenvelope.h"
#include "platform/core/clock.h"
#include "platform/data/tabledef.h"
#include "platform/net/icmp.h"
#include "platform/net/transport.h"

namespace data {
class Session;
}

// The fields this program reads and writes (the sender owns the table and its other fields):
// StopFrmr L, BreakFrmr L, DStopFrmr D, TStopFrmr C(8) "hh:mm:ss".
data::TableDef OptionFrmrDef();
// The table's file: PathNet() + "\CheckFrmr\Option.dbf".
QString OptionFrmrPath();

// The first step of every send: with StopFrmr or BreakFrmr set, its two-line error, then `exit`;
// true when the send must not go on. A table that cannot be read stops nothing.
bool FrmrStopped(data::Session& session, const FrmrExit& exit);

// The no-answer stop: StopFrmr set with DStopFrmr = today and TStopFrmr = the time of day (of
// `clock`, the run's clock when null) under the row's lock, the three-line error, then `exit`. The
// message and the exit come even when the table cannot be written.
void StopFrmrNoAnswer(data::Session& session, const FrmrExit& exit, const core::Clock* clock = nullptr);

// When no answer file came: the three checks in turn — the external address is the expected one
// (VneshIp), the relay's host cannot be reached, the relay's IPv4 address does not answer an echo.
// When any of them holds, the no-answer stop (StopFrmrNoAnswer) and true.
bool FrmrMissingAnswer(net::Transport& transport, data::Session& session, const FrmrExit& exit,
                       const net::IcmpEcho& echo = net::icmpEcho, const core::Clock* clock = nullptr);
