#pragma once
// What the register and the personal file ask of the federal exchange, which lies above them:
// queueing a request document, withdrawing and removing queued requests, loading a worker's
// data from the federal register, sending directly, and opening the personal file's section
// menu. The higher folders fill these slots from their module descriptors at start-up; a lower
// folder only calls them.
//
// A slot that is not filled never drops its call silently: calling it throws FrmrHookMissing
// (a core::Error), so an editor that must queue a request refuses its save. A caller that has a
// gentler answer for an unfilled slot (the shell's not-yet-available notice) asks first.
#include <QString>
#include <functional>

#include "platform/core/error.h"

namespace data {
class Record;
}

namespace shell {

// A request could not be put in the queue: the slot is empty, or the queue failed (its lock not
// got in time, an engine error). Editors catch it and show their own message.
class FrmrNotQueued : public core::Error {
  public:
    using core::Error::Error;
};

// A slot other than the queue's is empty.
class FrmrHookMissing : public core::Error {
  public:
    using core::Error::Error;
};

struct FrmrHooks {
    // Queues the request of one kind. `values` are the new values as the row will stand after
    // the write (null: the variables store). The old key comes from the keyed table's current
    // row. Throws FrmrNotQueued.
    std::function<void(const QString& kind, const data::Record* values)> frmrXml;
    // Stamps the queued, unsent requests of one post record as withdrawn (today, ddmmyyyy).
    std::function<void(long long cLichDelo)> otzivZaprosLichDelo;
    // Deletes the queued requests of a register row that is being deleted.
    std::function<void(int cShttLrv)> delZaprosShttLrv;
    // Loads one worker's data of a kind from the federal register ("LorvekOsnData",
    // "LorvekPasport", "LorvekDopData", "FrmrAkkred", "FrmrLichDelo", "FrmrAdres", ...); reports
    // its outcome itself.
    std::function<void(const QString& kind)> zaprosZagruzDataFrmr;
    // Sends the worker's identity and professional education directly to the federal portal.
    std::function<void()> otpravOsnDataProfObrFrmr;
    // Opens the personal file's section menu for the worker context the register list set.
    std::function<void()> prsnlSpis;
    // Queues as frmrXml does, unless the request is already in the queue: the last live request
    // of the same register row and post record is this very document, or (a person's or a post
    // record's creation) a live creation of the same row is there. A save cut after queueing and
    // repeated then does not send it twice.
    std::function<void(const QString& kind, const data::Record* values)> frmrXmlOnce;
    // How many requests this process has put in the queue so far (a mark for unqueueSince).
    std::function<long long()> queuedCount;
    // Takes out of the queue the requests this process queued after the mark, when still there.
    std::function<void(long long mark)> unqueueSince;
};

// The slots of the run (one set per process).
FrmrHooks& frmrHooks();

// Installs a set of slots for the lifetime of the object and puts the previous ones back after
// (tests install recording fakes with it; module descriptors fill the process's slots).
class ScopedFrmrHooks {
  public:
    explicit ScopedFrmrHooks(FrmrHooks hooks);
    ~ScopedFrmrHooks();
    ScopedFrmrHooks(const ScopedFrmrHooks&) = delete;
    ScopedFrmrHooks& operator=(const ScopedFrmrHooks&) = delete;

  private:
    FrmrHooks previous_;
};

// The requests queued while the object lives, taken back by undo(): a save whose table write
// fails after it queued the requests for that write leaves the queue as it found it. Without a
// queue (the slots unfilled) there is nothing to take back.
class FrmrUndo {
  public:
    FrmrUndo();
    // A failure to take them back is swallowed: the caller reports its own failure, and the
    // queue does not take the same request twice in a row when the save is repeated.
    void undo() noexcept;

  private:
    long long mark_ = 0;
};

// The calls. Each throws FrmrNotQueued (the queue) or FrmrHookMissing (the others) when its
// slot is empty.
void FrmrXml(const QString& kind);
void FrmrXml(const QString& kind, const data::Record& values);
// The save's own queueing, which a repeat of the save does not double (frmrXmlOnce; without that
// slot, frmrXml).
void FrmrXmlOnce(const QString& kind, const data::Record& values);
void OtzivZaprosLichDelo(long long cLichDelo);
void DelZaprosShttLrv(int cShttLrv);
void ZaprosZagruzDataFrmr(const QString& kind);
void OtpravOsnDataProfObrFrmr();
void PrsnlSpis();

}  // namespace shell
