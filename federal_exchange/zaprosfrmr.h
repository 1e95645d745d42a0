#pragma once
// The queue of requests to the federal register of medical workers (table ZaprosFrmr): every
// change saved to a personal file becomes one row here, and the whole queue goes out with each
// monthly export. Rows are appended by FrmrXml, stamped as withdrawn (TimeDelete) when the data
// they would change has gone another way, and deleted with their register row.
//
// Every change to the table is made under its file lock, after taking in what other workstations
// appended, so that two workstations never draw one number and a stamp never lands twice. Each
// call leaves the work area that was selected before it selected again.
#include <QString>

#include "federal_exchange/requestdocs.h"
#include "platform/data/variables.h"

namespace data {
class Session;
}

// Queues the request of one kind for the current worker (the current Lorvek row). The new values
// come from the variables store, or from `values` (the editor's record) with the store for the
// names it lacks (PensN); the old key from the current row of the kind's keyed table. Nothing is
// queued while the organisation's table RecvLpu is not open. Throws shell::FrmrNotQueued when the
// queue cannot take the request: an unknown kind, a table that is not open, its lock not got in
// time, any failure of the table engine.
void FrmrXml(const QString& kind);
void FrmrXml(const QString& kind, const data::Record& values);

// Withdraws the live requests of one post record (TimeDelete = today as ddmmyyyy), when the
// record is deleted before being sent. A row already withdrawn keeps its stamp.
void OtzivZaprosLichDelo(long long cLichDelo);
// Deletes the requests queued through one register row, when the row itself is deleted.
void DelZaprosShttLrv(long long cShttLrv);
// Withdraws the worker's live requests whose service name begins with `prefix` (TimeDelete = the
// time of day as hh:mm:ss), when a load from the federal register or the direct send has
// replaced that data. A row already withdrawn keeps its stamp.
void OtzivZaprosFrmr(const QString& pensN, const QString& prefix);

// The same for a save that may be a repeat of one cut after queueing: nothing is queued when the
// last live request of the same register row and post record is this very document, or, for
// PersonCreate and PersonCardCreate, when a live creation of the same row (and post record) is
// in the queue.
void FrmrXmlOnce(const QString& kind, const data::Record& values);

// Takes out of the queue the requests this process queued after the first `mark` of them (a save
// whose table write failed after queueing), when they are still there.
void UnqueueSince(long long mark);

// What FrmrXml builds a document from, taken from the run's state without moving a record
// pointer or changing a variable: the variables store overlaid with `values` (when given), and
// the current row of the kind's keyed table (blank when it is not open).
ReqContext ZaprosContext(data::Session& session, const QString& kind, const data::Record* values);

// Fills the queue's slots of shell/frmrhooks.h (FrmrXml, OtzivZaprosLichDelo, DelZaprosShttLrv).
void InstallZaprosFrmrHooks();
