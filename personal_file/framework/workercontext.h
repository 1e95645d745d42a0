#pragma once
// The worker whose personal file is open: the variables the register list set from its row
// (cPrsnl, Fam, bDate, PensN, OkPrsnFrmr, Fio) and that row's record number. The Lorvek cursor
// stays on that row while the personal file is open: the section forms read its fields and the
// request queue takes the worker's SNILS and cShttLrv from it.
#include <QDate>
#include <QString>
#include <cstdint>

#include "register/lorvekrow.h"

namespace data {
class Cursor;
}

namespace pf {

struct WorkerContext {
    int cPrsnl = 0;
    QString fam;
    QDate bDate;
    QString pensN;
    bool okPrsnFrmr = false;
    QString fio;
    uint32_t lorvekRecno = 0;

    // From the variables and the current Lorvek row.
    static WorkerContext current();
    // The register row re-read from the table (what another workstation wrote included). The
    // cursor is put back on the worker's row should anything have moved it.
    LorvekRow lorvekRow() const;
};

// What the register list does before it opens the menu: the worker context from the current
// Lorvek row (Fio: surname, first name and patronymic, each trimmed, joined by single blanks).
void SetWorkerContext(const data::Cursor& lorvek);

// Fam, Im and Otch joined as Fio is.
QString FioOf(const QString& fam, const QString& im, const QString& otch);

}  // namespace pf
