#pragma once
// Writing one section row and queueing its federal-register request: the request is queued
// first (an update's or a delete's with the re-read row locked and current, so that its document
// takes the old key from the stored row), and only then is the row written. A request the queue
// does not take leaves nothing written; a row that cannot be written (the table's message is
// shown) takes its request back out of the queue; a save cut between the two and repeated does
// not queue the request again (shell::FrmrXmlOnce). An empty kind writes without queueing (an
// award of a local kind).
#include <QString>
#include <cstdint>

#include "platform/data/variables.h"

namespace data {
class Cursor;
}

namespace pf {

inline const QString kTextLocked =
    QStringLiteral("Запись редактируется на другом рабочем месте. Повторите запись позже.");
inline const QString kTextDeleted =
    QStringLiteral("Запись удалена на другом рабочем месте. Данные не записаны.");
inline const QString kTextNotQueued =
    QStringLiteral("Запрос на ФРМР не поставлен в очередь. Повторите запись.");

// Whether the queue's slot is filled; when it is not, the user is told (kTextNotQueued) and the
// caller writes nothing.
bool QueueReady();

// Queues `kind` from `values`, then appends them in one step, positioned on the new row. Returns
// the new record number, 0 (after the message) when the request was not queued or the row not
// written.
uint32_t AppendSectionRow(data::Cursor& c, const data::Record& values, const QString& kind);

// Locks and re-reads the record, queues `kind` with it current and the values as the row will
// stand (the re-read row with this editor's changes), then writes the columns whose value in
// `values` differs from `original` (what the editor started from), so a column another
// workstation changed meanwhile keeps its value. false (after the message) when the record is
// locked elsewhere, was deleted elsewhere, the request was not queued or the row not written.
bool UpdateSectionRow(data::Cursor& c, uint32_t recno, const data::Record& original,
                      const data::Record& values, const QString& kind);

// Locks and re-reads the record, queues `kind` with it current, then deletes it.
bool DeleteSectionRow(data::Cursor& c, uint32_t recno, const QString& kind);

}  // namespace pf
