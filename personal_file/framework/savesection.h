#pragma once
// Writing one section row and queueing its federal-register request in the fixed order: a new
// row is appended whole and then its create request is queued (the document reads the stored
// row); an update or a delete is queued first, with the re-read row locked and current (its
// document takes the old key from the stored row), and only then written. A request the queue
// does not take leaves nothing written: an update or a delete was not yet written, and a new
// row is deleted again. An empty kind writes without queueing (an award of a local kind).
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

// Appends `values` in one step, positioned on the new row, then queues `kind` with the new row
// current. Returns the new record number, 0 when the request was not queued (the row is gone).
uint32_t AppendSectionRow(data::Cursor& c, const data::Record& values, const QString& kind);

// Locks and re-reads the record, queues `kind` with it current and the values as the row will
// stand (the re-read row with this editor's changes), then writes the columns whose value in
// `values` differs from `original` (what the editor started from), so a column another
// workstation changed meanwhile keeps its value. false (after the message) when the record is
// locked elsewhere, was deleted elsewhere, or the request was not queued.
bool UpdateSectionRow(data::Cursor& c, uint32_t recno, const data::Record& original,
                      const data::Record& values, const QString& kind);

// Locks and re-reads the record, queues `kind` with it current, then deletes it.
bool DeleteSectionRow(data::Cursor& c, uint32_t recno, const QString& kind);

}  // namespace pf
